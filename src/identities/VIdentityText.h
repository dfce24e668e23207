#pragma once

#include "core/util/VXmlEnvelope.h"

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>

// The small text rules that the identity records of devices and parameters share when they read and write
// their XML elements, and the parameter keys computed from command and attribute bytes. Stateless; safe on
// any thread.

/** The value of an unsigned decimal field as the records read it: leading white space skipped, an optional
    "+" or "-", then the digits up to the first other character; no digits give 0. A value beyond 64 bits
    gives the largest value, and a "-" negates modulo 2^64 (so "-1" is all bits set: the bit pattern a signed
    writer of the same field would have left). Ids, sizes, masks and message ids are written unsigned, so
    they are read back with these rules and never clipped at the signed limit. */
uint64_t vparseUnsignedDecimal64(const juce::String& text) noexcept;

/** The same for 32-bit fields: beyond 32 bits the largest value, "-" negating modulo 2^32. */
uint32_t vparseUnsignedDecimal32(const juce::String& text) noexcept;

/** The attribute read with the unsigned rules; absentValue when it is absent. */
uint64_t vreadUnsigned64Attribute(const juce::XmlElement& element, juce::StringRef name, uint64_t absentValue = 0);
uint32_t vreadUnsigned32Attribute(const juce::XmlElement& element, juce::StringRef name, uint32_t absentValue = 0);

/** A list attribute of 64-bit numbers: cut at every blank, line feed, carriage return and tab (two in a row, or
    one at the end, give an empty piece, read as 0; an empty text gives no number); each piece read with the
    unsigned rules above. The empty list when the attribute is absent. */
juce::Array<int64_t> vreadNumberList(const juce::XmlElement& element, juce::StringRef name);

/** The numbers as unsigned decimals separated by one blank; the empty text for an empty list. */
juce::String vformatNumberList(const juce::Array<int64_t>& values);

/** Reads a dotted IPv4 attribute into four bytes; an absent or malformed text gives four zero bytes. */
void vreadIPAttribute(const juce::XmlElement& element, juce::StringRef name, uint8_t* addressBytes);

/** Reads a MAC attribute ("-" or ":" between six hex pairs) into six bytes; an absent, short or malformed text
    gives six zero bytes. */
void vreadMACAttribute(const juce::XmlElement& element, juce::StringRef name, uint8_t* macBytes);

/** The 64-bit key of a parameter identity over its key bytes: the MD5 digest of the bytes written as 32
    lower-case hex digits, reduced by the 64-bit string hash of that text (h = 101 h + c, from 0, wrapping;
    juce::String::hashCode64). The 3rd-party and generic identities both key their parameters with it. */
int64_t vgetParameterKey64(const void* bytes, size_t size);

/** The 32-bit key over the same text: the 32-bit string hash (h = 31 h + c, juce::String::hashCode). */
int32_t vgetParameterKey32(const void* bytes, size_t size);

/** A double as printf's "%g" gives it (6 significant digits) with an exponent of at least three digits
    ("1.23457e+006"), the form the typed attribute lists have always been written in. Locale-independent. */
juce::String vformatGeneralNumber(double value);

/** A double saturated into the signed 32-bit range; NaN gives 0. */
int32_t vsaturateToInt32(double value) noexcept;

/** A 64-bit value saturated into the signed 32-bit range. */
int32_t vsaturateToInt32(int64_t value) noexcept;

/** The linear value mapping of the parameter identities: toLow + (value - fromLow)(toHigh - toLow) /
    (fromHigh - fromLow), exact in 128-bit arithmetic and truncating toward zero, saturated to 64 bits; an
    empty source range (equal limits) answers toLow instead of dividing by zero. */
int64_t vmapLinearRange(int64_t value, int64_t fromLow, int64_t fromHigh, int64_t toLow, int64_t toHigh) noexcept;

/** 10 to the power of a number of decimals 1 to 4; 1 for any other number (no decimals). */
double vdecimalScale(int32_t decimals) noexcept;

/** The value of one hexadecimal digit (either case); -1 for any other character. */
int vhexDigitValue(juce::juce_wchar character) noexcept;

/** A decimal value field of a device message as the console writes it, times 10^decimals: an optional "-" (never
    before 0), digits and, only with decimals, a "." and at most that many digits. False for anything else (a
    blank, a "+", an exponent, hex: "0x2" is neither 2 nor 0) and for more than 18 digits in all. The generic and
    the 3rd-party codecs read replies with it, so that both take one form of a number. */
bool vreadDeviceDecimal(const uint8_t* bytes, size_t size, int32_t decimals, int64_t& number) noexcept;

/** Writes an identity element as the parameter identities and graph descriptors do: "\n<" and the name, the
    attributes (writeAttributes), ">", the child elements (writeChildren), then "\n</", the name and ">". Each
    piece is one write; false at the first refused one, and nothing is written after it. */
template <typename AttributeWriter, typename ChildWriter>
bool vwriteIdentityElement(juce::OutputStream& stream, const char* elementName, AttributeWriter&& writeAttributes,
                           ChildWriter&& writeChildren)
{
    return vwriteToStream(stream, juce::String("\n<") + elementName) && writeAttributes() && vwriteToStream(stream, ">")
           && writeChildren() && vwriteToStream(stream, juce::String("\n</") + elementName + ">");
}

template <typename AttributeWriter>
bool vwriteIdentityElement(juce::OutputStream& stream, const char* elementName, AttributeWriter&& writeAttributes)
{
    return vwriteIdentityElement(stream, elementName, writeAttributes, [] { return true; });
}
