#include "VSetupScreenLook.h"

#include "core/text/VLocalisedText.h"
#include "ui/kit/VLookAndFeel.h"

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

void vdrawSection(juce::Graphics& g, int32_t screenWidth, int32_t top, int32_t height, const juce::String& text)
{
    g.setColour(juce::Colour(frame));
    g.drawRoundedRectangle(juce::Rectangle<int>(frameX, top, screenWidth - 2 * frameX, height).toFloat(), 5.0f, 1.0f);
    g.setColour(juce::Colour(title));
    g.setFont(vtitleFont());
    g.drawFittedText(text, 55, top + 2, 200, 15, juce::Justification::centredLeft, 1, minimumTextScale);
}

void vdrawSectionState(juce::Graphics& g, int32_t screenWidth, int32_t top, const juce::String& text)
{
    if (text.isEmpty())
        return;
    g.setColour(juce::Colour(title));
    g.setFont(vtitleFont());
    g.drawText(text, 255, top + 2, screenWidth - 310, 15, juce::Justification::centredRight, true);
}

void vdrawLabel(juce::Graphics& g, const juce::String& text, int32_t y)
{
    // the text ends a few pixels short of its box, so that a caption that fills it never touches its field
    vdrawValue(g, text, labelX, y, labelWidth - labelGap);
}

void vdrawValue(juce::Graphics& g, const juce::String& text, int32_t x, int32_t y, int32_t width)
{
    g.setColour(juce::Colour(label));
    g.setFont(vlabelFont());
    // a caption a translation or the larger font makes too long is narrowed first, and cut only beyond that
    g.drawFittedText(text, x, y, width, rowHeight, juce::Justification::centredLeft, 1, minimumTextScale);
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

void vlayOutEditingButtons(int32_t screenWidth, int32_t y, juce::Button& changeButton, juce::Button& applyButton,
                           juce::Button& cancelButton)
{
    changeButton.setBounds((screenWidth - 150) / 2, y, 150, 25);
    applyButton.setBounds(screenWidth / 2 - 130, y, 80, 25);
    cancelButton.setBounds(screenWidth / 2 + 50, y, 80, 25);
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
