#pragma once

#include "panels/VControlMiniControlComponent.h"

/** A knob of a mini (wall) panel (definition 113001, MiniDial): a mini control that adds nothing of its own.

    Created by the factory, owned by its mini panel page; message thread only. */
class VControlMiniDialComponent : public VControlMiniControlComponent
{
public:
    VControlMiniDialComponent() = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VControlMiniDialComponent)
};
