#pragma once

#include "ui/kit/VPropertyInputBox.h"

#include <memory>

/** A picture-file row: a read-only line that shows the path, with "Select..." and "Clear" below it. "Select..."
    opens a file chooser for PNG files without waiting for it; a confirmed existing file that differs from the
    path held is shown and reported as a string. "Clear" reports the empty string. The widget is a plain holder
    of the three: the path and the buttons share its height in halves; the owner gives it the height
    VgetNeededHeight asks for, so that the buttons' captions read at full size. */
class VFileSelectionBox : public VPropertyInputBox, public juce::Button::Listener
{
public:
    /** The files the chooser offers. */
    static constexpr const char* filePattern = "*.png";

    VFileSelectionBox();
    ~VFileSelectionBox() override;

    void VsetEnabled(bool shouldBeEnabled) override;
    juce::Component* VgetComponent() override { return &holder; }
    /** Shows the marker as the path and holds it, so that any confirmed file counts as a change. */
    void VshowMixedValues() override;

    /** The height the box needs at the current font size for its buttons' captions at full size: the usual height,
        or, where the usual half would draw them small (the largest font size), twice the buttons' needed height
        and the 1 px between path and buttons. */
    static int32_t VgetNeededHeight(int32_t usualHeight);

    /** Shows a path set by the owner, without reporting it. */
    void VsetValue(const juce::String& path);
    const juce::String& VgetValue() const noexcept { return path; }

    /** What a confirmed choice does: an existing file that is no folder, and whose path differs from the one
        held, is shown and reported; anything else (a cancelled or empty choice, a missing file, a folder) is
        dropped. The chooser's callback calls it. */
    void VapplyChosenFile(const juce::File& chosen);

    /** The chooser while one is open, else null. */
    juce::FileChooser* VgetOpenChooser() const noexcept { return chooser.get(); }

    juce::TextEditor& VgetPathEditor() noexcept { return pathEditor; }
    juce::TextButton& VgetSelectButton() noexcept { return selectButton; }
    juce::TextButton& VgetClearButton() noexcept { return clearButton; }

    void buttonClicked(juce::Button* button) override;

protected:
    void VlayOutWidget() override;

private:
    void vopenChooser();

    juce::Component holder;
    juce::TextEditor pathEditor;
    juce::TextButton selectButton;
    juce::TextButton clearButton;
    juce::String path;
    std::unique_ptr<juce::FileChooser> chooser;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VFileSelectionBox)
};
