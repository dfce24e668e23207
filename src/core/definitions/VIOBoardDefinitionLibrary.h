#pragma once

#include "core/definitions/VIOBoardDefinition.h"
#include "core/definitions/VObjectDefinitionLibrary.h"

/** The library of I/O boards (library 4). */
class VIOBoardDefinitionLibrary : public VTypedDefinitionLibrary<VIOBoardDefinition>
{
public:
    VIOBoardDefinitionLibrary() = default;

private:
    JUCE_DECLARE_NON_COPYABLE(VIOBoardDefinitionLibrary)
};
