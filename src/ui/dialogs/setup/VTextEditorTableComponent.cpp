#include "ui/dialogs/setup/VTextEditorTableComponent.h"

#include "ui/dialogs/setup/VConsoleBaseTableScreen.h"

VTextEditorTableComponent::VTextEditorTableComponent(int cellRow, int cellColumnId, VConsoleBaseTableScreen* screen)
    : VBaseTableComponent(cellRow, cellColumnId, screen)
{
    editor.setMultiLine(false);
    editor.setColour(juce::TextEditor::backgroundColourId, juce::Colour(0x00000000));
    editor.addListener(this);
    addAndMakeVisible(editor);
}

VTextEditorTableComponent::~VTextEditorTableComponent() { editor.removeListener(this); }

void VTextEditorTableComponent::VsetText(const juce::String& text)
{
    cellText = text;
    editor.setText(text, true);
}

void VTextEditorTableComponent::textEditorReturnKeyPressed(juce::TextEditor&)
{
    const auto typed = editor.getText();
    auto* screen = VgetOwner();
    if (screen == nullptr || screen->VcellTextEdited(VgetRow(), VgetColumnId(), typed))
        cellText = typed;
    else
        editor.setText(cellText, false);
}

void VTextEditorTableComponent::textEditorEscapeKeyPressed(juce::TextEditor&) { editor.setText(cellText, false); }

// An edit that was not confirmed with Return is dropped.
void VTextEditorTableComponent::textEditorFocusLost(juce::TextEditor&) { editor.setText(cellText, false); }
