#pragma once

#include "core/definitions/VConnectivityObjectDefinition.h"

/** The definition of a container kind (projects, documents, panel pages, presets, editing attributes). It adds
    nothing to VConnectivityObjectDefinition and reads what its base reads. Read-only after loading. */
class VContainerDefinition : public VConnectivityObjectDefinition
{
public:
    VContainerDefinition() = default;

private:
    JUCE_DECLARE_NON_COPYABLE(VContainerDefinition)
};
