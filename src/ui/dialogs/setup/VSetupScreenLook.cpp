#include "VSetupScreenLook.h"

#include "core/text/VLocalisedText.h"
#include "core/util/VConversions.h"
#include "proxy/VPhysicalDevice.h"
#include "ui/kit/VLookAndFeel.h"

#include <algorithm>
#include <cmath>

namespace VSetupScreenLook
{
juce::Font vtitleFont()
{
    return juce::Font(12.0f * VLookAndFeel::VgetFontScale());
}

juce::Font vlabelFont()
{
    return juce::Font(15.0f * VLookAndFeel::VgetFontScale());
}

namespace
{
/** Where a section's title is drawn: its caption box in the title row. */
juce::Rectangle<int> vtitleBox(int32_t top) noexcept
{
    return { 55, top + 2, 200, 15 };
}

/** The title row's free width: from just after the title as drawn to the frame's inner side. */
juce::Rectangle<int> vsectionStateBox(int32_t screenWidth, int32_t top, const juce::String& sectionTitle)
{
    const auto titleBox = vtitleBox(top);
    const float titleWidth = VLookAndFeel::VfitCaption(sectionTitle, vtitleFont(), titleBox).VgetWidth();
    constexpr int32_t gapAfterTitle = 10;
    const int32_t left = titleBox.getX() + std::min(titleBox.getWidth(), static_cast<int32_t>(std::ceil(titleWidth)))
                         + gapAfterTitle;
    const int32_t right = screenWidth - frameX - 5;
    return { left, titleBox.getY(), std::max(0, right - left), titleBox.getHeight() };
}
} // namespace

void vdrawSection(juce::Graphics& g, int32_t screenWidth, int32_t top, int32_t height, const juce::String& text,
                  const juce::String& state)
{
    g.setColour(juce::Colour(frame));
    g.drawRoundedRectangle(juce::Rectangle<int>(frameX, top, screenWidth - 2 * frameX, height).toFloat(), 5.0f, 1.0f);
    VLookAndFeel::VdrawCaption(g, text, vtitleBox(top), juce::Justification::centredLeft, vtitleFont(),
                               juce::Colour(title), juce::Colour(background));
    if (state.isNotEmpty())
        VLookAndFeel::VdrawCaption(g, state, vsectionStateBox(screenWidth, top, text), juce::Justification::centredRight,
                                   vtitleFont(), juce::Colour(title), juce::Colour(background));
}

void vdrawLabel(juce::Graphics& g, const juce::String& text, int32_t y, int32_t rows, int32_t width)
{
    // the text ends a few pixels short of its box, so that a caption that fills it never touches its field
    VLookAndFeel::VdrawCaption(g, text, { labelX, y, width - labelGap, rowHeight * std::max(1, rows) },
                               juce::Justification::centredLeft, vlabelFont(), juce::Colour(label),
                               juce::Colour(background));
}

int32_t vlabelRows(const juce::String& text, int32_t width)
{
    constexpr int32_t mostRows = 3;
    const auto font = vlabelFont();
    for (int32_t rows = 1; rows < mostRows; ++rows)
    {
        const auto fit = VLookAndFeel::VfitCaption(text, font, { 0, 0, width - labelGap, rowHeight * rows });
        if (! fit.cut && fit.font.getHeight() >= font.getHeight() * leastLabelScale
            && fit.font.getHorizontalScale() >= 1.0f)
            return rows;
    }
    return mostRows;
}

int32_t vlabelColumnWidth(const juce::StringArray& labels, int32_t screenWidth)
{
    const auto font = vlabelFont();
    int32_t column = labelWidth;
    for (const auto& text : labels)
        column = std::max(column, static_cast<int32_t>(std::ceil(font.getStringWidthFloat(text))) + labelGap + 1);
    const int32_t mostColumn = std::max(labelWidth, (screenWidth - 2 * frameX) / 2 - (labelX - frameX));
    return std::min(column, mostColumn);
}

void vdrawIdentityRows(juce::Graphics& g, int32_t screenWidth, int32_t top, const VPhysicalDevice* device)
{
    const juce::StringArray labels { vgetText(21), vgetText(23), vgetText(192) };
    const int32_t column = vlabelColumnWidth(labels, screenWidth);
    for (int32_t row = 0; row < labels.size(); ++row)
        vdrawLabel(g, labels[row], top + 20 + 25 * row, 1, column);
    if (device == nullptr)
        return;
    const juce::StringArray values { vmacToText(device->VgetDeviceMAC()), device->VgetIdentityModelName(),
                                     device->VgetDeviceVersionText() };
    const int32_t x = labelX + column;
    for (int32_t row = 0; row < values.size(); ++row)
        vdrawValue(g, values[row], x, top + 20 + 25 * row, screenWidth - valueRightMargin - x);
}

void vdrawValue(juce::Graphics& g, const juce::String& text, int32_t x, int32_t y, int32_t width)
{
    // a caption a translation or the larger font makes too long wraps, then gets smaller, and is cut only beyond that
    VLookAndFeel::VdrawCaption(g, text, { x, y, width, rowHeight }, juce::Justification::centredLeft, vlabelFont(),
                               juce::Colour(label), juce::Colour(background));
}

void vsetFieldOpen(juce::TextEditor& editor, bool open)
{
    editor.setEnabled(open);
    editor.setColour(juce::TextEditor::backgroundColourId, juce::Colour(open ? openField : closedField));
    editor.repaint();
}

void vsetFieldOpen(juce::ComboBox& box, bool open)
{
    box.setEnabled(open);
    box.setColour(juce::ComboBox::backgroundColourId, juce::Colour(open ? openField : closedField));
}

void vshowChild(juce::Component& parent, juce::Component& child)
{
    if (child.getParentComponent() != &parent)
        parent.addChildComponent(child);
    child.setVisible(true);
}

void vremoveChild(juce::Component& parent, juce::Component& child)
{
    if (child.getParentComponent() == &parent)
        parent.removeChildComponent(&child);
    child.setVisible(false);
}

void vshowEditingButtons(juce::Component& screen, juce::Button& changeButton, juce::Button& applyButton,
                         juce::Button& cancelButton, bool editing)
{
    if (editing)
    {
        vremoveChild(screen, changeButton);
        vshowChild(screen, applyButton);
        vshowChild(screen, cancelButton);
        return;
    }
    vshowChild(screen, changeButton);
    vremoveChild(screen, applyButton);
    vremoveChild(screen, cancelButton);
}

void vlayOutEditingButtons(int32_t screenWidth, int32_t y, juce::TextButton& changeButton,
                           juce::TextButton& applyButton, juce::TextButton& cancelButton)
{
    constexpr int32_t buttonHeight = 25;
    constexpr int32_t halfGap = 50;       // between Apply and Cancel, either side of the middle
    constexpr int32_t frameClearance = 10; // kept inside the section's frame
    const int32_t changeWidth = VLookAndFeel::VgetButtonWidthInRoom(changeButton, 150, buttonHeight,
                                                                    screenWidth - 2 * (frameX + frameClearance));
    const int32_t sideRoom = screenWidth / 2 - halfGap - frameX - frameClearance;
    const int32_t applyWidth = VLookAndFeel::VgetButtonWidthInRoom(applyButton, 80, buttonHeight, sideRoom);
    const int32_t cancelWidth = VLookAndFeel::VgetButtonWidthInRoom(cancelButton, 80, buttonHeight, sideRoom);
    changeButton.setBounds((screenWidth - changeWidth) / 2, y, changeWidth, buttonHeight);
    applyButton.setBounds(screenWidth / 2 - halfGap - applyWidth, y, applyWidth, buttonHeight);
    cancelButton.setBounds(screenWidth / 2 + halfGap, y, cancelWidth, buttonHeight);
}

void vlayOutOkAndCancel(int32_t width, int32_t y, juce::TextButton& okButton, juce::TextButton& cancelButton)
{
    constexpr int32_t buttonHeight = 30, halfGap = 40, edge = 8;
    const int32_t room = width / 2 - halfGap - edge;
    const int32_t okWidth = VLookAndFeel::VgetButtonWidthInRoom(okButton, 70, buttonHeight, room);
    const int32_t cancelWidth = VLookAndFeel::VgetButtonWidthInRoom(cancelButton, 70, buttonHeight, room);
    okButton.setBounds(width / 2 - halfGap - okWidth, y, okWidth, buttonHeight);
    cancelButton.setBounds(width / 2 + halfGap, y, cancelWidth, buttonHeight);
}

int32_t vfitEditorToLabelFont(juce::TextEditor& editor, int32_t leastHeight, int32_t mostHeight)
{
    const auto font = vlabelFont();
    const int32_t inside = editor.getTopIndent() + editor.getBorder().getTopAndBottom();
    const int32_t height = std::clamp(static_cast<int32_t>(std::ceil(font.getHeight())) + inside, leastHeight,
                                      std::max(leastHeight, mostHeight));
    editor.applyFontToAllText(font.withHeight(std::min(font.getHeight(), static_cast<float>(height - inside))));
    return height;
}

juce::Rectangle<int> vlayOutNameRow(int32_t screenWidth, int32_t top, juce::TextEditor& editor,
                                    juce::TextButton& modifyButton, juce::TextButton& cancelButton)
{
    constexpr int32_t buttonHeight = 25;
    // each at full size as far as a quarter of the value column holds it
    const int32_t room = (screenWidth - valueX - valueRightMargin) / 4;
    const auto widthFor = [room](std::initializer_list<int32_t> textIds) {
        int32_t width = 50;
        for (const auto id : textIds)
        {
            juce::TextButton probe(vgetText(id));
            width = std::max(width, VLookAndFeel::VgetButtonWidthInRoom(probe, 50, buttonHeight, room));
        }
        return width;
    };
    const int32_t cancelWidth = widthFor({ 80 });
    const int32_t modifyWidth = widthFor({ 220, 225 });
    const int32_t cancelX = screenWidth - valueRightMargin - cancelWidth;
    const int32_t modifyX = cancelX - modifyWidth;
    // Between the row's 20 px and the buttons' 25.
    editor.setBounds(valueX, top, modifyX - 5 - valueX, vfitEditorToLabelFont(editor, rowHeight, buttonHeight));
    modifyButton.setBounds(modifyX, top, modifyWidth, buttonHeight);
    cancelButton.setBounds(cancelX, top, cancelWidth, buttonHeight);
    return { modifyX, top, modifyWidth + cancelWidth, buttonHeight };
}

void vsetNameRowEditing(juce::Component& screen, juce::TextEditor& editor, juce::TextButton& modifyButton,
                        juce::TextButton& cancelButton, juce::TextEditor::Listener* listener, bool editing)
{
    editor.removeListener(listener);
    vsetFieldOpen(editor, editing);
    modifyButton.setButtonText(vgetText(editing ? 225 : 220));
    if (! editing)
    {
        vremoveChild(screen, cancelButton);
        return;
    }
    if (editor.isShowing()) // a screen not on screen yet (or in a test) cannot take the focus
        editor.grabKeyboardFocus();
    editor.addListener(listener);
    vshowChild(screen, cancelButton);
}

void vprepareEditor(juce::TextEditor& editor)
{
    editor.setMultiLine(false);
    editor.setFont(vlabelFont());
    editor.setPasswordCharacter(0);
}
} // namespace VSetupScreenLook
