#include "VDeviceSetupTabbedDialog.h"

#include "VDanteDeviceSetupScreen.h"
#include "VDeviceSetupScreen.h"
#include "core/object/VBaseObject.h"
#include "core/text/VLocalisedText.h"
#include "devices/VDanteConnectionDetailDevice.h"
#include "proxy/VPhysicalDevice.h"
#include "ui/kit/VScrollWindow.h"

namespace
{
constexpr uint32_t tabColour = 0xFFBFC6CDu;
constexpr int32_t noDanteTextId = 189;
constexpr int32_t tabBarDepth = 25; // deeper only where the font size needs it (VLookAndFeel::VgetTabBarDepth)
}

VDeviceSetupTabbedDialog::VDeviceSetupTabbedDialog(std::vector<VSetupTab> tabList, bool standAloneDante,
                                                   DeviceWatch watch)
    : juce::TabbedComponent(juce::TabbedButtonBar::TabsAtTop), standAlone(standAloneDante), deviceWatch(watch)
{
    for (auto& tab : tabList)
    {
        // an attached device screen that sees its device deleted has detached itself: the dialog forgets it too
        if (auto* deviceScreen = dynamic_cast<VDeviceSetupScreen*>(tab.screen.get());
            deviceScreen != nullptr && deviceWatch == DeviceWatch::byScreens)
            deviceScreen->onDeviceDeleted = [this] { VreleaseCurrentScreen(); };
        auto* window = new VScrollWindow();
        window->setViewedComponent(tab.screen.get(), false);
        scrollWindows.push_back(window);
        screens.push_back(std::move(tab.screen));
    }
    doneButton.setButtonText(vgetText(219));
    doneButton.addListener(this);
    addAndMakeVisible(doneButton);
    noDanteLabel.setText(vgetText(noDanteTextId), juce::dontSendNotification);
    noDanteLabel.setJustificationType(juce::Justification::centred);
    noDanteLabel.setColour(juce::Label::textColourId, juce::Colours::black);
    addChildComponent(noDanteLabel);
    for (size_t index = 0; index < tabList.size(); ++index)
        addTab(vgetText(tabList[index].labelTextId), juce::Colour(tabColour), scrollWindows[index], true);
    setTabBarDepth(VLookAndFeel::VgetTabBarDepth(tabBarDepth));
    setBounds(0, 0, 600, 460);
}

VDeviceSetupTabbedDialog::~VDeviceSetupTabbedDialog()
{
    // no screen may stay attached to the own object or listen to a device once the dialog is gone
    VreleaseCurrentScreen();
    // the tabs delete the scroll windows; the screens go after them
    clearTabs();
}

juce::Component* VDeviceSetupTabbedDialog::VgetScreen(int32_t index) const
{
    return index >= 0 && index < (int32_t) screens.size() ? screens[(size_t) index].get() : nullptr;
}

VDanteConnectionDetailDevice* VDeviceSetupTabbedDialog::VgetDanteDevice() const noexcept
{
    return givenDanteDevice != nullptr ? givenDanteDevice : ownDanteDevice.get();
}

void VDeviceSetupTabbedDialog::VholdPhysicalDevice(VPhysicalDevice* device)
{
    if (physicalDevice == device)
        return;
    // watched through the screens, the device may be gone already when it is let go
    if (physicalDevice != nullptr && deviceWatch == DeviceWatch::byDialog)
        physicalDevice->VremovePhysicalDeviceStatusListener(this);
    physicalDevice = device;
    if (physicalDevice != nullptr && deviceWatch == DeviceWatch::byDialog)
        physicalDevice->VaddPhysicalDeviceStatusListener(this);
}

void VDeviceSetupTabbedDialog::VholdGivenDanteDevice(VDanteConnectionDetailDevice* device)
{
    if (givenDanteDevice == device)
        return;
    if (givenDanteDevice != nullptr)
        givenDanteDevice->VremoveComponentDestroyedListener(this);
    givenDanteDevice = device;
    if (givenDanteDevice != nullptr)
        givenDanteDevice->VaddComponentDestroyedListener(this);
}

void VDeviceSetupTabbedDialog::VmakeOwnDanteDevice()
{
    auto made = physicalDevice == nullptr
                    ? nullptr
                    : vcreateObjectAs<VDanteConnectionDetailDevice>(VDanteConnectionDetailDevice::typeId,
                                                                    nullptr,
                                                                    static_cast<VDiscoveredDevice*>(physicalDevice));
    // deleting the previous object detaches a screen still attached to it
    ownDanteDevice = std::move(made);
}

void VDeviceSetupTabbedDialog::VdeleteOwnDanteDevice()
{
    // the pointer is cleared before the object goes, so that nothing reaches it through the dialog meanwhile
    std::unique_ptr<VDanteConnectionDetailDevice> previous(ownDanteDevice.release());
    previous.reset();
}

bool VDeviceSetupTabbedDialog::VhasDeviceToShow() const
{
    return physicalDevice != nullptr;
}

