#pragma once

#include "ui/dialogs/console/VConsoleDeviceIPMappingScreen.h"
#include "ui/dialogs/console/VConsoleScreenDialog.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>

/** The dialog in which the user sets the IP address of a device's control interface and its protocol's device
    parameters: the screen in a scroll window, Ok and Cancel. Ok copies the edited parameters into the device's
    list and closes with 0; Cancel, the window's close button and Escape close with 1 and copy nothing. The
    opener reads the address (VgetControlIP) when the result arrives and applies it.

    One instance for the console (getInstance), made on first use and deleted at shutdown; filled before each
    showing (VsetMappingData). Message thread only. */
class VConsoleDeviceIPMappingDialog : public VConsoleScreenDialog<VConsoleDeviceIPMappingScreen>
{
public:
    static constexpr int32_t okResult = 0;
    static constexpr int32_t cancelResult = 1;
    static constexpr int32_t initialWidth = 640;

    static VConsoleDeviceIPMappingDialog& getInstance();
    static void VdeleteInstance();
    static void deleteInstance() { VdeleteInstance(); }

    /** The screen's VsetMappingData. */
    void VsetMappingData(const juce::String& controlIP, VDeviceGenericParameterID* parameters,
                         const std::vector<VGenericParameterDeclaration>* definitions, VComponent* device = nullptr);
    /** The address the screen holds. */
    juce::String VgetControlIP() const { return screen->VgetIPText(); }
    /** Copies the working copy into the device's parameter list. */
    void VgetParameters() { screen->VcopyParameters(); }

    int32_t VgetDismissedResult() const override { return cancelResult; }
    void buttonClicked(juce::Button* button) override;
    bool keyPressed(const juce::KeyPress& key) override;

private:
    VConsoleDeviceIPMappingDialog();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VConsoleDeviceIPMappingDialog)
};
