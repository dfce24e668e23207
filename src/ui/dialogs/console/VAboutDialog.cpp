#include "ui/dialogs/console/VAboutDialog.h"

#include "core/lifetime/VSingletonHolder.h"
#include "core/text/VLocalisedText.h"
#include "ui/dialogs/console/VConsoleDialogs.h"
#include "ui/kit/VFontHeights.h"
#include "ui/kit/VScaledFonts.h"

namespace
{

VSingletonHolder<VAboutDialog>& vholder()
{
    static VSingletonHolder<VAboutDialog> holder("VAboutDialog", VShutdownRank::consoleDialogs);
    return holder;
}
} // namespace

VAboutScreen::VAboutScreen()
{
    for (auto* label : { &nameLabel, &noticeLabel })
    {
        label->setJustificationType(juce::Justification::centred);
        label->setColour(juce::Label::textColourId, VConsoleDialogColours::fieldCaption);
        addAndMakeVisible(*label);
    }
    vsetScaledFont(nameLabel, 18.0f);
    vsetScaledFont(noticeLabel, 10.0f);
    setSize(contentWidth, contentHeight);
}

VAboutScreen::~VAboutScreen() = default;

int32_t VAboutScreen::VgetColumnWidth(int32_t screenWidth) noexcept
{
    return juce::jmin(screenWidth - 20, maximumColumnWidth);
}

int32_t VAboutScreen::VgetScaledLogoHeight(int32_t columnWidth, int32_t width, int32_t height) noexcept
{
    if (width <= 0 || height <= 0)
        return 0;
    return height * columnWidth / width;
}

int32_t VAboutScreen::vscaledLogoHeight() const noexcept
{
    return logo.isValid() ? VgetScaledLogoHeight(VgetColumnWidth(getWidth()), logoWidth, logoHeight) : 0;
}

void VAboutScreen::VsetApplicationInfo(const juce::String& logoResourceName, const juce::String& name,
                                       const juce::String& notice)
{
    vsetLogoFromResource(logoResourceName, logo);
    logoWidth = logo.getWidth();
    logoHeight = logo.getHeight();
    nameLabel.setText(name, juce::dontSendNotification);
    noticeLabel.setText(notice, juce::dontSendNotification);
    VupdateContentHeight();
    resized();
    repaint();
}

void VAboutScreen::VsetContentWidth(int32_t width)
{
    contentWidth = width;
    setSize(width, getHeight());
    VupdateContentHeight();
    setBounds(0, 0, width, getHeight());
}

void VAboutScreen::VupdateContentHeight()
{
    const int32_t column = VgetColumnWidth(contentWidth);
    const int32_t scaled = logo.isValid() ? VgetScaledLogoHeight(column, logoWidth, logoHeight) : 0;
    contentHeight = scaled + 85;
    const auto* parent = getParentComponent();
    int32_t height = contentHeight;
    verticalOffset = 0;
    if (parent != nullptr && parent->getHeight() > contentHeight)
    {
        height = parent->getHeight();
        verticalOffset = (parent->getHeight() - contentHeight) / 2;
    }
    setSize(getWidth(), height);
}

void VAboutScreen::resized()
{
    const int32_t column = VgetColumnWidth(getWidth());
    const int32_t x = (getWidth() - column) / 2;
    const int32_t scaled = vscaledLogoHeight();
    nameLabel.setBounds(x, verticalOffset + scaled + 20, column, 25);
    noticeLabel.setBounds(x, verticalOffset + scaled + 55, column, 20);
}

void VAboutScreen::paint(juce::Graphics& g)
{
    VWorkAreaWindow::paint(g);
    const int32_t column = VgetColumnWidth(getWidth());
    const int32_t scaled = vscaledLogoHeight();
    if (scaled > 0 && column > 0)
        g.drawImage(logo, (getWidth() - column) / 2, verticalOffset + 10, column, scaled, 0, 0, logoWidth,
                    logoHeight);
}

VAboutDialog& VAboutDialog::getInstance()
{
    return vholder().VgetOrCreate([] { return std::unique_ptr<VAboutDialog>(new VAboutDialog()); });
}

void VAboutDialog::deleteInstance() { vholder().VdeleteInstance(); }

VAboutDialog::VAboutDialog() : VConsoleScreenDialog(0, 1)
{
    backgroundColour = VConsoleDialogColours::windowBackground;
    setSize(250, 300);
}

void VAboutDialog::buttonClicked(juce::Button* button)
{
    if (button == &okButton)
        VdeliverResult(0);
}

void VAboutDialog::paint(juce::Graphics& g)
{
    g.fillAll(VConsoleDialogColours::background);
}

void VAboutDialog::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    scrollWindow->setSize(w, h - 50);
    screen->VsetContentWidth(w);
    screen->resized();
    okButton.setBounds((w - 70) / 2, h - 40, 70, 30);
}
