#pragma once

// The simulator's own reading of the download images of docs/compiler.md (the netlist and the preset slots),
// written from the document alone and sharing no code with the console's compiler, so that a fault in one side's
// reading of the layout is not hidden by the same fault in the other.

#include "DevsimCodec.h"

#include <string>

namespace devsim
{
/** The sizes of a netlist image and of one preset slot (the current values, slot 70, too). */
constexpr size_t netlistImageSize = 65536, presetSlotSize = 0x5200;

/** Empty when the bytes are a netlist as docs/compiler.md lays it out; otherwise the first thing wrong. */
std::string checkNetlistImage(const Bytes& image);

/** The same for one preset slot (or the current values); with a netlist given, its parameter count must match. */
std::string checkPresetImage(const Bytes& slot, const Bytes* netlist = nullptr);

/** Writes the value of the parameter (module COMP_ID, 32-bit key) into the slot at the place of its entry in the
    netlist's parameter index, as a preset slot holds parameter index i at 0x1200 + 4 i; false, and nothing
    changed, when the netlist does not list the parameter (or netlist or slot is too short to hold it). */
bool storeParameterValue(const Bytes& netlist, Bytes& slot, uint16_t module, uint32_t key, uint32_t value);
} // namespace devsim
