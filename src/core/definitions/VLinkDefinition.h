#pragma once

#include "core/definitions/VObjectDefinition.h"

/** The definition of a link kind, one per connection-point type. It adds nothing to VObjectDefinition and reads
    what its base reads. Read-only after loading. */
class VLinkDefinition : public VObjectDefinition
{
public:
    VLinkDefinition() = default;

private:
    JUCE_DECLARE_NON_COPYABLE(VLinkDefinition)
};
