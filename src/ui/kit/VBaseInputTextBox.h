#pragma once

#include "ui/kit/VPropertyInputBox.h"

/** The text-editor kinds of property input box. The box keeps two texts: the restore text, which the owner set
    last and which Escape brings back, and the current text, the last text that passed VisValidText. Typing that
    the kind refuses is undone at once, so the editor only ever shows a valid text; typing into the mixed-values
    marker keeps only what was typed. Return and the loss of focus commit (VcommitText).

    Message thread only; the editor's events arrive asynchronously, as JUCE posts them. */
class VBaseInputTextBox : public VPropertyInputBox, public juce::TextEditor::Listener
{
public:
    VBaseInputTextBox();
    ~VBaseInputTextBox() override;

    void VsetEnabled(bool shouldBeEnabled) override;
    juce::Component* VgetComponent() override { return &editor; }
    /** The restore and the current text become the marker, and the editor shows it. */
    void VshowMixedValues() override;

    /** Whether a typed text may stand. */
    virtual bool VisValidText(const juce::String& text) const = 0;
    /** Reports the edited value, when there is one. */
    virtual void VcommitText(juce::TextEditor& textEditor) = 0;

    /** Shows a text set by the owner (the marker in the mixed state) from its start, unless the box is being typed
        into; it becomes the restore text. */
    void VsetText(const juce::String& text);

    juce::TextEditor& VgetEditor() noexcept { return editor; }
    const juce::String& VgetRestoreText() const noexcept { return restoreText; }
    const juce::String& VgetCurrentText() const noexcept { return currentText; }

    void textEditorTextChanged(juce::TextEditor& textEditor) override;
    void textEditorReturnKeyPressed(juce::TextEditor& textEditor) override;
    void textEditorEscapeKeyPressed(juce::TextEditor& textEditor) override;
    void textEditorFocusLost(juce::TextEditor& textEditor) override;

protected:
    /** A committed text becomes the text that Escape returns to. */
    void VkeepCommittedText(const juce::String& text);
    /** The editor shows the restore text again, as Escape does. */
    void VshowRestoreText(juce::TextEditor& textEditor);

    juce::TextEditor editor;
    juce::String restoreText;
    juce::String currentText;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VBaseInputTextBox)
};
