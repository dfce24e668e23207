#include "compiler/VCurrentValueImage.h"

#include "model/VDSPImageBytes.h"

#include <algorithm>

bool VCurrentValueImage::Vdecode(const uint8_t* image, size_t size, const VDSPCastorinNetlist& netlist,
                                 VEntries& entries)
{
    entries.clear();
    const int32_t count = std::min(netlist.VgetParameterCount(), maxValues);
    if (image == nullptr || size < imageSize || image[0] != 0 || count == 0)
        return false;
    for (int32_t index = 0; index < count; ++index)
    {
        auto& entry = entries.emplace_back();
        if (! netlist.VobtainParamIDFromIndex(index, entry.parameter))
        {
            entries.pop_back();
            break;
        }
        entry.value = static_cast<int32_t>(vgetU32(image + valuesOffset + 4 * static_cast<size_t>(index)));
    }
    return true;
}
