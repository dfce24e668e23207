#include "devices/VCastorinSMDevice.h"

#include "core/text/VLocalisedText.h"
#include "devices/VPanelDeviceSupport.h"
#include "model/VControlPanelWebContainer.h"
#include "proxy/VCastorinSMPhysicalDevice.h"

VCastorinSMDevice::VCastorinSMDevice(VPhysicalDevice* mappedDevice) : VCastorinDevice(mappedDevice)
{
    VsetChildElementNames({ "WEB_PANEL", "WEB_PANEL", "WEB_PANEL" });
}

bool VCastorinSMDevice::VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const
{
    return VwriteDeviceElement(stream, "CASTORIN_SITE_MASTER_DEVICE", full, a, b);
}

bool VCastorinSMDevice::VgenericPushProjectToPhysicalDevice(const VDeviceIDMap& deviceIDs,
                                                            const VDeviceIDMap& dspDeviceIDs,
                                                            const VDeviceAttributeListMap& attributeLists,
                                                            int32_t& designState, juce::String& loadList,
                                                            juce::String& sameDesignList, int32_t& code,
                                                            juce::String& message)
{
    // Nothing to push; an earlier device's code stands.
    juce::ignoreUnused(deviceIDs, dspDeviceIDs, attributeLists, designState, loadList, sameDesignList, code, message);
    return true;
}

bool VCastorinSMDevice::VvalidateDesign(int32_t& code, juce::String& message)
{
    // Nothing to check: an earlier device's code stands (a 0 here would let the save go on over its error).
    juce::ignoreUnused(code, message);
    return true;
}

bool VCastorinSMDevice::VdownloadToPhysicalDevice(VLoadedDeviceList& loadedDevices, bool reload,
                                                  int32_t& code, juce::String& message)
{
    if (VisMapped() && dynamic_cast<VCastorinSMPhysicalDevice*>(VgetPhysicalDevice()) != nullptr)
        return VTenoroBaseDevice::VdownloadToPhysicalDevice(loadedDevices, reload, code, message);
    message << vgetMessage(12) << VgetName() << vgetMessage(15) << "\n";
    code = 2;
    return false;
}

bool VCastorinSMDevice::VcreateObjectEditor(VBaseObject* editorOwner, int32_t& multiPage,
                                            juce::Array<VBaseObject*>& editors)
{
    return vcreatePageEditors<VControlPanelWebContainer>(*this, 220013, editorOwner, multiPage, editors);
}

VBaseObject* VCastorinSMDevice::VcreateObjectEditorForChild(VBaseObject* editorOwner, VBaseObject* child)
{
    return vcreatePageEditorForChild<VControlPanelWebContainer>(*this, 220013, editorOwner, child);
}

VBaseObject* VCastorinSMDevice::VcreateDefaultChild()
{
    return vaddFirstPage(*this, 130015, {});
}
