#pragma once

#include "ui/dialogs/console/VConsoleDeviceIPMappingScreen.h"
#include "ui/dialogs/setup/VBaseDialog.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

/** The dialog in which the user sets the control IP of a device addressed by its control IP, and its protocol's
    device parameters: the screen, Ok and Cancel. Ok writes the edited parameters back into the device's
    attribute list and closes with 0; Cancel, the window's close button and Escape close with 1. The caller reads
    the IP text from the screen when the result arrives.

    One instance for the console (getInstance), made on first use and deleted at shutdown; filled before each
    showing (VgetScreen().VsetMappingData) and shown through vshowModalDialog. Message thread only. */
class VConsoleDeviceIPMappingDialog : public VBaseDialog, public juce::Component
{
public:
    static constexpr int32_t okResult = 0;
    static constexpr int32_t cancelResult = 1;

    static VConsoleDeviceIPMappingDialog& getInstance();
    static void VdeleteInstance();

    ~VConsoleDeviceIPMappingDialog() override;

    VConsoleDeviceIPMappingScreen& VgetScreen() noexcept { return screen; }
    juce::TextButton& VgetOkButton() noexcept { return okButton; }
    juce::TextButton& VgetCancelButton() noexcept { return cancelButton; }

    int32_t VgetDismissedResult() const override { return cancelResult; }
    bool keyPressed(const juce::KeyPress& key) override;
    void resized() override;
    void paint(juce::Graphics& g) override;

private:
    VConsoleDeviceIPMappingDialog();

    VConsoleDeviceIPMappingScreen screen;
    juce::TextButton okButton;
    juce::TextButton cancelButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VConsoleDeviceIPMappingDialog)
};
