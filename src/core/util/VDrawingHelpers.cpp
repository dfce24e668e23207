#include "core/util/VDrawingHelpers.h"

#include "core/util/VConstants.h"

#include <algorithm>
#include <limits>

namespace
{
// (value + offset) / 10 * 10 in 64 bits, so that values near the 32-bit limits cannot overflow.
int32_t vsnap(int32_t value, int32_t offset)
{
    const int64_t snapped = (static_cast<int64_t>(value) + offset) / vgridPitch * vgridPitch;
    return static_cast<int32_t>(std::clamp<int64_t>(snapped, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max() / vgridPitch * vgridPitch));
}
} // namespace

void vsnapToGrid(int32_t& x, int32_t& y)
{
    x = vsnap(x, 5);
    y = vsnap(y, 5);
}

void vsnapRectUpToGrid(int32_t& left, int32_t& top, int32_t& right, int32_t& bottom)
{
    for (int32_t* value : { &left, &top, &right, &bottom })
        *value = vsnap(*value, 9);
}

void vsnapRectToGrid(int32_t& left, int32_t& top, int32_t& right, int32_t& bottom)
{
    for (int32_t* value : { &left, &top, &right, &bottom })
        *value = vsnap(*value, 0);
}

void vsnapPointToGrid(int32_t& x, int32_t& y)
{
    x = vsnap(x, 0);
    y = vsnap(y, 0);
}

uint32_t vgetNamedColour(const juce::String& colourName)
{
    for (const auto& colour : VColourNameTable)
        if (colourName.equalsIgnoreCase(juce::String(colour.name.data(), colour.name.size())))
            return colour.argb;
    return vunknownColour;
}
