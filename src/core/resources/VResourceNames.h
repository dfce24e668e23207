#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The two rules that tie a file under resources/ to its entry in the embedded resource table. The build's
// table generator and the console's lookup both use them, so the table and its readers cannot drift apart.

/** The resource name of a file name: every "." and every "-" becomes "_" ("bg-1.png" is "bg_1_png").
    A name already in resource form comes back unchanged. */
inline std::string vresourceNameOf(std::string_view fileName)
{
    std::string name(fileName);
    for (auto& character : name)
        if (character == '.' || character == '-')
            character = '_';
    return name;
}

/** The table key of a resource name: h = 31 * h + b over the zero-terminated bytes, each byte taken as a
    signed 8-bit value (0xE9 adds -23), modulo 2^32. "SystemDevice_xml" is 954066525, "abc" is 96354. */
constexpr uint32_t vhashResourceName(const char* name) noexcept
{
    uint32_t hash = 0;
    for (; *name != 0; ++name)
        hash = 31u * hash + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*name)));
    return hash;
}
