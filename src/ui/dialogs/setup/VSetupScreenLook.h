#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

class VPhysicalDevice;

// The one look of the device setup screens: background, framed sections with their titles, labels at x 75 and
// values at x 195, and the grey (closed) or light (open) fields. Every setup screen draws through these, so
// that the screens agree.

namespace VSetupScreenLook
{
inline constexpr uint32_t background = 0xFFBFC6CDu;
inline constexpr uint32_t frame = 0xFFDDDDDDu;
inline constexpr uint32_t title = 0xFF5D5D5Du;
inline constexpr uint32_t label = 0xFF323232u;
inline constexpr uint32_t openField = 0xFFEDEDEDu;
inline constexpr uint32_t closedField = 0xFF9A9A9Au;
inline constexpr uint32_t explanation = 0xFFFF0000u;
inline constexpr int32_t labelX = 75;
inline constexpr int32_t labelWidth = 120;
/** The space kept clear at the right of a label's box, before the value column. */
inline constexpr int32_t labelGap = 5;
inline constexpr int32_t valueX = 195;
inline constexpr int32_t rowHeight = 20;
/** The left side of a section's frame; the frame keeps as much space at the screen's right side. */
inline constexpr int32_t frameX = 50;
/** How far a value's row stops short of the screen's right side. */
inline constexpr int32_t valueRightMargin = 70;

/** The width of a value's row at x 195 on a screen this wide: the width less 265. */
constexpr int32_t vvalueWidth(int32_t screenWidth) noexcept
{
    return screenWidth - valueX - valueRightMargin;
}

/** Height 12 or 15 times the font scale of the font-size setting. */
juce::Font vtitleFont();
juce::Font vlabelFont();

/** The section frame (50, top, width - 100, height) with its title at (55, top + 2, 200, 15), and a request's state
    where there is one ("Request sent. Waiting..."): right of the title as drawn (10 px after its text) to 55 px
    short of the screen's right side, right-justified by the caption rule at the title font, never below the caption
    minimum. */
void vdrawSection(juce::Graphics& g, int32_t screenWidth, int32_t top, int32_t height, const juce::String& text,
                  const juce::String& state = {});

/** A label in (75, y, 120, 20 x rows), its text kept out of the last 5 px; a section whose value column stands
    further right gives its own width. */
void vdrawLabel(juce::Graphics& g, const juce::String& text, int32_t y, int32_t rows = 1, int32_t width = labelWidth);

/** A label that one row would show smaller than this part of the label font takes more rows. */
inline constexpr float leastLabelScale = 0.9f;

/** The rows of 20 px a label needs (at most three): one, unless the caption rule would draw it there smaller
    than leastLabelScale of the label font ("Bevorzugter Master:" at the largest size); then as many as it
    takes to be drawn at least that large. */
int32_t vlabelRows(const juce::String& text, int32_t width = labelWidth);

/** The label column of a section whose labels should each read on one line at the label font: labelWidth, or as
    wide as the widest of them needs with the labelGap kept ("Firmwareversion:" at the largest size), as far as
    half of the section's inner width leaves the value column room. The section's values then stand at labelX plus
    this width. */
int32_t vlabelColumnWidth(const juce::StringArray& labels, int32_t screenWidth);

/** The identity rows of a General screen's identity section at top: "MAC Addr.:", "Model:" and "Firmware
    Version:" 25 px apart from top + 20, each label on one line (vlabelColumnWidth) and the device's value beside
    it; the labels alone while no device is attached. */
void vdrawIdentityRows(juce::Graphics& g, int32_t screenWidth, int32_t top, const VPhysicalDevice* device);

/** A value or state line in (x, y, width, 20), one line, shortened with an ellipsis. */
void vdrawValue(juce::Graphics& g, const juce::String& text, int32_t x, int32_t y, int32_t width);

/** Opens or closes an editor: enabled, and its background light or grey. */
void vsetFieldOpen(juce::TextEditor& editor, bool open);
void vsetFieldOpen(juce::ComboBox& box, bool open);

/** Makes the child visible, adding it only when it is not a child yet. */
void vshowChild(juce::Component& parent, juce::Component& child);

/** Removes the child when it is one (and hides it). */
void vremoveChild(juce::Component& parent, juce::Component& child);

/** The buttons of the editing pattern: while editing Apply and Cancel are children and the change button is
    not; otherwise the other way round. */
void vshowEditingButtons(juce::Component& screen, juce::Button& changeButton, juce::Button& applyButton,
                         juce::Button& cancelButton, bool editing);

/** Where the buttons of the editing pattern go on a screen that wide: the change button 150 wide in the middle,
    Apply and Cancel 80 wide on either side of it, 100 px apart, all 25 high at y; a button whose caption needs
    more is as wide as its caption at full size, as far as the section's frame holds it
    (VLookAndFeel::VgetButtonWidthInRoom). */
void vlayOutEditingButtons(int32_t screenWidth, int32_t y, juce::TextButton& changeButton,
                           juce::TextButton& applyButton, juce::TextButton& cancelButton);

/** Ok and Cancel of a small dialog that wide, 30 high at y, 80 px apart about the middle: each 70 px, or as wide
    as its caption at full size as far as its half of the dialog holds it (VLookAndFeel::VgetButtonWidthInRoom), so
    that "Abbrechen" reads at the size of "OK". */
void vlayOutOkAndCancel(int32_t width, int32_t y, juce::TextButton& okButton, juce::TextButton& cancelButton);

/** The name row of a General screen in or out of rename mode: the editor open (focused, the listener registered
    once) or closed (the listener removed), the modify button reading "Apply" or "Modify", the cancel button a
    child only while renaming. */
void vsetNameRowEditing(juce::Component& screen, juce::TextEditor& editor, juce::TextButton& modifyButton,
                        juce::TextButton& cancelButton, juce::TextEditor::Listener* listener, bool editing);

/** A one-line editor's height for the label font: as high as the font needs inside the editor's indent and border,
    between the least and the most height (at the largest size a 20 px editor cut the descenders); its text is set
    at the label font, or as large as that height holds. */
int32_t vfitEditorToLabelFont(juce::TextEditor& editor, int32_t leastHeight, int32_t mostHeight);

/** Lays the name row of a General screen out at the top: the editor from the value column, the modify and cancel
    buttons ending 70 px short of the right side, each 50 px or as wide as its captions ("Modify" and "Apply",
    "Cancel") need at full size in the language and font size, as far as a quarter of the value column holds
    them; the editor gives them the room, and is 20 px high or as high as the label font needs in it (at most the
    buttons' 25). Gives the buttons' span. */
juce::Rectangle<int> vlayOutNameRow(int32_t screenWidth, int32_t top, juce::TextEditor& editor,
                                    juce::TextButton& modifyButton, juce::TextButton& cancelButton);

/** The editor with the plain font of height 15 x font scale. */
void vprepareEditor(juce::TextEditor& editor);
} // namespace VSetupScreenLook
