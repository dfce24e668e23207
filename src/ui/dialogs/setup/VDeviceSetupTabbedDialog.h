#pragma once

#include "VBaseDialog.h"
#include "devices/VPhysicalDeviceStatusListener.h"
#include "model/VComponentDestroyedListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

class VDanteConnectionDetailDevice;
class VPhysicalDevice;
class VScrollWindow;

/** One tab of a device setup dialog: the text id of its label and the screen it shows (a VDeviceSetupScreen,
    given the physical device, or a VDanteDeviceSetupScreen, given a Dante device object). */
struct VSetupTab
{
    int32_t labelTextId;
    std::unique_ptr<juce::Component> screen;
};

/** What the tabbed setup dialogs of discovered devices share: the screens, each in a scroll window on its tab,
    the Done button, and the one attachment of the device to the screen of the tab shown. The dialog watches
    what it shows: the physical device's deletion and the destruction of a Dante device object given by the
    Dante view release the dialog at once, so that no tab change ever hands a screen a device that is gone. It
    releases the device too when Done is pressed and when its window closes in any other way, and in its
    destructor.

    A Dante device object made for the physical device is owned by the dialog; a given one is observed.
    Singletons of the derived classes, reused for every device; message thread only. */
class VDeviceSetupTabbedDialog : public VBaseDialog,
                                 public juce::TabbedComponent,
                                 public juce::Button::Listener,
                                 private VPhysicalDeviceStatusListener,
                                 private VComponentDestroyedListener
{
public:
    ~VDeviceSetupTabbedDialog() override;

    /** Detaches the attached screen, forgets the devices and deletes an own Dante device object. */
    void VreleaseCurrentScreen();

    int32_t VgetAttachedTabIndex() const noexcept { return attachedTabIndex; }
    int32_t VgetScreenCount() const noexcept { return (int32_t) screens.size(); }
    /** The screen of the tab, or null outside the tabs. */
    juce::Component* VgetScreen(int32_t index) const;
    /** The first screen of the class, or null. */
    template <typename Screen>
    Screen* VfindScreen() const
    {
        for (const auto& screen : screens)
            if (auto* found = dynamic_cast<Screen*>(screen.get()))
                return found;
        return nullptr;
    }
    VPhysicalDevice* VgetPhysicalDevice() const noexcept { return physicalDevice; }
    /** The Dante device object that the Dante tabs are given: the Dante view's, else the dialog's own. */
    VDanteConnectionDetailDevice* VgetDanteDevice() const noexcept;
    VDanteConnectionDetailDevice* VgetOwnDanteDevice() const noexcept { return ownDanteDevice.get(); }
    juce::TextButton& VgetDoneButton() noexcept { return doneButton; }
    /** Shown over a Dante tab while the dialog holds a device but no Dante device object for it. */
    const juce::Label& VgetNoDanteLabel() const noexcept { return noDanteLabel; }

    void currentTabChanged(int newCurrentTabIndex, const juce::String& newCurrentTabName) override;
    void buttonClicked(juce::Button* button) override;
    void resized() override;
    void paint(juce::Graphics& g) override;
    /** Leaving the modal window, however it closed, releases the device. */
    void parentHierarchyChanged() override;

protected:
    /** How the dialog learns of the physical device's deletion: by listening to the device itself, or (for a
        dialog whose every tab is a device screen, which listens while attached) through the attached screen. */
    enum class DeviceWatch
    {
        byDialog,
        byScreens
    };

    /** Stand-alone: the Dante tabs serve a device that is only a Dante device. */
    VDeviceSetupTabbedDialog(std::vector<VSetupTab> tabList, bool standAlone, DeviceWatch watch = DeviceWatch::byDialog);

    /** Holds and watches the physical device (null: none); the previous one is let go. */
    void VholdPhysicalDevice(VPhysicalDevice* device);
    /** Holds and watches a Dante device object of the Dante view (null: none). */
    void VholdGivenDanteDevice(VDanteConnectionDetailDevice* device);
    /** Makes the dialog's own Dante device object for the physical device held, replacing (and deleting) the
        previous one; none when the factory gives none. */
    void VmakeOwnDanteDevice();
    void VdeleteOwnDanteDevice();
    /** Whether the tabs have what they show: the physical device by default. */
    virtual bool VhasDeviceToShow() const;
    /** Moves the attachment to the current tab. */
    void VattachCurrentTab();

private:
    void vattach(int32_t index);
    void vshowNoDanteLabel();
    void vrelease(int32_t index);
    void VphysicalDeviceDeleted(VDiscoveredDevice* device) override;
    void VcomponentDestroyed(VComponent* component) override;

    std::vector<std::unique_ptr<juce::Component>> screens;
    std::vector<VScrollWindow*> scrollWindows; // owned by the tabs
    const bool standAlone;
    const DeviceWatch deviceWatch;
    VPhysicalDevice* physicalDevice = nullptr;                   // not owned
    VDanteConnectionDetailDevice* givenDanteDevice = nullptr;    // not owned
    std::unique_ptr<VDanteConnectionDetailDevice> ownDanteDevice;
    juce::TextButton doneButton;
    juce::Label noDanteLabel;
    int32_t attachedTabIndex = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDeviceSetupTabbedDialog)
};
