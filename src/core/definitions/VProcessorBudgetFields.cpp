#include "core/definitions/VProcessorBudgetFields.h"

#include "core/definitions/VDefinitionAttributes.h"
#include "core/util/VXmlAttributes.h"

void VProcessorBudgetFields::vreadBudgetFields(const juce::XmlElement& element)
{
    maxMIPS = vreadIntAttribute(element, "MAX_MIPS");
    maxDM = vreadIntAttribute(element, "MAX_DM");
    maxPM = vreadIntAttribute(element, "MAX_PM");
    maxEM = vreadIntAttribute(element, "MAX_EM");
    sampleRate96K = vreadFlagAttribute(element, "SAMPLE_RATE_96K");
    sampleRate48K = vreadFlagAttribute(element, "SAMPLE_RATE_48K");
    maxIO = vreadInt16Attribute(element, "MAX_IO");
    maxNetworkIO = vreadInt16Attribute(element, "MAX_NETWORK_IO");
    maxReservedIO = vreadInt16Attribute(element, "MAX_RESERVED_IO");
    maxLogicIO = vreadInt16Attribute(element, "MAX_LOGIC_IO");
    hwModID = vreadInt16Attribute(element, "HW_MOD_ID");
    hwModDef = vreadInt16Attribute(element, "HW_MOD_DEF");
    sysModID = vreadInt16Attribute(element, "SYS_MOD_ID");
    sysModDef = vreadInt16Attribute(element, "SYS_MOD_DEF");
    cpuModID = vreadInt16Attribute(element, "CPU_MOD_ID");
    cpuModDef = vreadInt16Attribute(element, "CPU_MOD_DEF");
}
