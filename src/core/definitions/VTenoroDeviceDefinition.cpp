#include "core/definitions/VTenoroDeviceDefinition.h"

#include "core/definitions/VDefinitionAttributes.h"
#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/definitions/VDeviceModelDefinition.h"
#include "core/definitions/VDeviceProcessorDefinition.h"
#include "core/log/VDebugLog.h"
#include "core/util/VXmlAttributes.h"

namespace
{
const juce::String& vemptyString()
{
    static const juce::String empty;
    return empty;
}

const juce::StringArray& vemptyTexts()
{
    static const juce::StringArray empty;
    return empty;
}

const juce::Array<int32_t>& vemptyCodes()
{
    static const juce::Array<int32_t> empty;
    return empty;
}

bool visSlot(int32_t slot) noexcept
{
    return slot >= 0 && slot < VTenoroDeviceDefinition::slotCount;
}
} // namespace

int32_t VTenoroDeviceDefinition::VloadXML(const juce::XmlElement* element)
{
    const auto result = VDragableDefinition::VloadXML(element);
    if (result == 0)
        return 0;

    deviceProcessorName = vreadTextAttribute(*element, "DEVICE_PROCESSOR");
    ioCardConfigurable = vreadFlagAttribute(*element, "IOCARD_CONFIGURABLE");
    ioCardMax = vreadIntAttribute(*element, "IOCARD_MAX");
    masterIOCard = vreadTextAttribute(*element, "MASTER_IO_CARD");
    slotType = vreadTextAttribute(*element, "SLOT_TYPE");

    // All eight slots, whatever IOCARD_MAX says.
    for (int32_t slot = 0; slot < slotCount; ++slot)
    {
        auto& options = slotOptions[static_cast<size_t>(slot)];
        options = {};
        slotFixedCards[static_cast<size_t>(slot)] = vreadTextAttribute(*element, "IOCARD_" + juce::String(slot));
        options.names.add(slotFixedCards[static_cast<size_t>(slot)]);
        slotOwnTypes[static_cast<size_t>(slot)] = vreadTextAttribute(*element, "SLOT_TYPE_" + juce::String(slot));
        options.names.addArray(vsplitNameList(slotType));
        options.names.addArray(vsplitNameList(slotOwnTypes[static_cast<size_t>(slot)]));
        vdescribeOptions(options);
    }

    danteOptionAvailable = vreadFlagAttribute(*element, "DANTE_OPTION_AVAILABLE");
    danteOptions = {};
    if (danteOptionAvailable)
    {
        danteType = vreadTextAttribute(*element, "DANTE_TYPE");
        danteOptions.names.add({});
        danteOptions.names.addArray(vsplitNameList(danteType));
        vdescribeOptions(danteOptions);
    }

    vreadDeviceFields(*element, "SUPPORT_TENORO_CONTROL_ELEMENT");
    vlookUpDeviceModel(result, "VTenoroDeviceDefinition");
    vlookUpDeviceProcessor();
    return result;
}

void VTenoroDeviceDefinition::vdescribeOptions(OptionList& options)
{
    auto& manager = VDefinitionLibraryManager::VgetInstance();
    for (int32_t index = 0; index < options.names.size(); ++index)
    {
        options.codes.add(index + 1);
        const auto& name = options.names[index];
        const auto* definition = name.isEmpty() ? nullptr : manager.VgetDefinition(name);
        options.descriptions.add(definition != nullptr ? definition->VgetDesc() : juce::String("None"));
    }
}

void VTenoroDeviceDefinition::vlookUpDeviceProcessor()
{
    deviceProcessor = nullptr;
    if (deviceProcessorName.isEmpty())
        return;

    deviceProcessor = dynamic_cast<const VDeviceProcessorDefinition*>(
        VDefinitionLibraryManager::VgetInstance().VgetDefinition(deviceProcessorName));
    if (deviceProcessor == nullptr)
    {
        VDEBUG_LOG(error, "VTenoroDeviceDefinition->VloadXML: cannot locate Device Processor for device. Processor="
                          + deviceProcessorName);
    }
}

