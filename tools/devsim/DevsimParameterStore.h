#pragma once

#include "DevsimImageCheck.h"

#include <map>

namespace devsim
{
/** The DSP parameter values of one simulated device, held once: a DSP write, a DSP read, the report a write
    sends, a preset recall and the current-values image (preset slot 70) all go through this store, so that what
    the device answers one way it answers every way. A parameter never written reads 0. Owned by its device; used
    on the simulator's one protocol thread. */
class ParameterStore
{
public:
    void write(const ParameterName& parameter, uint32_t value) { values[parameter] = value; }
    uint32_t read(const ParameterName& parameter) const;

    /** Makes a stored preset slot's values the current ones, each entry of the netlist's parameter index taking
        the slot's value at its place. A slot not in use (state 0xFF), or one shorter than a slot, changes
        nothing. The number of values taken. */
    size_t recall(const Bytes& netlist, const Bytes& slot);

    /** The current values in the layout of a preset slot for the netlist (null: none stored): zero bytes, with
        the value of parameter index i at 0x1200 + 4 i. */
    Bytes currentValues(const Bytes* netlist) const;

    void clear() { values.clear(); }
    const std::map<ParameterName, uint32_t>& all() const { return values; }

private:
    std::map<ParameterName, uint32_t> values;
};
} // namespace devsim
