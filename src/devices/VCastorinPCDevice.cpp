#include "devices/VCastorinPCDevice.h"

#include "core/object/VObjectTypeIDs.h"
#include "devices/VPanelDeviceSupport.h"
#include "proxy/VCastorinPCPhysicalDevice.h"
#include "model/VControlPanelPCContainer.h"

VCastorinPCDevice::VCastorinPCDevice(VDiscoveredDevice* mappedDevice) : VCastorinDevice(mappedDevice)
{
    VsetChildElementNames({ "PC_PANEL" });
}

bool VCastorinPCDevice::VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const
{
    return VwriteDeviceElement(stream, "CASPANEL_PC_DEVICE", full, a, b);
}

bool VCastorinPCDevice::VcreateObjectEditor(VBaseObject* editorOwner, int32_t& multiPage, juce::Array<VBaseObject*>& editors)
{
    return vcreatePageEditors<VControlPanelPCContainer>(*this, VTypeID::pcPanelEditor, editorOwner, multiPage, editors);
}

VBaseObject* VCastorinPCDevice::VcreateObjectEditorForChild(VBaseObject* editorOwner, VBaseObject* child)
{
    return vcreatePageEditorForChild<VControlPanelPCContainer>(*this, VTypeID::pcPanelEditor, editorOwner, child);
}

VBaseObject* VCastorinPCDevice::VcreateDefaultChild()
{
    return vaddFirstPage(*this, 130007, "Page 1");
}

bool VCastorinPCDevice::VsavePCDeviceXML(const juce::File& target) const
{
    return vsavePanelDeviceFile(*this, target, vxmlTypePanelPages, false, true);
}

// --- the ONLINE road ---------------------------------------------------------------------------------------------

bool VCastorinPCDevice::VgenericPushProjectToPhysicalDevice(const VDeviceIDMap& deviceIDs,
                                                            const VDeviceIDMap& dspDeviceIDs,
                                                            const VDeviceAttributeListMap& attributeLists,
                                                            int32_t& designState, juce::String& loadList,
                                                            juce::String& sameDesignList, int32_t& code,
                                                            juce::String& message)
{
    juce::ignoreUnused(designState, sameDesignList);
    return vpushPanelDevice<VCastorinPCPhysicalDevice>(*this, VgetName(), deviceIDs, dspDeviceIDs, attributeLists,
        &panelImageConfig, false, 176, loadList, code, message);
}

bool VCastorinPCDevice::VdownloadToPhysicalDevice(VLoadedDeviceList& loadedDevices, bool reload, int32_t& code,
                                                  juce::String& message)
{
    const bool loaded = vdownloadPanelDevice<VCastorinPCPhysicalDevice>(
        *this, panelConfig, panelImageConfig.get(), "PCPanelDevice.xml",
        [this](const juce::File& target) { return VsavePCDeviceXML(target); },
        loadedDevices, reload, code, message);
    return loaded;
}

// --- re-targeting the pages' controls ---

void VCastorinPCDevice::VupdateControlParameterTargets(const VDeviceIDMap& deviceIDs, const VDeviceIDMap& dspDeviceIDs,
                                                         const VDeviceAttributeListMap& attributeLists)
{
    vretargetPanelPages(deviceIDs, dspDeviceIDs, attributeLists, *this);
}
