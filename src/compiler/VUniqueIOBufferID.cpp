#include "compiler/VUniqueIOBufferID.h"

#include <algorithm>

namespace
{
VUniqueIOBufferID* vcurrentAudio = nullptr;
VUniqueIOBufferID* vcurrentLogic = nullptr;

// In 64 bits, so that no processor figure can wrap the count; never a number the 14 bits of a buffer word cannot
// carry.
int32_t vcapacityOf(int32_t maxIO, int32_t maxNetworkIO, int32_t firstID) noexcept
{
    const int64_t wanted = std::max<int64_t>(8 * (static_cast<int64_t>(maxIO) + maxNetworkIO),
                                             VUniqueIOBufferID::minimumCapacity);
    const int64_t room = std::max<int64_t>(VUniqueIOBufferID::numberLimit - static_cast<int64_t>(firstID), 0);
    return static_cast<int32_t>(std::min(wanted, room));
}
} // namespace

VUniqueIOBufferID::VUniqueIOBufferID(int32_t maxIOCount, int32_t maxNetworkIOCount, int32_t reserved)
    : maxIO(std::max(maxIOCount, 0)),
      maxNetworkIO(std::max(maxNetworkIOCount, 0)),
      firstID(std::max(reserved, 2)),
      capacity(vcapacityOf(maxIO, maxNetworkIO, firstID)),
      highestUsed(firstID - 1)
{
    taken.assign(static_cast<size_t>(capacity), false);
}

int32_t VUniqueIOBufferID::VobtainID()
{
    for (int32_t index = 0; index < capacity; ++index)
    {
        if (taken[static_cast<size_t>(index)])
            continue;
        taken[static_cast<size_t>(index)] = true;
        const int32_t id = firstID + index;
        highestUsed = std::max(highestUsed, id);
        return id;
    }
    return -1;
}

void VUniqueIOBufferID::VreleaseID(int32_t id)
{
    const int32_t index = id - firstID;
    if (index >= 0 && index < capacity)
        taken[static_cast<size_t>(index)] = false;
}

void VUniqueIOBufferID::Vreset()
{
    std::fill(taken.begin(), taken.end(), false);
    highestUsed = firstID - 1;
}

void VUniqueIOBufferID::VsetCurrent(VUniqueIOBufferID* audio, VUniqueIOBufferID* logic) noexcept
{
    vcurrentAudio = audio;
    vcurrentLogic = logic;
}

VUniqueIOBufferID* VUniqueIOBufferID::VgetCurrentAudio() noexcept
{
    return vcurrentAudio;
}

VUniqueIOBufferID* VUniqueIOBufferID::VgetCurrentLogic() noexcept
{
    return vcurrentLogic;
}
