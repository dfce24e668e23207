#pragma once

#include "model/VComponentEditingAttributes.h"

/** The editing attributes of a container's editor window, under the type id that containers create (231001).
    Adds nothing to VComponentEditingAttributes. */
class VContainerEditingAttributes : public VComponentEditingAttributes
{
public:
    VContainerEditingAttributes();
    ~VContainerEditingAttributes() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VContainerEditingAttributes)
};
