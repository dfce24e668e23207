#pragma once

#include "core/definitions/VEditorDefinition.h"
#include "core/definitions/VObjectDefinitionLibrary.h"

/** The library of editor kinds (library 7). */
class VEditorDefinitionLibrary : public VTypedDefinitionLibrary<VEditorDefinition>
{
public:
    VEditorDefinitionLibrary() = default;

private:
    JUCE_DECLARE_NON_COPYABLE(VEditorDefinitionLibrary)
};
