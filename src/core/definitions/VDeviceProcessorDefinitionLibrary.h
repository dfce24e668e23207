#pragma once

#include "core/definitions/VDeviceProcessorDefinition.h"
#include "core/definitions/VObjectDefinitionLibrary.h"

/** The library of DSP processors (library 3). */
class VDeviceProcessorDefinitionLibrary : public VTypedDefinitionLibrary<VDeviceProcessorDefinition>
{
public:
    VDeviceProcessorDefinitionLibrary() = default;

private:
    JUCE_DECLARE_NON_COPYABLE(VDeviceProcessorDefinitionLibrary)
};
