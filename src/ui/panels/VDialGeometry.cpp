#include "ui/panels/VDialGeometry.h"

#include <algorithm>
#include <limits>

namespace
{
using Rect = juce::Rectangle<int32_t>;
} // namespace

VDialLayout vlayoutDial(int32_t dialType, int32_t w, int32_t h, int32_t t)
{
    VDialLayout layout;
    layout.textHeight = t;
    switch (dialType)
    {
        case 1: // knob
        {
            layout.track = { 3, 3, w - 6, h - t - 3 };
            const auto side = std::min(layout.track.getWidth(), layout.track.getHeight());
            layout.thumb = { 3, 3, side, side };
            layout.valueLabel = { 0, h - t, w, t };
            break;
        }
        case 2: // vertical fader
        {
            layout.track = { 3, 3, w - 6, h - t - 3 };
            const auto trackWidth = layout.track.getWidth();
            auto thumbWidth = static_cast<int32_t>(trackWidth * 0.6);
            if (trackWidth - thumbWidth < 6)
                thumbWidth = w - 12;
            else if (trackWidth - thumbWidth > 30)
                thumbWidth = w - 36;
            auto thumbHeight = std::max(15, static_cast<int32_t>(thumbWidth * 0.7));
            if (thumbHeight > layout.track.getHeight())
                thumbHeight = h - t - 5;
            layout.thumb = { (trackWidth - thumbWidth) / 2 + 3, layout.track.getHeight() - thumbHeight, thumbWidth,
                             thumbHeight };
            layout.valueLabel = { 0, h - t, w, t };
            break;
        }
        case 3: // horizontal fader
        {
            layout.track = { 3, 3, w - 6, h - t - 3 };
            auto thumbWidth = std::max(15, static_cast<int32_t>(layout.track.getHeight() * 0.7));
            if (thumbWidth > layout.track.getWidth())
                thumbWidth = w - 8;
            const auto thumbHeight = h - t - 9;
            layout.thumb = { 3, (layout.track.getHeight() - thumbHeight) / 2 + 3, thumbWidth, thumbHeight };
            layout.valueLabel = { 0, h - t, w, t };
            break;
        }
        case 4: // text dial
            layout.track = { w - 13, 3, 10, h - 6 };
            layout.thumb = layout.track;
            layout.valueLabel = { 3, 3, w - 16, h - 6 };
            layout.textHeight = h - 6;
            break;
        case 5: // up/down
        case 6: // scaled up/down
        {
            const auto trackHeight = dialType == 5 ? h - 6 : static_cast<int32_t>((h - 6) * 0.7);
            layout.track = { 3, 3, w - 6, trackHeight };
            const auto trackWidth = layout.track.getWidth();
            const auto b = static_cast<int32_t>(trackWidth * 0.2);
            layout.upButton = { 3, 3, b, trackHeight };
            layout.downButton = { trackWidth - b + 3, 3, b, trackHeight };
            layout.valueLabel = { b + 3, 3, trackWidth - 2 * b, trackHeight };
            layout.textHeight = trackHeight;
            if (dialType == 6)
            {
                const auto c = trackWidth / 3;
                for (int32_t index = 0; index < 3; ++index)
                    layout.scaleButtons[static_cast<size_t>(index)] = { index * c + 3, trackHeight + 3, c,
                                                                        h - trackHeight - 6 };
            }
            break;
        }
        case 7: // option
            layout.track = { 3, 3, w - 6, h - 6 };
            layout.thumb = layout.track;
            break;
        case 8: // compact
            layout.track = { 3, 3, w - 6, h - 6 };
            layout.thumb = layout.track;
            layout.valueLabel = layout.track;
            layout.textHeight = h - 6;
            break;
        default:
            break;
    }
    return layout;
}

int64_t vdialStep(int32_t step) noexcept
{
    return step > 0 ? step : 1;
}

int64_t vclampDialValue(int64_t value, int32_t minimum, int32_t maximum) noexcept
{
    if (maximum <= minimum)
        return minimum;
    return std::clamp<int64_t>(value, minimum, maximum);
}

