#pragma once

#include "panels/VControlBaseComponent.h"

/** The button of a panel page that updates a preset (definition 112015, PresetUpdateButton). It adds nothing to
    the control base; its own class lets the factory, the views and type tests tell it apart.

    Created by the factory, owned by its page; message thread only. */
class VControlPresetUpdateComponent : public VControlBaseComponent
{
public:
    VControlPresetUpdateComponent() = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VControlPresetUpdateComponent)
};
