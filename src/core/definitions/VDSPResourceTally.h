#pragma once

#include "core/definitions/VDSPModuleDefinition.h"

#include <cstdint>
#include <set>

/** Adds up what the modules of one schematic cost its processor. Every module pays its memory; of the modules
    whose definition has SINGLE_MIPS set with the same non-zero SINGLE_MIPS_GROUP, only the first one added
    pays MIPS, because such modules share one processing block on the device. Used on the caller's thread. */
class VDSPResourceTally
{
public:
    VDSPResourceTally() = default;

    /** Charges one module instance with that many channel units (VDSPModuleDefinition::VgetCost). */
    void Vadd(const VDSPModuleDefinition& module, int32_t channelUnits);

    /** The sum of everything added since construction or the last Vclear. */
    const VDSPModuleCost& VgetTotal() const noexcept { return total; }

    void Vclear();

private:
    VDSPModuleCost total;
    std::set<int32_t> chargedMIPSGroups;
};
