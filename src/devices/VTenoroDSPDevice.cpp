#include "devices/VTenoroDSPDevice.h"

#include "core/object/VObjectTypeIDs.h"
#include "devices/VDeviceDesignAccess.h"
#include "model/VDocumentContainer.h"

VTenoroDSPDevice::VTenoroDSPDevice(VDiscoveredDevice* mappedDevice) : VTenoroBaseDevice(mappedDevice)
{
}

bool VTenoroDSPDevice::VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const
{
    return VwriteDeviceElement(stream, "TENORO_DSP_DEVICE", full, a, b);
}

VBaseObject* VTenoroDSPDevice::VcreateDefaultChild()
{
    auto schematic = vcreateObjectAs<VDocumentContainer>(VTypeID::schematic, this);
    if (schematic == nullptr || ! VaddChild(schematic.get()))
        return nullptr;
    return schematic.release();
}

bool VTenoroDSPDevice::VapplyPreset(bool onDevice, int32_t presetID)
{
    if (onDevice)
    {
        auto* device = VgetPhysicalDeviceOfKind(VDiscoveredDevice::Kind::tenoroProcessor);
        return device != nullptr && device->VrecallDevicePreset(static_cast<uint16_t>(presetID));
    }
    vdeviceDesign().VrecallPreset(*this, presetID);
    return true;
}

bool VTenoroDSPDevice::VhasPreset(uint16_t presetID) const
{
    return vdeviceDesign().VhavePreset(*this, presetID);
}

bool VTenoroDSPDevice::VcopyPreset(int32_t fromPresetID, int32_t toPresetID)
{
    return vdeviceDesign().VcopyPreset(*this, fromPresetID, toPresetID);
}

bool VTenoroDSPDevice::VdeletePreset(uint16_t presetID)
{
    vdeviceDesign().VdeletePreset(*this, presetID);
    return true;
}

bool VTenoroDSPDevice::VsetCurrentValueToPreset(int32_t presetID)
{
    return vdeviceDesign().VstoreCurrentValues(*this, presetID);
}

bool VTenoroDSPDevice::VhasThirdPartyControl() const
{
    return vdeviceDesign().VhaveThirdPartyControl(*this);
}
