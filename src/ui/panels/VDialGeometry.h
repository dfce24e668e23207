#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <cstdint>
#include <vector>

// The geometry and value arithmetic of the dial views, as plain functions that the view applies: where the
// track, thumb, value label and buttons of each dial type lie, where a value puts the thumb, which value a drag
// gives, which values an option list offers and which typed texts are numbers. Ranges are worked in 64 bits or
// double; an empty range (maximum not above minimum) puts every thumb at position 0 and gives no value to write,
// and a step of 0 or less counts as 1.

/** The parts of a dial of one type laid out in a view of w x h with text height t. */
struct VDialLayout
{
    juce::Rectangle<int32_t> track;
    juce::Rectangle<int32_t> thumb;      // the main, strip or compact thumb; the option box for type 7
    juce::Rectangle<int32_t> valueLabel; // empty for the option dial
    juce::Rectangle<int32_t> upButton, downButton;
    std::array<juce::Rectangle<int32_t>, 3> scaleButtons;
    int32_t textHeight = 0; // t, or what the type makes of it
};

VDialLayout vlayoutDial(int32_t dialType, int32_t width, int32_t height, int32_t textHeight);

/** The step a dial counts with: 1 for a step of 0 or less. */
int64_t vdialStep(int32_t step) noexcept;

/** The value clamped into [minimum, maximum] (the minimum for an empty range). */
int64_t vclampDialValue(int64_t value, int32_t minimum, int32_t maximum) noexcept;

/** (value - minimum) / (maximum - minimum) of the clamped value; 0 for an empty range. */
double vdialFraction(int64_t value, int32_t minimum, int32_t maximum) noexcept;

/** The top of a vertical fader's thumb: the maximum at the top, 3 pixels below the view's edge. */
int32_t vverticalFaderThumbY(int64_t value, int32_t minimum, int32_t maximum, int32_t trackHeight,
                             int32_t thumbHeight) noexcept;
/** The left of a horizontal fader's thumb: the minimum at the left. */
int32_t vhorizontalFaderThumbX(int64_t value, int32_t minimum, int32_t maximum, int32_t trackWidth,
                               int32_t thumbWidth) noexcept;

/** The drag start a press records for a thumb kind (7 and 8 take the thumb's own place, 9 to 11 the value's). */
int32_t vdialDragStart(int32_t thumbKind, int64_t value, int32_t minimum, int32_t maximum, int32_t trackLength,
                       int32_t thumbPosition) noexcept;

/** The value a drag of kinds 7 to 11 gives: the start moved by the offset, clamped to the track length, mapped
    onto the range. False (nothing to write) for an empty range or track. */
bool vdialDragValue(int32_t thumbKind, int32_t dragStart, double offset, int32_t trackLength, int32_t minimum,
                    int32_t maximum, int32_t& result) noexcept;

/** One entry of an option list: its id in the box (value - minimum + 1) and its value. */
struct VDialOption
{
    int32_t id;
    int32_t value;
};

/** The id of the entry that heads a list cut at 500 steps ("Too many items"); never written. */
inline constexpr int32_t vtooManyOptionsId = -99999999;
/** The most steps an option list offers. */
inline constexpr int64_t vmaximumOptionSteps = 500;

/** The options of the range, from the highest offered value down to the minimum; tooMany tells whether the list
    was cut at 500 steps. */
std::vector<VDialOption> vdialOptions(int32_t minimum, int32_t maximum, int32_t step, bool& tooMany);

/** Whether a typed text may be read as a number: not empty, only digits, "." and "-", a "-" only as the first
    character, at most one ".". */
bool visTypedDialNumber(const juce::String& text);
