#include "VIP232DeviceSetupDialog.h"

#include "VIP232DeviceSetupGeneralScreen.h"
#include "VIP232DeviceSetupNetworkScreen.h"
#include "VIP232DeviceSetupSerialScreen.h"
#include "core/lifetime/VSingletonHolder.h"
#include "core/text/VLocalisedText.h"
#include "ui/kit/VScrollWindow.h"

namespace
{
constexpr uint32_t tabColour = 0xFFBFC6CDu;

VSingletonHolder<VIP232DeviceSetupDialog>& vholder()
{
    static VSingletonHolder<VIP232DeviceSetupDialog> holder("VIP232DeviceSetupDialog", VShutdownRank::consoleDialogs);
    return holder;
}
} // namespace

VIP232DeviceSetupDialog* VIP232DeviceSetupDialog::getInstance()
{
    return &vholder().VgetOrCreate([] { return std::unique_ptr<VIP232DeviceSetupDialog>(new VIP232DeviceSetupDialog()); });
}

void VIP232DeviceSetupDialog::deleteInstance()
{
    vholder().VdeleteInstance();
}

VIP232DeviceSetupDialog::VIP232DeviceSetupDialog()
    : juce::TabbedComponent(juce::TabbedButtonBar::TabsAtTop),
      generalScreen(std::make_unique<VIP232DeviceSetupGeneralScreen>()),
      networkScreen(std::make_unique<VIP232DeviceSetupNetworkScreen>()),
      serialScreen(std::make_unique<VIP232DeviceSetupSerialScreen>())
{
    VDeviceSetupScreen* screens[3] = { generalScreen.get(), networkScreen.get(), serialScreen.get() };
    for (int32_t index = 0; index < 3; ++index)
    {
        // only the attached screen listens to the bridge, so its deletion reaches the dialog through it
        screens[index]->onDeviceDeleted = [this] { VreleaseCurrentScreen(); };
        scrollWindows[index] = new VScrollWindow();
        scrollWindows[index]->setViewedComponent(screens[index], false);
    }
    doneButton.setButtonText(vgetText(219));
    doneButton.addListener(this);
    addAndMakeVisible(doneButton);
    const int32_t labels[3] = { 214, 215, 605 };
    for (int32_t index = 0; index < 3; ++index)
        addTab(vgetText(labels[index]), juce::Colour(tabColour), scrollWindows[index], true);
    setTabBarDepth(25);
    setBounds(0, 0, 600, 500);
}

VIP232DeviceSetupDialog::~VIP232DeviceSetupDialog()
{
    VreleaseCurrentScreen();
    // the tabs delete the scroll windows; they must not delete the screens, which go after them
    clearTabs();
}

juce::Component* VIP232DeviceSetupDialog::vscreenAt(int32_t index) const
{
    switch (index)
    {
        case 0: return generalScreen.get();
        case 1: return networkScreen.get();
        case 2: return serialScreen.get();
        default: return nullptr;
    }
}

void VIP232DeviceSetupDialog::vattach(int32_t index)
{
    if (auto* screen = dynamic_cast<VDeviceSetupScreen*>(vscreenAt(index)))
        screen->VsetPhysicalDevice(physicalDevice);
}

void VIP232DeviceSetupDialog::vrelease(int32_t index)
{
    if (auto* screen = dynamic_cast<VDeviceSetupScreen*>(vscreenAt(index)))
        screen->VreleasePhysicalDevice();
}

void VIP232DeviceSetupDialog::VattachDeviceToCurrentScreen()
{
    // a window closed without Done may have left another tab attached
    if (attachedTabIndex != getCurrentTabIndex())
        vrelease(attachedTabIndex);
    attachedTabIndex = getCurrentTabIndex();
    vattach(attachedTabIndex);
    resized();
}

void VIP232DeviceSetupDialog::VreleaseCurrentScreen()
{
    vrelease(getCurrentTabIndex());
    if (attachedTabIndex != getCurrentTabIndex())
        vrelease(attachedTabIndex);
    physicalDevice = nullptr;
    attachedTabIndex = -1;
}

void VIP232DeviceSetupDialog::currentTabChanged(int newCurrentTabIndex, const juce::String&)
{
    if (physicalDevice == nullptr)
        return;
    vrelease(attachedTabIndex);
    attachedTabIndex = newCurrentTabIndex;
    vattach(attachedTabIndex);
    resized();
}

void VIP232DeviceSetupDialog::buttonClicked(juce::Button* button)
{
    if (button != &doneButton)
        return;
    VreleaseCurrentScreen();
    VdeliverResult(0);
}

void VIP232DeviceSetupDialog::parentHierarchyChanged()
{
    juce::TabbedComponent::parentHierarchyChanged();
    if (getParentComponent() == nullptr && physicalDevice != nullptr)
        VreleaseCurrentScreen();
}

void VIP232DeviceSetupDialog::resized()
{
    juce::TabbedComponent::resized();
    const int32_t width = getWidth() - 4;
    const int32_t height = getHeight();
    doneButton.setBounds((width - 70) / 2, height - 44, 70, 30);
    for (int32_t index = 0; index < 3; ++index)
    {
        auto* window = scrollWindows[index];
        window->setSize(width, height - 79);
        if (auto* screen = vscreenAt(index))
            screen->setSize(width >= 500 ? width - 20 : 480, screen->getHeight());
    }
}

void VIP232DeviceSetupDialog::paint(juce::Graphics& g)
{
    juce::TabbedComponent::paint(g);
    g.setColour(juce::Colour(0xFF808080u));
    g.drawRect(getLocalBounds(), 1);
}
