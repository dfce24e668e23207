#include "ui/kit/VBaseInputTextBox.h"

#include "ui/kit/VFontHeights.h"

VBaseInputTextBox::VBaseInputTextBox()
{
    editor.setText({}, false);
    editor.setColour(juce::TextEditor::backgroundColourId, juce::Colour(vboxEnabledColour));
    editor.setFont(juce::Font(VFontHeight12()));
    editor.addListener(this);
}

VBaseInputTextBox::~VBaseInputTextBox()
{
    editor.removeListener(this);
}

void VBaseInputTextBox::VsetEnabled(bool shouldBeEnabled)
{
    editor.setEnabled(shouldBeEnabled);
    editor.setColour(juce::TextEditor::backgroundColourId,
                     juce::Colour(shouldBeEnabled ? vboxEnabledColour : vboxDisabledColour));
}

void VBaseInputTextBox::VshowMixedValues()
{
    restoreText = vmixedValuesMarker;
    currentText = vmixedValuesMarker;
    editor.setText(vmixedValuesMarker, true);
}

void VBaseInputTextBox::VsetText(const juce::String& text)
{
    if (VisMixed())
    {
        VshowMixedValues();
        return;
    }
    if (text == currentText)
        return;
    currentText = text;
    restoreText = text;
    editor.setText(text, true);
    // JUCE leaves the caret at the end, scrolled to: a text longer than the box would show only its end. One being
    // typed into keeps its caret.
    if (! editor.hasKeyboardFocus(true))
        editor.moveCaretToTop(false);
}

void VBaseInputTextBox::textEditorTextChanged(juce::TextEditor& textEditor)
{
    const auto shown = textEditor.getText();
    if (shown == vmixedValuesMarker)
        return;
    // Typing into the marker keeps only what was typed.
    const auto typed = shown.replace(vmixedValuesMarker, {});
    if (typed == currentText || VisValidText(typed))
    {
        currentText = typed;
        if (typed != shown)
            textEditor.setText(typed, true);
    }
    else
    {
        // A refused keystroke never stays visible.
        textEditor.setText(currentText, true);
    }
}

void VBaseInputTextBox::textEditorReturnKeyPressed(juce::TextEditor& textEditor)
{
    VcommitText(textEditor);
}

void VBaseInputTextBox::textEditorEscapeKeyPressed(juce::TextEditor& textEditor)
{
    VshowRestoreText(textEditor);
}

void VBaseInputTextBox::VshowRestoreText(juce::TextEditor& textEditor)
{
    // The restore text stands without a second check: the owner set it, and a kind's rule may not have
    // admitted it (a stored time that does not follow the time format), which would leave Escape dead.
    currentText = restoreText;
    textEditor.setText(restoreText, true);
}

void VBaseInputTextBox::textEditorFocusLost(juce::TextEditor& textEditor)
{
    VcommitText(textEditor);
}

void VBaseInputTextBox::VkeepCommittedText(const juce::String& text)
{
    restoreText = text;
    currentText = text;
}
