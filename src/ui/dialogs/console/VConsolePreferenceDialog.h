#pragma once

#include "ui/dialogs/console/VConsolePreferenceScreens.h"
#include "ui/dialogs/setup/VBaseDialog.h"
#include "ui/kit/VScrollWindow.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>
#include <functional>

/** The preferences: the General, Look & Feel and Debug Info pages as tabs, each in a scroll window, and Done.
    The pages write the settings as the user changes them; Done writes "Settings.xml" when anything changed and
    closes with 0. A write that fails keeps the changes and the dirty flag and warns, so that the next Done or
    the next save of the settings tries again.

    One instance for the console (getInstance), made on first use and deleted at shutdown; VloadSettings
    before each showing refreshes the page shown. Message thread only. */
class VConsolePreferenceDialog : public VBaseDialog, public juce::TabbedComponent, public juce::Button::Listener
{
public:
    static VConsolePreferenceDialog& getInstance();
    static void VdeleteInstance();

    ~VConsolePreferenceDialog() override;

    /** Refreshes the page of the tab shown from the settings and remembers the tab. */
    void VloadSettings();

    /** Shows the dialog as the preferences command does (dialog id 4, Escape does not close it). */
    void VshowPreferences();

    /** Writes the settings when they changed; true when nothing needed writing or the write succeeded. */
    bool VsaveWhenChanged();

    /** The pages of the tabs not shown follow the font size too: the tabs hold only the shown page. */
    void VfontChanged() override;

    int32_t VgetLastShownTab() const noexcept { return lastShownTab; }
    VConsolePreferenceGeneralScreen& VgetGeneralScreen() noexcept { return generalScreen; }
    VConsolePreferenceEditingScreen& VgetEditingScreen() noexcept { return editingScreen; }
    VConsolePreferenceDebugScreen& VgetDebugScreen() noexcept { return debugScreen; }
    VScrollWindow& VgetScrollWindow(int32_t tab) noexcept { return scrollWindows[static_cast<size_t>(tab)]; }
    juce::TextButton& VgetDoneButton() noexcept { return doneButton; }

    /** What writes the settings (VSystemSettings::VsaveSettings; null restores it): tests give one that fails. */
    void VsetSaveSettings(std::function<bool()> saveSettings);

    void buttonClicked(juce::Button* button) override;
    void currentTabChanged(int newCurrentTabIndex, const juce::String& newCurrentTabName) override;
    void resized() override;
    void paint(juce::Graphics& g) override;

private:
    VConsolePreferenceDialog();

    void vloadScreen(int32_t tab);

    juce::TextButton doneButton;
    VConsolePreferenceGeneralScreen generalScreen;
    VConsolePreferenceEditingScreen editingScreen;
    VConsolePreferenceDebugScreen debugScreen;
    std::array<VScrollWindow, 3> scrollWindows;
    std::function<bool()> saveSettings;
    int32_t lastShownTab = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VConsolePreferenceDialog)
};

/** The width a page takes in a dialog of that width: the dialog's less 24, never below 430 (it scrolls). */
int32_t vpreferenceScreenWidth(int32_t dialogWidth) noexcept;
