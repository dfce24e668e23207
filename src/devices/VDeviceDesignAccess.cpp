#include "devices/VDeviceDesignAccess.h"

#include "core/log/VDebugLog.h"
#include "core/text/VLocalisedText.h"
#include "model/VDocumentContainer.h"

#include <atomic>

namespace
{
// Registered once from the compiler's registration function, before any device is made.
std::atomic<const VDeviceDesignAccess*> vregistered { nullptr };

void vfailWithoutSchematic(const juce::String& deviceName, int32_t& code, juce::String& message)
{
    message << vgetMessage(69) << deviceName << "\n";
    code = 2;
}
} // namespace

void vregisterDeviceDesignAccess(const VDeviceDesignAccess* access) noexcept
{
    vregistered.store(access);
}

const VDeviceDesignAccess& vdeviceDesign() noexcept
{
    static const VDeviceDesignAccess withoutSchematic;
    const auto* access = vregistered.load();
    return access != nullptr ? *access : withoutSchematic;
}

VDocumentContainer* VDeviceDesignAccess::VfindFirstSchematic(const VBaseContainer& device) const
{
    int32_t index = 0;
    while (auto* child = device.VgetNextChild(index))
        if (VisSchematic(*child))
            return dynamic_cast<VDocumentContainer*>(child);
    return nullptr;
}

// --- a device without schematic ----------------------------------------------------------------------------

bool VDeviceDesignAccess::VisSchematic(const VBaseObject&) const { return false; }

bool VDeviceDesignAccess::VsaveSchematic(const VDocumentContainer&, const juce::String&, bool) const { return false; }

bool VDeviceDesignAccess::VreplaceSchematicFromFile(VBaseContainer&, VBaseObject&, const juce::String& path,
                                                    const char* caller) const
{
    VDEBUG_LOG(error, juce::String(caller) + ": schematic not read, design kept: " + path);
    return false;
}

void VDeviceDesignAccess::VapplyModelToSchematics(const VBaseContainer&, const VDeviceDefinitionFields&,
                                                  const VProcessorBudgetFields*) const
{
}

bool VDeviceDesignAccess::VhavePreset(const VBaseContainer&, int32_t) const { return false; }
bool VDeviceDesignAccess::VhaveThirdPartyControl(const VBaseContainer&) const { return false; }
void VDeviceDesignAccess::VrecallPreset(const VBaseContainer&, int32_t) const {}
bool VDeviceDesignAccess::VstoreCurrentValues(const VBaseContainer&, int32_t) const { return true; }
bool VDeviceDesignAccess::VcopyPreset(const VBaseContainer&, int32_t, int32_t) const { return true; }
void VDeviceDesignAccess::VdeletePreset(const VBaseContainer&, int32_t) const {}
void VDeviceDesignAccess::VcollectPresetValues(const VBaseContainer&, juce::Array<VPresetDetailRow*>&, uint16_t,
                                               const juce::String&) const
{
}

void VDeviceDesignAccess::VcountThirdPartyConfigs(const VBaseContainer&, uint8_t&) const {}
void VDeviceDesignAccess::VregisterThirdPartyConfigNames(const VBaseContainer&, VUniqueName&) const {}

bool VDeviceDesignAccess::VremoveThirdPartyConfig(const VBaseContainer&, int32_t, uint16_t, VUniqueName&,
                                                  uint8_t&) const
{
    return true;
}

bool VDeviceDesignAccess::VaddThirdPartyConfig(const VBaseContainer&, uint32_t, uint16_t, const juce::String&,
                                               VUniqueName&, uint8_t&) const
{
    return true;
}

void VDeviceDesignAccess::VcollectThirdPartyConfigs(const VBaseContainer&, juce::Array<VDSP3rdPartyControlEntry*>&,
                                                    uint16_t, const juce::String&) const
{
}

juce::String VDeviceDesignAccess::VgetParameterName(const VBaseContainer&, uint16_t, int32_t) const { return {}; }

bool VDeviceDesignAccess::VcopyLabelToDevicePoint(VConnectivityComponent&, const VIO*, bool,
                                                  const juce::String&) const
{
    return false;
}

bool VDeviceDesignAccess::VcopyLabelToSchematic(const VConnectivityComponent&, const VIO*, const juce::String&) const
{
    return true;
}

bool VDeviceDesignAccess::VvalidateDesign(VBaseDevice* device, int32_t& errorStatus, juce::String& errorText) const
{
    if (device != nullptr)
        return true;
    errorText << vgetMessage(71) << "SCH0004" << "\n";
    errorStatus = 2;
    return false;
}

std::unique_ptr<VDesignImageSet> VDeviceDesignAccess::VbuildDesignImages(VBaseDevice&, const juce::String& deviceName,
                                                                         const VProjectPresetContainer*,
                                                                         int32_t& code, juce::String& message) const
{
    vfailWithoutSchematic(deviceName, code, message);
    return nullptr;
}

bool VDeviceDesignAccess::VpushDesign(VBaseDevice&, const juce::String& deviceName,
                                      std::unique_ptr<VDesignImageSet>& images, int32_t&, juce::String&,
                                      juce::String&, int32_t& code, juce::String& message) const
{
    images.reset();
    vfailWithoutSchematic(deviceName, code, message);
    return false;
}

bool VDeviceDesignAccess::VdownloadDesign(const juce::String& deviceName, const VBaseContainer&, VDiscoveredDevice*,
                                          const VDesignImageSet*, juce::Array<VDiscoveredDevice*>&, bool,
                                          int32_t& code, juce::String& message) const
{
    vfailWithoutSchematic(deviceName, code, message);
    return false;
}

bool VDeviceDesignAccess::VregenerateCurrentValues(const VBaseContainer&, VDiscoveredDevice*, int64_t) const
{
    return true;
}
