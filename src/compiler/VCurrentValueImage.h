#pragma once

#include "compiler/VDSPCastorinNetlist.h"
#include "compiler/VDSPCastorinPreset.h"
#include "identities/VDSPCastorinParameterID.h"

#include <cstdint>
#include <deque>

/** The current values a processor reports: a preset slot image (VDSPCastorinPreset's layout; only the state
    byte and the values are read) whose indexes the processor's netlist gives meaning. The one reader of that
    image, for the proxies' live reads and the copy-back into the project alike. Plain functions; any thread. */
class VCurrentValueImage
{
public:
    static constexpr size_t imageSize = VDSPCastorinPreset::slotSize;       // 20992
    static constexpr size_t valuesOffset = VDSPCastorinPreset::valuesOffset; // 4608
    static constexpr int32_t maxValues = VDSPCastorinNetlist::maxParameters; // 4094

    /** One parameter's identity, as the netlist gives it (the netlist's device id), and its value. Identities
        are not copied, so a read's entries are built in place in a deque. */
    struct VEntry
    {
        VDSPCastorinParameterID parameter;
        int32_t value = 0;
    };

    /** Replaces the entries with every parameter index the netlist knows, in index order, with its value: the
        walk stops at the first index the netlist refuses and never passes index 4093. False, with the entries
        empty, when the image is missing or shorter than a slot, its slot is not in use (state byte not 0), or the
        netlist has no parameters: such an image is refused whole. */
    using VEntries = std::deque<VEntry>;

    static bool Vdecode(const uint8_t* image, size_t size, const VDSPCastorinNetlist& netlist,
                        VEntries& entries);
};
