#pragma once

#include "core/definitions/VControlDefinition.h"
#include "core/definitions/VObjectDefinitionLibrary.h"

/** A library of panel controls and drawing elements; the manager holds three (libraries 5, 13 and 14: the console's
    own, the 3rd-party and the generic controls). */
class VControlDefinitionLibrary : public VTypedDefinitionLibrary<VControlDefinition>
{
public:
    VControlDefinitionLibrary() = default;

private:
    JUCE_DECLARE_NON_COPYABLE(VControlDefinitionLibrary)
};
