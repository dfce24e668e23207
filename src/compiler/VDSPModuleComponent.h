#pragma once

#include "compiler/VDSPModulePreset.h"
#include "model/VModuleConnectivityComponent.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class VDSP3rdPartyControlList;
class VDSPComponentEditingAttributes;
class VDSPModuleComponentListener;
class VDSPModuleDefinition;
class VUniqueName;

/** A module of a DSP schematic: a block built from its DSP module definition (points from NUM_IN, NUM_OUT),
    with its band or delay-tap count NUM_FRQ, a valid flag (INVALID "TRUE" when the device model does not
    support it), 70 preset slots (ids 0 to 69, an empty slot means no data), its current values (preset 70),
    listeners of value changes, its named 3rd-party control elements and its editing attributes. Written as a
    COMPONENT element: the block, its presets, the current values, the 3rd-party list and EDIT_ATTR.

    The parameters of a module are its definition's parameters repeated by their DUPLICATE_POLICY over the
    module's channels and auxes (VgetParameterKeys); the compiler lists them in that order.

    Owned by its schematic; message thread only. */
class VDSPModuleComponent : public VModuleConnectivityComponent
{
public:
    static constexpr int32_t presetCount = 70;

    VDSPModuleComponent();
    ~VDSPModuleComponent() override;

    /** The module initialisation, NUM_FRQ the first band (or tap) count of the definition, valid, no presets,
        no current values, and the point element names of a schematic (LA, LL, LC). */
    void VobjectInitialize() override;

    /** The module copy, then NUM_FRQ, the valid flag, copies of the presets, the current values, the 3rd-party
        list and the editing attributes. */
    void VobjectClone(VBaseObject* target, bool deep) const override;

    /** The block with its points (rebuilt from the definition when the element holds none), then the DSP_PRESET,
        THIRD_PARTY_CONTROL and EDIT_ATTR children; then the current values are completed (VregenerateCurrentValues). */
    bool VloadXML(const juce::XmlElement* element) override;

    /** The module attributes, NUM_FRQ and INVALID. */
    bool VloadXMLAttribute(const juce::XmlElement* element) override;

    /** "\n<COMPONENT", the block, the presets in id order, the current values, the 3rd-party list, the editing
        attributes and "\n</COMPONENT>". */
    bool VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const override;

    /** The module attributes, NUM_FRQ unless 0, INVALID "TRUE" for an invalid module. */
    bool VwriteXMLAttribute(juce::OutputStream& stream, int32_t a, int32_t b) const override;

    /** The points from the definition, then the current values fitted to the new shape. */
    bool VreConstructIOPointsFromDefinition() override;

    /** False when the walk comes back to the origin (a feedback loop); a module already visited with this stamp
        answers true at once, any other passes the walk on through its output points. */
    bool VcheckFeedbackLoop(VConnectivityComponent* origin, int32_t value, int32_t stamp) override;

    const VDSPModuleDefinition* VgetDSPDefinition() const;

    /** The keys of the module's parameters in index order (see the class comment). */
    void VgetParameterKeys(std::vector<uint32_t>& keys) const;

    /** The channel count max(NUM_IN, NUM_OUT, 1), and the aux count the policy repeats over. */
    int32_t VgetChannelCount() const noexcept;
    int32_t VgetAuxCount() const;

    /** The channel units the module's cost is charged for: channels times bands (at least 1), in 64 bits so that
        no count of a document can make a module cheap. */
    int64_t VgetChannelUnits() const noexcept;

    /** The definition's NAME of the parameter; empty for an unknown one. */
    juce::String VgetParameterName(int32_t parameterID) const;

    // Current values.

    /** Completes the current values: every parameter key of the module gets its definition's DEFAULT unless it
        holds a value, keys that the module no longer has are dropped. */
    void VregenerateCurrentValues();

    /** Stores the value; when it changed the module listeners are told (key, not all), the module is marked
        modified and the answer is true. False when nothing changed or the module has no current values. */
    bool VsetCurrentValue(uint32_t key, int32_t value);
    bool VgetCurrentValue(uint32_t key, int32_t& value) const;
    VDSPModulePreset* VgetCurrentValues() const noexcept { return currentValues.get(); }

