#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <vector>

// How every console dialog is built, in one place: each dialog class is a VBaseDialog and a juce::Component,
// made on its first getInstance (a VSingletonHolder entered under its class name), filled by its set operation
// before each showing, shown through vshowModalDialog with the id, title and Escape flag listed below, and closed
// by its buttons with a result (VBaseDialog::VdeliverResult). Dialogs with one content screen own the screen and
// the scroll window it is shown in and lay both out by vlayoutScreenDialog. Message thread only.

/** One console dialog: its class, the dialog id its main opener shows it with (0: nobody is told the result),
    the user-interface text of its title, its size when made, and whether Escape closes it. */
struct VConsoleDialogInfo
{
    const char* className;
    int32_t dialogId;
    int32_t titleTextID;
    int32_t width;
    int32_t height;
    bool escapeCloses;
};

/** The console dialogs, in the order the shutdown deletes them (after the setup dialogs). A dialog that several
    openers show under different ids lists its main opener's. */
const std::vector<VConsoleDialogInfo>& vgetConsoleDialogTable();

/** The row of the class; null for a class that is not a console dialog. */
const VConsoleDialogInfo* vfindConsoleDialog(const juce::String& className);

/** The class names deleteAllDialogs deletes, in its order: the setup dialogs, then the console dialogs. */
const juce::StringArray& vgetDialogDeletionOrder();

/** Deletes every dialog that exists, in vgetDialogDeletionOrder; one never made is skipped. Run by the main
    component when it goes, before the rest of the shutdown. The number of dialogs deleted. */
int32_t deleteAllDialogs();

/** Where the parts of a dialog with one content screen in one scroll window go. */
struct VScreenDialogLayout
{
    juce::Rectangle<int> scrollWindow;
    int32_t screenWidth = 0;
    juce::Rectangle<int> firstButton;
    juce::Rectangle<int> secondButton; // empty with one button
};

/** The shared layout of a dialog width x height with one screen and one or two buttons 30 high (W = width - 4):
    the scroll window W x (height - 54) at the top left; the screen max(W, the dialog's initial width) - 20 wide,
    so that below that width it scrolls sideways; one button centred at ((W - its width) / 2, height - 39), two
    80 px apart about W / 2 (at W / 2 - 110 and W / 2 + 40 when 70 wide). A button is as wide as given: 70, or
    what its caption needs in the language and font size (VLookAndFeel::VgetButtonWidthForCaption). */
VScreenDialogLayout vlayoutScreenDialog(int32_t width, int32_t height, int32_t initialWidth, int32_t buttonCount,
                                        int32_t firstButtonWidth = 70, int32_t secondButtonWidth = 70);

/** The colours the console dialogs paint with. */
namespace VConsoleDialogColours
{
inline const juce::Colour background { 0xFFBFC6CD };      // a dialog with a screen, its screen and its tabs
inline const juce::Colour windowBackground { 0xFFD3D3D3 }; // the modal window, seen where a dialog paints none
inline const juce::Colour frame { 0xFFDDDDDD };           // the rounded frame of a section
inline const juce::Colour sectionCaption { 0xFF5D5D5D };
inline const juce::Colour fieldCaption { 0xFF323232 };
inline const juce::Colour fieldBackground { 0xFFEEEEEE }; // text fields and combo boxes; odd table rows
inline const juce::Colour prompt { 0xFF494949 };          // the prompts above a dialog's fields
inline const juce::Colour columnHeading { 0xFF555555 };   // headings over a list of rows, and its free rows
inline const juce::Colour outline { 0xFF808080 };         // a dialog's or a table's one-pixel outline, cell lines
inline const juce::Colour selectedRow { 0xFFADD8E6 };
inline const juce::Colour notice { 0xFFFF0000 };          // what the user must not miss
} // namespace VConsoleDialogColours

/** Sets a dialog's logo from an embedded image: an empty name makes it none (null, 0 x 0); a name that matches no
    decodable resource leaves it as it was. */
void vsetLogoFromResource(const juce::String& resourceName, juce::Image& logo);

/** Draws a section's heading in its box (the top line of the section's frame) in the section caption colour at the
    headings' size for the chosen font size, by the look-and-feel's caption rule, on the background given. */
void vdrawSectionHeading(juce::Graphics& g, const juce::String& text, juce::Rectangle<int> box, juce::Colour background);

/** Shows the dialog as its table row says (resizable, Escape as the row says), titled in the current language: the
    caller has filled it and, when it wants the answer, registered itself. An opener of its own gives the id and
    the title text it shows the dialog under in place of the row's (-1 keeps the row's). */
class VBaseDialog;
void vshowConsoleDialog(VBaseDialog& dialog, const char* className, int32_t dialogIdOverride = -1,
                        int32_t titleTextIDOverride = -1);

/** A field caption of a console dialog screen: right-aligned, 15-pixel font, the caption colour; a caption too
    long for its place is narrowed before it is cut. */
void vstyleDialogCaption(juce::Label& label);

/** The width a label needs to show its text on one line at its font, its border included: a caption column that
    is at least this wide never narrows or shrinks it. */
int32_t vgetOneLineWidth(const juce::Label& label);

/** A one-line text field of a console dialog screen: 15-pixel font, the field background, black text. */
void vstyleDialogField(juce::TextEditor& editor);

/** A framed section of a console dialog screen: the rounded frame and, from titleX along its top, its title at the
    12-pixel font of the font size, drawn by the caption rule (so never below the rule's minimum at the smallest
    size, and made smaller or wrapped only where the frame is too narrow). */
void vpaintDialogSection(juce::Graphics& g, juce::Rectangle<int> frame, const juce::String& title, int32_t titleX);

/** The background of a row of a console dialog's table: the selection colour for the selected row, the field
    background for odd rows, none for even ones. */
void vpaintDialogTableRow(juce::Graphics& g, int row, bool selected);

/** The one-pixel outline lines along the bottom and the right of a cell of a console dialog's table. */
void vpaintDialogTableCellLines(juce::Graphics& g, int width, int height);

/** Gives a console dialog's table the row (22 px) and header (28 px) heights of the current font size: the cell
    and heading fonts, which JUCE and the table screens take from these heights, follow the font size. */
void vscaleDialogTable(juce::TableListBox& table);
