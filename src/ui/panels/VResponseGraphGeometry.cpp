#include "ui/panels/VResponseGraphGeometry.h"

#include <algorithm>
#include <cmath>

namespace
{
const double log20 = std::log10(20.0);
const double decadeSpan = std::log10(20000.0) - log20;

// The graph shares the filter mathematics' single-precision constants.
constexpr double singlePi = static_cast<double>(3.1416f);
constexpr double singleTwoPi = static_cast<double>(6.2832f);
constexpr double minimumBandwidth = static_cast<double>(0.01f);
constexpr double bandwidthSpan = static_cast<double>(3.99f);
constexpr double angleSpan = 179.9;
constexpr int32_t handleRadius = 20;
} // namespace

namespace VResponseGraphGeometry
{
double vdecadeSpan() noexcept { return decadeSpan; }

int32_t vfrequencyToX(double frequency, int32_t plotWidth) noexcept
{
    return static_cast<int32_t>((std::log10(frequency) - log20) * plotWidth / decadeSpan + plotLeft);
}

double vmagnitudeRange(double maximum, double minimum) noexcept
{
    const double range = maximum - minimum;
    return range == 0.0 ? 10.0 : range;
}

double vmagnitudeToY(double magnitude, double maximum, double minimum, int32_t plotHeight) noexcept
{
    return plotTop + (maximum - magnitude) * plotHeight / vmagnitudeRange(maximum, minimum);
}

double vphaseToY(double phase, int32_t plotHeight) noexcept
{
    return plotTop + (singlePi - phase) * plotHeight / singleTwoPi;
}

int32_t vzeroLineOffset(bool showMagnitude, bool showPhase, int32_t plotHeight, double maximum, double minimum) noexcept
{
    if (showMagnitude)
        return static_cast<int32_t>(plotHeight - (0.0 - minimum) * plotHeight / vmagnitudeRange(maximum, minimum));
    if (showPhase)
        return plotHeight - plotHeight * 180 / 360;
    return plotHeight / 2;
}

int32_t vmagnitudeGridStep(int32_t plotHeight, double maximum, double minimum) noexcept
{
    return static_cast<int32_t>(plotHeight * 10 / vmagnitudeRange(maximum, minimum));
}

int32_t vgainToHandleY(double gain, double maximum, double minimum, int32_t plotHeight) noexcept
{
    return static_cast<int32_t>((maximum - gain) * plotHeight / vmagnitudeRange(maximum, minimum) + plotTop);
}

double vgainFromDrag(double pressY, double dy, double maximum, double minimum, int32_t plotHeight) noexcept
{
    const double y = std::clamp(pressY + dy - plotTop, 0.0, static_cast<double>(plotHeight));
    return maximum - vmagnitudeRange(maximum, minimum) * y / plotHeight;
}

double vfrequencyFromDrag(double pressX, double dx, int32_t plotWidth) noexcept
{
    const double x = std::clamp(pressX + dx - plotLeft, 0.0, static_cast<double>(plotWidth));
    return std::pow(10.0, decadeSpan * x / plotWidth + log20);
}

double vbandwidthToSpread(double bandwidth) noexcept { return (bandwidth - minimumBandwidth) / bandwidthSpan; }
double vspreadToBandwidth(double spread) noexcept { return spread * bandwidthSpan + minimumBandwidth; }
double vangleToSpread(double angle) noexcept { return angle / angleSpan; }
double vspreadToAngle(double spread) noexcept { return spread * angleSpan + 0.0; }

int32_t vspreadOffset(double spread) noexcept { return static_cast<int32_t>(spread * 55.0 + 30.0); }

double vspreadFromDrag(int32_t dx, int32_t divisor, bool rightSide, int32_t offsetAtPress) noexcept
{
    const double moved = static_cast<double>(dx) / std::max(1, divisor) * (rightSide ? 1.0 : -1.0);
    return std::clamp((moved + offsetAtPress - 30.0) / 55.0, 0.0, 100.0);
}

int32_t vdragDivisor(int32_t clickCount) noexcept { return clickCount >= 2 ? clickCount * 8 - 8 : 1; }

int32_t vhandleKindOfGraphType(int32_t graphType) noexcept
{
    switch (graphType)
    {
        case 0:
        case 1:
        case 2: return bandwidthHandle;
        case 3: return angleHandle;
        case 4: return allPassBandwidthHandle;
        case 5:
        case 6: return frequencyHandle;
        default: return gainHandle;
    }
}

bool vhandleHasSpread(int32_t kind) noexcept { return kind >= bandwidthHandle; }
bool vhandleMovesGain(int32_t kind) noexcept
{
    return kind == gainHandle || kind == gainFrequencyHandle || kind == bandwidthHandle;
}
bool vhandleMovesFrequency(int32_t kind) noexcept { return kind != gainHandle; }

VHandlePart vhitHandle(int32_t kind, bool selected, int32_t spreadOffset, int32_t dx, int32_t dy) noexcept
{
    const auto within = [dy](int32_t x)
    { return std::hypot(static_cast<float>(x), static_cast<float>(dy)) < static_cast<float>(handleRadius); };
    if (within(dx))
        return VHandlePart::centre;
    if (selected && vhandleHasSpread(kind))
    {
        if (within(dx - spreadOffset))
            return VHandlePart::rightMarker;
        if (within(dx + spreadOffset))
            return VHandlePart::leftMarker;
    }
    return VHandlePart::none;
}
} // namespace VResponseGraphGeometry
