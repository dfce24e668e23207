#pragma once

#include "ui/dialogs/setup/VBaseDialog.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

/** The dialog that asks for the size of a control-panel page: the page's screen-size presets and, where the page
    allows it, a size of the user's own. Ok ends it with 0 and keeps the chosen size (a size still being typed
    taken first); Cancel and Escape end it
    with 1 and a chosen size of 0 x 0, and so does the window's close button (result 1). A size typed into a field
    is taken on Return or when the field loses the focus, and only as a whole number from 200 to 3000.

    One instance for the run (getInstance), filled again before each showing (VsetPanelSize); the caller reads
    the answer through VgetPanelSize in its result callback. It observes the preset arrays and owns none.
    Message thread only. */
class VAsyncControlPageSizeDialog : public VBaseDialog,
                                   public juce::Component,
                                   public juce::Button::Listener,
                                   public juce::TextEditor::Listener,
                                   public juce::ComboBox::Listener
{
public:
    static constexpr int32_t okResult = 0;
    static constexpr int32_t cancelResult = 1;
    /** The list's entry of a size of the user's own. */
    static constexpr int customSizeItemId = 10000;
    static constexpr int minimumPanelSize = 200;
    static constexpr int maximumPanelSize = 3000;

    static VAsyncControlPageSizeDialog& getInstance();
    static void deleteInstance();

    ~VAsyncControlPageSizeDialog() override;

    /** The dialog component 350 x 180 at 0, 0. */
    void VsetDefaultSize();

    /** Fills the dialog for one page: its size, its presets (names, widths and heights, presetCount of each; the
        width and height arrays must outlive the showing) and whether a size of the user's own is allowed. With
        no presets and a custom size allowed the list keeps its entries. */
    void VsetPanelSize(int width, int height, int presetCount, const juce::StringArray& presetNames,
                       const int* presetWidths, const int* presetHeights, bool allowCustom);

    void VgetPanelSize(int& width, int& height) const noexcept;

    /** Whether text is a size the fields take: digits only, from 200 to 3000. */
    static bool VisValidPanelSize(const juce::String& text);

    int32_t VgetDismissedResult() const override { return cancelResult; }
    /** The window's close button and Escape: Cancel's answer, no size. */
    void VdialogDismissed() override;

    juce::ComboBox& VgetSizeList() noexcept { return sizeList; }
    juce::TextEditor& VgetWidthEditor() noexcept { return widthEditor; }
    juce::TextEditor& VgetHeightEditor() noexcept { return heightEditor; }
    juce::TextButton& VgetOkButton() noexcept { return okButton; }
    juce::TextButton& VgetCancelButton() noexcept { return cancelButton; }
    const juce::Label& VgetTitleLabel() const noexcept { return titleLabel; }
    const juce::Label& VgetWidthLabel() const noexcept { return widthLabel; }
    const juce::Label& VgetHeightLabel() const noexcept { return heightLabel; }

    void resized() override;
    void paint(juce::Graphics& g) override;
    bool keyPressed(const juce::KeyPress& key) override;
    void buttonClicked(juce::Button* button) override;
    void comboBoxChanged(juce::ComboBox* comboBox) override;
    void textEditorReturnKeyPressed(juce::TextEditor& editor) override;
    void textEditorEscapeKeyPressed(juce::TextEditor& editor) override;
    void textEditorFocusLost(juce::TextEditor& editor) override;

private:
    VAsyncControlPageSizeDialog();

    void vstoreField(juce::TextEditor& editor);
    void vcancel();
    void vclearAnswer();
    void vapplyTexts();
    void vshowSize(bool customState);

    juce::Label titleLabel;
    juce::Label widthLabel;
    juce::Label heightLabel;
    juce::ComboBox sizeList;
    juce::TextEditor widthEditor;
    juce::TextEditor heightEditor;
    juce::TextButton okButton;
    juce::TextButton cancelButton;
    int presetCount = 0;
    const int* presetWidths = nullptr;
    const int* presetHeights = nullptr;
    int panelWidth = 0;
    int panelHeight = 0;
    // Set once Ok, Cancel or Escape has ended the showing: the focus a field loses as the window closes must not
    // store into the answer again.
    bool answered = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VAsyncControlPageSizeDialog)
};
