#pragma once

#include "core/definitions/VObjectDefinition.h"

/** The definition of an editor kind. It adds nothing to VObjectDefinition and reads what its base reads. Read-only
    after loading. */
class VEditorDefinition : public VObjectDefinition
{
public:
    VEditorDefinition() = default;

private:
    JUCE_DECLARE_NON_COPYABLE(VEditorDefinition)
};
