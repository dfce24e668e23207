#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

// Checks of user-typed text, the texts that join two values with "@" (the action messages between proxies
// and their listeners, Dante subscriptions) and the comparison of firmware version texts. Positions are
// counted in characters; "the decimal value" of a text is read as vparseDecimal reads it. Stateless; safe on
// any thread.

/** True when the text is not empty, holds only "0123456789.-", a "-" at most in its first position and at
    most one ".". The value itself is not checked: "-", "." and "-." pass. */
bool visDecimalText(const juce::String& text);

/** True when every character is a letter, a digit or "-" (an empty text passes), leaving the out text as it
    was. Otherwise the out text becomes the characters that are not, in their order with repetitions. */
bool vfindInvalidNameCharacters(const juce::String& text, juce::String& invalidCharacters);

/** True when the text holds none of "=", double quote and blank, leaving the out text as it was. Otherwise
    the out text becomes each of those that occurs, once, in the order "=", double quote, blank. */
bool vfindForbiddenCharacters(const juce::String& text, juce::String& forbiddenCharacters);

/** The code, "@" and the number in decimal ("w@3"). */
juce::String vmakeActionText(const juce::String& code, int32_t number);

/** Splits at the first "@": the code before it and the decimal value after it. Without an "@" the code is
    empty and the number is the value of the whole text; with the "@" first, the code is the whole text and
    the number 0. */
void vsplitActionText(const juce::String& text, juce::String& code, int32_t& number);

/** Text B, "@" and text A: the form in which a Dante receive channel keeps its subscription. */
juce::String vmakeSubscriptionText(const juce::String& textA, const juce::String& textB);

/** True when the stored text equals vmakeSubscriptionText of A and B exactly. */
bool visSubscriptionText(const juce::String& storedText, const juce::String& textA, const juce::String& textB);

/** Splits at the first "@": the text after it and the text before it. Without an "@" the whole text is
    "after" and "before" is empty; with the "@" first, both are empty. */
void vsplitAtSign(const juce::String& text, juce::String& afterSign, juce::String& beforeSign);

/** True when version A is not newer than version B. Each text reads as three numbers split at blank, ".", "-"
    or "_" ("1.5" reads as 1, 5, 5: the third number is read again after the only separator); the first and
    second numbers decide at their first difference, then A's third must be at most B's. An empty A is
    never newer; a non-empty A is newer than an empty B. */
bool visVersionNotNewer(const juce::String& versionA, const juce::String& versionB);

/** The same test on the first number only. */
bool visMajorVersionNotNewer(const juce::String& versionA, const juce::String& versionB);

/** How a device proxy's action message is taken apart: the code before the first "@" and the decimal value
    after it (0 when it is no number). Without an "@" the whole message is the code and the number is 0. */
void vsplitActionMessage(const juce::String& message, juce::String& code, int32_t& number);
