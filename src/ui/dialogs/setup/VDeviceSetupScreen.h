#pragma once

#include "devices/VPhysicalDeviceStatusListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class VCastorinPhysicalDevice;
class VPhysicalDevice;

/** The login gate before anything is sent to a processor-family device that is password protected and not
    logged in: its password is asked (masked, upper-cased as the device keeps it). True when the action may go
    on: no device of that family, no password, already logged in, or a login the device accepted; a wrong
    password is answered by message 47, a cancelled question ends the action silently. The check says whether
    the device is still the one the action is for once the question is answered. */
bool vaskLoginWhenNeeded(VCastorinPhysicalDevice* device, const std::function<bool()>& stillAttached);

/** The base of every setup screen that works on a discovered device of the console's own families. The dialog
    attaches the device of the tab being shown and detaches it when the tab changes or the dialog closes, so
    that at most one screen of a dialog listens to the device; the screen never owns it and detaches itself in
    its destructor and when the device is deleted. Online, status-flag, progress and network-test notices
    repaint the whole screen. Message thread only. */
class VDeviceSetupScreen : public VPhysicalDeviceStatusListener,
                           public juce::Component,
                           public juce::ChangeListener,
                           public juce::Button::Listener
{
public:
    /** Names the setup look's background, which the screens paint, for the kit: it draws the texts of the
        screen's widgets against it (a disabled button's caption greyed no further than the contrast floor). */
    VDeviceSetupScreen();
    ~VDeviceSetupScreen() override;

    /** Detaches the previous device (also when it is the same one), then listens to the new one's changes and
        status; a null device leaves the screen detached. */
    virtual void VsetPhysicalDevice(VPhysicalDevice* device);
    /** Leaves the device's lists and forgets it; nothing when detached. */
    virtual void VreleasePhysicalDevice();

    VPhysicalDevice* VgetPhysicalDevice() const noexcept { return physicalDevice; }

    /** Called when the attached device's deletion has detached the screen, so that the dialog showing the screen
        forgets the device too. */
    std::function<void()> onDeviceDeleted;

    // VPhysicalDeviceStatusListener
    void VphysicalDeviceOnlineStatusChanged(VDiscoveredDevice* device, bool online) override;
    void VphysicalDeviceStatusFlagsChanged(VDiscoveredDevice* device) override;
    void VphysicalDeviceProgressChanged(VDiscoveredDevice* device) override;
    void VphysicalDeviceNetworkTestChanged(VDiscoveredDevice* device) override;
    void VphysicalDeviceDeleted(VDiscoveredDevice* device) override;

    void changeListenerCallback(juce::ChangeBroadcaster*) override {}
    void buttonClicked(juce::Button*) override {}

protected:
    /** A processor-family device that is password protected and not logged in asks for its password (masked,
        upper-cased as the device keeps it) before anything is sent. True when the action may go on: another
        kind of device, no password, already logged in, or a login the device accepted; a wrong password is
        answered by message 47, a cancelled question ends the action silently. True only while the device asked
        about is still attached. */
    bool VaskLoginWhenNeeded();

    /** For an action that holds the device across a box or a login question: the box runs a nested message
        loop in which the device may be deleted (the screen then lets it go) or the screen detached. True when
        the device is still the one attached; the action ends when it is not. */
    bool VisStillAttached(const VPhysicalDevice* device) const noexcept;

    /** The attached device as a processor-family device, or null. */
    VCastorinPhysicalDevice* VgetCastorinDevice() const;

private:
    void vdetach();

    VPhysicalDevice* physicalDevice = nullptr; // not owned

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDeviceSetupScreen)
};
