#pragma once

#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/object/VObjectFactory.h"
#include "core/resources/VNamedResource.h"
#include "net/VNetRegistration.h"
#include "ui/kit/VTreeBranchItem.h"
#include "ui/kit/VTreeLeafItem.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The component library's trees over definition libraries whose system-component library (10) is a fixture of
// the test's own and whose DSP library has fixture modules added; the other libraries are the embedded ones.

/** A DEFINITION element of the fixture with these attributes after ID, NAME and DESC (NAME is the DESC without
    blanks). */
inline juce::String vlibraryDefinition(int32_t id, const juce::String& desc, const juce::String& attributes)
{
    return "<DEFINITION ID=\"" + juce::String(id) + "\" NAME=\"" + desc.removeCharacters(" ") + juce::String(id)
           + "\" DESC=\"" + desc + "\" " + attributes + "/>";
}

/** A DSP module of the fixture, with the smallest IO and resource elements a module needs. */
inline juce::String vlibraryModule(int32_t id, const juce::String& desc, const juce::String& attributes)
{
    return "<DEFINITION ID=\"" + juce::String(id) + "\" NAME=\"Fixture" + juce::String(id) + "\" DESC=\"" + desc
           + "\" MANUFACTURER=\"Vorlan\" OEM=\"OEM_ALL\" REGION=\"All\" DRAG_TYPE=\"DSP_MODULE\" " + attributes + ">"
           + "<DSP_IO GROUP_1_TYPE_0_IN=\"1\" GROUP_1_TYPE_0_IN_0=\"Input\" IN_1=\"TRUE\"/>"
             "<DSP_MIPS MIPS_BASE=\"1\" MIPS_FIRST_CH=\"0\" MIPS_ADD_CH=\"0\" DM_BASE=\"0\" DM_FIRST_CH=\"0\""
             " DM_ADD_CH=\"0\" PM_BASE=\"0\" PM_FIRST_CH=\"0\" PM_ADD_CH=\"0\" EM_BASE=\"0\" EM_FIRST_CH=\"0\""
             " EM_ADD_CH=\"0\"/></DEFINITION>";
}

/** Loads every library with the system components replaced by these definitions and the modules added to the
    DSP library; true when all loaded. */
inline bool vloadLibraryFixture(const juce::String& systemComponents, const juce::String& extraModules)
{
    // The generic protocols, the last library, are read by the network subsystem's definition class.
    vregisterNetClasses(VObjectFactory::VgetInstance());
    auto& definitions = VDefinitionLibraryManager::VgetInstance();
    definitions.VunloadAllLibraries();
    return definitions.VloadAllLibraries([&](const juce::String& resourceName) {
        int32_t size = 0;
        const char* data = vgetNamedResource(resourceName.toRawUTF8(), size);
        auto text = data == nullptr ? juce::String() : juce::String::fromUTF8(data, size);
        if (resourceName == "VorlanSystemComponentConf_xml")
        {
            const auto start = text.indexOf("<LIBRARY");
            const auto bodyStart = text.indexOf(start, ">") + 1;
            const auto end = text.indexOf("</LIBRARY>");
            text = text.substring(0, bodyStart) + systemComponents + text.substring(end);
        }
        if (resourceName == "VorlanDSPComponentConf_xml")
            text = text.replace("</LIBRARY>", extraModules + "</LIBRARY>");
        return text;
    });
}

/** The tree below the item as text: a branch is "text:level{children}", a leaf its text. */
inline juce::String vdescribeTree(const juce::TreeViewItem& item)
{
    juce::StringArray children;
    for (int index = 0; index < item.getNumSubItems(); ++index)
    {
        const auto* child = item.getSubItem(index);
        if (const auto* branch = dynamic_cast<const VTreeBranchItem*>(child))
            children.add(branch->VgetText() + ":" + juce::String(branch->VgetLevel()) + "{" + vdescribeTree(*branch) + "}");
        else if (const auto* leaf = dynamic_cast<const VTreeLeafItem*>(child))
            children.add(leaf->VgetText());
    }
    return children.joinIntoString(",");
}

/** Every leaf below the item, depth first. */
inline juce::Array<VTreeLeafItem*> vleavesOf(juce::TreeViewItem& item)
{
    juce::Array<VTreeLeafItem*> leaves;
    for (int index = 0; index < item.getNumSubItems(); ++index)
    {
        auto* child = item.getSubItem(index);
        if (auto* leaf = dynamic_cast<VTreeLeafItem*>(child))
            leaves.add(leaf);
        else
            leaves.addArray(vleavesOf(*child));
    }
    return leaves;
}

/** The texts of every leaf below the item, depth first. */
inline juce::StringArray vleafTextsOf(juce::TreeViewItem& item)
{
    juce::StringArray texts;
    for (auto* leaf : vleavesOf(item))
        texts.add(leaf->VgetText());
    return texts;
}
