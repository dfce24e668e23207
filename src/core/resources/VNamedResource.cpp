#include "core/resources/VNamedResource.h"

#include "core/resources/VResourceNames.h"
#include "core/resources/VResourceTable.h"

#include <algorithm>

const char* vgetNamedResource(const char* name, int32_t& size) noexcept
{
    size = 0;
    if (name == nullptr || *name == 0)
        return nullptr;

    const auto key = vhashResourceName(name);
    const auto* end = vresourceTable + vresourceTableSize;
    const auto* entry = std::lower_bound(vresourceTable, end, key,
                                         [](const VResourceEntry& e, uint32_t k) { return e.key < k; });
    if (entry == end || entry->key != key)
        return nullptr;

    size = entry->size;
    return entry->bytes;
}
