#pragma once

#include "ui/dialogs/setup/VBaseDialog.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>

/** The menu shown once at start-up: the edition's logo and title, four ways on (a new project, an existing one,
    the network view, the Dante view), each with its description, a box that switches the menu off for later
    runs, and Exit. Every button stores the box (DISPLAY_STARTUP is its opposite), saves the settings and closes
    the dialog: 1 to 4 for the four ways, -1 for Exit; the window's close button gives 0 and stores nothing.

    One instance (getInstance), made on first use and deleted at shutdown (deleteAllDialogs). Message thread. */
class VConsoleStartUpDialog : public VBaseDialog, public juce::Component, public juce::Button::Listener
{
public:
    static constexpr int32_t exitResult = -1;

    static VConsoleStartUpDialog& getInstance();
    static void deleteInstance();

    ~VConsoleStartUpDialog() override;

    /** The logo (an embedded image's resource name; empty: none; unknown: the logo stays) and the title. */
    void VsetBranding(const juce::String& logoResourceName, const juce::String& title);

    /** The size the logo is drawn at: fitted into 150 x 50, its sides' ratio kept. */
    static juce::Point<int> VfitLogo(int32_t width, int32_t height) noexcept;

    juce::TextButton& VgetChoiceButton(int32_t index) noexcept { return choiceButtons[static_cast<size_t>(index)]; }
    juce::TextButton& VgetExitButton() noexcept { return exitButton; }
    juce::ToggleButton& VgetSkipBox() noexcept { return skipBox; }
    const juce::Label& VgetTitleLabel() const noexcept { return titleLabel; }
    const juce::Label& VgetDescription(int32_t index) const noexcept
    {
        return descriptions[static_cast<size_t>(index)];
    }
    const juce::Label& VgetOptionLabel() const noexcept { return optionLabel; }
    const juce::Image& VgetLogo() const noexcept { return logo; }

    void buttonClicked(juce::Button* button) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    VConsoleStartUpDialog();

    juce::Image logo;
    int32_t logoWidth = 0;
    int32_t logoHeight = 0;
    juce::Label titleLabel;
    std::array<juce::Label, 4> descriptions;
    juce::Label optionLabel;
    std::array<juce::TextButton, 4> choiceButtons;
    juce::ToggleButton skipBox;
    juce::TextButton exitButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VConsoleStartUpDialog)
};
