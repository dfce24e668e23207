#include "devices/VTenoroControlDevice.h"

#include "core/object/VObjectTypeIDs.h"
#include "devices/VPanelDeviceSupport.h"
#include "proxy/VTenoroControlPhysicalDevice.h"
#include "model/VTenoroControlPanelContainer.h"

VTenoroControlDevice::VTenoroControlDevice(VDiscoveredDevice* mappedDevice) : VTenoroBaseDevice(mappedDevice)
{
    VsetChildElementNames({ "TENORO_PANEL" });
}

bool VTenoroControlDevice::VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const
{
    return VwriteDeviceElement(stream, "TENORO_CONTROL_DEVICE", full, a, b);
}

bool VTenoroControlDevice::VcreateObjectEditor(VBaseObject* editorOwner, int32_t& multiPage, juce::Array<VBaseObject*>& editors)
{
    return vcreatePageEditors<VTenoroControlPanelContainer>(*this, VTypeID::touchPanelEditor, editorOwner, multiPage, editors);
}

VBaseObject* VTenoroControlDevice::VcreateObjectEditorForChild(VBaseObject* editorOwner, VBaseObject* child)
{
    return vcreatePageEditorForChild<VTenoroControlPanelContainer>(*this, VTypeID::touchPanelEditor, editorOwner, child);
}

VBaseObject* VTenoroControlDevice::VcreateDefaultChild()
{
    return vaddFirstPage(*this, 130020, "Page 1");
}

bool VTenoroControlDevice::VsaveTenoroControlDeviceXML(const juce::File& target) const
{
    return vsavePanelDeviceFile(*this, target, vxmlTypePanelPages, false, false);
}

bool VTenoroControlDevice::VexportUniversalControlDesign(const juce::File& target) const
{
    return vsaveXmlDocument(target, "PanelDevice.xml", vxmlTypePanelPages,
                            [this](juce::OutputStream& stream) { return VwriteContainerXML(stream, false, 0, 0); });
}

// --- the ONLINE road ---------------------------------------------------------------------------------------------

bool VTenoroControlDevice::VgenericPushProjectToPhysicalDevice(const VDeviceIDMap& deviceIDs,
                                                               const VDeviceIDMap& dspDeviceIDs,
                                                               const VDeviceAttributeListMap& attributeLists,
                                                               int32_t& designState, juce::String& loadList,
                                                               juce::String& sameDesignList, int32_t& code,
                                                               juce::String& message)
{
    juce::ignoreUnused(designState, sameDesignList);
    return vpushPanelDevice<VTenoroControlPhysicalDevice>(*this, VgetName(), deviceIDs, dspDeviceIDs, attributeLists,
        nullptr, false, 177, loadList, code, message);
}

bool VTenoroControlDevice::VdownloadToPhysicalDevice(VLoadedDeviceList& loadedDevices, bool reload, int32_t& code,
                                                     juce::String& message)
{
    const bool loaded = vdownloadPanelDevice<VTenoroControlPhysicalDevice>(
        *this, panelConfig, nullptr, "TenoroControlDevice.xml",
        [this](const juce::File& target) { return VsaveTenoroControlDeviceXML(target); },
        loadedDevices, reload, code, message);
    return loaded;
}

// --- re-targeting the pages' controls ---

void VTenoroControlDevice::VupdateControlParameterTargets(const VDeviceIDMap& deviceIDs, const VDeviceIDMap& dspDeviceIDs,
                                                            const VDeviceAttributeListMap& attributeLists)
{
    vretargetPanelPages(deviceIDs, dspDeviceIDs, attributeLists, *this);
}
