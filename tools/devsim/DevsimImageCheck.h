#pragma once

// The simulator's own reading of the download images of docs/compiler.md (the netlist and the preset slots),
// written from the document alone and sharing no code with the console's compiler, so that a fault in one side's
// reading of the layout is not hidden by the same fault in the other.

#include "DevsimCodec.h"

#include <string>

namespace devsim
{
/** Empty when the bytes are a netlist as docs/compiler.md lays it out; otherwise the first thing wrong. */
std::string checkNetlistImage(const Bytes& image);

/** The same for one preset slot (or the current values); with a netlist given, its parameter count must match. */
std::string checkPresetImage(const Bytes& slot, const Bytes* netlist = nullptr);
} // namespace devsim
