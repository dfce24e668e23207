#pragma once

#include "VBaseDialog.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class VIP232DeviceSetupGeneralScreen;
class VIP232DeviceSetupNetworkScreen;
class VIP232DeviceSetupSerialScreen;
class VPhysicalDevice;
class VScrollWindow;

/** The tabbed setup dialog of a serial bridge: General (identity, rename), Network (the bridge's address, port,
    mask and gateway) and Serial Interface (operating mode, serial line, target device). A singleton reused for
    every bridge; it owns its screens and attaches the bridge to the screen of the tab shown, moves the
    attachment with the tab and releases the bridge whenever it closes (Done, Escape or the window's close
    button) or the attached screen reports the bridge deleted. Made on the first getInstance and deleted with the
    other dialogs at shutdown. The dialog sends nothing itself: each screen sends its changes when the user applies them.
    Message thread only. */
class VIP232DeviceSetupDialog : public VBaseDialog, public juce::TabbedComponent, public juce::Button::Listener
{
public:
    static VIP232DeviceSetupDialog* getInstance();
    static void deleteInstance();

    ~VIP232DeviceSetupDialog() override;

    /** The bridge shown; the caller stores it before VattachDeviceToCurrentScreen. */
    void VsetDevice(VPhysicalDevice* device) noexcept { physicalDevice = device; }
    VPhysicalDevice* VgetDevice() const noexcept { return physicalDevice; }

    /** Gives the stored bridge to the current tab's screen. */
    void VattachDeviceToCurrentScreen();
    /** Detaches the current tab's screen and forgets the bridge. */
    void VreleaseCurrentScreen();

    int32_t VgetAttachedTabIndex() const noexcept { return attachedTabIndex; }
    VIP232DeviceSetupGeneralScreen& VgetGeneralScreen() const noexcept { return *generalScreen; }
    VIP232DeviceSetupNetworkScreen& VgetNetworkScreen() const noexcept { return *networkScreen; }
    VIP232DeviceSetupSerialScreen& VgetSerialScreen() const noexcept { return *serialScreen; }
    juce::TextButton& VgetDoneButton() noexcept { return doneButton; }

    void currentTabChanged(int newCurrentTabIndex, const juce::String& newCurrentTabName) override;
    void buttonClicked(juce::Button* button) override;
    void resized() override;
    void paint(juce::Graphics& g) override;
    /** Leaving the modal window, however it closed, releases the bridge. */
    void parentHierarchyChanged() override;

private:
    VIP232DeviceSetupDialog();
    juce::Component* vscreenAt(int32_t index) const;
    void vattach(int32_t index);
    void vrelease(int32_t index);

    VPhysicalDevice* physicalDevice = nullptr; // not owned
    juce::TextButton doneButton;
    int32_t attachedTabIndex = -1;
    // The tabs hold the scroll windows; each scroll window shows its screen, which the dialog owns.
    std::unique_ptr<VIP232DeviceSetupGeneralScreen> generalScreen;
    std::unique_ptr<VIP232DeviceSetupNetworkScreen> networkScreen;
    std::unique_ptr<VIP232DeviceSetupSerialScreen> serialScreen;
    VScrollWindow* scrollWindows[3] = {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VIP232DeviceSetupDialog)
};
