#pragma once

#include "ui/dialogs/console/VConsoleScreenDialog.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>

class VProjectContainer;

/** Where the user adds, changes or clears the project password: a framed line that tells whether the project has
    one, and the Clear and Add/Change buttons. Every text typed is asked for in a masked prompt and checked against
    the project's hash; a password is never shown, kept or logged here. After a change or a clear the screen reads
    the project's state again, so that the next change asks for the password just set. An empty new password is
    refused (clearing is the Clear button's). Observes the project, owns nothing of it. Message thread. */
class VConsoleProjectPasswordScreen : public juce::Component, public juce::Button::Listener
{
public:
    VConsoleProjectPasswordScreen();
    ~VConsoleProjectPasswordScreen() override;

    /** Binds the project (null unbinds it) and shows its state; the height becomes 75 with a project, else 10. */
    void VsetProject(VProjectContainer* project);

    /** Asks for the current password when there is one, then the new one twice, and sets it. */
    void VchangePassword();
    /** Asks for the current password, then whether to clear it, and clears it. */
    void VclearPassword();

    bool VhasPassword() const noexcept { return hasPassword; }
    /** The status line: message 129 with a password, 128 without. */
    juce::String VgetStatusText() const;

    juce::TextButton& VgetClearButton() noexcept { return clearButton; }
    juce::TextButton& VgetChangeButton() noexcept { return changeButton; }

    void buttonClicked(juce::Button* button) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    /** Asks for the current password when the project has one; false when it was cancelled or wrong. */
    bool vconfirmCurrentPassword();

    VProjectContainer* project = nullptr;
    bool hasProject = false;
    int32_t top = 10;
    juce::TextButton clearButton;
    juce::TextButton changeButton;
    bool hasPassword = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VConsoleProjectPasswordScreen)
};

/** The project password dialog: the password screen and Ok, which closes it with 0; what was done to the
    password is applied already (and reaches the file with the project's next save).

    One instance (getInstance), made on first use and deleted at shutdown (deleteAllDialogs). Message thread. */
class VConsoleProjectPasswordDialog : public VConsoleScreenDialog<VConsoleProjectPasswordScreen>
{
public:
    static VConsoleProjectPasswordDialog& getInstance();
    static void deleteInstance();

    /** Binds the project to the dialog and its screen. */
    void VsetProject(VProjectContainer* projectToEdit);

    void buttonClicked(juce::Button* button) override;

private:
    VConsoleProjectPasswordDialog();

    VProjectContainer* project = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VConsoleProjectPasswordDialog)
};
