#pragma once

#include "ui/dialogs/setup/VBaseDialog.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

class VProjectPresetContainer;

/** The dialog in which the user creates a project preset: a heading, the choice of a free preset number, the
    name (offered as "Preset " and the first free number), the mute-during-apply flag, Ok and Cancel. Ok (or
    Return in the name field) adds the preset to the bound preset list and closes the dialog with the new
    preset's number (0 to 69); a missing number, an empty name or a name the list holds is refused with a
    warning and the dialog stays open. Cancel, the window's close button and Escape close it with -1, so that
    no caller takes a dismissed dialog for preset 0 (it is shown with dismissedResult as the window's result of
    a dismissal). The mute flag keeps its state from one showing to the next.

    One instance for the console (getInstance), made on first use and deleted at shutdown; bound to a preset list
    before each showing (VsetPresetContainer) and shown through vshowModalDialog. It observes the list and owns
    nothing of it. Message thread only. */
class VConsoleNewPresetDialog : public VBaseDialog, public juce::Component
{
public:
    /** The result of a dialog closed without creating a preset. */
    static constexpr int32_t dismissedResult = -1;

    static VConsoleNewPresetDialog& getInstance();
    static void VdeleteInstance();

    ~VConsoleNewPresetDialog() override;

    /** Binds the dialog to the list (null unbinds it): the number choice offers the list's free numbers, the
        first one chosen, and the name field reads "Preset " and that number ("Preset 0" with none free); the
        heading becomes the text. */
    void VsetPresetContainer(VProjectPresetContainer* presetList, const juce::String& heading);

    /** What Ok does: checks the chosen number and the typed name, warns and keeps the dialog open when either
        is refused, else adds the preset and closes with its number (-1 when the list refuses it after all). */
    void VconfirmPreset();

    /** The number chosen (0 to 69); -1 when there is none. */
    int32_t VgetChosenPresetNumber() const;
    void VsetChosenPresetNumber(int32_t presetNumber);
    void VsetPresetName(const juce::String& name);

    juce::ComboBox& VgetNumberChoice() noexcept { return numberChoice; }
    juce::TextEditor& VgetNameEditor() noexcept { return nameEditor; }
    juce::TextButton& VgetOkButton() noexcept { return okButton; }
    juce::TextButton& VgetCancelButton() noexcept { return cancelButton; }
    juce::ToggleButton& VgetMuteToggle() noexcept { return muteToggle; }
    const juce::Label& VgetHeading() const noexcept { return heading; }

    void resized() override;
    void paint(juce::Graphics& g) override;
    bool keyPressed(const juce::KeyPress& key) override;
    int32_t VgetDismissedResult() const override { return dismissedResult; }

private:
    VConsoleNewPresetDialog();

    VProjectPresetContainer* presets = nullptr;
    juce::Label heading;
    juce::Label numberLabel;
    juce::ComboBox numberChoice;
    juce::Label nameLabel;
    juce::TextEditor nameEditor;
    juce::ToggleButton muteToggle;
    juce::TextButton okButton;
    juce::TextButton cancelButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VConsoleNewPresetDialog)
};
