#pragma once

#include "ui/schematic/VGUISystemIO.h"

/** The control pin of the system view: it fills the control symbols by direction.
    Everything else is VGUISystemIO's. Owned by its block; message thread only. */
class VGUISystemControlIO final : public VGUISystemIO
{
public:
    explicit VGUISystemControlIO(VComponent* modelToShow)
        : VGUISystemIO(modelToShow, kindLook)
    {
    }

private:
    static inline const VSystemPinLook kindLook = VSystemPinLook::Vsymbols(VSystemPinLook::Family::control, false);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VGUISystemControlIO)
};
