#include "core/definitions/VTenoroDeviceDefinition.h"

#include "core/definitions/VDefinitionAttributes.h"
#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/definitions/VDeviceModelDefinition.h"
#include "core/definitions/VDeviceProcessorDefinition.h"
#include "core/log/VDebugLog.h"
#include "core/util/VAttributeIndex.h"
#include "core/util/VXmlAttributes.h"

#include <array>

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

const juce::Identifier deviceProcessorAttributeName { "DEVICE_PROCESSOR" };
const juce::Identifier ioCardConfigurableName { "IOCARD_CONFIGURABLE" };
const juce::Identifier ioCardMaxName { "IOCARD_MAX" };
const juce::Identifier masterIOCardName { "MASTER_IO_CARD" };
const juce::Identifier slotTypeName { "SLOT_TYPE" };
const juce::Identifier danteOptionAvailableName { "DANTE_OPTION_AVAILABLE" };
const juce::Identifier danteTypeName { "DANTE_TYPE" };
const juce::Identifier tenoroControlElementName { "SUPPORT_TENORO_CONTROL_ELEMENT" };

using SlotNames = std::array<juce::Identifier, VTenoroDeviceDefinition::slotCount>;

SlotNames vmakeSlotNames(const char* prefix)
{
    SlotNames names;
    for (int32_t slot = 0; slot < VTenoroDeviceDefinition::slotCount; ++slot)
        names[static_cast<size_t>(slot)] = prefix + juce::String(slot);
    return names;
}

// "IOCARD_" s and "SLOT_TYPE_" s for the slots s = 0 to 7.
const SlotNames& vslotFixedCardNames()
{
    static const auto names = vmakeSlotNames("IOCARD_");
    return names;
}

const SlotNames& vslotOwnTypeNames()
{
    static const auto names = vmakeSlotNames("SLOT_TYPE_");
    return names;
}

// The description of a card option: the DESC of the definition of that NAME in any library, "None" for the
// empty name and for a name that no library holds.
juce::String vdescribe(const juce::String& cardName)
{
    const auto* definition =
        cardName.isEmpty() ? nullptr : VDefinitionLibraryManager::VgetInstance().VgetDefinition(cardName);
    return definition != nullptr ? definition->VgetDesc() : juce::String("None");
}

juce::StringArray vdescribe(const juce::StringArray& cardNames)
{
    juce::StringArray descriptions;
    for (const auto& cardName : cardNames)
        descriptions.add(vdescribe(cardName));
    return descriptions;
}
} // namespace

int32_t VTenoroDeviceDefinition::vloadDefinition(const juce::XmlElement& element, const VAttributeIndex& attributes)
{
    const auto result = VDragableDefinition::vloadDefinition(element, attributes);
    if (result == 0)
        return 0;

    deviceProcessorName = attributes.VgetText(deviceProcessorAttributeName);
    ioCardConfigurable = attributes.VisTrue(ioCardConfigurableName);
    ioCardMax = attributes.VgetInteger(ioCardMaxName);
    masterIOCard = attributes.VgetText(masterIOCardName);
    slotType = attributes.VgetText(slotTypeName);

    // All eight slots, whatever IOCARD_MAX says; the names every slot offers are cut and described once.
    const auto sharedSlotNames = vsplitNameList(slotType);
    const auto sharedSlotDescriptions = vdescribe(sharedSlotNames);
    for (int32_t slot = 0; slot < slotCount; ++slot)
    {
        auto& options = slotOptions[static_cast<size_t>(slot)];
        options = {};
        const auto& fixedCard = attributes.VgetText(vslotFixedCardNames()[static_cast<size_t>(slot)]);
        slotFixedCards[static_cast<size_t>(slot)] = fixedCard;
        options.names.add(fixedCard);
        options.descriptions.add(vdescribe(fixedCard));
        options.names.addArray(sharedSlotNames);
        options.descriptions.addArray(sharedSlotDescriptions);
        slotOwnTypes[static_cast<size_t>(slot)] = attributes.VgetText(vslotOwnTypeNames()[static_cast<size_t>(slot)]);
        const auto ownNames = vsplitNameList(slotOwnTypes[static_cast<size_t>(slot)]);
        options.names.addArray(ownNames);
        options.descriptions.addArray(vdescribe(ownNames));
        vnumberOptions(options);
    }

    danteOptionAvailable = attributes.VisTrue(danteOptionAvailableName);
    danteOptions = {};
    if (danteOptionAvailable)
    {
        danteType = attributes.VgetText(danteTypeName);
        danteOptions.names.add({});
        danteOptions.names.addArray(vsplitNameList(danteType));
        danteOptions.descriptions = vdescribe(danteOptions.names);
        vnumberOptions(danteOptions);
    }

    vreadDeviceFields(attributes, tenoroControlElementName);
    vlookUpDeviceModel(result, "VTenoroDeviceDefinition");
    vlookUpDeviceProcessor();
    return result;
}

void VTenoroDeviceDefinition::vnumberOptions(OptionList& options)
{
    for (int32_t index = 0; index < options.names.size(); ++index)
        options.codes.add(index + 1);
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
