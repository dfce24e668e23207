#pragma once

#include "ui/schematic/VGUISystemIO.h"

/** The logic pin of the system view: it fills the logic symbols by direction.
    Everything else is VGUISystemIO's. Owned by its block; message thread only. */
class VGUISystemLogicIO final : public VGUISystemIO
{
public:
    explicit VGUISystemLogicIO(VComponent* modelToShow)
        : VGUISystemIO(modelToShow, kindLook)
    {
    }

private:
    static inline const VSystemPinLook kindLook = VSystemPinLook::Vsymbols(VSystemPinLook::Family::logic, false);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VGUISystemLogicIO)
};
