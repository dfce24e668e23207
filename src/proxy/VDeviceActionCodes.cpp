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

/** The index of a one-letter code ("a" to "z", "A" to "J"), or -1. */
int32_t vletterIndex(const juce::String& code)
{
    if (code.length() != 1)
        return -1;
    const auto letter = code[0];
    if (letter >= 'a' && letter <= 'z')
        return static_cast<int32_t>(letter - 'a');
    if (letter >= 'A' && letter <= 'J')
        return 26 + static_cast<int32_t>(letter - 'A');
    return -1;
}

/** Whether the code is followed by "@" and a number: the channel codes and the interface statistics. */
bool vcarriesNumber(int32_t index) noexcept
{
    using namespace VDeviceActionCode;
    return (index >= transmitNameChanged && index <= receiveSubscriptionConfirmed) || index == danteInterfaceStatistics;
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

    if (message.isEmpty())
    {
        index = bridgeOnlineChanged;
        number = 0;
        return true;
    }
    juce::String code;
    int32_t codeNumber = 0;
    vsplitActionMessage(message, code, codeNumber);
    const int32_t found = vletterIndex(code);
    if (found < 0 || found == notSent)
        return false;
    const bool numbered = vcarriesNumber(found);
    if (! numbered && code.length() != message.length())
        return false; // "a@1", "k@3": a code without a number followed by one
    index = found;
    number = numbered ? codeNumber : 0;
    return true;
}
