#pragma once

#include "core/definitions/VMiniPanelDefinition.h"
#include "core/definitions/VObjectDefinitionLibrary.h"

/** The library of wall-panel layouts (library 8). */
class VMiniPanelDefinitionLibrary : public VTypedDefinitionLibrary<VMiniPanelDefinition>
{
public:
    VMiniPanelDefinitionLibrary() = default;

private:
    JUCE_DECLARE_NON_COPYABLE(VMiniPanelDefinitionLibrary)
};
