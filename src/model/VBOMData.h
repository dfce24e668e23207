#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

/** One row of the project's bill of materials: an item (a device or a system component of the project) or one
    further cable connection of the item above it. The project builds the list from scratch whenever the bill
    of materials is shown; every component fills the record it is handed through its VfillBOMList.

    The record owns only its input-connections text, which the workbook writes as it stands; the screen shows the
    connection from its number and point type in the current language. The other texts are references into the components and
    cables that filled it, so a record is valid only while the project is not changed. The list (VBOMList) owns
    its records. Message thread only.

    The record is plain data with nothing to link: the document model below this subsystem fills it. */
struct VBOMData
{
    VBOMData() = default;

    /** The inputConnections of an item without connections, as the workbook writes it; the screen shows it in
        the current language. */
    static constexpr const char* noConnections = "None";

    int32_t itemNumber = -1;                     // the item counter when the record was filled
    const juce::String* deviceName = nullptr;    // the component's NAME
    const juce::String* model = nullptr;         // a device's or system component's model text
    const juce::String* manufacturer = nullptr;  // a device's or system component's manufacturer text
    juce::String inputConnections;               // "Input 3(Audio)", or "None" for an item without connections
    int32_t inputNumber = 0;                     // the connected input's number counted from 1; 0 for none
    int32_t inputPointType = -1;                 // the connected input's point type (PT); -1 for none
    int32_t cableNumber = -1;                    // the cable counter when the record was filled
    const juce::String* wireType = nullptr;      // the cable's CABLE_TYPE
    const juce::String* cableID = nullptr;       // the cable's CABLE
    const juce::String* cableLength = nullptr;   // the cable's CABLE_LENGTH
    const juce::String* description = nullptr;   // the cable's CABLE_DESC
    bool listed = false;                         // a list holds it (vaddToBOMList), which it does once

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VBOMData)
};

/** The bill of materials: its records in order, owned. Clearing it deletes every record. */
using VBOMList = juce::OwnedArray<VBOMData>;

/** Adds the record to the list unless a list holds it already (the record's listed flag, so that the question
    costs no walk of the list and filling a bill of n records stays linear in n). */
inline void vaddToBOMList(VBOMList& list, VBOMData* record)
{
    if (record == nullptr || record->listed)
        return;
    record->listed = true;
    list.add(record);
}
