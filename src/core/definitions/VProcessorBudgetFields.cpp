#include "core/definitions/VProcessorBudgetFields.h"

#include "core/util/VAttributeIndex.h"

namespace
{
const juce::Identifier maxMIPSName { "MAX_MIPS" };
const juce::Identifier maxDMName { "MAX_DM" };
const juce::Identifier maxPMName { "MAX_PM" };
const juce::Identifier maxEMName { "MAX_EM" };
const juce::Identifier sampleRate96KName { "SAMPLE_RATE_96K" };
const juce::Identifier sampleRate48KName { "SAMPLE_RATE_48K" };
const juce::Identifier maxIOName { "MAX_IO" };
const juce::Identifier maxNetworkIOName { "MAX_NETWORK_IO" };
const juce::Identifier maxReservedIOName { "MAX_RESERVED_IO" };
const juce::Identifier maxLogicIOName { "MAX_LOGIC_IO" };
const juce::Identifier hwModIDName { "HW_MOD_ID" };
const juce::Identifier hwModDefName { "HW_MOD_DEF" };
const juce::Identifier sysModIDName { "SYS_MOD_ID" };
const juce::Identifier sysModDefName { "SYS_MOD_DEF" };
const juce::Identifier cpuModIDName { "CPU_MOD_ID" };
const juce::Identifier cpuModDefName { "CPU_MOD_DEF" };
} // namespace

void VProcessorBudgetFields::vreadBudgetFields(const VAttributeIndex& attributes)
{
    maxMIPS = attributes.VgetInteger(maxMIPSName);
    maxDM = attributes.VgetInteger(maxDMName);
    maxPM = attributes.VgetInteger(maxPMName);
    maxEM = attributes.VgetInteger(maxEMName);
    sampleRate96K = attributes.VisTrue(sampleRate96KName);
    sampleRate48K = attributes.VisTrue(sampleRate48KName);
    maxIO = attributes.VgetInt16(maxIOName);
    maxNetworkIO = attributes.VgetInt16(maxNetworkIOName);
    maxReservedIO = attributes.VgetInt16(maxReservedIOName);
    maxLogicIO = attributes.VgetInt16(maxLogicIOName);
    hwModID = attributes.VgetInt16(hwModIDName);
    hwModDef = attributes.VgetInt16(hwModDefName);
    sysModID = attributes.VgetInt16(sysModIDName);
    sysModDef = attributes.VgetInt16(sysModDefName);
    cpuModID = attributes.VgetInt16(cpuModIDName);
    cpuModDef = attributes.VgetInt16(cpuModDefName);
}
