#pragma once

#include "core/definitions/VObjectDefinitionLibrary.h"
#include "core/definitions/VLinkDefinition.h"

/** The library of link kinds (library 1). */
class VLinkDefinitionLibrary : public VTypedDefinitionLibrary<VLinkDefinition>
{
public:
    VLinkDefinitionLibrary() = default;

private:
    JUCE_DECLARE_NON_COPYABLE(VLinkDefinitionLibrary)
};
