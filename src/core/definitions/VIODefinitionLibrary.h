#pragma once

#include "core/definitions/VIODefinition.h"
#include "core/definitions/VObjectDefinitionLibrary.h"

/** The library of connection-point kinds (library 0). */
class VIODefinitionLibrary : public VTypedDefinitionLibrary<VIODefinition>
{
public:
    VIODefinitionLibrary() = default;

private:
    JUCE_DECLARE_NON_COPYABLE(VIODefinitionLibrary)
};
