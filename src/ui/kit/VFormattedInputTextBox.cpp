#include "ui/kit/VFormattedInputTextBox.h"

VFormattedInputTextBox::VFormattedInputTextBox()
{
    editor.setReadOnly(true);
}

VFormattedInputTextBox::~VFormattedInputTextBox() = default;

void VFormattedInputTextBox::VsetFormat(const juce::String& newFormat)
{
    format = newFormat;
    editor.setReadOnly(format.isEmpty());
}

bool VFormattedInputTextBox::VisValidText(const juce::String& text) const
{
    if (format.isEmpty() || text.length() > format.length())
        return false;
    for (int index = 0; index < text.length(); ++index)
    {
        const auto wanted = format[index];
        const auto typed = text[index];
        if (juce::CharacterFunctions::isLetter(wanted) ? ! juce::CharacterFunctions::isDigit(typed) : typed != wanted)
            return false;
    }
    return true;
}

bool VFormattedInputTextBox::VisCompleteText(const juce::String& text) const
{
    return format.isNotEmpty() && text.length() == format.length() && VisValidText(text);
}

void VFormattedInputTextBox::VcommitText(juce::TextEditor& textEditor)
{
    if (format.isEmpty())
        return;
    const auto text = textEditor.getText();
    if (text == vmixedValuesMarker)
        return;
    if (! VisCompleteText(text))
    {
        if (text != restoreText)
            textEditorEscapeKeyPressed(textEditor);
        return;
    }
    VkeepCommittedText(text);
    if (text != value || VisMixed())
    {
        value = text;
        VnotifyListeners(text);
    }
}