const juce::String& VTenoroDeviceDefinition::VgetSlotFixedCard(int32_t slot) const noexcept
{
    return visSlot(slot) ? slotFixedCards[static_cast<size_t>(slot)] : vemptyString();
}

const juce::StringArray& VTenoroDeviceDefinition::VgetSlotCardNames(int32_t slot) const noexcept
{
    return visSlot(slot) ? slotOptions[static_cast<size_t>(slot)].names : vemptyTexts();
}

const juce::StringArray& VTenoroDeviceDefinition::VgetSlotCardDescriptions(int32_t slot) const noexcept
{
    return visSlot(slot) ? slotOptions[static_cast<size_t>(slot)].descriptions : vemptyTexts();
}

const juce::Array<int32_t>& VTenoroDeviceDefinition::VgetSlotCardCodes(int32_t slot) const noexcept
{
    return visSlot(slot) ? slotOptions[static_cast<size_t>(slot)].codes : vemptyCodes();
}

int32_t VTenoroDeviceDefinition::VgetMaxMIPS() const noexcept
{
    return deviceProcessor != nullptr ? deviceProcessor->VgetMaxMIPS() : 0;
}

int32_t VTenoroDeviceDefinition::VgetMaxDM() const noexcept
{
    return deviceProcessor != nullptr ? deviceProcessor->VgetMaxDM() : 0;
}

int32_t VTenoroDeviceDefinition::VgetMaxPM() const noexcept
{
    return deviceProcessor != nullptr ? deviceProcessor->VgetMaxPM() : 0;
}

int32_t VTenoroDeviceDefinition::VgetMaxEM() const noexcept
{
    return deviceProcessor != nullptr ? deviceProcessor->VgetMaxEM() : 0;
}

bool VTenoroDeviceDefinition::VisSampleRate48K() const noexcept
{
    return deviceProcessor != nullptr && deviceProcessor->VisSampleRate48K();
}

int16_t VTenoroDeviceDefinition::VgetMaxIO() const noexcept
{
    return deviceProcessor != nullptr ? deviceProcessor->VgetMaxIO() : int16_t { 0 };
}

int16_t VTenoroDeviceDefinition::VgetMaxNetworkIO() const noexcept
{
    return deviceProcessor != nullptr ? deviceProcessor->VgetMaxNetworkIO() : int16_t { 0 };
}

int16_t VTenoroDeviceDefinition::VgetMaxReservedIO() const noexcept
{
    return deviceProcessor != nullptr ? deviceProcessor->VgetMaxReservedIO() : int16_t { 0 };
}

int16_t VTenoroDeviceDefinition::VgetMaxLogicIO() const noexcept
{
    return deviceProcessor != nullptr ? deviceProcessor->VgetMaxLogicIO() : int16_t { 0 };
}

int16_t VTenoroDeviceDefinition::VgetHWModID() const noexcept
{
    return deviceProcessor != nullptr ? deviceProcessor->VgetHWModID() : int16_t { 0 };
}

int16_t VTenoroDeviceDefinition::VgetSysModID() const noexcept
{
    return deviceProcessor != nullptr ? deviceProcessor->VgetSysModID() : int16_t { 0 };
}

int16_t VTenoroDeviceDefinition::VgetCPUModID() const noexcept
{
    return deviceProcessor != nullptr ? deviceProcessor->VgetCPUModID() : int16_t { 0 };
}

const juce::String& VTenoroDeviceDefinition::VgetCPUFirmwareVersion() const noexcept
{
    const auto* model = VgetDeviceModelDefinition();
    return model != nullptr ? model->VgetCPUFirmware() : vemptyString();
}

int32_t VTenoroDeviceDefinition::VgetProxyID() const noexcept
{
    const auto* model = VgetDeviceModelDefinition();
    return model != nullptr ? model->VgetProxyID() : 0;
}
