#pragma once

#include "core/object/VBaseObject.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <memory>
#include <vector>

class VDSPModuleDefinition;
class VUniqueName;

/** One named 3rd-party control element of a module: a parameter of the module that outside equipment may read
    or drive under the name. The display fields are filled by the first collection. */
struct VDSP3rdPartyControlEntry
{
    juce::String name; // N
    uint8_t moduleType = 0; // MT
    uint8_t channel = 0;    // C
    uint8_t aux = 0;        // A
    uint8_t parameter = 0;  // P

    // Filled by the first collection.
    bool filled = false;
    int32_t itemNumber = 0;
    juce::String deviceName;
    juce::String moduleName;
    uint16_t deviceCompID = 0;
    uint16_t moduleCompID = 0;
    int32_t auxShown = -1; // A when the module uses aux, else -1
    juce::String parameterName;
    uint8_t thirdType = 0;
    bool readOnly = false; // MT 1
    int32_t maxRaw = 0;
    int32_t minRaw = 0;
    juce::String maxText;
    juce::String minText;
    bool toggle = false;
    bool increment = false;

    /** (MT << 24) | (C << 16) | (A << 8) | P. */
    uint32_t VgetKey() const noexcept;
    void VsetKey(uint32_t key) noexcept;
};

/** The 3rd-party control elements of one module (type 230003, element THIRD_PARTY_CONTROL with one ENTRY child
    each), one per parameter key, whose names are unique within the device: the device's registry holds every
    name and its count (at most 100) every element. Owned by its module; message thread only. */
class VDSP3rdPartyControlList : public VBaseObject
{
public:
    static constexpr int32_t maxDeviceEntries = 100;

    VDSP3rdPartyControlList();
    ~VDSP3rdPartyControlList() override;

    void VobjectClone(VBaseObject* target, bool deep) const override;

    /** Every ENTRY child with a valid name; false for a null element. */
    bool VloadXML(const juce::XmlElement* element) override;

    /** A line break, "<THIRD_PARTY_CONTROL", DEF_ID, ">", the entries and the end tag; nothing for an empty list. */
    bool VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const override;

    /** Whether a name may be published: not empty and without a control character (tab, line break and the
        like), which the device's configuration image and the project file cannot carry. The editors refuse
        "=", double quote and blank as well. */
    static bool VisValidName(const juce::String& name);

    /** A name that is not valid is refused. Key present with the same name: true. Key present with another name: false when the registry holds the new
        name, else the name is replaced in the registry and the entry. Key absent: a new entry when the registry
        does not hold the name and the count is below 100 (registered, counted), else false. */
    bool vaddConfig(uint32_t key, const juce::String& name, VUniqueName& registry, uint8_t& count);

    /** Deletes the entry of the key (every entry for -1), releases its name and lowers the count (not below 0);
        false when no entry went. */
    bool vremoveConfig(int64_t key, VUniqueName& registry, uint8_t& count);

    /** Registers every name (after a load); false when one is taken already (it stays unregistered). */
    bool VregisterNames(VUniqueName& registry) const;

    /** Appends every entry to the list at its sorted place (VcompareEntries), numbering them with the counter
        and filling the display fields on the first collection. The list does not own the entries. */
    void VcollectConfigs(juce::Array<VDSP3rdPartyControlEntry*>& list, int32_t& itemCounter, uint16_t deviceCompID,
                         const juce::String& deviceName, uint16_t moduleCompID, const juce::String& moduleName,
                         const VDSPModuleDefinition* definition);

    /** Device name, module name (plain text comparison), channel, aux, parameter: negative, 0 or positive. */
    static int VcompareEntries(const VDSP3rdPartyControlEntry& first, const VDSP3rdPartyControlEntry& second);

    const VDSP3rdPartyControlEntry* VfindEntry(uint32_t key) const;
    int32_t VgetCount() const noexcept { return static_cast<int32_t>(entries.size()); }
    const std::vector<std::unique_ptr<VDSP3rdPartyControlEntry>>& VgetEntries() const noexcept { return entries; }

private:
    VDSP3rdPartyControlEntry* vfind(uint32_t key) const;

    std::vector<std::unique_ptr<VDSP3rdPartyControlEntry>> entries;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDSP3rdPartyControlList)
};
