#pragma once

#include <cstdint>

/*  Where the response graph draws and what its band handles' gestures mean: the plot's axes (a logarithmic
    frequency axis over 20 Hz to 20 kHz, the dB axis between the view's maximum and minimum, the phase axis
    over ±3.1416), the handles' spread markers, their hit areas and the values a drag writes. Plain functions,
    shared by the graph view and its handles. */
namespace VResponseGraphGeometry
{
    /** The plot's top-left corner in the view, and what the view keeps beside and below it. */
    constexpr int32_t plotLeft = 30;
    constexpr int32_t plotTop = 20;
    constexpr int32_t columnWidth = 150;
    constexpr int32_t rowHeight = 50;

    /** The decades of the frequency axis: log10(20000) − log10(20). */
    double vdecadeSpan() noexcept;

    /** x of a frequency in the view (truncated toward zero), for a plot of the given width. */
    int32_t vfrequencyToX(double frequency, int32_t plotWidth) noexcept;

    /** maximum − minimum in dB; a view whose ends coincide shows a range of 10 dB. */
    double vmagnitudeRange(double maximum, double minimum) noexcept;

    /** y of a level (dB) in the view. */
    double vmagnitudeToY(double magnitude, double maximum, double minimum, int32_t plotHeight) noexcept;

    /** y of a phase (radians, sign reversed) in the view: +3.1416 at the plot's top. */
    double vphaseToY(double phase, int32_t plotHeight) noexcept;

    /** Pixels from the plot's top to the 0 dB line (magnitude shown), else to the phase 0 line, else the middle. */
    int32_t vzeroLineOffset(bool showMagnitude, bool showPhase, int32_t plotHeight, double maximum,
                            double minimum) noexcept;

    /** The spacing of the 10 dB grid lines. */
    int32_t vmagnitudeGridStep(int32_t plotHeight, double maximum, double minimum) noexcept;

    /** y of a gain handle's centre in the view. */
    int32_t vgainToHandleY(double gain, double maximum, double minimum, int32_t plotHeight) noexcept;

    /** The gain and frequency a handle dragged by (dx, dy) from its centre at press means, the centre held to the
        plot. The plot must not be empty (plotHeight, plotWidth > 0). */
    double vgainFromDrag(double pressY, double dy, double maximum, double minimum, int32_t plotHeight) noexcept;
    double vfrequencyFromDrag(double pressX, double dx, int32_t plotWidth) noexcept;

    /** A band's bandwidth (octaves) or first-order all-pass angle (degrees) as the handle's spread (0 to 1), and
        back. */
    double vbandwidthToSpread(double bandwidth) noexcept;
    double vspreadToBandwidth(double spread) noexcept;
    double vangleToSpread(double angle) noexcept;
    double vspreadToAngle(double spread) noexcept;

    /** Pixels of each spread marker from a handle's centre: 30 at spread 0, 85 at spread 1. */
    int32_t vspreadOffset(double spread) noexcept;

    /** The spread a marker dragged by dx means: the drag divided, on the marker's side, from the offset at press;
        held to [0, 100] (the parameter's own range limits it further). */
    double vspreadFromDrag(int32_t dx, int32_t divisor, bool rightSide, int32_t offsetAtPress) noexcept;

    /** How much more finely a drag moves after n clicks: 1 for one click, 8 (n − 1) for more. */
    int32_t vdragDivisor(int32_t clickCount) noexcept;

    /** Handle kinds (chosen by the graph type) and what they carry. */
    constexpr int32_t gainHandle = 0;
    constexpr int32_t frequencyHandle = 1;
    constexpr int32_t gainFrequencyHandle = 2;
    constexpr int32_t bandwidthHandle = 3;
    constexpr int32_t angleHandle = 4;
    constexpr int32_t allPassBandwidthHandle = 5;

    int32_t vhandleKindOfGraphType(int32_t graphType) noexcept;
    bool vhandleHasSpread(int32_t kind) noexcept;
    bool vhandleMovesGain(int32_t kind) noexcept;
    bool vhandleMovesFrequency(int32_t kind) noexcept;

    /** Which part of a handle a point (relative to the handle's box centre) falls on. */
    enum class VHandlePart
    {
        none,
        centre,
        leftMarker,
        rightMarker
    };
    /** Within 20 pixels of the centre; for a selected handle with spread markers also of either marker. */
    VHandlePart vhitHandle(int32_t kind, bool selected, int32_t spreadOffset, int32_t dx, int32_t dy) noexcept;
}