    // Presets. Ids outside 0 to 69 are refused (false, null).

    VDSPModulePreset* VgetPreset(int32_t presetID) const noexcept;
    bool VhasPreset(int32_t presetID) const noexcept { return VgetPreset(presetID) != nullptr; }

    /** The current value of the key into the preset (created when missing); false without a current value. */
    bool VstoreCurrentValueToPreset(int32_t presetID, uint32_t key);

    /** Removes the key from the preset; false when the preset or the key is missing; an emptied preset goes. */
    bool VremovePresetValue(int32_t presetID, uint32_t key);
    bool VpresetHasValue(int32_t presetID, uint32_t key) const;

    /** One value into one preset, the preset created when missing. */
    bool VsetPresetValue(int32_t presetID, uint32_t key, int32_t value);

    /** Every current value into the preset (replacing what it held); false without current values. */
    bool VsetCurrentValueToPreset(int32_t presetID);

    /** The preset's values become current values (listeners told once, all); false without the preset. */
    bool VrecallPreset(int32_t presetID);

    /** A copy of the preset under the other id (replacing it); false when the source is missing. Copying a
        preset onto itself is true and changes nothing. */
    bool VcopyPreset(int32_t fromID, int32_t toID);

    /** False when the preset is missing. */
    bool VdeletePreset(int32_t presetID);

    // Parameters between modules of one kind, through the process-wide copy buffer.

    /** The current values into the copy buffer under the definition's name; false (with a diagnostic) without a
        definition or current values. */
    bool VcopyParametersToBuffer() const;

    /** Whether the copy buffer holds values of a module of this definition. */
    bool VcanPasteParametersFromBuffer() const;

    /** The buffer's values of this definition become current values, only for the keys the module has
        (listeners told once, all; marked modified); false (with a diagnostic) when the buffer holds none. */
    bool VpasteParametersFromBuffer();

    /** Every current value back to its definition's default (listeners told once, all; marked modified when
        any value changed); false without a definition or current values. */
    bool VresetParametersToDefault();

    // Listeners of value changes.
    void VaddModuleListener(VDSPModuleComponentListener* listener);
    void VremoveModuleListener(VDSPModuleComponentListener* listener);

    // 3rd-party control elements.
    bool VgetThirdPartyConfigName(uint32_t key, juce::String& name) const;
    bool VsetThirdPartyConfigName(uint32_t key, const juce::String& name, VUniqueName& registry, uint8_t& count);
    bool VremoveThirdPartyConfig(int64_t key, VUniqueName& registry, uint8_t& count);
    VDSP3rdPartyControlList* VgetThirdPartyControlList() const noexcept { return thirdPartyList.get(); }
    int32_t VgetThirdPartyConfigCount() const;

    /** The editing attributes, made through the factory (231002) on first use; null when it cannot. */
    VDSPComponentEditingAttributes* VgetEditingAttributes();

    int32_t VgetNumFrequency() const noexcept { return numFrequency; }
    void VsetNumFrequency(int32_t count) noexcept { numFrequency = count; }
    bool VisValid() const noexcept { return valid; }
    void VsetValid(bool value) noexcept { valid = value; }

    /** The compiler's level and visit stamp (scratch, not stored). */
    int32_t compileLevel = 0;

private:
    void vcallListeners(uint32_t key, bool all);
    /** The values become current values for the keys the module has; listeners told once, all; marked modified. */
    void vtakeValues(const VDSPModulePreset& values);

    int32_t numFrequency = 0; // NUM_FRQ
    bool valid = true;        // INVALID
    int32_t visitStamp = 0;
    std::array<std::unique_ptr<VDSPModulePreset>, presetCount> presets;
    std::unique_ptr<VDSPModulePreset> currentValues;
    std::unique_ptr<VDSP3rdPartyControlList> thirdPartyList;
    std::unique_ptr<VDSPComponentEditingAttributes> editingAttributes;
    juce::ListenerList<VDSPModuleComponentListener> moduleListeners; // message thread

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDSPModuleComponent)
};
