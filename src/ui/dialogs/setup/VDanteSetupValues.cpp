#include "VDanteSetupValues.h"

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
        return juce::String(kilobits / 1000) + "Mbps";
    return juce::String(kilobits) + "Kbps";
}

VClockSummary vclockSummary(bool anyInterfaceMaster, int32_t servoState, const juce::String& servoStateName)
{
    if (anyInterfaceMaster)
        return { "SYNC", true };
    return { servoStateName, servoState == servoSynchronised };
}
} // namespace VDanteSetupValues
