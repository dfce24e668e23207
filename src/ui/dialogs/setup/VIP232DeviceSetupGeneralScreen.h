#pragma once

#include "VDeviceSetupScreen.h"

/** The General tab of the serial-bridge setup dialog: the bridge's identity (MAC address, model, firmware
    version) and its name with rename mode. A bridge keeps no name of its own: a confirmed rename becomes the
    console's name for it, kept with the known devices, and the screen says so. Owned by its dialog; message
    thread only. */
class VIP232DeviceSetupGeneralScreen : public VDeviceSetupScreen, public juce::TextEditor::Listener
{
public:
    VIP232DeviceSetupGeneralScreen();
    ~VIP232DeviceSetupGeneralScreen() override;

    void VsetPhysicalDevice(VPhysicalDevice* device) override;

    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    /** Modify follows the bridge's online state outside rename mode. */
    void VphysicalDeviceOnlineStatusChanged(VDiscoveredDevice* device, bool online) override;
    void buttonClicked(juce::Button* button) override;
    void textEditorReturnKeyPressed(juce::TextEditor& editor) override;
    void textEditorEscapeKeyPressed(juce::TextEditor& editor) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    /** Checks the typed name and asks; true when the rename was confirmed. */
    bool VrenameDevice();
    void VcancelRename();

    bool VisRenaming() const noexcept { return renaming; }
    juce::TextEditor& VgetNameEditor() noexcept { return nameEditor; }
    juce::TextButton& VgetModifyButton() noexcept { return modifyButton; }
    juce::TextButton& VgetCancelButton() noexcept { return cancelButton; }

private:
    void vcloseNameEditor();

    bool nameSectionShown = false;
    bool identitySectionShown = false;
    int32_t nameSectionTop = 10;
    int32_t identitySectionTop = 75;
    bool renaming = false;
    juce::TextEditor nameEditor;
    juce::TextButton cancelButton;
    juce::TextButton modifyButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VIP232DeviceSetupGeneralScreen)
};
