#include "devices/VCastorinTouchDevice.h"

#include "devices/VPanelDeviceSupport.h"
#include "model/VControlPanelTouchContainer.h"

VCastorinTouchDevice::VCastorinTouchDevice(VPhysicalDevice* mappedDevice) : VCastorinDevice(mappedDevice)
{
    VsetChildElementNames({ "TOUCH_PANEL" });
}

bool VCastorinTouchDevice::VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const
{
    return VwriteDeviceElement(stream, "CASPANEL_TOUCH_DEVICE", full, a, b);
}

bool VCastorinTouchDevice::VcreateObjectEditor(VBaseObject* editorOwner, int32_t& multiPage, juce::Array<VBaseObject*>& editors)
{
    return vcreatePageEditors<VControlPanelTouchContainer>(*this, 220011, editorOwner, multiPage, editors);
}

VBaseObject* VCastorinTouchDevice::VcreateObjectEditorForChild(VBaseObject* editorOwner, VBaseObject* child)
{
    return vcreatePageEditorForChild<VControlPanelTouchContainer>(*this, 220011, editorOwner, child);
}

VBaseObject* VCastorinTouchDevice::VcreateDefaultChild()
{
    return vaddFirstPage(*this, 130013, "Page 1");
}

bool VCastorinTouchDevice::VvalidateDesign(int32_t& code, juce::String& message)
{
    juce::ignoreUnused(message);
    code = 0;
    return true;
}

bool VCastorinTouchDevice::VsaveTouchDeviceXML(const juce::File& target) const
{
    return vsavePanelDeviceFile(*this, target, vxmlTypePanelPages, true, true);
}

// --- re-targeting the pages' controls ---

void VCastorinTouchDevice::VupdateControlParameterTargets(const VDeviceIDMap& deviceIDs, const VDeviceIDMap& dspDeviceIDs,
                                                            const VDeviceAttributeListMap& attributeLists)
{
    int32_t code = 0;
    juce::String message;
    VretargetPanelPageControls(deviceIDs, dspDeviceIDs, attributeLists, *this, code, message);
}
