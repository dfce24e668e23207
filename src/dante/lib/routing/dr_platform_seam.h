#pragma once

// What the routing client takes from the Dante platform layer: the result codes, the IPv4 socket address, the
// sample-format record and the bounded text helpers. The names and values are the platform layer's; until its
// header is part of the tree they are declared here, header-only, so that nothing clashes at link time. When
// the platform layer lands this file becomes one include of its header.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <netinet/in.h>

using aud_error_t = uint32_t;
using aud_bool_t = int;

enum : aud_error_t
{
    AUD_SUCCESS = 0,
    AUD_ERR_INVALIDPARAMETER = 3,
    AUD_ERR_INVALIDDATA = 4,
    AUD_ERR_INVALIDSTATE = 5,
    AUD_ERR_NOMEMORY = 6,
    AUD_ERR_INTERRUPTED = 7,
    AUD_ERR_TRUNCATED = 8,
    AUD_ERR_NOTSUPPORTED = 9,
    AUD_ERR_TIMEDOUT = 10,
    AUD_ERR_NOTFOUND = 11,
    AUD_ERR_DNSSDFAIL = 12,
    AUD_ERR_RANGE = 13,
    AUD_ERR_VERSION = 15,
    AUD_ERR_ADDRNOTAVAIL = 18,
    AUD_ERR_FAULT = 26,
    AUD_ERR_MSGSIZE = 31,
    AUD_ERR_NOBUFS = 35,
    AUD_ERR_NOTCONN = 40,

    DANTE_ERR_CAPABILITIES_CHANGED = 0x140,
    DANTE_ERR_LABEL_IS_CANONICAL_NAME = 0x150,
    DANTE_ERR_LABEL_IS_OTHER_CANONICAL_NAME = 0x151,
    DANTE_ERR_LABEL_EXISTS_ON_OTHER_CHANNEL = 0x152,
    DANTE_ERR_LABEL_DOES_NOT_EXIST = 0x153,
};

struct aud_sockaddr
{
    uint8_t length = 0; // 16 for IPv4, 0 when unset
    sockaddr_in in {};
};

inline void aud_sockaddr_set_ipv4 (aud_sockaddr* address, uint32_t ipv4NetworkOrder, uint16_t portHostOrder)
{
    *address = {};
    address->length = sizeof (sockaddr_in);
    address->in.sin_family = AF_INET;
    address->in.sin_addr.s_addr = ipv4NetworkOrder;
    address->in.sin_port = htons (portHostOrder);
}

inline uint16_t aud_sockaddr_get_port (const aud_sockaddr* address) { return ntohs (address->in.sin_port); }

constexpr uint16_t AUD_FORMAT_MAX_ENCODINGS = 8;

struct aud_format
{
    uint32_t sample_rate = 0;
    uint16_t native_encoding = 0;
    uint16_t list_count = 0;
    uint16_t list_capacity = 0;
    uint16_t pcm_depth = 0;
    uint16_t pcm_width_mask = 0;
    uint16_t encodings[AUD_FORMAT_MAX_ENCODINGS] {};
};

inline aud_error_t aud_format_add_encoding (aud_format* format, uint16_t encoding)
{
    if (format->native_encoding == 0)
        format->native_encoding = encoding;
    if (encoding >= 1 && encoding <= 64)
    {
        format->pcm_width_mask = static_cast<uint16_t> (format->pcm_width_mask | (1u << (((encoding + 7) / 8) - 1)));
        if (format->pcm_depth == 0)
            format->pcm_depth = encoding;
        return AUD_SUCCESS;
    }
    if (format->list_count >= AUD_FORMAT_MAX_ENCODINGS)
        return AUD_ERR_TRUNCATED;
    uint16_t position = format->list_count;
    while (position > 0 && format->encodings[position - 1] > encoding)
    {
        format->encodings[position] = format->encodings[position - 1];
        --position;
    }
    format->encodings[position] = encoding;
    ++format->list_count;
    return AUD_SUCCESS;
}

inline aud_error_t aud_format_decode (const uint8_t* block, size_t blockLength, aud_format* format)
{
    *format = {};
    format->list_capacity = AUD_FORMAT_MAX_ENCODINGS;
    if (blockLength < 6)
        return AUD_ERR_INVALIDDATA;
    auto word = [block] (size_t at) { return static_cast<uint16_t> ((block[at] << 8) | block[at + 1]); };
    const size_t slots = block[4];
    const size_t encodingCount = block[5];
    if (6 + 2 * encodingCount > blockLength || (slots != 0 && 14 + 2 * slots > blockLength))
        return AUD_ERR_INVALIDDATA;
    format->sample_rate = (uint32_t (block[0]) << 24) | (uint32_t (block[1]) << 16) | (uint32_t (block[2]) << 8) | block[3];
    if (slots != 0)
    {
        format->native_encoding = word (8 + 2 * slots);
        format->pcm_depth = word (10 + 2 * slots);
        format->pcm_width_mask = word (12 + 2 * slots);
    }
    for (size_t i = 0; i < encodingCount; ++i)
        aud_format_add_encoding (format, word (6 + 2 * i));
    return AUD_SUCCESS;
}

inline size_t aud_strlcpy (char* destination, const char* source, size_t size)
{
    const size_t length = std::strlen (source);
    if (size > 0)
    {
        const size_t copied = length < size - 1 ? length : size - 1;
        std::memcpy (destination, source, copied);
        destination[copied] = 0;
    }
    return length;
}

inline bool aud_strcaseeq (const char* a, const char* b)
{
    if (a == b)
        return true;
    if (a == nullptr || b == nullptr)
        return false;
    for (;; ++a, ++b)
    {
        const int ca = (*a >= 'A' && *a <= 'Z') ? *a + 32 : *a;
        const int cb = (*b >= 'A' && *b <= 'Z') ? *b + 32 : *b;
        if (ca != cb)
            return false;
        if (ca == 0)
            return true;
    }
}
