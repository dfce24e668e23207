#include "core/definitions/VDSPResourceTally.h"

void VDSPResourceTally::Vadd(const VDSPModuleDefinition& module, int32_t channelUnits)
{
    const auto cost = module.VgetCost(channelUnits);
    const bool sharesMIPS = module.VisSingleMIPS() && module.VgetSingleMIPSGroup() != 0;
    if (! sharesMIPS || chargedMIPSGroups.insert(module.VgetSingleMIPSGroup()).second)
        total.mips += cost.mips;
    total.dataMemory += cost.dataMemory;
    total.programMemory += cost.programMemory;
    total.externalMemory += cost.externalMemory;
}

void VDSPResourceTally::Vclear()
{
    total = {};
    chargedMIPSGroups.clear();
}
