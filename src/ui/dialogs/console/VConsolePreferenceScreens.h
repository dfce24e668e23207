#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>

// The three pages of the preferences: General (region, language, start-up menu, network condition, 3rd-party
// read period), Look & Feel (simplified moving, font and font size of the current language) and Debug Info
// (the debug log's level and where its file lies). Every control writes its setting into the settings record
// the moment it changes and sets the record's dirty flag; nothing is written to the file here (the dialog's
// Done does). Each page is refreshed from the settings by VloadSettings when its tab is shown. Message thread.

/** The values the choice lists stand for, row by row (the row's item id is its position + 1). */
inline constexpr std::array<int32_t, 3> vofflineToleranceValues { 3, 6, 12 };
inline constexpr std::array<int32_t, 7> vperiodicReadValues { 0, 5, 10, 30, 60, 120, 300 };
inline constexpr std::array<int32_t, 3> vsimplifyCountValues { 5, 10, 0 };
inline constexpr std::array<int32_t, 5> vdebugLevelValues { 0, 1, 2, 3, 4 };

/** The item id showing a stored value: the first row whose value is at least the value (so a value between two
    rows shows the next larger one); 0 (no row) above the last. For the network condition, the read period and
    the debug level. */
int32_t vfindRowAtLeast(const int32_t* values, size_t count, int32_t value) noexcept;

/** The item id of the row holding exactly the value; 0 when none does. For the simplified moving. */
int32_t vfindRowEqual(const int32_t* values, size_t count, int32_t value) noexcept;

/** The width of a page's caption column: 120, or more where a caption needs it at its label's tightest
    squeeze (a longer translation), but never more than half the page less the left margin. */
int32_t vpreferenceCaptionWidth(const juce::Label* const* captions, size_t count, int32_t screenWidth);

/** General: region, language, version, data folder, start-up menu; network condition and 3rd-party reading. */
class VConsolePreferenceGeneralScreen : public juce::Component,
                                        public juce::ComboBox::Listener,
                                        public juce::Button::Listener
{
public:
    static constexpr int32_t generalTop = 10;
    static constexpr int32_t networkTop = 200;

    VConsolePreferenceGeneralScreen();
    ~VConsolePreferenceGeneralScreen() override;

    /** Shows the settings without telling anyone and takes the page's height (330). */
    void VloadSettings();

    juce::ComboBox& VgetRegionBox() noexcept { return regionBox; }
    juce::ComboBox& VgetLanguageBox() noexcept { return languageBox; }
    juce::ComboBox& VgetNetworkBox() noexcept { return networkBox; }
    juce::ComboBox& VgetSyncBox() noexcept { return syncBox; }
    juce::ToggleButton& VgetStartupToggle() noexcept { return startupToggle; }
    const juce::Label& VgetVersionLabel() const noexcept { return versionLabel; }
    const juce::Label& VgetDataFolderLabel() const noexcept { return dataFolderLabel; }

    void comboBoxChanged(juce::ComboBox* box) override;
    void buttonClicked(juce::Button* button) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    std::array<juce::Label, 8> captions;
    int32_t captionWidth = 120;
    juce::ComboBox regionBox;
    juce::ComboBox languageBox;
    juce::Label versionLabel;
    juce::Label dataFolderLabel;
    juce::ToggleButton startupToggle;
    juce::ComboBox networkBox;
    juce::ComboBox syncBox;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VConsolePreferenceGeneralScreen)
};

/** Look & Feel: simplified moving, and the font and font size kept for the current language. A font or size
    chosen in the lists is only previewed; Apply Font stores and applies it, Restore Default takes the
    language's preferred font back. */
class VConsolePreferenceEditingScreen : public juce::Component,
                                        public juce::ComboBox::Listener,
                                        public juce::Button::Listener
{
public:
    static constexpr int32_t editingTop = 10;
    static constexpr int32_t fontTop = 75;

    VConsolePreferenceEditingScreen();
    ~VConsolePreferenceEditingScreen() override;

    /** Shows the settings of the current language without telling anyone, the preview at 15 points, and takes
        the page's height (280). */
    void VloadSettings();

    /** Whether the fonts chosen in the lists differ from the stored ones (Apply Font is enabled then). */
    bool VisApplyPending() const noexcept { return applyPending; }

    juce::ComboBox& VgetSimplifyBox() noexcept { return simplifyBox; }
    juce::ComboBox& VgetFontBox() noexcept { return fontBox; }
    juce::ComboBox& VgetFontSizeBox() noexcept { return fontSizeBox; }
    juce::TextButton& VgetApplyButton() noexcept { return applyButton; }
    juce::TextButton& VgetRestoreButton() noexcept { return restoreButton; }
    const juce::Label& VgetPreview() const noexcept { return preview; }

    void comboBoxChanged(juce::ComboBox* box) override;
    void buttonClicked(juce::Button* button) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    /** Lays the buttons out again: their size follows the font size (also while the page is behind its tab). */
    void lookAndFeelChanged() override;

private:
    void vapplyFont();

    bool applyPending = false;
    std::array<juce::Label, 3> captions;
    int32_t captionWidth = 120;
    juce::Label preview;
    juce::ComboBox simplifyBox;
    juce::ComboBox fontBox;
    juce::ComboBox fontSizeBox;
    juce::TextButton applyButton;
    juce::TextButton restoreButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VConsolePreferenceEditingScreen)
};

/** Debug Info: the debug log's level for this run (never saved) and the folder its file lies in. */
class VConsolePreferenceDebugScreen : public juce::Component, public juce::ComboBox::Listener
{
public:
    static constexpr int32_t sectionTop = 10;

    VConsolePreferenceDebugScreen();
    ~VConsolePreferenceDebugScreen() override;

    /** Shows the log's level and the data folder and takes the page's height (140). */
    void VloadSettings();

    juce::ComboBox& VgetLevelBox() noexcept { return levelBox; }
    const juce::Label& VgetLocationLabel() const noexcept { return locationLabel; }

    void comboBoxChanged(juce::ComboBox* box) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    std::array<juce::Label, 2> captions;
    int32_t captionWidth = 120;
    juce::ComboBox levelBox;
    juce::Label locationLabel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VConsolePreferenceDebugScreen)
};
