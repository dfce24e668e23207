#pragma once

#include "model/VComponent.h"

#include <cstdint>

/** The preset number that means "no preset": the ID of a new entry and of LAST_ONLINE and LAST_OFFLINE before
    anything was recalled. The presets themselves are 0 to 69, shown to the user as 1 to 70. */
inline constexpr uint16_t vnoPresetID = 70;

/** One entry of the project's preset list: a preset number (ID), the NAME the user gave it and NOMUTE, which,
    whatever its name suggests, asks the DSP devices to mute their audio while they recall the preset. The
    parameter values of a preset live in the DSP devices; the entry only says that the preset exists.

    Created by the object factory (type id 78101) with the preset list as owner and owned by that list. Message
    thread only. */
class VProjectPreset : public VComponent
{
public:
    VProjectPreset();
    ~VProjectPreset() override;

    /** NAME empty, ID 70, NOMUTE true; then the component's initialisation. */
    void VobjectInitialize() override;

    /** The component's copy; for a VProjectPreset target also NAME, ID and NOMUTE. */
    void VobjectClone(VBaseObject* target, bool deep) const override;

    /** The attributes only: an entry has no child elements. */
    bool VloadXML(const juce::XmlElement* element) override;

    /** The component attributes, then NAME (absent: empty), ID (absent: 70; the decimal value kept in 16 bits)
        and NOMUTE (true only for "TRUE", so an absent NOMUTE reads as false). */
    bool VloadXMLAttribute(const juce::XmlElement* element) override;

    /** "\n<PROJECT_PRESET", the attributes, ">", then "\n</PROJECT_PRESET>". */
    bool VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const override;

    /** The component attributes; then, unless ID is 70, ID, NAME (escaped) and NOMUTE ("TRUE" or "FALSE"). An
        entry with ID 70 therefore loses its NAME on the next save. */
    bool VwriteXMLAttribute(juce::OutputStream& stream, int32_t a, int32_t b) const override;

    const juce::String& VgetName() const noexcept { return name; }
    uint16_t VgetID() const noexcept { return presetID; }
    bool VgetNoMute() const noexcept { return noMute; }

    /** Store a field; nothing is marked modified and nobody is told (the preset list and its callers do that). */
    void VsetName(const juce::String& newName) { name = newName; }
    void VsetID(uint16_t newID) noexcept { presetID = newID; }
    void VsetNoMute(bool value) noexcept { noMute = value; }

private:
    juce::String name;              // NAME
    uint16_t presetID = vnoPresetID; // ID
    bool noMute = true;              // NOMUTE

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VProjectPreset)
};
