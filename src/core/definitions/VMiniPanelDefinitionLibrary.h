#pragma once

#include "core/definitions/VObjectDefinitionLibrary.h"
#include "core/definitions/VMiniPanelDefinition.h"

/** The library of wall-panel layouts (library 8). */
class VMiniPanelDefinitionLibrary : public VTypedDefinitionLibrary<VMiniPanelDefinition>
{
public:
    VMiniPanelDefinitionLibrary() = default;

private:
    JUCE_DECLARE_NON_COPYABLE(VMiniPanelDefinitionLibrary)
};
