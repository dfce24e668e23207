#pragma once

#include "core/definitions/VDSPModuleDefinition.h"
#include "core/definitions/VObjectDefinitionLibrary.h"

/** The library of DSP module kinds (library 9). */
class VDSPDefinitionLibrary : public VTypedDefinitionLibrary<VDSPModuleDefinition>
{
public:
    VDSPDefinitionLibrary() = default;

private:
    JUCE_DECLARE_NON_COPYABLE(VDSPDefinitionLibrary)
};
