#include "devices/VCastorinTouchDevice.h"

#include "core/object/VObjectTypeIDs.h"
#include "devices/VPanelDeviceSupport.h"
#include "proxy/VCastorinTouchPhysicalDevice.h"
#include "model/VControlPanelTouchContainer.h"

VCastorinTouchDevice::VCastorinTouchDevice(VDiscoveredDevice* mappedDevice) : VCastorinDevice(mappedDevice)
{
    VsetChildElementNames({ "TOUCH_PANEL" });
}

bool VCastorinTouchDevice::VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const
{
    return VwriteDeviceElement(stream, "CASPANEL_TOUCH_DEVICE", full, a, b);
}

bool VCastorinTouchDevice::VcreateObjectEditor(VBaseObject* editorOwner, int32_t& multiPage, juce::Array<VBaseObject*>& editors)
{
    return vcreatePageEditors<VControlPanelTouchContainer>(*this, VTypeID::touchPanelEditor, editorOwner, multiPage, editors);
}

VBaseObject* VCastorinTouchDevice::VcreateObjectEditorForChild(VBaseObject* editorOwner, VBaseObject* child)
{
    return vcreatePageEditorForChild<VControlPanelTouchContainer>(*this, VTypeID::touchPanelEditor, editorOwner, child);
}

VBaseObject* VCastorinTouchDevice::VcreateDefaultChild()
{
    return vaddFirstPage(*this, 130013, "Page 1");
}

bool VCastorinTouchDevice::VsaveTouchDeviceXML(const juce::File& target) const
{
    return vsavePanelDeviceFile(*this, target, vxmlTypePanelPages, true, true);
}

// --- the ONLINE road ---------------------------------------------------------------------------------------------

bool VCastorinTouchDevice::VgenericPushProjectToPhysicalDevice(const VDeviceIDMap& deviceIDs,
                                                               const VDeviceIDMap& dspDeviceIDs,
                                                               const VDeviceAttributeListMap& attributeLists,
                                                               int32_t& designState, juce::String& loadList,
                                                               juce::String& sameDesignList, int32_t& code,
                                                               juce::String& message)
{
    juce::ignoreUnused(designState, sameDesignList);
    return vpushPanelDevice<VCastorinTouchPhysicalDevice>(*this, VgetName(), deviceIDs, dspDeviceIDs, attributeLists,
        &panelImageConfig, true, 178, loadList, code, message);
}

bool VCastorinTouchDevice::VdownloadToPhysicalDevice(VLoadedDeviceList& loadedDevices, bool reload, int32_t& code,
                                                     juce::String& message)
{
    const bool loaded = vdownloadPanelDevice<VCastorinTouchPhysicalDevice>(
        *this, panelConfig, panelImageConfig.get(), "PanelDevice.xml",
        [this](const juce::File& target) { return VsaveTouchDeviceXML(target); },
        loadedDevices, reload, code, message);
    panelImageConfig = nullptr;
    return loaded;
}

// --- re-targeting the pages' controls ---

void VCastorinTouchDevice::VupdateControlParameterTargets(const VDeviceIDMap& deviceIDs, const VDeviceIDMap& dspDeviceIDs,
                                                            const VDeviceAttributeListMap& attributeLists)
{
    vretargetPanelPages(deviceIDs, dspDeviceIDs, attributeLists, *this);
}
