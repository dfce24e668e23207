#pragma once

#include "ui/dialogs/console/VConsoleScreenDialog.h"
#include "ui/kit/VWorkAreaWindow.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>

/** The content of the About dialog: the logo scaled to the column's width, the program's name and version and
    the edition's notice line, in a column at most 270 pixels wide, centred across the screen and, when the
    screen is higher than the content, down it too. */
class VAboutScreen : public VWorkAreaWindow
{
public:
    static constexpr int32_t maximumColumnWidth = 270;

    VAboutScreen();
    ~VAboutScreen() override;

    /** The logo (an embedded image's resource name; empty: none; unknown: the logo stays), the name and the notice;
        then the screen is measured and laid out again. */
    void VsetApplicationInfo(const juce::String& logoResourceName, const juce::String& name,
                             const juce::String& notice);

    /** Stores the width, measures the content and takes (0, 0, width, height). */
    void VsetContentWidth(int32_t width);
    /** The content height (the logo's scaled height + 85); the screen takes the parent's height when that is
        higher, with the content centred in it. */
    void VupdateContentHeight();

    /** The column's width for a screen that wide: min(width - 20, 270). */
    static int32_t VgetColumnWidth(int32_t screenWidth) noexcept;
    /** The logo's height scaled to the column's width; 0 without a logo. */
    static int32_t VgetScaledLogoHeight(int32_t columnWidth, int32_t logoWidth, int32_t logoHeight) noexcept;

    int32_t VgetContentHeight() const noexcept { return contentHeight; }
    int32_t VgetVerticalOffset() const noexcept { return verticalOffset; }
    const juce::Label& VgetNameLabel() const noexcept { return nameLabel; }
    const juce::Label& VgetNoticeLabel() const noexcept { return noticeLabel; }
    const juce::Image& VgetLogo() const noexcept { return logo; }

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    int32_t vscaledLogoHeight() const noexcept;

    int32_t contentWidth = 250;
    int32_t contentHeight = 300;
    int32_t verticalOffset = 0;
    juce::Image logo;
    int32_t logoWidth = 0;
    int32_t logoHeight = 0;
    juce::Label nameLabel;
    juce::Label noticeLabel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VAboutScreen)
};

/** The About dialog: the About screen and Ok, which closes it with 0 (nobody is told; it is shown with id 0).

    One instance (getInstance), made by the start-up's main initialisation, which fills it once, and deleted at
    shutdown (deleteAllDialogs). Message thread. */
class VAboutDialog : public VConsoleScreenDialog<VAboutScreen>
{
public:
    static VAboutDialog& getInstance();
    static void deleteInstance();

    void VsetApplicationInfo(const juce::String& logoResourceName, const juce::String& name,
                             const juce::String& notice)
    {
        screen->VsetApplicationInfo(logoResourceName, name, notice);
    }

    void buttonClicked(juce::Button* button) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    VAboutDialog();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VAboutDialog)
};
