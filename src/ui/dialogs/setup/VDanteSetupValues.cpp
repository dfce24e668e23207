#include "VDanteSetupValues.h"

#include "core/text/VLocalisedText.h"

namespace VDanteSetupValues
{
juce::String vencodingText(int64_t encoding)
{
    if (encoding == raw32Encoding)
        return "RAW 32";
    return "PCM" + juce::String(encoding);
}

int32_t vlatencyChoiceFor(int64_t latency)
{
    for (size_t choice = 0; choice + 1 < latencyChoices.size(); ++choice)
        if (latency <= latencyChoices[choice])
            return static_cast<int32_t>(choice);
    return static_cast<int32_t>(latencyChoices.size()) - 1;
}

bool vlatencyChoiceAllowed(int32_t choice, int64_t minimum)
{
    if (choice < 0 || choice >= static_cast<int32_t>(latencyChoices.size()))
        return false;
    const int64_t lowest = minimum == 0 ? defaultMinimumLatency : minimum;
    return latencyChoices[static_cast<size_t>(choice)] >= lowest;
}

juce::String vutilisationText(uint32_t kilobits)
{
    if (kilobits >= 1000)
        return juce::String(kilobits / 1000) + vgetText(megabitsTextID);
    return juce::String(kilobits) + vgetText(kilobitsTextID);
}

namespace
{
constexpr int32_t primaryTextID = 348;
constexpr int32_t secondaryTextID = 349;

juce::String vstateText(int32_t state, int32_t firstTextID, int32_t count)
{
    return vgetText(state >= 0 && state < count ? firstTextID + state : unknownClockStateTextID);
}
} // namespace

juce::String vclockPortStateText(int32_t state)
{
    return vstateText(state, firstPortStateTextID, portStateCount);
}

juce::String vclockServoStateText(int32_t state)
{
    return vstateText(state, firstServoStateTextID, servoStateCount);
}

juce::String vinterfaceClockLine(int32_t interfaceCount, int32_t primaryState, int32_t secondaryState)
{
    juce::String line;
    if (interfaceCount >= 1)
        line << vgetText(primaryTextID) << ": " << vclockPortStateText(primaryState);
    if (interfaceCount >= 2)
        line << "    " << vgetText(secondaryTextID) << ": " << vclockPortStateText(secondaryState);
    return line;
}

VClockSummary vclockSummary(bool anyInterfaceMaster, int32_t servoState, const juce::String& servoStateName)
{
    if (anyInterfaceMaster)
        return { vclockServoStateText(servoSynchronised), true };
    return { servoStateName, servoState == servoSynchronised };
}
} // namespace VDanteSetupValues
