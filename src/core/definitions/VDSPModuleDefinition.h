#pragma once

#include "core/definitions/VConnectivityObjectDefinition.h"
#include "core/definitions/VDSPParameterDefinition.h"

#include <array>
#include <cstdint>
#include <memory>

/** What one module instance costs a processor: processing (MIPS), data, program and external memory. */
struct VDSPModuleCost
{
    int64_t mips = 0;
    int64_t dataMemory = 0;
    int64_t programMemory = 0;
    int64_t externalMemory = 0;
};

/** One kind of signal-processing module that a processor's schematic can hold: on which device models it may
    be used, what it costs, which band and delay counts it offers, its connection points (the connectivity
    layer) and its parameters, which it owns. The DSP library holds one per module kind. Read-only after
    loading; any thread may read it. */
class VDSPModuleDefinition : public VConnectivityObjectDefinition
{
public:
    static constexpr int32_t maxBandCount = 32;
    static constexpr int32_t maxDelayCount = 8;

    VDSPModuleDefinition() = default;

    /** The parameter with this ID, or null. */
    VDSPParameterDefinition* VgetParameterDefinition(int8_t parameterID) const noexcept;

    /** The IDs of the accepted parameters in document order. */
    const juce::Array<int8_t>& VgetParameterIDList() const noexcept { return parameterIDs; }

    /** False for an empty model name; otherwise, with the token "(" + name + ")": when SUPPORTED_MODEL is not
        empty, whether it contains the token; else whether EXCLUDED_MODEL, when not empty, lacks it; else
        true. Containment is a case-sensitive substring test. */
    bool VisModelSupported(const juce::String& modelName) const;

    /** The cost of an instance with that many channel units: BASE + FIRST_CH + (n - 1) * ADD_CH of each
        resource, and BASE + FIRST_CH for n of 1 or less. Modules of one single-MIPS group share one MIPS
        charge in a schematic (VDSPResourceTally). */
    VDSPModuleCost VgetCost(int32_t channelUnits) const noexcept;

    const juce::String& VgetSupportedModel() const noexcept { return supportedModel; }
    const juce::String& VgetExcludedModel() const noexcept { return excludedModel; }
    bool VisObsolete() const noexcept { return obsolete; }
    bool VisSignalSource() const noexcept { return signalSource; }
    bool VisSignalOutput() const noexcept { return signalOutput; }
    bool VisUseAux() const noexcept { return useAux; }
    bool VisMultiChannel() const noexcept { return multiChannel; }
    bool VisMultiFrequency() const noexcept { return multiFrequency; }
    bool VisUserDefined() const noexcept { return userDefined; }
    bool VisSingleMIPS() const noexcept { return singleMIPS; }
    int32_t VgetSingleMIPSGroup() const noexcept { return singleMIPSGroup; }
    bool VisPhysicalIO() const noexcept { return physicalIO; }
    bool VisNetworkIO() const noexcept { return networkIO; }
    bool VisAllowAddUser() const noexcept { return allowAddUser; }

    int32_t VgetMIPSBase() const noexcept { return costs[mipsBase]; }
    int32_t VgetMIPSFirstChannel() const noexcept { return costs[mipsFirstChannel]; }
    int32_t VgetMIPSAddChannel() const noexcept { return costs[mipsAddChannel]; }
    int32_t VgetDMBase() const noexcept { return costs[dmBase]; }
    int32_t VgetDMFirstChannel() const noexcept { return costs[dmFirstChannel]; }
    int32_t VgetDMAddChannel() const noexcept { return costs[dmAddChannel]; }
    int32_t VgetPMBase() const noexcept { return costs[pmBase]; }
    int32_t VgetPMFirstChannel() const noexcept { return costs[pmFirstChannel]; }
    int32_t VgetPMAddChannel() const noexcept { return costs[pmAddChannel]; }
    int32_t VgetEMBase() const noexcept { return costs[emBase]; }
    int32_t VgetEMFirstChannel() const noexcept { return costs[emFirstChannel]; }
    int32_t VgetEMAddChannel() const noexcept { return costs[emAddChannel]; }

    const juce::Array<int32_t>& VgetFrequencyList() const noexcept { return bandCounts; }
    const juce::StringArray& VgetFrequencyTextList() const noexcept { return bandTexts; }
    const juce::Array<int32_t>& VgetDelayList() const noexcept { return delayCounts; }
    const juce::StringArray& VgetDelayTextList() const noexcept { return delayTexts; }

protected:
    /** Reads the module with its costs, band and delay counts and parameters; the ID, 0 when the base layers
        rejected the element. A parameter with a negative ID (its ID's low 8 bits, signed) or one that repeats
        an ID is dropped; the module still loads. */
    int32_t vloadDefinition(const juce::XmlElement& element, const VAttributeIndex& attributes) override;

private:
    // The twelve costs of the DSP_MIPS element, in its attribute order.
    enum CostIndex
    {
        mipsBase, mipsFirstChannel, mipsAddChannel,
        dmBase, dmFirstChannel, dmAddChannel,
        pmBase, pmFirstChannel, pmAddChannel,
        emBase, emFirstChannel, emAddChannel,
        costCount
    };

    juce::String supportedModel;
    juce::String excludedModel;
    bool obsolete = false;
    bool signalSource = false;
    bool signalOutput = false;
    bool useAux = false;
    bool multiChannel = false;
    bool multiFrequency = false;
    bool userDefined = false;
    bool singleMIPS = false;
    int32_t singleMIPSGroup = 0;
    bool physicalIO = false;
    bool networkIO = false;
    bool allowAddUser = false;
    std::array<int32_t, costCount> costs {};
    juce::Array<int32_t> bandCounts;
    juce::Array<int32_t> delayCounts;
    juce::StringArray bandTexts;
    juce::StringArray delayTexts;
    juce::Array<int8_t> parameterIDs;
    // Indexed by parameter ID; negative IDs are never accepted, so 128 entries hold every parameter.
    std::array<std::unique_ptr<VDSPParameterDefinition>, 128> parameters;

    void vreadParameter(const juce::XmlElement& parameterElement);

    JUCE_DECLARE_NON_COPYABLE(VDSPModuleDefinition)
};
