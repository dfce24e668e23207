#pragma once

#include <cstdint>

// The table of embedded resources, generated at build time from the files under resources/ and sorted by
// key. Only VNamedResource reads it.

struct VResourceEntry
{
    uint32_t key;       // hash of the resource name, see vhashResourceName
    const char* bytes;  // followed by one zero byte that the size does not count
    int32_t size;
};

extern const VResourceEntry vresourceTable[];
extern const int32_t vresourceTableSize;
