#pragma once

#include "boxes/VModalDialogResultListener.h"
#include "ui/dialogs/console/VConsoleScreenDialog.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>

class VProjectContainer;
class VProjectPresetContainer;

/** All 70 preset numbers of a project, one row each: the name (renamed on Return or on leaving the field), the
    mute-during-apply flag, and Details, Delete and Copy to. A number without a preset is a free row: grey
    number, empty disabled field, no buttons. Every change goes to the project at once and marks it modified.
    Copy to opens the new preset dialog (id 2) and copies the source's stored values into the preset it adds;
    Details opens the preset detail dialog (id 3). A failed delete or copy leaves the rows showing the list as
    it is and no preset behind without its values. The screen observes the project and its list. */
class VConsolePresetManagerScreen : public VModalDialogResultListener,
                                    public juce::Component,
                                    public juce::Button::Listener,
                                    public juce::TextEditor::Listener
{
public:
    static constexpr int32_t rowCount = 70;

    VConsolePresetManagerScreen();
    ~VConsolePresetManagerScreen() override;

    /** Binds the project and its list (either may be null) without showing them; VrefreshRows shows them. */
    void VsetPresetList(VProjectContainer* project, VProjectPresetContainer* presetList);

    /** Shows the bound list in all rows, then updates the Copy to buttons. */
    void VrefreshRows();

    void VcommitPresetName(int32_t row, const juce::String& text);
    void VsetPresetMute(int32_t row, bool state);
    void VdeletePreset(int32_t row);
    void VcopyPreset(int32_t row);
    void VshowPresetDetails(int32_t row);

    /** The preset number being copied while the new preset dialog is open; -1 when none. */
    int32_t VgetCopySource() const noexcept { return copySource; }

    juce::Label& VgetNumberLabel(int32_t row) { return numberLabels[static_cast<size_t>(row)]; }
    juce::TextEditor& VgetNameField(int32_t row) { return nameFields[static_cast<size_t>(row)]; }
    juce::ToggleButton& VgetMuteToggle(int32_t row) { return muteToggles[static_cast<size_t>(row)]; }
    juce::TextButton& VgetDetailButton(int32_t row) { return detailButtons[static_cast<size_t>(row)]; }
    juce::TextButton& VgetDeleteButton(int32_t row) { return deleteButtons[static_cast<size_t>(row)]; }
    juce::TextButton& VgetCopyButton(int32_t row) { return copyButtons[static_cast<size_t>(row)]; }

    void VmodalDialogResultCallback(int32_t dialogId, int32_t result) override;
    void buttonClicked(juce::Button* button) override;
    void textEditorReturnKeyPressed(juce::TextEditor& editor) override;
    void textEditorFocusLost(juce::TextEditor& editor) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    void vshowRow(int32_t row);
    void vshowFreeRow(int32_t row);
    void vupdateCopyButtons();
    void vmarkProjectModified();
    int32_t vrowOf(const juce::TextEditor& editor) const;
    void vregister(int32_t dialogId);
    void vunregister();

    VProjectContainer* project = nullptr;
    VProjectPresetContainer* presets = nullptr;
    int32_t copySource = -1;
    bool registered = false;
    juce::Label nameHeader;
    juce::Label muteHeader;
    std::array<juce::Label, rowCount> numberLabels;
    std::array<juce::TextEditor, rowCount> nameFields;
    std::array<juce::ToggleButton, rowCount> muteToggles;
    std::array<juce::TextButton, rowCount> detailButtons;
    std::array<juce::TextButton, rowCount> deleteButtons;
    std::array<juce::TextButton, rowCount> copyButtons;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VConsolePresetManagerScreen)
};

/** The preset manager: the screen in a scroll window and Done, which closes it with 0. One instance for the
    console (getInstance), made on first use and deleted at shutdown; bound to a project before each showing.
    Message thread only. */
class VConsolePresetManagerDialog : public VConsoleScreenDialog<VConsolePresetManagerScreen>
{
public:
    static VConsolePresetManagerDialog& getInstance();
    static void VdeleteInstance();

    /** Stores the project and its list (not owned) for VupdateScreen. */
    void VsetProject(VProjectContainer* project, VProjectPresetContainer* presetList);
    /** Hands the stored project and list to the screen and, with a list, shows it in the rows. */
    void VupdateScreen();

    /** Binds the open project, fills the rows and shows the dialog (id 5, Escape does not close it). */
    void VshowPresetManager(VProjectContainer& project);

    /** Done: the shell's first button. */
    juce::TextButton& VgetDoneButton() noexcept { return okButton; }

    void buttonClicked(juce::Button* button) override;
    void resized() override;

private:
    VConsolePresetManagerDialog();

    VProjectContainer* project = nullptr;
    VProjectPresetContainer* presets = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VConsolePresetManagerDialog)
};
