#include "DevsimParameterStore.h"

#include <algorithm>

namespace devsim
{
uint32_t ParameterStore::read(const ParameterName& parameter) const
{
    const auto found = values.find(parameter);
    return found != values.end() ? found->second : 0;
}

size_t ParameterStore::recall(const Bytes& netlist, const Bytes& slot)
{
    if (slot.size() < presetSlotSize || slot[0] == 0xFF)
        return 0;
    const auto index = parameterIndex(netlist);
    const size_t count = std::min(index.size(), (presetSlotSize - presetValuesOffset) / 4);
    for (size_t at = 0; at < count; ++at)
        write(index[at], get32(&slot[presetValuesOffset + 4 * at]));
    return count;
}

Bytes ParameterStore::currentValues(const Bytes* netlist) const
{
    Bytes slot(presetSlotSize, 0);
    if (netlist == nullptr)
        return slot;
    const auto index = parameterIndex(*netlist);
    for (size_t at = 0; at < index.size() && presetValuesOffset + 4 * (at + 1) <= slot.size(); ++at)
    {
        Bytes value;
        put32(value, read(index[at]));
        std::copy(value.begin(), value.end(), slot.begin() + static_cast<std::ptrdiff_t>(presetValuesOffset + 4 * at));
    }
    return slot;
}
} // namespace devsim
