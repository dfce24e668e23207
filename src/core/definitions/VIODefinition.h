#pragma once

#include "core/definitions/VObjectDefinition.h"

/** The definition of a connection-point kind, one per point type. It adds nothing to VObjectDefinition and reads
    what its base reads. Read-only after loading. */
class VIODefinition : public VObjectDefinition
{
public:
    VIODefinition() = default;

private:
    JUCE_DECLARE_NON_COPYABLE(VIODefinition)
};
