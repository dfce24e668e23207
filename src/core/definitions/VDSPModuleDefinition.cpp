#include "core/definitions/VDSPModuleDefinition.h"

#include "core/definitions/VDefinitionAttributes.h"
#include "core/log/VDebugLog.h"
#include "core/util/VXmlAttributes.h"

#include <vector>

namespace
{
constexpr const char* vcostAttributeNames[] = {
    "MIPS_BASE", "MIPS_FIRST_CH", "MIPS_ADD_CH", "DM_BASE", "DM_FIRST_CH", "DM_ADD_CH",
    "PM_BASE",   "PM_FIRST_CH",   "PM_ADD_CH",   "EM_BASE", "EM_FIRST_CH", "EM_ADD_CH"
};

const std::vector<juce::String>& vbandCountNames()
{
    static const auto names = vmakeNumberedNames("FRQ_", 1, VDSPModuleDefinition::maxBandCount);
    return names;
}

const std::vector<juce::String>& vdelayCountNames()
{
    static const auto names = vmakeNumberedNames("DELAY_", 1, VDSPModuleDefinition::maxDelayCount);
    return names;
}

void vreadCountList(const juce::XmlElement& element, const std::vector<juce::String>& names,
                    juce::Array<int32_t>& counts, juce::StringArray& texts)
{
    for (size_t index = 0; index < names.size(); ++index)
        if (vreadFlagAttribute(element, names[index]))
        {
            const auto count = static_cast<int32_t>(index + 1);
            counts.add(count);
            texts.add(juce::String(count));
        }
}

int64_t vcostOf(int32_t base, int32_t firstChannel, int32_t addChannel, int32_t channelUnits) noexcept
{
    const int64_t extraUnits = channelUnits > 1 ? channelUnits - 1 : 0;
    return static_cast<int64_t>(base) + firstChannel + extraUnits * addChannel;
}
} // namespace

int32_t VDSPModuleDefinition::VloadXML(const juce::XmlElement* element)
{
    const auto result = VConnectivityObjectDefinition::VloadXML(element);
    if (result == 0)
        return 0;

    supportedModel = vreadTextAttribute(*element, "SUPPORTED_MODEL");
    excludedModel = vreadTextAttribute(*element, "EXCLUDED_MODEL");
    obsolete = vreadFlagAttribute(*element, "OBSOLETE");
    signalSource = vreadFlagAttribute(*element, "IS_SIGNAL_SOURCE");
    signalOutput = vreadFlagAttribute(*element, "IS_SIGNAL_OUTPUT");
    useAux = vreadFlagAttribute(*element, "IS_USE_AUX");
    multiChannel = vreadFlagAttribute(*element, "IS_MULTI_CHANNEL");
    multiFrequency = vreadFlagAttribute(*element, "IS_MULTI_FREQUENCY");
    userDefined = vreadFlagAttribute(*element, "USER_DEFINED");
    singleMIPS = vreadFlagAttribute(*element, "SINGLE_MIPS");
    singleMIPSGroup = vreadIntAttribute(*element, "SINGLE_MIPS_GROUP");
    physicalIO = vreadFlagAttribute(*element, "IS_PHYSICAL_IO");
    networkIO = vreadFlagAttribute(*element, "IS_NETWORK_IO");
    allowAddUser = vreadFlagAttribute(*element, "ALLOW_ADD_USER");

    // Each kind of child is read in document order, tag names compared exactly; a later DSP_MIPS overwrites
    // an earlier one, while band and delay elements append in turn.
    for (const auto* child : element->getChildIterator())
        if (child->getTagName() == "DSP_MIPS")
            for (size_t index = 0; index < costs.size(); ++index)
                costs[index] = vreadIntAttribute(*child, vcostAttributeNames[index]);
    for (const auto* child : element->getChildIterator())
        if (child->getTagName() == "DSP_FREQUENCY")
            vreadCountList(*child, vbandCountNames(), bandCounts, bandTexts);
    for (const auto* child : element->getChildIterator())
        if (child->getTagName() == "DSP_DELAY")
            vreadCountList(*child, vdelayCountNames(), delayCounts, delayTexts);
    for (const auto* child : element->getChildIterator())
        if (child->getTagName() == "DSP_PARAMETER")
            vreadParameter(*child);
    return result;
}

void VDSPModuleDefinition::vreadParameter(const juce::XmlElement& parameterElement)
{
    auto parameter = std::make_unique<VDSPParameterDefinition>();
    const auto parameterID = static_cast<int8_t>(parameter->VloadXML(&parameterElement) & 0xFF);
    if (parameterID < 0 || parameters[static_cast<size_t>(parameterID)] != nullptr)
    {
        VDEBUG_LOG(error, "VDSPModuleDefinition->VloadXML: Duplicate parameter ID :" + juce::String(parameterID));
        return; // the new parameter is deleted
    }
    parameters[static_cast<size_t>(parameterID)] = std::move(parameter);
    parameterIDs.add(parameterID);
}

VDSPParameterDefinition* VDSPModuleDefinition::VgetParameterDefinition(int8_t parameterID) const noexcept
{
    if (parameterID < 0)
        return nullptr;
    return parameters[static_cast<size_t>(parameterID)].get();
}

bool VDSPModuleDefinition::VisModelSupported(const juce::String& modelName) const
{
    if (modelName.isEmpty())
        return false;
    const auto token = "(" + modelName + ")";
    if (supportedModel.isNotEmpty())
        return supportedModel.contains(token);
    if (excludedModel.isNotEmpty())
        return ! excludedModel.contains(token);
    return true;
}

VDSPModuleCost VDSPModuleDefinition::VgetCost(int32_t channelUnits) const noexcept
{
    VDSPModuleCost cost;
    cost.mips = vcostOf(costs[mipsBase], costs[mipsFirstChannel], costs[mipsAddChannel], channelUnits);
    cost.dataMemory = vcostOf(costs[dmBase], costs[dmFirstChannel], costs[dmAddChannel], channelUnits);
    cost.programMemory = vcostOf(costs[pmBase], costs[pmFirstChannel], costs[pmAddChannel], channelUnits);
    cost.externalMemory = vcostOf(costs[emBase], costs[emFirstChannel], costs[emAddChannel], channelUnits);
    return cost;
}
