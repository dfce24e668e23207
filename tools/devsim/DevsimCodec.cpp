#include "DevsimCodec.h"

namespace devsim
{
uint16_t crc16(const uint8_t* data, size_t size)
{
    uint16_t crc = 0xFFFF;
    for (size_t i = 0; i < size; ++i)
    {
        crc ^= static_cast<uint16_t>(data[i] << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<uint16_t>((crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1);
    }
    return crc;
}

void put8(Bytes& out, uint8_t value) { out.push_back(value); }
void put16(Bytes& out, uint16_t value) { put8(out, uint8_t(value >> 8)); put8(out, uint8_t(value)); }
void put32(Bytes& out, uint32_t value) { put16(out, uint16_t(value >> 16)); put16(out, uint16_t(value)); }
void putBytes(Bytes& out, const uint8_t* data, size_t size) { out.insert(out.end(), data, data + size); }

void putText(Bytes& out, const std::string& text, size_t field)
{
    for (size_t i = 0; i < field; ++i)
        out.push_back(i < text.size() ? uint8_t(text[i]) : 0);
}

uint16_t get16(const uint8_t* at) { return uint16_t((at[0] << 8) | at[1]); }
uint32_t get32(const uint8_t* at) { return (uint32_t(get16(at)) << 16) | get16(at + 2); }

std::string getText(const uint8_t* at, size_t field)
{
    std::string text;
    for (size_t i = 0; i < field && at[i] != 0 && at[i] != 0xFF; ++i)
        text.push_back(char(at[i]));
    return text;
}

Bytes pack(const Message& message, bool damageChecksum)
{
    Bytes out { 0xA5, uint8_t(message.extended ? 0x5B : 0x5A) };
    if (message.extended)
        put32(out, uint32_t(message.body.size()));
    else
        put16(out, uint16_t(message.body.size()));
    put16(out, message.cpu);
    put16(out, message.seq);
    putBytes(out, message.body.data(), message.body.size());
    put16(out, uint16_t(crc16(out.data(), out.size()) ^ (damageChecksum ? 0x0101 : 0)));
    return out;
}

Parse unpack(const uint8_t* data, size_t size, Message& message, size_t& used)
{
    if (size >= 1 && data[0] != 0xA5)
        return Parse::bad;
    if (size < 2)
        return Parse::more;
    const bool extended = data[1] == 0x5B;
    if (! extended && data[1] != 0x5A)
        return Parse::bad;
    const size_t head = extended ? 10 : 8;
    if (size < head)
        return Parse::more;
    const size_t length = extended ? get32(data + 2) : get16(data + 2);
    if (length > (extended ? 64u * 1024 * 1024 : 4200u))
        return Parse::bad;
    const size_t total = head + length + 2;
    if (size < total)
        return Parse::more;
    if (crc16(data, total - 2) != get16(data + total - 2))
        return Parse::bad;
    message.extended = extended;
    message.cpu = get16(data + head - 4);
    message.seq = get16(data + head - 2);
    message.body.assign(data + head, data + head + length);
    used = total;
    return Parse::ok;
}
} // namespace devsim
