#pragma once

#include "core/object/VBaseObject.h"

#include <juce_core/juce_core.h>

#include <memory>

// A DSP schematic on its own file (XML_TYPE 1), as the processor devices save and read it. Message thread only.

/** The schematic's element written to the path by the safe save; false for a path that is not absolute. */
bool vsaveSchematicFile(const VBaseObject& schematic, const juce::String& path);

/** A new schematic (the factory's 130005, with the owner) that has read the SCHEMATIC element of the file; none
    when the path is not absolute, the file is not a schematic file, does not parse, has no SCHEMATIC element
    or the schematic cannot read it. Nothing else is touched: the caller puts it in place. */
std::unique_ptr<VBaseObject> vreadSchematicFile(const juce::String& path, VBaseObject* owner);
