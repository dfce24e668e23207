#include "devices/VPanelDevice.h"

#include "core/object/VObjectTypeIDs.h"
#include "core/util/VXmlEnvelope.h"
#include "devices/VPanelDeviceSupport.h"
#include "model/VControlPanelPCContainer.h"
#include "model/VControlPanelTouchContainer.h"
#include "model/VTenoroControlPanelContainer.h"

namespace
{
template <typename T>
bool vis(const VBaseObject* object)
{
    return dynamic_cast<const T*>(object) != nullptr;
}

bool vloadControlPanel(const juce::String& deviceName, VDiscoveredDevice* physicalDevice,
                       VCastorinPanelConfig* configuration, VCastorinPanelImageConfig*,
                       juce::Array<VDiscoveredDevice*>& loadedDevices, int32_t& code, juce::String& message)
{
    return VloadTenoroControlPanelToDevice(deviceName, physicalDevice, configuration, loadedDevices, code, message);
}
} // namespace

namespace VPanelDeviceKinds
{
// The touch panel's file carries the display mapping of its DSP-bound controls; it draws them itself.
const VPanelDeviceKind touch { "CASPANEL_TOUCH_DEVICE", "TOUCH_PANEL", 130013, VTypeID::touchPanelEditor,
                               vis<VControlPanelTouchContainer>, VDiscoveredDevice::Kind::castorinTouch,
                               "PanelDevice.xml", true, true, 178, true, true, true, VloadTouchPanelToDevice };
const VPanelDeviceKind pc { "CASPANEL_PC_DEVICE", "PC_PANEL", 130007, VTypeID::pcPanelEditor,
                            vis<VControlPanelPCContainer>, VDiscoveredDevice::Kind::castorinPC,
                            "PCPanelDevice.xml", false, true, 176, true, false, false, VloadPCPanelToDevice };
const VPanelDeviceKind control { "TENORO_CONTROL_DEVICE", "TENORO_PANEL", 130020, VTypeID::touchPanelEditor,
                                 vis<VTenoroControlPanelContainer>, VDiscoveredDevice::Kind::tenoroControl,
                                 "TenoroControlDevice.xml", false, false, 177, false, false, false,
                                 vloadControlPanel };
} // namespace VPanelDeviceKinds

template <typename Base>
VPanelDevice<Base>::VPanelDevice(const VPanelDeviceKind& kindRow, VDiscoveredDevice* mappedDevice)
    : Base(mappedDevice), kind(kindRow)
{
    this->VsetChildElementNames({ kind.pageElement });
}

template <typename Base>
bool VPanelDevice<Base>::VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const
{
    return this->VwriteDeviceElement(stream, kind.element, full, a, b);
}

template <typename Base>
bool VPanelDevice<Base>::VcreateObjectEditor(VBaseObject* editorOwner, int32_t& multiPage,
                                             juce::Array<VBaseObject*>& editors)
{
    return vcreatePageEditors(*this, kind.isPage, kind.editorID, editorOwner, multiPage, editors);
}

template <typename Base>
VBaseObject* VPanelDevice<Base>::VcreateObjectEditorForChild(VBaseObject* editorOwner, VBaseObject* child)
{
    return vcreatePageEditorForChild(*this, kind.isPage, kind.editorID, editorOwner, child);
}

template <typename Base>
VBaseObject* VPanelDevice<Base>::VcreateDefaultChild()
{
    return vaddFirstPage(*this, kind.pageID, "Page 1");
}

template <typename Base>
bool VPanelDevice<Base>::VsavePanelDeviceXML(const juce::File& target) const
{
    return vsavePanelDeviceFile(*this, target, vxmlTypePanelPages, kind.withDisplayMapping, kind.withDefinitionNames);
}

template <typename Base>
bool VPanelDevice<Base>::VgenericPushProjectToPhysicalDevice(const VDeviceIDMap& deviceIDs,
                                                             const VDeviceIDMap& dspDeviceIDs,
                                                             const VDeviceAttributeListMap& attributeLists,
                                                             int32_t& designState, juce::String& loadList,
                                                             juce::String& sameDesignList, int32_t& code,
                                                             juce::String& message)
{
    juce::ignoreUnused(designState, sameDesignList);
    // The pages of an earlier push are not this push's: a push that fails leaves none for the download.
    downloadPages.reset();
    const auto deviceName = this->VgetName();
    auto* panel = this->VgetPhysicalDevice();
    if (! this->VisMapped() || this->VgetPhysicalDeviceOfKind(kind.physicalKind) == nullptr)
        return vfailWith(message, code, vunmappedDeviceMessage(deviceName));
    if (kind.keepsImageList)
        panelImageConfig = new VCastorinPanelImageConfig();
    if (! VretargetPanelPageControls(deviceIDs, dspDeviceIDs, attributeLists, *this, code, message))
        return false;
    auto pages = std::make_unique<VDownloadPages>();
    if (! pages->VcopyPages(*this))
        return vfailWith(message, code, vgetMessage(71) + "PSH0002\n");
    if (kind.collectsPageImages && ! pages->VcollectPanelImages(*panelImageConfig, code, message))
        return false;
    downloadPages = std::move(pages);
    if (panel->VisOnline())
        loadList << vdeviceLoadLine(kind.loadLineMessageID, deviceName, *panel);
    return true;
}

template <typename Base>
bool VPanelDevice<Base>::VdownloadToPhysicalDevice(VLoadedDeviceList& loadedDevices, bool reload, int32_t& code,
                                                   juce::String& message)
{
    const auto deviceName = this->VgetName();
    if (! this->VisMapped())
        return vfailWith(message, code, vunmappedDeviceMessage(deviceName));
    panelConfig = new VCastorinPanelConfig();
    panelConfig->VsetDeviceID(this->VgetMappedDeviceID());
    // The file holds the copies the push collected the pictures from; without a push, the pages themselves.
    bool loaded = vpanelFileIntoImage(
        this->VgetMappedDeviceID(), kind.downloadFileName,
        [this](const juce::File& target) {
            if (downloadPages == nullptr)
                return VsavePanelDeviceXML(target);
            return downloadPages->VwriteWith(*this, [&] { return VsavePanelDeviceXML(target); });
        },
        *panelConfig, 74, deviceName, code, message);
    downloadPages.reset();
    if (loaded)
        loaded = kind.load(deviceName, this->VgetPhysicalDevice(), panelConfig.get(), panelImageConfig.get(),
                           loadedDevices, code, message);
    panelConfig = nullptr;
    if (kind.releasesImageListAfterDownload)
        panelImageConfig = nullptr;
    return loaded && this->VTenoroBaseDevice::VdownloadToPhysicalDevice(loadedDevices, reload, code, message);
}

template <typename Base>
void VPanelDevice<Base>::VupdateControlParameterTargets(const VDeviceIDMap& deviceIDs,
                                                        const VDeviceIDMap& dspDeviceIDs,
                                                        const VDeviceAttributeListMap& attributeLists)
{
    vretargetPanelPages(deviceIDs, dspDeviceIDs, attributeLists, *this);
}

template class VPanelDevice<VCastorinDevice>;
template class VPanelDevice<VTenoroBaseDevice>;
