#pragma once

#include <cstddef>
#include <cstdint>

// Big-endian fields of the download images.

inline void vputU16(uint8_t* at, uint32_t value) noexcept
{
    at[0] = static_cast<uint8_t>(value >> 8);
    at[1] = static_cast<uint8_t>(value);
}

inline void vputU32(uint8_t* at, uint32_t value) noexcept
{
    at[0] = static_cast<uint8_t>(value >> 24);
    at[1] = static_cast<uint8_t>(value >> 16);
    at[2] = static_cast<uint8_t>(value >> 8);
    at[3] = static_cast<uint8_t>(value);
}

inline uint32_t vgetU16(const uint8_t* at) noexcept
{
    return (static_cast<uint32_t>(at[0]) << 8) | at[1];
}

inline uint32_t vgetU32(const uint8_t* at) noexcept
{
    return (static_cast<uint32_t>(at[0]) << 24) | (static_cast<uint32_t>(at[1]) << 16)
           | (static_cast<uint32_t>(at[2]) << 8) | at[3];
}
