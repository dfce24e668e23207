#pragma once

#include "core/definitions/VConnectivityObjectDefinition.h"

/** The definition of a component of the project's system view (speakers, amplifiers, sources, Dante and drawing
    elements), with the connection points of its DSP_IO data. It adds nothing to VConnectivityObjectDefinition and
    reads what its base reads. Read-only after loading. */
class VSystemComponentDefinition : public VConnectivityObjectDefinition
{
public:
    VSystemComponentDefinition() = default;

private:
    JUCE_DECLARE_NON_COPYABLE(VSystemComponentDefinition)
};
