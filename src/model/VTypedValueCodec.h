#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

// The text forms of the typed values that device and key attribute lists hold (type codes: 1 byte string,
// 2 u8, 3 u16, 4 u32, 5 u64, 6 i8, 7 i16, 8 i32, 9 i64, 10 double, 11 boolean, 12 text; every other code is
// "Unknown" and has no value). Values travel as the byte image the lists keep (little-endian, fixed width for
// the numbers, UTF-8 for text), so a caller stores a parsed value with VsetDevAttrOfType and formats an entry
// from VgetEntryStart / VgetEntrySize. Every editor of a typed value goes through these two functions.
//
// A number is accepted only when the whole text is one and it lies in its type's range; anything else is
// refused with a message and the caller keeps the value it had. No locale is consulted. Stateless; any thread.

/** What a typed text gave. */
struct VTypedValue
{
    enum class Outcome
    {
        accepted,   ///< bytes hold the value to store
        unchanged,  ///< nothing to store and nothing to report (an empty byte string text, an unknown type)
        refused     ///< the text is not a value of the type: show VgetMessageText, keep the old value
    };

    Outcome outcome = Outcome::unchanged;
    std::vector<uint8_t> bytes;
    /** The message id of a refusal; -1 otherwise. */
    int32_t messageID = -1;
    /** What the message is followed by: the accepted range, for whole numbers. */
    juce::String detail;

    bool VisAccepted() const noexcept { return outcome == Outcome::accepted; }
    bool VisRefused() const noexcept { return outcome == Outcome::refused; }
    /** The refusal's message in the current language with its detail; empty unless refused. */
    juce::String VgetMessageText() const;
};

/** Reads a typed text as a value of the type:
    - 1: blank-, tab-, CR- or LF-separated tokens, each one byte of one or two hex digits with an optional "0x"
      ("0a 0B 0xff"); an empty text is unchanged, a text of blanks only gives no bytes;
    - 2 to 9: a whole decimal number (blanks around it, an optional sign) inside the type's range;
    - 10: a finite decimal number, optionally with an exponent ("12.5", "-3e2");
    - 11: "0" or "1";
    - 12: the text as typed;
    - any other code: unchanged. */
VTypedValue VparseTypedValue(int32_t type, const juce::String& text);

/** The text form of a value of the type from its byte image: hex bytes "01 a2 ff", unsigned and signed
    decimals, the double in the shortest "%g" form (6 significant digits or as many more as it needs to read
    back as the same value), "1" or "0", the text. Empty for an unknown type, no bytes, or a number whose byte
    count is not its type's width. */
juce::String VformatTypedValue(int32_t type, const uint8_t* bytes, uint32_t size);

/** The name of the type code, as the data type names give it; "Unknown" for codes beyond them. */
juce::String VgetTypedValueTypeName(int32_t type);
