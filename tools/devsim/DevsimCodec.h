#pragma once

// The simulator's own codec of the device protocol, written from docs/device-protocol.md alone and sharing no
// code with the console, so that a fault in one side's reading of the document is not hidden by the same
// fault in the other.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace devsim
{
using Bytes = std::vector<uint8_t>;

struct Message
{
    uint16_t cpu = 0;
    uint16_t seq = 0;
    bool extended = false;
    Bytes body;
};

enum class Parse { ok, more, bad };

uint16_t crc16(const uint8_t* data, size_t size);
Bytes pack(const Message& message, bool damageChecksum = false);
/** One whole frame at the start of data: ok with its size in used, more, or bad (header, bound or checksum). */
Parse unpack(const uint8_t* data, size_t size, Message& message, size_t& used);

/** Big-endian field helpers. */
void put8(Bytes& out, uint8_t value);
void put16(Bytes& out, uint16_t value);
void put32(Bytes& out, uint32_t value);
void putText(Bytes& out, const std::string& text, size_t field);
void putBytes(Bytes& out, const uint8_t* data, size_t size);
uint16_t get16(const uint8_t* at);
uint32_t get32(const uint8_t* at);
std::string getText(const uint8_t* at, size_t field);
} // namespace devsim
