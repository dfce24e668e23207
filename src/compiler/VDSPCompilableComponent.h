#pragma once

#include "compiler/VDSPModuleComponent.h"

/** An ordinary module of a DSP schematic (filters, dynamics, mixers, delays, logic, the device's CPU, hardware
    and system modules): everything is VDSPModuleComponent's. Created by the object factory for the module ids of
    the DSP library; owned by its schematic; message thread only. */
class VDSPCompilableComponent : public VDSPModuleComponent
{
public:
    VDSPCompilableComponent() = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDSPCompilableComponent)
};
