#include "ui/dialogs/setup/VTextEditorTableComponent.h"

#include "ui/dialogs/setup/VConsoleBaseTableScreen.h"

#include <algorithm>
#include <cmath>

VTextEditorTableComponent::VTextEditorTableComponent(int cellRow, int cellColumnId, VConsoleBaseTableScreen* screen)
    : VBaseTableComponent(cellRow, cellColumnId, screen)
{
    editor.setMultiLine(false);
    editor.setColour(juce::TextEditor::backgroundColourId, juce::Colour(0x00000000));
    editor.addListener(this);
    addAndMakeVisible(editor);
    preferredFont = editor.getFont();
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

void VTextEditorTableComponent::VsetFont(const juce::Font& font)
{
    preferredFont = font;
    vfitFont();
}

void VTextEditorTableComponent::resized()
{
    VBaseTableComponent::resized();
    vfitFont();
}

void VTextEditorTableComponent::vfitFont()
{
    // JUCE keeps its fixed font and a 4 px top indent whatever the cell's height; in a low row the line's bottom,
    // where underscores are drawn, falls below the editor's edge.
    const int inside = editor.getHeight() - editor.getBorder().getTopAndBottom();
    if (inside <= 0)
        return;
    const auto font = preferredFont.withHeight(std::min(preferredFont.getHeight(), static_cast<float>(inside)));
    if (font != editor.getFont())
        editor.applyFontToAllText(font, true);
    const int lineHeight = static_cast<int>(std::ceil(font.getHeight()));
    editor.setIndents(editor.getLeftIndent(), std::max(0, (inside - lineHeight) / 2));
}