double vdialFraction(int64_t value, int32_t minimum, int32_t maximum) noexcept
{
    if (maximum <= minimum)
        return 0.0;
    const auto range = static_cast<double>(static_cast<int64_t>(maximum) - minimum);
    return static_cast<double>(vclampDialValue(value, minimum, maximum) - minimum) / range;
}

int32_t vverticalFaderThumbY(int64_t value, int32_t minimum, int32_t maximum, int32_t trackHeight,
                             int32_t thumbHeight) noexcept
{
    if (maximum <= minimum)
        return 3;
    const auto fromTop = static_cast<double>(maximum - vclampDialValue(value, minimum, maximum));
    return static_cast<int32_t>(fromTop * (trackHeight - thumbHeight)
                                    / static_cast<double>(static_cast<int64_t>(maximum) - minimum)
                                + 3.0);
}

int32_t vhorizontalFaderThumbX(int64_t value, int32_t minimum, int32_t maximum, int32_t trackWidth,
                               int32_t thumbWidth) noexcept
{
    return static_cast<int32_t>(vdialFraction(value, minimum, maximum) * (trackWidth - thumbWidth) + 3.0);
}

int32_t vdialDragStart(int32_t thumbKind, int64_t value, int32_t minimum, int32_t maximum, int32_t trackLength,
                       int32_t thumbPosition) noexcept
{
    if (thumbKind == 7 || thumbKind == 8)
        return thumbPosition;
    if (maximum <= minimum)
        return thumbKind == 9 ? 3 : 0;
    const int64_t range = static_cast<int64_t>(maximum) - minimum;
    const int64_t clamped = vclampDialValue(value, minimum, maximum);
    switch (thumbKind)
    {
        case 9: // the division is whole before the 3 pixels are added
            return static_cast<int32_t>(static_cast<double>(((maximum - clamped) * trackLength) / range) + 3.0);
        case 10:
            return static_cast<int32_t>(((maximum - clamped) * (trackLength - 2)) / range);
        case 11:
            return static_cast<int32_t>(((clamped - minimum) * trackLength) / range);
        default:
            return 0;
    }
}

bool vdialDragValue(int32_t thumbKind, int32_t dragStart, double offset, int32_t trackLength, int32_t minimum,
                    int32_t maximum, int32_t& result) noexcept
{
    double length = 0.0;
    double position = dragStart + offset;
    bool fromTop = true;
    switch (thumbKind)
    {
        case 7:
        case 9:
            position -= 3.0;
            break;
        case 8:
            position -= 3.0;
            fromTop = false;
            break;
        case 10:
            break;
        case 11:
            fromTop = false;
            break;
        default:
            return false;
    }
    length = trackLength;
    if (maximum <= minimum || length <= 0.0)
        return false;
    position = std::clamp(position, 0.0, length);
    const double q = fromTop ? length - position : position;
    const double range = static_cast<double>(static_cast<int64_t>(maximum) - minimum);
    result = static_cast<int32_t>(minimum + range * q / length);
    return true;
}

std::vector<VDialOption> vdialOptions(int32_t minimum, int32_t maximum, int32_t step, bool& tooMany)
{
    const int64_t stepSize = vdialStep(step);
    int64_t steps = maximum > minimum ? (static_cast<int64_t>(maximum) - minimum) / stepSize : 0;
    tooMany = steps > vmaximumOptionSteps;
    steps = std::min(steps, vmaximumOptionSteps);
    std::vector<VDialOption> options;
    options.reserve(static_cast<size_t>(steps + 1));
    for (int64_t index = steps; index >= 0; --index)
    {
        const int64_t offset = index * stepSize;
        // An id must fit the box's int: a huge step may leave the low values only.
        if (offset + 1 > std::numeric_limits<int32_t>::max() || minimum + offset > maximum)
            continue;
        options.push_back({ static_cast<int32_t>(offset + 1), static_cast<int32_t>(minimum + offset) });
    }
    return options;
}

bool visTypedDialNumber(const juce::String& text)
{
    return text.isNotEmpty() && text.containsOnly("0123456789.-") && text.lastIndexOfChar('-') <= 0
           && text.indexOfChar('.') == text.lastIndexOfChar('.');
}
