#pragma once

#include <cstdint>

class VDSPModuleComponent;

/** Told when a current value of a DSP module changes (the panel controls bound to it). Message thread only. */
class VDSPModuleComponentListener
{
public:
    virtual ~VDSPModuleComponentListener() = default;

    /** Operation 1: the value of the key changed; all is true when every value changed at once (a recall). */
    virtual void VdspModuleValueChanged(VDSPModuleComponent* module, uint32_t parameterKey, bool all) = 0;
};
