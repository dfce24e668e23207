#include "core/definitions/VDSPModuleDefinition.h"

#include "core/definitions/VDefinitionAttributes.h"
#include "core/log/VDebugLog.h"
#include "core/util/VAttributeIndex.h"
#include "core/util/VXmlAttributes.h"

#include <vector>

namespace
{
const juce::Identifier supportedModelName { "SUPPORTED_MODEL" };
const juce::Identifier excludedModelName { "EXCLUDED_MODEL" };
const juce::Identifier obsoleteName { "OBSOLETE" };
const juce::Identifier signalSourceName { "IS_SIGNAL_SOURCE" };
const juce::Identifier signalOutputName { "IS_SIGNAL_OUTPUT" };
const juce::Identifier useAuxName { "IS_USE_AUX" };
const juce::Identifier multiChannelName { "IS_MULTI_CHANNEL" };
const juce::Identifier multiFrequencyName { "IS_MULTI_FREQUENCY" };
const juce::Identifier userDefinedName { "USER_DEFINED" };
const juce::Identifier singleMIPSName { "SINGLE_MIPS" };
const juce::Identifier singleMIPSGroupName { "SINGLE_MIPS_GROUP" };
const juce::Identifier physicalIOName { "IS_PHYSICAL_IO" };
const juce::Identifier networkIOName { "IS_NETWORK_IO" };
const juce::Identifier allowAddUserName { "ALLOW_ADD_USER" };

// In the order of the cost fields.
const std::vector<juce::Identifier>& vcostNames()
{
    static const std::vector<juce::Identifier> names { "MIPS_BASE", "MIPS_FIRST_CH", "MIPS_ADD_CH", "DM_BASE",
                                                       "DM_FIRST_CH", "DM_ADD_CH", "PM_BASE", "PM_FIRST_CH",
                                                       "PM_ADD_CH", "EM_BASE", "EM_FIRST_CH", "EM_ADD_CH" };
    return names;
}

std::vector<juce::Identifier> vmakeIdentifiers(const std::vector<juce::String>& names)
{
    return { names.begin(), names.end() };
}

const std::vector<juce::Identifier>& vbandCountNames()
{
    static const auto names = vmakeIdentifiers(vmakeNumberedNames("FRQ_", 1, VDSPModuleDefinition::maxBandCount));
    return names;
}

const std::vector<juce::Identifier>& vdelayCountNames()
{
    static const auto names =
        vmakeIdentifiers(vmakeNumberedNames("DELAY_", 1, VDSPModuleDefinition::maxDelayCount));
    return names;
}

void vreadCountList(const juce::XmlElement& element, const std::vector<juce::Identifier>& names,
                    juce::Array<int32_t>& counts, juce::StringArray& texts)
{
    const VAttributeIndex attributes(element);
    for (size_t index = 0; index < names.size(); ++index)
        if (attributes.VisTrue(names[index]))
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

int32_t VDSPModuleDefinition::vloadDefinition(const juce::XmlElement& element, const VAttributeIndex& attributes)
{
    const auto result = VConnectivityObjectDefinition::vloadDefinition(element, attributes);
    if (result == 0)
        return 0;

    supportedModel = attributes.VgetText(supportedModelName);
    excludedModel = attributes.VgetText(excludedModelName);
    obsolete = attributes.VisTrue(obsoleteName);
    signalSource = attributes.VisTrue(signalSourceName);
    signalOutput = attributes.VisTrue(signalOutputName);
    useAux = attributes.VisTrue(useAuxName);
    multiChannel = attributes.VisTrue(multiChannelName);
    multiFrequency = attributes.VisTrue(multiFrequencyName);
    userDefined = attributes.VisTrue(userDefinedName);
    singleMIPS = attributes.VisTrue(singleMIPSName);
    singleMIPSGroup = attributes.VgetInteger(singleMIPSGroupName);
    physicalIO = attributes.VisTrue(physicalIOName);
    networkIO = attributes.VisTrue(networkIOName);
    allowAddUser = attributes.VisTrue(allowAddUserName);

    // The children in document order, tag names compared exactly: a later DSP_MIPS overwrites an earlier one,
    // band and delay elements append in turn, parameters come in document order.
    for (const auto* child : element.getChildIterator())
    {
        if (child->getTagName() == "DSP_MIPS")
        {
            const VAttributeIndex costAttributes(*child);
            for (size_t index = 0; index < costs.size(); ++index)
                costs[index] = costAttributes.VgetInteger(vcostNames()[index]);
        }
        else if (child->getTagName() == "DSP_FREQUENCY")
        {
            vreadCountList(*child, vbandCountNames(), bandCounts, bandTexts);
        }
        else if (child->getTagName() == "DSP_DELAY")
        {
            vreadCountList(*child, vdelayCountNames(), delayCounts, delayTexts);
        }
        else if (child->getTagName() == "DSP_PARAMETER")
        {
            vreadParameter(*child);
        }
    }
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
