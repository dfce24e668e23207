#include "ui/dialogs/console/VConsolePreferenceDialog.h"

#include "boxes/VMessageBoxes.h"
#include "core/lifetime/VSingletonHolder.h"
#include "core/log/VDebugLog.h"
#include "core/settings/VSystemSettings.h"
#include "core/text/VLocalisedText.h"
#include "ui/dialogs/console/VConsoleDialogs.h"
#include "ui/kit/VScaledFonts.h"

namespace
{
constexpr int32_t vsaveFailedMessageID = 259; // the preferences could not be written
constexpr int32_t vminimumScreenWidth = 430;
constexpr int32_t tabBarDepth = 25; // deeper only where the font size needs it (VLookAndFeel::VgetTabBarDepth)

VSingletonHolder<VConsolePreferenceDialog>& vholder()
{
    static VSingletonHolder<VConsolePreferenceDialog> holder("VConsolePreferenceDialog", VShutdownRank::consoleDialogs);
    return holder;
}

bool vsaveSystemSettings()
{
    return VSystemSettings::getInstance().VsaveSettings();
}
} // namespace

int32_t vpreferenceScreenWidth(int32_t dialogWidth) noexcept
{
    return juce::jmax(dialogWidth - 24, vminimumScreenWidth);
}

VConsolePreferenceDialog& VConsolePreferenceDialog::getInstance()
{
    return vholder().VgetOrCreate([] { return std::unique_ptr<VConsolePreferenceDialog>(new VConsolePreferenceDialog()); });
}

void VConsolePreferenceDialog::VdeleteInstance() { vholder().VdeleteInstance(); }

VConsolePreferenceDialog::VConsolePreferenceDialog()
    : juce::TabbedComponent(juce::TabbedButtonBar::TabsAtTop), saveSettings(vsaveSystemSettings)
{
    doneButton.setButtonText(vgetText(219));
    doneButton.addListener(this);
    addAndMakeVisible(doneButton);

    juce::Component* screens[] = { &generalScreen, &editingScreen, &debugScreen };
    const int32_t captions[] = { 214, 412, 379 };
    for (size_t tab = 0; tab < scrollWindows.size(); ++tab)
    {
        scrollWindows[tab].setViewedComponent(screens[tab], false);
        // The tabs do not own the windows: the dialog does, and deletes them after the tabs have gone.
        addTab(vgetText(captions[tab]), VConsoleDialogColours::background, &scrollWindows[tab], false);
    }
    setTabBarDepth(VLookAndFeel::VgetTabBarDepth(tabBarDepth));
    setSize(580, 420);
}

VConsolePreferenceDialog::~VConsolePreferenceDialog()
{
    doneButton.removeListener(this);
    clearTabs();
    for (auto& window : scrollWindows)
        window.setViewedComponent(nullptr, false);
}

void VConsolePreferenceDialog::VfontChanged()
{
    for (auto& window : scrollWindows)
        if (window.getParentComponent() == nullptr)
        {
            vrescaleFonts(window);
            window.sendLookAndFeelChange();
        }
    VBaseDialog::VfontChanged();
}

void VConsolePreferenceDialog::VsetSaveSettings(std::function<bool()> newSaveSettings)
{
    saveSettings = newSaveSettings ? std::move(newSaveSettings) : std::function<bool()>(vsaveSystemSettings);
}

void VConsolePreferenceDialog::VloadSettings()
{
    lastShownTab = juce::jmax(0, getCurrentTabIndex());
    vloadScreen(lastShownTab);
}

void VConsolePreferenceDialog::vloadScreen(int32_t tab)
{
    if (tab == 0)
        generalScreen.VloadSettings();
    else if (tab == 1)
        editingScreen.VloadSettings();
    else if (tab == 2)
        debugScreen.VloadSettings();
}

void VConsolePreferenceDialog::VshowPreferences()
{
    VloadSettings();
    vshowConsoleDialog(*this, "VConsolePreferenceDialog");
}

void VConsolePreferenceDialog::currentTabChanged(int newCurrentTabIndex, const juce::String&)
{
    lastShownTab = newCurrentTabIndex;
    vloadScreen(newCurrentTabIndex);
}

bool VConsolePreferenceDialog::VsaveWhenChanged()
{
    auto& settings = VSystemSettings::getInstance();
    if (! settings.VisDirty())
        return true;
    if (saveSettings())
    {
        settings.VsetDirty(false);
        return true;
    }
    // The changes stay in effect and marked, so that the next Done or the next save of the settings writes them.
    settings.VsetDirty(true);
    VDEBUG_LOG(error, "VConsolePreferenceDialog::VsaveWhenChanged: The settings file could not be written. File : "
                          + settings.VgetDataFile(VSystemSettings::settingsFileName).getFullPathName());
    vshowWarningBox(vgetMessage(vsaveFailedMessageID));
    return false;
}

void VConsolePreferenceDialog::buttonClicked(juce::Button* button)
{
    if (button != &doneButton)
        return;
    VsaveWhenChanged();
    VdeliverResult(0);
}

void VConsolePreferenceDialog::resized()
{
    // The tabs' captions follow the font size: at the largest the bar is deeper and the screens a little lower.
    setTabBarDepth(VLookAndFeel::VgetTabBarDepth(tabBarDepth));
    juce::TabbedComponent::resized();
    const int32_t w = getWidth();
    const int32_t h = getHeight();
    const int32_t screenWidth = vpreferenceScreenWidth(w);
    juce::Component* screens[] = { &generalScreen, &editingScreen, &debugScreen };
    for (size_t tab = 0; tab < scrollWindows.size(); ++tab)
    {
        scrollWindows[tab].setSize(w - 4, h - 54 - getTabBarDepth());
        screens[tab]->setSize(screenWidth, screens[tab]->getHeight());
    }
    doneButton.setBounds((w - 4 - 70) / 2, h - 59, 70, 30);
}

void VConsolePreferenceDialog::paint(juce::Graphics& g)
{
    juce::TabbedComponent::paint(g);
    g.setColour(VConsoleDialogColours::outline);
    g.drawRect(getLocalBounds(), 1);
}
