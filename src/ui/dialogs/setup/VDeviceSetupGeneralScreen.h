#pragma once

#include "VDeviceSetupScreen.h"
#include "VRequestConfirmation.h"

/** The General tab of the setup dialogs of the console's own devices: the device's identity (MAC address,
    model, firmware version), its name with rename, and for a processor-family device whose model supports them
    its password (add, change, clear) and a remote reset. Every change is sent at once through the physical
    device; a rename counts as carried out only when the device reports the new name. A protected device that
    is not logged in asks for its password first. Owned by its dialog; message thread only. */
class VDeviceSetupGeneralScreen : public VDeviceSetupScreen, public juce::TextEditor::Listener
{
public:
    VDeviceSetupGeneralScreen();
    ~VDeviceSetupGeneralScreen() override;

    void VsetPhysicalDevice(VPhysicalDevice* device) override;
    void VreleasePhysicalDevice() override;

    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    void buttonClicked(juce::Button* button) override;
    void textEditorReturnKeyPressed(juce::TextEditor& editor) override;
    void textEditorEscapeKeyPressed(juce::TextEditor& editor) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    /** Checks the typed name, asks, and sends it; true when the device took the request. */
    bool VrenameDevice();
    /** Leaves rename mode with the device's current name shown. */
    void VcancelRename();

    bool VisRenaming() const noexcept { return renaming; }
    bool VisWaitingForRename() const noexcept { return renameConfirmation.VisWaiting(); }
    bool VisWaitingForPassword() const noexcept { return passwordConfirmation.VisWaiting(); }
    juce::TextEditor& VgetNameEditor() noexcept { return nameEditor; }
    juce::TextButton& VgetModifyButton() noexcept { return modifyButton; }
    juce::TextButton& VgetCancelButton() noexcept { return cancelButton; }
    juce::TextButton& VgetClearPasswordButton() noexcept { return clearPasswordButton; }
    juce::TextButton& VgetChangePasswordButton() noexcept { return changePasswordButton; }
    juce::TextButton& VgetRemoteResetButton() noexcept { return remoteResetButton; }
    bool VisSecuritySectionShown() const noexcept { return securitySectionShown; }
    bool VisResetSectionShown() const noexcept { return resetSectionShown; }

private:
    void vclearPassword();
    void vchangePassword();
    /** Asks for the current password of a protected device; true when it matches the device's. */
    bool vcheckCurrentPassword();
    void vcloseNameEditor();
    /** Sends the new password (empty: none) and waits for the device to report it; the console then logs in
        with it. */
    void vsendPassword(const juce::String& newPassword);

    bool nameSectionShown = false;
    bool identitySectionShown = false;
    bool securitySectionShown = false;
    bool resetSectionShown = false;
    int32_t nameSectionTop = 0;
    int32_t identitySectionTop = 0;
    int32_t securitySectionTop = 0;
    int32_t resetSectionTop = 0;
    bool renaming = false;
    juce::TextEditor nameEditor;
    juce::TextButton cancelButton;
    juce::TextButton modifyButton;
    juce::TextButton clearPasswordButton;
    juce::TextButton changePasswordButton;
    juce::TextButton remoteResetButton;
    bool passwordProtected = false;
    juce::String requestedName;
    VRequestConfirmation renameConfirmation;
    juce::String requestedPassword; // upper-cased, held only until the device reports it
    VRequestConfirmation passwordConfirmation;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDeviceSetupGeneralScreen)
};