void VDeviceSetupTabbedDialog::vattach(int32_t index)
{
    auto* screen = VgetScreen(index);
    if (auto* deviceScreen = dynamic_cast<VDeviceSetupScreen*>(screen))
        deviceScreen->VsetPhysicalDevice(physicalDevice);
    else if (auto* danteScreen = dynamic_cast<VDanteDeviceSetupScreen*>(screen))
        danteScreen->VsetDanteDevice(VgetDanteDevice(), standAlone);
    vshowNoDanteLabel();
}

void VDeviceSetupTabbedDialog::vshowNoDanteLabel()
{
    // a Dante tab without an object would stay blank: it says why instead
    const bool shown = physicalDevice != nullptr && VgetDanteDevice() == nullptr
                       && dynamic_cast<VDanteDeviceSetupScreen*>(VgetScreen(getCurrentTabIndex())) != nullptr;
    noDanteLabel.setVisible(shown);
    if (shown)
        noDanteLabel.toFront(false);
}

void VDeviceSetupTabbedDialog::vrelease(int32_t index)
{
    auto* screen = VgetScreen(index);
    if (auto* deviceScreen = dynamic_cast<VDeviceSetupScreen*>(screen))
        deviceScreen->VreleasePhysicalDevice();
    else if (auto* danteScreen = dynamic_cast<VDanteDeviceSetupScreen*>(screen))
        danteScreen->VreleaseDanteDevice();
}

void VDeviceSetupTabbedDialog::VattachCurrentTab()
{
    // a window closed before may have left another tab attached
    if (attachedTabIndex != getCurrentTabIndex())
        vrelease(attachedTabIndex);
    attachedTabIndex = getCurrentTabIndex();
    vattach(attachedTabIndex);
    resized();
}

void VDeviceSetupTabbedDialog::VreleaseCurrentScreen()
{
    vrelease(getCurrentTabIndex());
    if (attachedTabIndex != getCurrentTabIndex())
        vrelease(attachedTabIndex);
    attachedTabIndex = -1;
    VholdPhysicalDevice(nullptr);
    VholdGivenDanteDevice(nullptr);
    VdeleteOwnDanteDevice();
    noDanteLabel.setVisible(false);
}

void VDeviceSetupTabbedDialog::VphysicalDeviceDeleted(VDiscoveredDevice* device)
{
    if (physicalDevice != nullptr && device == static_cast<VDiscoveredDevice*>(physicalDevice))
        VreleaseCurrentScreen();
}

void VDeviceSetupTabbedDialog::VcomponentDestroyed(VComponent* component)
{
    // Only a given Dante device object is watched this way. It is in its destructor, its own listener lists
    // gone: a screen still attached only forgets it.
    for (const auto& screen : screens)
        if (auto* danteScreen = dynamic_cast<VDanteDeviceSetupScreen*>(screen.get());
            danteScreen != nullptr && danteScreen->VgetDanteDevice() == givenDanteDevice)
            danteScreen->VcomponentDestroyed(component);
    givenDanteDevice = nullptr;
    VreleaseCurrentScreen();
}

void VDeviceSetupTabbedDialog::currentTabChanged(int newCurrentTabIndex, const juce::String&)
{
    if (! VhasDeviceToShow())
        return;
    vrelease(attachedTabIndex);
    attachedTabIndex = newCurrentTabIndex;
    vattach(attachedTabIndex);
    resized();
}

void VDeviceSetupTabbedDialog::buttonClicked(juce::Button* button)
{
    if (button != &doneButton)
        return;
    VreleaseCurrentScreen();
    VdeliverResult(0);
}

void VDeviceSetupTabbedDialog::parentHierarchyChanged()
{
    juce::TabbedComponent::parentHierarchyChanged();
    if (getParentComponent() == nullptr && (physicalDevice != nullptr || VgetDanteDevice() != nullptr))
        VreleaseCurrentScreen();
}

void VDeviceSetupTabbedDialog::resized()
{
    // The tabs' captions follow the font size: at the largest the bar is deeper and the screens a little lower.
    setTabBarDepth(VLookAndFeel::VgetTabBarDepth(tabBarDepth));
    juce::TabbedComponent::resized();
    const int32_t width = getWidth() - 4;
    const int32_t height = getHeight();
    doneButton.setBounds((width - 70) / 2, height - 44, 70, 30);
    noDanteLabel.setBounds(10, getTabBarDepth() + 20, juce::jmax(0, getWidth() - 20), 40);
    for (size_t index = 0; index < screens.size(); ++index)
    {
        scrollWindows[index]->setSize(width, height - 54 - getTabBarDepth());
        auto& screen = *screens[index];
        screen.setSize(width >= 500 ? width - 20 : 480, screen.getHeight());
    }
}

void VDeviceSetupTabbedDialog::paint(juce::Graphics& g)
{
    juce::TabbedComponent::paint(g);
    g.setColour(juce::Colour(0xFF808080u));
    g.drawRect(getLocalBounds(), 1);
}
