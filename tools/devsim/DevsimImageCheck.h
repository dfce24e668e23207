#pragma once

// The simulator's own reading of the download images of docs/compiler.md (the netlist and the preset slots),
// written from the document alone and sharing no code with the console's compiler, so that a fault in one side's
// reading of the layout is not hidden by the same fault in the other.

#include "DevsimCodec.h"

#include <string>
#include <vector>

namespace devsim
{
/** The sizes of a netlist image and of one preset slot (the current values, slot 70, too). */
constexpr size_t netlistImageSize = 65536, presetSlotSize = 0x5200;
/** Where a preset slot's values start: parameter index i at presetValuesOffset + 4 i. */
constexpr size_t presetValuesOffset = 0x1200;

/** Empty when the bytes are a netlist as docs/compiler.md lays it out; otherwise the first thing wrong. */
std::string checkNetlistImage(const Bytes& image);

/** The same for one preset slot (or the current values); with a netlist given, its parameter count must match. */
std::string checkPresetImage(const Bytes& slot, const Bytes* netlist = nullptr);

/** The name of one DSP parameter: the module's COMP_ID and the 32-bit key. */
struct ParameterName
{
    uint16_t module = 0;
    uint32_t key = 0;
    bool operator<(const ParameterName& other) const { return module != other.module ? module < other.module : key < other.key; }
    bool operator==(const ParameterName& other) const { return module == other.module && key == other.key; }
};

/** The netlist's parameter index in order: entry i names the parameter whose value a preset slot holds at
    0x1200 + 4 i. Only the entries that the bytes hold whole, at most 4094; empty for a netlist cut before it. */
std::vector<ParameterName> parameterIndex(const Bytes& netlist);
} // namespace devsim
