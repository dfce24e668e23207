#pragma once

#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/object/VObjectFactory.h"
#include "core/resources/VNamedResource.h"
#include "core/settings/VSystemSettings.h"
#include "core/text/VLocalisedText.h"
#include "model/VModelRegistration.h"
#include "net/VNetRegistration.h"
#include "ui/editors/VComponentSelectionDisplay.h"
#include "ui/kit/VSharedGUIResources.h"
#include "ui/kit/VTreeBranchItem.h"
#include "ui/kit/VTreeLeafItem.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The component library's trees over definition libraries whose system-component library (10) is a fixture of
// the test's own and whose DSP library has fixture modules added; the other libraries are the embedded ones.

/** The factory's model and network classes, every embedded definition library loaded afresh and the shared
    GUI images: what a browser over the console's own libraries needs. False when the libraries did not load. */
inline bool vloadEmbeddedLibraries()
{
    vregisterNetClasses(VObjectFactory::VgetInstance());
    vregisterModelClasses(VObjectFactory::VgetInstance());
    auto& definitions = VDefinitionLibraryManager::VgetInstance();
    definitions.VunloadAllLibraries();
    const bool loaded = definitions.VloadAllLibraries();
    vloadSharedGUIResources();
    return loaded;
}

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

/** The fixture's system components: a maker's definition by its own category keys and the attributes it adds. */
inline juce::String vfixtureSystemComponents()
{
    int32_t id = 79000;
    juce::String text;
    const auto add = [&](const char* desc, const juce::String& attributes, int32_t order) {
        text << vlibraryDefinition(++id, desc,
                                   attributes + " DRAG_TYPE=\"SYSTEM_COMPONENT\" DISPLAY_ORDER=\"" + juce::String(order)
                                       + "\"");
    };
    const juce::String everywhere = " OEM=\"OEM_ALL\" REGION=\"All\"";
    add("Solo", "CATEGORY1=\"Vorlan\" MANUFACTURER=\"Vorlan\"" + everywhere, 10);
    add("Amp X", "CATEGORY1=\"Acme\" CATEGORY2=\"AMPLIFIER\" MANUFACTURER=\"Acme\"" + everywhere, 20);
    add("Amp Y", "CATEGORY1=\"Acme\" CATEGORY2=\"AMPLIFIER\" MANUFACTURER=\"Acme\"" + everywhere, 15);
    add("Zed", "CATEGORY1=\"zeta\"" + everywhere, 1);
    add("Alp", "CATEGORY1=\"Alpha\"" + everywhere, 1);
    add("Ten", "CATEGORY1=\"TENORO\"" + everywhere, 1);
    add("User", "CATEGORY1=\"USER_DEFINED\" OEM=\"Vorlan\" REGION=\"All\"", 1);
    add("User Pro", "CATEGORY1=\"USER_DEFINED\" OEM=\"Vorlan_Pro\" REGION=\"All\"", 2);
    add("Draw", "CATEGORY1=\"DRAWING_ELEMENTS\"" + everywhere, 1);
    add("Oth", "CATEGORY1=\"OTHERS\"" + everywhere, 1);
    add("Generic", "CATEGORY1=\"GENERIC\"" + everywhere, 1);
    add("Hidden Key", "CATEGORY1=\"Vorlan\" CATEGORY2=\"HIDDEN\"" + everywhere, 1);
    add("Hidden Flag", "CATEGORY1=\"Vorlan\" HIDDEN=\"TRUE\"" + everywhere, 1);
    add("Expert", "CATEGORY1=\"SUPER_USER\"" + everywhere, 1);
    add("Euro", "CATEGORY1=\"Vorlan\" OEM=\"OEM_ALL\" REGION=\"Europe North_America\"", 30);
    add("No OEM", "CATEGORY1=\"Vorlan\" REGION=\"All\"", 40);
    add("Pro OEM", "CATEGORY1=\"Vorlan\" OEM=\"Vorlan_Pro\" REGION=\"All\"", 50);
    add("Other OEM", "CATEGORY1=\"Vorlan\" OEM=\"OtherFirm\" REGION=\"All\"", 60);
    return text;
}

inline juce::String vfixtureModules()
{
    return vlibraryModule(597, "Fixture Kept", "CATEGORY1=\"SIGNALS\" DISPLAY_ORDER=\"1\"")
           + vlibraryModule(598, "Fixture Obsolete", "CATEGORY1=\"SIGNALS\" DISPLAY_ORDER=\"2\" OBSOLETE=\"TRUE\"")
           + vlibraryModule(599, "Fixture Hidden", "CATEGORY1=\"SIGNALS\" DISPLAY_ORDER=\"3\" HIDDEN=\"TRUE\"");
}

/** The embedded libraries with the fixture's system components and modules. */
inline bool vloadLibraryFixture()
{
    return vloadLibraryFixture(vfixtureSystemComponents(), vfixtureModules());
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

/** A component library browser over the fixture's libraries, with the settings at their defaults and English
    texts. */
class VComponentLibraryTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        vsetTextLanguage(0);
        vsetTooltipLanguage(0);
        ASSERT_TRUE(vloadLibraryFixture());
    }
    static void TearDownTestSuite() { VDefinitionLibraryManager::VgetInstance().VunloadAllLibraries(); }

    void SetUp() override
    {
        vloadSharedGUIResources();
        VSystemSettings::getInstance().VinitDefaults();
        vregisterModelClasses(VObjectFactory::VgetInstance());
        browser = std::make_unique<VComponentSelectionDisplay>();
        browser->setSize(300, 500);
    }
    void TearDown() override { browser.reset(); }

    juce::TreeView& vtree() { return *dynamic_cast<juce::TreeView*>(browser->findChildWithID("libraryTree")); }
    juce::TextEditor& vsearchBox() { return *dynamic_cast<juce::TextEditor*>(browser->findChildWithID("searchBox")); }
    juce::Button& vbutton(const char* componentID) { return *dynamic_cast<juce::Button*>(browser->findChildWithID(componentID)); }

    /** The text typed into the search box, as its listener hears it. */
    void vtype(const juce::String& text)
    {
        vsearchBox().setText(text, false);
        browser->textEditorTextChanged(vsearchBox());
    }

    /** The text of the tree's root item, empty without one. */
    juce::String vrootText()
    {
        const auto* root = dynamic_cast<VTreeBranchItem*>(vtree().getRootItem());
        return root == nullptr ? juce::String() : root->VgetText();
    }

    std::unique_ptr<VComponentSelectionDisplay> browser;
};
