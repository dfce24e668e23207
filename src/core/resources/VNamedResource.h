#pragma once

#include <cstdint>

/** The bytes of the embedded resource with this name, or null when the name is null, empty or not in the table.
    The size is written on every call: the resource's size when found, else 0. One zero byte follows the last
    counted byte, so a text resource can be read as a zero-terminated string. The bytes stay valid and unchanged
    for the whole process; the caller never frees them.

    Only the name's hash is compared, never the name itself. A name in file form ("SystemDevice.xml") must go
    through vsanitizeName first. Safe from any thread and from static initialisers: it reads constant data only. */
const char* vgetNamedResource(const char* name, int32_t& size) noexcept;
