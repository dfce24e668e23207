#pragma once

#include "core/definitions/VContainerDefinition.h"
#include "core/definitions/VObjectDefinitionLibrary.h"

/** The library of container kinds (library 6). */
class VContainerDefinitionLibrary : public VTypedDefinitionLibrary<VContainerDefinition>
{
public:
    VContainerDefinitionLibrary() = default;

private:
    JUCE_DECLARE_NON_COPYABLE(VContainerDefinitionLibrary)
};
