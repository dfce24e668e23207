#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>

// Conversions between the forms in which devices are identified: IPv4 and MAC addresses as the texts the
// console shows and edits, as the bytes of identity records and as fixed-width fields of device messages;
// the host's own address lists; the MD5 keys of DSP parameter identities; a time-seeded random number.
//
// An IPv4 address in bytes is four bytes in dotted-text order (the first byte is the leftmost number); as a
// value it is an unsigned 32-bit number whose most significant byte is the first byte. A MAC address is six
// bytes in text order. A byte field is a fixed number of bytes holding UTF-8 text, followed by zero bytes
// when shorter; a field read from a device may end its text with a zero byte or with 0xFF.
//
// All functions are stateless and safe on any thread. Null byte pointers are accepted where noted and give
// the neutral result; invalid input is reported through the result, never by an exception.

/** The four bytes as dotted decimal text, first byte first ("10.0.0.1"); the empty text for null. */
juce::String vipToText(const uint8_t* addressBytes);

/** Reads dotted text into four bytes: exactly four parts separated by ".", each made of digits with at most a
    leading "-", valued 0 to 255 ("010" reads as 10; "-0" and a lone "-" read as 0). False, with four zero
    bytes written, for anything else; false without writing when the bytes are null. */
bool vtextToIP(const juce::String& text, uint8_t* addressBytes);

/** The address value of dotted text; 0 when the text is not an address. */
uint32_t vtextToIPValue(const juce::String& text);

/** The dotted text of an address value. */
juce::String vipValueToText(uint32_t addressValue);

/** The six bytes as upper-case hex pairs joined by "-" ("00-1D-C1-0A-FF-03"); the empty text for null. */
juce::String vmacToText(const uint8_t* macBytes);

/** Reads hex pairs separated by ":" or "-" (either case) into up to six bytes; a shorter text changes only
    as many bytes as it holds pairs. False, with six zero bytes written, when a pair is not hex or a
    separator is wrong; false without writing when the bytes are null. */
bool vtextToMac(const juce::String& text, uint8_t* macBytes);

/** True when the text is 17 bytes long with "-" at positions 2, 5, 8, 11 and 14 (the other characters are
    not examined). */
bool visMacText(const juce::String& text);

/** The six MAC bytes as one 48-bit big-endian number (the top 16 bits are 0); 0 for null. */
uint64_t vmacToPhysicalID(const uint8_t* macBytes);

/** The text of a byte field: the bytes before the first 0 or 0xFF, or all of them when there is none.
    Bytes that are not valid UTF-8 come out as U+FFFD. A null pointer or a size below 1 gives the empty
    text. */
juce::String vbytesToString(const void* bytes, int32_t size);

/** Fills a byte field with the text's UTF-8 bytes, cut at the field's size, the rest set to 0. A text that
    fills the field leaves no terminating zero. Nothing happens for a null destination or a size below 1. */
void vstringToBytes(void* destination, int32_t size, const juce::String& text);

/** The dotted texts of the host's IPv4 addresses, in the order the system gives them, leaving out loopback
    addresses (127.x.x.x) and "0.0.0.0". The list is cleared first. */
void vgetLocalIPList(juce::StringArray& addressTexts);

/** The host's adapter MAC addresses as lower-case hex pairs joined by "-", leaving out "00-00-00-00-00-00".
    The list is cleared first. */
void vgetLocalMacList(juce::StringArray& macTexts);

/** The MD5 digest (RFC 1321) of the bytes as 32 lower-case hex digits. Null bytes count as no bytes. */
juce::String vgetMD5Hex(const void* bytes, size_t size);

/** Digest bytes 8 to 15 as one big-endian 64-bit number: the low 64 bits of the hex digest's value. */
uint64_t vgetDataMD5Key64(const void* bytes, size_t size);

/** Digest bytes 12 to 15 as one big-endian 32-bit number: the low 32 bits of vgetDataMD5Key64. */
uint32_t vgetDataMD5Key32(const void* bytes, size_t size);

uint64_t vgetBlockMD5Key64(const juce::MemoryBlock& block);
uint32_t vgetBlockMD5Key32(const juce::MemoryBlock& block);

/** The first 64-bit value of a random generator seeded with the current time in milliseconds since 1970;
    two calls within one millisecond give the same number. */
uint64_t vrandomID64();
