#pragma once

#include "core/definitions/VObjectDefinitionLibrary.h"
#include "core/definitions/VSystemComponentDefinition.h"

/** The library of system-view components (library 10). */
class VSystemComponentDefinitionLibrary : public VTypedDefinitionLibrary<VSystemComponentDefinition>
{
public:
    VSystemComponentDefinitionLibrary() = default;

private:
    JUCE_DECLARE_NON_COPYABLE(VSystemComponentDefinitionLibrary)
};
