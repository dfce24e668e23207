#pragma once

#include "core/object/VBaseObject.h"

#include <cstdint>
#include <map>

/** The values of one preset of one module (type 230000, element DSP_PRESET): raw values by 32-bit parameter key
    (MT << 24 | C << 16 | A << 8 | P), ordered by key. PRESET_ID 0 to 69 are the presets, 70 the current values.
    Written with one V child per value (K the key, D the value).

    Owned by its module (or the copy buffer); message thread only. */
class VDSPModulePreset : public VBaseObject
{
public:
    static constexpr int32_t currentValuesID = 70;

    VDSPModulePreset();
    ~VDSPModulePreset() override;

    /** The other's id and values. */
    void VobjectClone(VBaseObject* target, bool deep) const override;

    /** PRESET_ID, then every V child with both K and D; a child without them is skipped. */
    bool VloadXML(const juce::XmlElement* element) override;

    /** A line break, "<DSP_PRESET", DEF_ID, PRESET_ID, ">", one V element per value, "</DSP_PRESET>". */
    bool VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const override;

    /** True and the value when the key is held. */
    bool VgetValue(uint32_t key, int32_t& value) const;

    /** Stores the value, adding the key when absent; true. */
    bool VsetValue(uint32_t key, int32_t value);

    /** False when the key was not held. */
    bool VremoveValue(uint32_t key);

    bool VhasValue(uint32_t key) const { return values.count(key) != 0; }
    bool VisEmpty() const noexcept { return values.empty(); }
    int32_t VgetValueCount() const noexcept { return static_cast<int32_t>(values.size()); }
    const std::map<uint32_t, int32_t>& VgetValues() const noexcept { return values; }
    void VclearValues() { values.clear(); }

    int32_t VgetPresetID() const noexcept { return presetID; }
    void VsetPresetID(int32_t id) noexcept { presetID = id; }

private:
    int32_t presetID = 0; // PRESET_ID
    std::map<uint32_t, int32_t> values;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDSPModulePreset)
};
