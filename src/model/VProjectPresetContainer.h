#pragma once

#include "model/VNamedContainer.h"
#include "model/VProjectPreset.h"

#include <array>
#include <cstdint>

class VProjectPresetContainerListener;

/** The number of presets a DSP device holds: IDs 0 to 69. */
inline constexpr int32_t vprojectPresetCount = 70;

/** The project's preset list: the presets that exist on the project's DSP devices, each with its number, name
    and mute flag (VProjectPreset children, in the order they were added), the preset recalled last on the live
    devices (LAST_ONLINE) and in the design (LAST_OFFLINE), and a name table by preset number that the preset
    selector, the dialogs, the component library and the device downloads read. Recalling, copying and deleting
    the presets' values on the devices is the project container's work.

    Created by the object factory (type id 78100) with the project as owner and owned by the project; it owns
    its entries and observes its listeners. Message thread only, no lock. */
class VProjectPresetContainer : public VNamedContainer
{
public:
    /** Entry n names the preset added with ID n and a non-empty NAME (a later rename shows through); null when
        there is none. */
    using VPresetNameTable = std::array<const juce::String*, static_cast<size_t>(vprojectPresetCount)>;

    VProjectPresetContainer();
    ~VProjectPresetContainer() override;

    /** True when bit 2 (mask value 4, the preset list's kind) is in the mask. */
    bool VisContainerKind(int32_t mask) const override;

    /** The named container's add (which marks the list modified); then a preset with an ID below 70 and a
        non-empty NAME gets its name-table entry. Other presets stay in the list without one. */
    bool VaddChild(VBaseObject* child) override;

    /** Refuses (false, nothing changed) a preset whose ID is 70 or more: such an entry stays in the list.
        Otherwise the name-table entries that name the child are emptied and the named container removes and
        deletes it, marking the list modified. */
    bool VremoveChild(VBaseObject* child) override;

    /** The named component's attributes, then LAST_ONLINE and LAST_OFFLINE (absent: 70; the decimal value kept
        in 16 bits). */
    bool VloadXMLAttribute(const juce::XmlElement* element) override;

    /** "\n<PROJECT_PRESET_LIST", the attributes, ">", the entries, the editing attributes, then
        "\n</PROJECT_PRESET_LIST>". */
    bool VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const override;

    /** The named component's attributes, then LAST_ONLINE and LAST_OFFLINE in decimal. */
    bool VwriteXMLAttribute(juce::OutputStream& stream, int32_t a, int32_t b) const override;

    /** Creates and appends a preset and tells the listeners. Refused (false, nothing changed) for an ID above 69,
        an empty name, an ID or an exactly equal NAME that a preset has already, and when the factory builds
        nothing. */
    bool VaddProjectPresetData(uint16_t presetID, const juce::String& presetName, bool noMute);

    /** Renames the first preset with the ID (the name is not checked: the dialogs do that) and tells the
        listeners; false when there is none. The list is not marked modified: the callers mark the project. */
    bool VmodifyProjectPresetName(uint16_t presetID, const juce::String& newName);

    /** Removes and deletes the first preset with the ID and tells the listeners. False, with nobody told, when
        there is none or when the preset cannot be removed (an entry with an ID of 70 or more). */
    bool VremoveProjectPresetData(uint16_t presetID);

    /** Sets NOMUTE of the first preset with the ID; false when there is none. Nobody is told and nothing is
        marked: the caller marks the project. */
    bool VsetProjectPresetMuteOnAction(uint16_t presetID, bool noMute);

    /** The first preset, in list order, with the ID; null when there is none. */
    VProjectPreset* VfindProjectPreset(uint16_t presetID) const;

    /** The NAME of the first preset with the ID; the user-interface text 652 ("Invalid Preset") in the current
        language when there is none. */
    juce::String VgetPresetName(uint16_t presetID) const;

    /** The name table, entry n for preset ID n. */
    VPresetNameTable VgetPresetNameTable() const;

    uint16_t VgetLastOnlinePresetID() const noexcept { return lastOnlinePresetID; }

    /** Stores LAST_ONLINE; the list is not marked modified (the live devices' state is not part of the design). */
    void VsetLastOnlinePresetID(uint16_t presetID) noexcept { lastOnlinePresetID = presetID; }

    uint16_t VgetLastOfflinePresetID() const noexcept { return lastOfflinePresetID; }

    /** Stores LAST_OFFLINE and marks the list modified when the value differs; the same value does nothing. */
    void VsetLastOfflinePresetID(uint16_t presetID);

    /** Adds the listener unless it is null or registered already. */
    void VaddProjectPresetContainerListener(VProjectPresetContainerListener* listener);

    /** Removes the listener when present. */
    void VremoveProjectPresetContainerListener(VProjectPresetContainerListener* listener);

private:
    /** Calls every listener with the list, the most recently added first; a listener may remove itself. */
    void vnotifyListeners();

    std::array<VProjectPreset*, static_cast<size_t>(vprojectPresetCount)> nameTable {};
    uint16_t lastOnlinePresetID = vnoPresetID;  // LAST_ONLINE
    uint16_t lastOfflinePresetID = vnoPresetID; // LAST_OFFLINE
    juce::ListenerList<VProjectPresetContainerListener> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VProjectPresetContainer)
};
