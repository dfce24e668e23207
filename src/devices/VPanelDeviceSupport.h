#pragma once

#include "core/object/VBaseObject.h"
#include "core/util/VSafeFileSave.h"
#include "core/util/VXmlEnvelope.h"
#include "devices/VBaseDevice.h"
#include "model/VBaseContainer.h"
#include "model/VNamedComponent.h"

#include <juce_core/juce_core.h>

#include <cstdint>

// What the panel devices (touch, PC, mini, control and site master) share about their pages: the editors that
// follow the display order, the editor of one page, the first page of a new device and the panel file written
// for a download. Message thread only.

/** Editors for the pages of the page class in DISPLAY_ORDER 0, 1, 2, ...; the first order without a child ends
    the walk, so pages after a gap get none. multiPage becomes 1; always true. */
template <typename Page>
bool vcreatePageEditors(VBaseContainer& device, int32_t editorID, VBaseObject* owner, int32_t& multiPage,
                        juce::Array<VBaseObject*>& editors)
{
    multiPage = 1;
    for (int32_t order = 0;; ++order)
    {
        int32_t counter = order;
        auto* child = device.VgetChildByDisplayOrder(counter);
        if (child == nullptr)
            break;
        if (auto* page = dynamic_cast<Page*>(child))
            if (auto* editor = VBaseObject::VcreateObject(editorID, owner, static_cast<VBaseObject*>(page)))
                editors.add(editor);
    }
    return true;
}

/** The editor of one of the device's pages of the page class; none for any other object. */
template <typename Page>
VBaseObject* vcreatePageEditorForChild(const VBaseContainer& device, int32_t editorID, VBaseObject* owner,
                                       VBaseObject* child)
{
    int32_t index = 0;
    while (auto* candidate = device.VgetNextChild(index))
        if (candidate == child)
            if (auto* page = dynamic_cast<Page*>(candidate))
                return VBaseObject::VcreateObject(editorID, owner, static_cast<VBaseObject*>(page));
    return nullptr;
}

/** A new page from the factory with the device as owner, named when a name is given, added as the device's
    child; none when the factory gives none or the device refuses it. */
template <typename Device>
VBaseObject* vaddFirstPage(Device& device, int32_t pageID, const juce::String& name)
{
    auto page = vcreateObjectAs<VBaseObject>(pageID, &device);
    if (page == nullptr)
        return nullptr;
    if (name.isNotEmpty())
        if (auto* named = dynamic_cast<VNamedComponent*>(page.get()))
            named->VsetName(name);
    if (! device.VaddChild(page.get()))
        return nullptr;
    return page.release();
}

/** A name read from a file that names a file of the console's own folders: not empty, no path separator, no
    "..", so that it can only name a file inside the folder it is looked up in. */
bool visPlainFileName(const juce::String& name);

/** Panel pages (130020, the device as owner) from every TENORO_PANEL element of a template document, each
    read and added in document order: the embedded resource of the template's name when tryResource is set and
    there is one, else the file of that name in the folder (a file whose envelope says XML_TYPE 4). The last page
    added; none when the name is not a plain file name, no template is found, it has no page, or a page cannot
    be made or read (the pages added before it stay). */
VBaseObject* vaddPagesFromTemplate(VBaseContainer& device, VBaseObject* owner, const juce::String& templateName,
                                   const juce::File& folder, bool tryResource);

/** The folder of the user's panel templates: ThirdPartyControlScreen in the data folder; none while the data
    folder is not known. */
juce::File vgetPanelTemplateFolder();

/** The device element written into a panel file of the document kind, by the one safe save: a temporary file
    of its own beside the target, renamed over it once complete and removed on any failure. The project's
    modified flags are not touched: the project file itself was not written. */
inline bool vsavePanelDeviceFile(const VBaseObject& device, const juce::File& target, int32_t documentKind,
                                 bool withDisplayMapping, bool withDefinitionNames)
{
    return vsaveXmlDocument(target, "PanelDevice.xml", documentKind, [&](juce::OutputStream& stream) {
        return device.VwriteXML(stream, false, withDisplayMapping ? 1 : 0, withDefinitionNames ? 1 : 0);
    });
}

// --- re-targeting the pages' controls -------------------------------------------------------------------------

/** For every child in list order that is a panel page, the page's VupdateControlParameterTargets with the three
    maps, the code and the message; false at the first page that answers false, else true. */
bool VretargetPanelPageControls(const VDeviceIDMap& deviceIDs, const VDeviceIDMap& dspDeviceIDs,
                                const VDeviceAttributeListMap& attributeLists, const VBaseContainer& children,
                                int32_t& code, juce::String& message);
