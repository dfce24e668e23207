#pragma once

#include "ui/dialogs/setup/VBaseTableComponent.h"

/** A table cell whose text is edited in place: Return offers the typed text to the screen (VcellTextEdited),
    which takes or refuses it; a refused text, Escape and leaving the cell without Return bring the cell's text
    back. A cell without a screen takes every text confirmed with Return. The text is drawn in the font the screen
    gives (VsetFont), its whole line inside the cell. Message thread only. */
class VTextEditorTableComponent : public VBaseTableComponent, public juce::TextEditor::Listener
{
public:
    VTextEditorTableComponent(int row, int columnId, VConsoleBaseTableScreen* owner);
    ~VTextEditorTableComponent() override;

    /** The cell's text; the editor shows it (its listeners hear of the change). */
    void VsetText(const juce::String& text);
    const juce::String& VgetText() const noexcept { return cellText; }

    /** The editor's text (held and typed) takes the font, or as much of its height as the editor holds inside its
        border, and its line is centred there: descenders and underscores are never cut off at the cell's bottom.
        Kept for every later size of the cell. */
    void VsetFont(const juce::Font& font);

    juce::Component* VgetCellComponent() override { return &editor; }
    juce::TextEditor& VgetEditor() noexcept { return editor; }

    void textEditorReturnKeyPressed(juce::TextEditor& textEditor) override;
    void textEditorEscapeKeyPressed(juce::TextEditor& textEditor) override;
    void textEditorFocusLost(juce::TextEditor& textEditor) override;

    void resized() override;

private:
    void vfitFont();

    juce::String cellText;
    juce::Font preferredFont;
    juce::TextEditor editor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VTextEditorTableComponent)
};
