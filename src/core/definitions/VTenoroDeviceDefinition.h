#pragma once

#include "core/definitions/VDeviceDefinitionFields.h"
#include "core/definitions/VDragableDefinition.h"

#include <array>
#include <cstdint>

class VDeviceProcessorDefinition;

/** The definition of one device model of the current line (DSP processors with fixed or card-based I/O,
    panels, control devices, Dante and 3rd-party devices): what the user drags into a project and what a
    discovered device is matched against. It states no points and no budget of its own: it names a device
    processor (the budget, IO buffers and module ids), a master I/O board (the fixed points), up to eight card
    slots with the cards they offer, optionally a Dante option card, and through BOOT_ID a device model (proxy
    class, network-view card, expected firmware).

    The device model, device processor and I/O board libraries must be loaded before this definition is read.
    Read-only after loading; any thread may read it. */
class VTenoroDeviceDefinition : public VDragableDefinition, public VDeviceDefinitionFields
{
public:
    static constexpr int32_t slotCount = 8;

    VTenoroDeviceDefinition() = default;

    const juce::String& VgetDeviceProcessorName() const noexcept { return deviceProcessorName; }
    bool VisIOCardConfigurable() const noexcept { return ioCardConfigurable; }
    int32_t VgetIOCardMax() const noexcept { return ioCardMax; }
    const juce::String& VgetMasterIOCard() const noexcept { return masterIOCard; }
    const juce::String& VgetSlotType() const noexcept { return slotType; }
    bool VisDanteOptionAvailable() const noexcept { return danteOptionAvailable; }
    const juce::String& VgetDanteType() const noexcept { return danteType; }

    /** Per slot 0 to 7: the fixed card ("IOCARD_" + slot), and the options offered: the fixed card first (the
        empty name stands for no card), then the names of SLOT_TYPE and of "SLOT_TYPE_" + slot, with their
        descriptions ("None" for an empty name or one that names no definition) and the codes 1, 2, 3, ...
        A slot outside 0 to 7 has no card and no options. */
    const juce::String& VgetSlotFixedCard(int32_t slot) const noexcept;
    const juce::StringArray& VgetSlotCardNames(int32_t slot) const noexcept;
    const juce::StringArray& VgetSlotCardDescriptions(int32_t slot) const noexcept;
    const juce::Array<int32_t>& VgetSlotCardCodes(int32_t slot) const noexcept;

    /** The Dante options: empty without DANTE_OPTION_AVAILABLE, else an empty first option followed by the
        names of DANTE_TYPE, described and numbered like the slot options. */
    const juce::StringArray& VgetDanteOptionNames() const noexcept { return danteOptions.names; }
    const juce::StringArray& VgetDanteOptionDescriptions() const noexcept { return danteOptions.descriptions; }
    const juce::Array<int32_t>& VgetDanteOptionCodes() const noexcept { return danteOptions.codes; }

    /** The processor named by DEVICE_PROCESSOR, or null when it names nothing or another kind. */
    const VDeviceProcessorDefinition* VgetDeviceProcessorDefinition() const noexcept { return deviceProcessor; }

    /** The processor's values; 0 (false) without a processor. */
    int32_t VgetMaxMIPS() const noexcept;
    int32_t VgetMaxDM() const noexcept;
    int32_t VgetMaxPM() const noexcept;
    int32_t VgetMaxEM() const noexcept;
    bool VisSampleRate48K() const noexcept;
    int16_t VgetMaxIO() const noexcept;
    int16_t VgetMaxNetworkIO() const noexcept;
    int16_t VgetMaxReservedIO() const noexcept;
    int16_t VgetMaxLogicIO() const noexcept;
    int16_t VgetHWModID() const noexcept;
    int16_t VgetSysModID() const noexcept;
    int16_t VgetCPUModID() const noexcept;

    /** The device model's CPU_FW (empty without a model) and PROXY_ID (0 without a model). */
    const juce::String& VgetCPUFirmwareVersion() const noexcept;
    int32_t VgetProxyID() const noexcept;

protected:
    int32_t vloadDefinition(const juce::XmlElement& element, const VAttributeIndex& attributes) override;

private:
    /** The options of one slot or of the Dante card. */
    struct OptionList
    {
        juce::StringArray names;
        juce::StringArray descriptions;
        juce::Array<int32_t> codes;
    };

    juce::String deviceProcessorName;
    bool ioCardConfigurable = false;
    int32_t ioCardMax = 0;
    juce::String masterIOCard;
    juce::String slotType;
    std::array<juce::String, slotCount> slotFixedCards;
    std::array<juce::String, slotCount> slotOwnTypes;
    std::array<OptionList, slotCount> slotOptions;
    bool danteOptionAvailable = false;
    juce::String danteType;
    OptionList danteOptions;
    const VDeviceProcessorDefinition* deviceProcessor = nullptr;

    /** Gives option i the code i + 1. */
    static void vnumberOptions(OptionList& options);
    void vlookUpDeviceProcessor();

    JUCE_DECLARE_NON_COPYABLE(VTenoroDeviceDefinition)
};
