#include "devices/VCastorinSMDevice.h"

#include "core/object/VObjectTypeIDs.h"
#include "core/text/VLocalisedText.h"
#include "devices/VDeviceDownloadSupport.h"
#include "devices/VPanelDeviceSupport.h"
#include "model/VControlPanelWebContainer.h"

VCastorinSMDevice::VCastorinSMDevice(VDiscoveredDevice* mappedDevice) : VCastorinDevice(mappedDevice)
{
    VsetChildElementNames({ "WEB_PANEL", "WEB_PANEL", "WEB_PANEL" });
}

bool VCastorinSMDevice::VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const
{
    return VwriteDeviceElement(stream, "CASTORIN_SITE_MASTER_DEVICE", full, a, b);
}

bool VCastorinSMDevice::VdownloadToPhysicalDevice(VLoadedDeviceList& loadedDevices, bool reload,
                                                  int32_t& code, juce::String& message)
{
    if (VisMapped() && VgetPhysicalDeviceOfKind(VDiscoveredDevice::Kind::castorinSiteMaster) != nullptr)
        return VTenoroBaseDevice::VdownloadToPhysicalDevice(loadedDevices, reload, code, message);
    message << vunmappedDeviceMessage(VgetName());
    code = 2;
    return false;
}

bool VCastorinSMDevice::VcreateObjectEditor(VBaseObject* editorOwner, int32_t& multiPage,
                                            juce::Array<VBaseObject*>& editors)
{
    return vcreatePageEditors<VControlPanelWebContainer>(*this, VTypeID::webPanelEditor, editorOwner, multiPage, editors);
}

VBaseObject* VCastorinSMDevice::VcreateObjectEditorForChild(VBaseObject* editorOwner, VBaseObject* child)
{
    return vcreatePageEditorForChild<VControlPanelWebContainer>(*this, VTypeID::webPanelEditor, editorOwner, child);
}

VBaseObject* VCastorinSMDevice::VcreateDefaultChild()
{
    return vaddFirstPage(*this, 130015, {});
}
