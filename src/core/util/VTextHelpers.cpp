#include "core/util/VTextHelpers.h"

#include "core/util/VConstants.h"
#include "core/util/VNumberText.h"

#include <string_view>

namespace
{
bool vcontains(std::string_view characterSet, juce::juce_wchar character)
{
    return character > 0 && character < 128 && characterSet.find(static_cast<char>(character)) != std::string_view::npos;
}

struct VVersionNumbers
{
    int32_t first = 0;
    int32_t second = 0;
    int32_t third = 0;
};

int vfindVersionSeparator(const juce::String& text, int from)
{
    for (int position = from; position < text.length(); ++position)
        if (vcontains(vversionSeparators, text[position]))
            return position;
    return -1;
}

// The number from start up to the separator, or to the end when the separator is missing or stands at start.
int32_t vreadVersionNumber(const juce::String& text, int start, int separator)
{
    if (separator < 0 || separator == start)
        return vparseDecimal(text.substring(start));
    return vparseDecimal(text.substring(start, separator));
}

int32_t vreadMajorVersion(const juce::String& text, int firstSeparator)
{
    if (firstSeparator < 0)
        return vparseDecimal(text);
    return firstSeparator == 0 ? 0 : vparseDecimal(text.substring(0, firstSeparator));
}

VVersionNumbers vreadVersion(const juce::String& text)
{
    VVersionNumbers numbers;
    const int firstSeparator = vfindVersionSeparator(text, 0);
    numbers.first = vreadMajorVersion(text, firstSeparator);
    if (firstSeparator < 0)
        return numbers;

    const int secondStart = firstSeparator + 1;
    const int secondSeparator = vfindVersionSeparator(text, secondStart);
    numbers.second = vreadVersionNumber(text, secondStart, secondSeparator);

    const int thirdStart = secondSeparator >= 0 ? secondSeparator + 1 : secondStart;
    numbers.third = vreadVersionNumber(text, thirdStart, vfindVersionSeparator(text, thirdStart));
    return numbers;
}
} // namespace

bool visDecimalText(const juce::String& text)
{
    if (text.isEmpty())
        return false;
    int points = 0;
    int position = 0;
    for (auto characters = text.getCharPointer(); ! characters.isEmpty(); ++position)
    {
        const juce::juce_wchar character = characters.getAndAdvance();
        if (! vcontains(vdecimalCharacters, character))
            return false;
        if (character == '-' && position != 0)
            return false;
        if (character == '.' && ++points > 1)
            return false;
    }
    return true;
}

bool vfindInvalidNameCharacters(const juce::String& text, juce::String& invalidCharacters)
{
    juce::String found;
    for (auto characters = text.getCharPointer(); ! characters.isEmpty();)
    {
        const juce::juce_wchar character = characters.getAndAdvance();
        if (! vcontains(vnameCharacters, character))
            found += juce::String::charToString(character);
    }
    if (found.isEmpty())
        return true;
    invalidCharacters = found;
    return false;
}

bool vfindForbiddenCharacters(const juce::String& text, juce::String& forbiddenCharacters)
{
    juce::String found;
    for (const char character : vforbiddenNameCharacters)
        if (text.containsChar(static_cast<juce::juce_wchar>(character)))
            found += juce::String::charToString(static_cast<juce::juce_wchar>(character));
    if (found.isEmpty())
        return true;
    forbiddenCharacters = found;
    return false;
}

juce::String vmakeActionText(const juce::String& code, int32_t number)
{
    return code + "@" + juce::String(number);
}

void vsplitActionText(const juce::String& text, juce::String& code, int32_t& number)
{
    const int sign = text.indexOfChar('@');
    if (sign == 0)
    {
        code = text;
        number = 0;
        return;
    }
    code = sign < 0 ? juce::String() : text.substring(0, sign);
    number = vparseDecimal(sign < 0 ? text : text.substring(sign + 1));
}

juce::String vmakeSubscriptionText(const juce::String& textA, const juce::String& textB)
{
    return textB + "@" + textA;
}

bool visSubscriptionText(const juce::String& storedText, const juce::String& textA, const juce::String& textB)
{
    return storedText == vmakeSubscriptionText(textA, textB);
}

void vsplitAtSign(const juce::String& text, juce::String& afterSign, juce::String& beforeSign)
{
    const int sign = text.indexOfChar('@');
    if (sign == 0)
    {
        afterSign = {};
        beforeSign = {};
        return;
    }
    afterSign = sign < 0 ? text : text.substring(sign + 1);
    beforeSign = sign < 0 ? juce::String() : text.substring(0, sign);
}

bool visVersionNotNewer(const juce::String& versionA, const juce::String& versionB)
{
    if (versionA.isEmpty())
        return true;
    if (versionB.isEmpty())
        return false;

    const auto numbersA = vreadVersion(versionA);
    const auto numbersB = vreadVersion(versionB);
    if (numbersA.first != numbersB.first)
        return numbersA.first < numbersB.first;
    if (numbersA.second != numbersB.second)
        return numbersA.second < numbersB.second;
    return numbersA.third <= numbersB.third;
}

bool visMajorVersionNotNewer(const juce::String& versionA, const juce::String& versionB)
{
    if (versionA.isEmpty())
        return true;
    if (versionB.isEmpty())
        return false;
    return vreadMajorVersion(versionA, vfindVersionSeparator(versionA, 0))
           <= vreadMajorVersion(versionB, vfindVersionSeparator(versionB, 0));
}

void vsplitActionMessage(const juce::String& message, juce::String& code, int32_t& number)
{
    const int sign = message.indexOfChar('@');
    if (sign < 0)
    {
        code = message;
        number = 0;
        return;
    }
    code = message.substring(0, sign);
    number = vparseDecimal(message.substring(sign + 1));
}
