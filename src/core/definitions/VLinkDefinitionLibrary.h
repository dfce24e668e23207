#pragma once

#include "core/definitions/VLinkDefinition.h"
#include "core/definitions/VObjectDefinitionLibrary.h"

/** The library of link kinds (library 1). */
class VLinkDefinitionLibrary : public VTypedDefinitionLibrary<VLinkDefinition>
{
public:
    VLinkDefinitionLibrary() = default;

private:
    JUCE_DECLARE_NON_COPYABLE(VLinkDefinitionLibrary)
};
