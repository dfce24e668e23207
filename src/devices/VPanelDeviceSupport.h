#pragma once

#include "core/object/VBaseObject.h"
#include "core/text/VLocalisedText.h"
#include "core/util/VSafeFileSave.h"
#include "core/util/VXmlEnvelope.h"
#include "devices/VBaseDevice.h"
#include "devices/VDeviceDownloadSupport.h"
#include "devices/VTenoroBaseDevice.h"
#include "model/VBaseContainer.h"
#include "model/VDSPDownloadImages.h"
#include "model/VNamedComponent.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <functional>

class VCastorinMiniPanelConfig;
class VCastorinPanelConfig;
class VCastorinPanelImageConfig;
class VDSPCastorinSchematic;
class VDiscoveredDevice;

// What the panel devices (touch, PC, mini, control and site master) share about their pages: the editors that
// follow the display order, the editor of one page, the first page of a new device and the panel file written
// for a download. Message thread only.

/** Editors for the pages (children that isPage accepts) in DISPLAY_ORDER 0, 1, 2, ...; the first order without
    a child ends the walk, so pages after a gap get none. multiPage becomes 1; always true. */
bool vcreatePageEditors(VBaseContainer& device, bool (*isPage)(const VBaseObject*), int32_t editorID,
                        VBaseObject* owner, int32_t& multiPage, juce::Array<VBaseObject*>& editors);

/** The editor of one of the device's pages (a child that isPage accepts); none for any other object. */
VBaseObject* vcreatePageEditorForChild(const VBaseContainer& device, bool (*isPage)(const VBaseObject*),
                                       int32_t editorID, VBaseObject* owner, VBaseObject* child);

/** The same for the pages of one page class. */
template <typename Page>
bool vcreatePageEditors(VBaseContainer& device, int32_t editorID, VBaseObject* owner, int32_t& multiPage,
                        juce::Array<VBaseObject*>& editors)
{
    return vcreatePageEditors(
        device, [](const VBaseObject* child) { return dynamic_cast<const Page*>(child) != nullptr; }, editorID,
        owner, multiPage, editors);
}

template <typename Page>
VBaseObject* vcreatePageEditorForChild(const VBaseContainer& device, int32_t editorID, VBaseObject* owner,
                                       VBaseObject* child)
{
    return vcreatePageEditorForChild(
        device, [](const VBaseObject* candidate) { return dynamic_cast<const Page*>(candidate) != nullptr; },
        editorID, owner, child);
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

// --- the ONLINE road of the panels --------------------------------------------------------------------------------
// Shared by the panel devices and the legacy console device's panel kinds. Code 2 with the line of every failure;
// the physical devices that receive a download join the loaded devices.

/** The mini panel's configuration from its pages: the physical device must be a mini panel (else the unmapped
    line, code untouched, false); then every mini page among the children fills the configuration with the three
    maps (VControlPanelMiniContainer::VgenerateMiniPanelConfig); false at the first that fails. */
bool VfillMiniPanelConfigFromPages(const VDeviceIDMap& deviceIDs, const VDeviceIDMap& dspDeviceIDs,
                                   const VDeviceAttributeListMap& attributeLists, const VBaseContainer& device,
                                   const juce::String& deviceName,
                                   VDiscoveredDevice* physicalDevice, VCastorinMiniPanelConfig* configuration,
                                   int32_t& code, juce::String& message);

/** A failed step of the ONLINE road: the line appended to the message, code 2; false. */
inline bool vfailWith(juce::String& message, int32_t& code, const juce::String& line)
{
    message << line;
    code = 2;
    return false;
}

/** The mini panel's two download images of a push, made anew for the mapped device id, and the configuration
    filled from the pages (VfillMiniPanelConfigFromPages); both released when that fails. */
bool vbuildMiniPanelImages(const VDeviceIDMap& deviceIDs, const VDeviceIDMap& dspDeviceIDs,
                           const VDeviceAttributeListMap& attributeLists, const VBaseDevice& device,
                           const juce::String& deviceName,
                           VCastorinMiniPanelConfig::Ptr& configuration, VDSPCastorinSchematic::Ptr& panelSchematic,
                           int32_t& code, juce::String& message);

/** The loaders: the physical device must be of the loader's kind (else the unmapped line), the images present
    (else message 68); the physical device then joins the loaded devices and the panel configuration's MD5 is
    computed again; a download the physical device refuses gives message 75 (67 for the mini panel). */
bool VloadTouchPanelToDevice(const juce::String& deviceName, VDiscoveredDevice* physicalDevice,
                             VCastorinPanelConfig* configuration, VCastorinPanelImageConfig* images,
                             juce::Array<VDiscoveredDevice*>& loadedDevices, int32_t& code, juce::String& message);
bool VloadPCPanelToDevice(const juce::String& deviceName, VDiscoveredDevice* physicalDevice,
                          VCastorinPanelConfig* configuration, VCastorinPanelImageConfig* images,
                          juce::Array<VDiscoveredDevice*>& loadedDevices, int32_t& code, juce::String& message);
bool VloadMiniPanelToDevice(const juce::String& deviceName, VDiscoveredDevice* physicalDevice,
                            VCastorinMiniPanelConfig* configuration, VDSPCastorinSchematic* panelSchematic,
                            juce::Array<VDiscoveredDevice*>& loadedDevices, int32_t& code, juce::String& message);
bool VloadTenoroControlPanelToDevice(const juce::String& deviceName, VDiscoveredDevice* physicalDevice,
                                     VCastorinPanelConfig* configuration,
                                     juce::Array<VDiscoveredDevice*>& loadedDevices, int32_t& code,
                                     juce::String& message);

/** The panel file of a download (vwriteDownloadFile: "<mapped device id>temp_<fileName>" in the data folder,
    removed in every case) into the image (vbytesIntoImage); false, with the failure's line
    (writeFailureMessageID when the file was not written, 68 when it could not be read back or taken) and code 2,
    otherwise. */
template <typename Image>
bool vpanelFileIntoImage(int64_t mappedDeviceID, const juce::String& fileName,
                         const std::function<bool(const juce::File&)>& write, Image& image,
                         int32_t writeFailureMessageID, const juce::String& deviceName, int32_t& code,
                         juce::String& message)
{
    juce::MemoryBlock bytes;
    const auto state = vwriteDownloadFile(mappedDeviceID, fileName, write, bytes);
    if (state == VDownloadFileState::read && vbytesIntoImage(bytes, image))
        return true;
    const bool written = state != VDownloadFileState::notWritten && state != VDownloadFileState::vanished;
    message << vgetMessage(written ? 68 : writeFailureMessageID) << deviceName << "\n";
    code = 2;
    return false;
}

/** The panel devices' re-targeting of their pages (VretargetPanelPageControls) with the code, text and answer
    dropped. */
void vretargetPanelPages(const VDeviceIDMap& deviceIDs, const VDeviceIDMap& dspDeviceIDs,
                         const VDeviceAttributeListMap& attributeLists, const VBaseContainer& device);

