#include "proxy/VDeviceActionCodes.h"

#include "core/util/VTextHelpers.h"

#include <array>

namespace
{
const std::array<juce::String, VDeviceActionCode::count>& vactionCodeTable()
{
    static const std::array<juce::String, VDeviceActionCode::count> table = [] {
        std::array<juce::String, VDeviceActionCode::count> texts;
        for (int32_t index = 0; index < 26; ++index)
            texts[static_cast<size_t>(index)] = juce::String::charToString(static_cast<juce::juce_wchar>('a' + index));
        for (int32_t index = 0; index < 10; ++index)
            texts[static_cast<size_t>(26 + index)]
                = juce::String::charToString(static_cast<juce::juce_wchar>('A' + index));
        return texts; // index 36 stays empty: a code of its own
    }();
    return table;
}

/** The index of the text among the codes first..last, or -1. */
int32_t vfindCode(const juce::String& text, int32_t first, int32_t last)
{
    const auto& table = vactionCodeTable();
    for (int32_t index = first; index <= last; ++index)
        if (table[static_cast<size_t>(index)] == text)
            return index;
    return -1;
}
} // namespace

const juce::String& vgetActionCodeText(int32_t index)
{
    const auto& table = vactionCodeTable();
    if (index < 0 || index >= VDeviceActionCode::count)
        return table[VDeviceActionCode::bridgeOnlineChanged];
    return table[static_cast<size_t>(index)];
}

juce::String vmakeActionMessage(int32_t index)
{
    return vgetActionCodeText(index);
}

juce::String vmakeActionMessage(int32_t index, int32_t value)
{
    return vmakeActionText(vgetActionCodeText(index), value);
}

bool vdecodeActionMessage(const juce::String& message, int32_t& index, int32_t& number)
{
    using namespace VDeviceActionCode;

    // The order of a physical device's comparisons: the device codes first, then the Dante codes.
    int32_t found = vfindCode(message, identityChanged, firmwareUpgradeStarted);
    if (found < 0 && message.isEmpty())
        found = bridgeOnlineChanged;
    if (found >= 0)
    {
        index = found;
        number = 0;
        return true;
    }

    juce::String code;
    int32_t codeNumber = 0;
    vsplitActionMessage(message, code, codeNumber);

    found = vfindCode(message, danteBaseInformation, danteChannelCountsChanged);
    if (found < 0)
    {
        found = vfindCode(code, transmitNameChanged, receiveSubscriptionConfirmed);
        if (found >= 0)
        {
            index = found;
            number = codeNumber;
            return true;
        }
        if (message == vgetActionCodeText(danteLatencyChanged))
            found = danteLatencyChanged;
        else if (message == vgetActionCodeText(danteClockingChanged))
            found = danteClockingChanged;
        else if (code == vgetActionCodeText(danteInterfaceStatistics))
        {
            index = danteInterfaceStatistics;
            number = codeNumber;
            return true;
        }
    }
    if (found < 0)
        return false;
    index = found;
    number = 0;
    return true;
}
