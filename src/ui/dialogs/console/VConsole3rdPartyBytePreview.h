#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

class VDSP3rdPartyParameterID;

// Where the 3rd-party dialogs draw the bytes of a command and how they mark them: plain functions, so that the
// layout and the marks are tried without a window.

/** What a byte of a command is, in the order in which one mark wins over the next. */
enum class V3rdPartyByteMark : int32_t
{
    none = 0,
    framing,  // the start byte or an end byte
    checksum, // inside the checksum field
    value     // inside the value field
};

/** The marks of one command, taken from an identity. Positions count from 1 at the first byte; a range runs from
    its start up to, not including, start + length. */
struct V3rdPartyCommandMarks
{
    bool startUsed = false;
    int32_t endLength = 0;
    int32_t checksumKind = 0;
    int32_t checksumStart = -1;
    int32_t checksumLength = -1;
    bool valueUsed = false;
    int32_t valueStart = -1;
    int32_t valueLength = -1;
};

/** The marks of the identity's write command (reply false) or of its reply (reply true); the read command is
    marked as the write command without its value field (valueToo false). */
V3rdPartyCommandMarks vget3rdPartyCommandMarks(const VDSP3rdPartyParameterID& identity, bool reply, bool valueToo);

/** The mark of byte index (from 0) of a command of count bytes. */
V3rdPartyByteMark vget3rdPartyByteMark(const V3rdPartyCommandMarks& marks, int32_t index, int32_t count);

/** The fill of a mark; transparent for none. */
juce::Colour vget3rdPartyMarkColour(V3rdPartyByteMark mark);

/** Bytes per row in both grids. */
constexpr int32_t v3rdPartyBytesPerRow = 15;
constexpr int32_t v3rdPartyCellWidth = 30;
constexpr int32_t v3rdPartyCellHeight = 14;
/** The font of a grid's cells: the preferred height (which follows the font size), kept inside the cell's height so
    that a character row does not run into its hex row (15 px times the largest scale is 19.5 in 14 px cells), and
    not below the caption minimum. */
juce::Font vget3rdPartyCellFont(float preferredHeight);

/** The distance between two rows of a grid. */
constexpr int32_t v3rdPartyRowPitch = 30;

/** How much taller a grid of that many bytes makes its screen: a row pitch for each row past the rows it has
    room for. */
constexpr int32_t vget3rdPartyGridGrowth(int32_t byteCount, int32_t roomRows) noexcept
{
    const int32_t rows = (byteCount + v3rdPartyBytesPerRow - 1) / v3rdPartyBytesPerRow;
    return rows > roomRows ? (rows - roomRows) * v3rdPartyRowPitch : 0;
}

/** The hex cell of byte index in the testing dialog's grid whose first hex row is at hexTop: 15 to a row from
    x 180, rows 30 apart; the character cell lies 14 above it. */
juce::Rectangle<int> vget3rdPartyTestHexCell(int32_t index, int32_t hexTop);

/** The hex cell of byte index in the device control dialog's preview whose first hex row is at hexTop: cells
    from x 262, a start byte in a cell of its own at x 232 before the first row, 15 bytes to a row after it,
    rows 30 apart; the item cell lies 14 above it. */
juce::Rectangle<int> vget3rdPartyPreviewHexCell(int32_t index, bool startUsed, int32_t hexTop);

/** The two lower-case hex digits of a byte. */
juce::String vget3rdPartyHexText(uint8_t byte);
