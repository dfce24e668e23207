#pragma once

#include "ui/dialogs/setup/VBaseDialog.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

/** The dialog that asks for one line of text, such as a page name. Ok and Return end it with 0 and the typed text
    as the answer; Cancel, Escape and the window's close button end it with 1 (Cancel and Escape also empty the
    answer).

    One instance for the run (getInstance), filled again before each showing (VsetInput); the caller reads the
    answer through VgetInput in its result callback. Message thread only. */
class VAsyncUserInputDialog : public VBaseDialog,
                             public juce::Component,
                             public juce::Button::Listener,
                             public juce::TextEditor::Listener
{
public:
    static constexpr int32_t okResult = 0;
    static constexpr int32_t cancelResult = 1;

    static VAsyncUserInputDialog& getInstance();
    static void deleteInstance();

    ~VAsyncUserInputDialog() override;

    /** The question shown and the text the field starts with (also the answer until the dialog ends). */
    void VsetInput(const juce::String& prompt, const juce::String& text);

    /** Makes the dialog 350 x 150 at 0, 0 with lines 20 high and the prompt and field in a font of the height. */
    void VsetFontHeight(int height);

    const juce::String& VgetInput() const noexcept { return inputText; }

    int32_t VgetDismissedResult() const override { return cancelResult; }

    juce::TextEditor& VgetInputEditor() noexcept { return inputEditor; }
    juce::TextButton& VgetOkButton() noexcept { return okButton; }
    juce::TextButton& VgetCancelButton() noexcept { return cancelButton; }
    const juce::Label& VgetPromptLabel() const noexcept { return promptLabel; }

    void resized() override;
    void paint(juce::Graphics& g) override;
    bool keyPressed(const juce::KeyPress& key) override;
    void buttonClicked(juce::Button* button) override;
    void textEditorReturnKeyPressed(juce::TextEditor& editor) override;
    void textEditorEscapeKeyPressed(juce::TextEditor& editor) override;

private:
    VAsyncUserInputDialog();

    void vaccept();
    void vcancel();
    void vapplyFont();
    void vapplyTexts();

    juce::String inputText;
    int fontHeight = 0;
    int lineHeight = 25;
    juce::Label promptLabel;
    juce::TextEditor inputEditor;
    juce::TextButton okButton;
    juce::TextButton cancelButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VAsyncUserInputDialog)
};
