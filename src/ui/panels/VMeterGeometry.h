#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>

// The geometry of the meter view as plain functions that the view applies: how many segments of which size a
// meter of w x h with text height t shows, which level a value lights, and the rectangles a segment, a change of
// level, a released peak and the value text take. Ranges are worked in 64 bits: an empty range (maximum not
// above minimum) lights nothing.

/** The segments of one meter. */
struct VMeterLayout
{
    bool vertical = true;
    int32_t usableWidth = 0;   // w - 10
    int32_t usableHeight = 0;  // h - t - 10
    int32_t segmentWidth = 0;
    int32_t segmentHeight = 0;
    int32_t segmentCount = 0;
};

/** Whether a meter type draws its bar upwards (1, 3) or rightwards (2, 4); false for other types. */
bool vmeterIsVertical(int32_t meterType) noexcept;
/** Whether a meter type holds its peak (3, 4). */
bool vmeterHoldsPeak(int32_t meterType) noexcept;
/** Whether the type is one of the four meter types. */
bool vmeterTypeIsKnown(int32_t meterType) noexcept;

/** The segments for ledCount LEDs (below 1: 16) of a meter type; segments of less than 2 pixels become 2 and the
    count what the space holds at 4 pixels a segment. An unknown type has no segments. */
VMeterLayout vlayoutMeter(int32_t meterType, int32_t ledCount, int32_t width, int32_t height, int32_t textHeight);

/** ((value - minimum) x count) / (maximum - minimum), limited to [0, count]; 0 for an empty range. */
int32_t vmeterLevel(int64_t value, int32_t minimum, int32_t maximum, int32_t count) noexcept;

/** Segment k (1-based): from the bottom for a vertical meter, from the left for a horizontal one. */
juce::Rectangle<int32_t> vmeterSegmentBounds(const VMeterLayout& layout, int32_t segment, int32_t height,
                                             int32_t textHeight) noexcept;

/** What a change between level and drawnLevel repaints: the segments between them with their gaps. */
juce::Rectangle<int32_t> vmeterChangeBounds(const VMeterLayout& layout, int32_t level, int32_t drawnLevel,
                                            int32_t height, int32_t textHeight) noexcept;

/** What the release of the peak at this level repaints. */
juce::Rectangle<int32_t> vmeterPeakBounds(const VMeterLayout& layout, int32_t peak, int32_t height,
                                          int32_t textHeight) noexcept;

/** The value text's strip under the bar. */
juce::Rectangle<int32_t> vmeterTextBounds(int32_t width, int32_t height, int32_t textHeight) noexcept;
