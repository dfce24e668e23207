#include "ui/dialogs/console/VConsoleStartUpDialog.h"

#include "core/lifetime/VSingletonHolder.h"
#include "core/log/VDebugLog.h"
#include "core/settings/VSystemSettings.h"
#include "core/text/VLocalisedText.h"
#include "ui/dialogs/console/VConsoleDialogs.h"
#include "ui/kit/VFontHeights.h"
#include "ui/kit/VScaledFonts.h"

#include <algorithm>

namespace
{
// "Start a new audio design project" ... "Manage real time Dante connections"
constexpr std::array<int32_t, 4> vdescriptionTextIDs { 520, 521, 522, 523 };
// "New Design Project" ... "Start "Dante View""
constexpr std::array<int32_t, 4> vchoiceTextIDs { 515, 516, 517, 518 };
constexpr int32_t voptionTextID = 519; // "Do not show this menu at next startup"
constexpr int32_t vexitTextID = 14;    // "Exit Console"
constexpr int32_t vrowTops[] = { 95, 170, 245, 320 };

VSingletonHolder<VConsoleStartUpDialog>& vholder()
{
    static VSingletonHolder<VConsoleStartUpDialog> holder("VConsoleStartUpDialog", VShutdownRank::consoleDialogs);
    return holder;
}
} // namespace

VConsoleStartUpDialog& VConsoleStartUpDialog::getInstance()
{
    return vholder().VgetOrCreate([] { return std::unique_ptr<VConsoleStartUpDialog>(new VConsoleStartUpDialog()); });
}

void VConsoleStartUpDialog::deleteInstance() { vholder().VdeleteInstance(); }

VConsoleStartUpDialog::VConsoleStartUpDialog()
{
    const auto caption = VConsoleDialogColours::fieldCaption;
    titleLabel.setJustificationType(juce::Justification::centredLeft);
    titleLabel.setColour(juce::Label::textColourId, caption);
    addAndMakeVisible(titleLabel);
    for (size_t index = 0; index < descriptions.size(); ++index)
    {
        auto& label = descriptions[index];
        label.setText(vgetText(vdescriptionTextIDs[index]), juce::dontSendNotification);
        label.setJustificationType(juce::Justification::centredLeft);
        label.setColour(juce::Label::textColourId, caption);
        addAndMakeVisible(label);
    }
    optionLabel.setText(vgetText(voptionTextID), juce::dontSendNotification);
    optionLabel.setJustificationType(juce::Justification::centredLeft);
    optionLabel.setColour(juce::Label::textColourId, caption);
    addAndMakeVisible(optionLabel);
    for (size_t index = 0; index < choiceButtons.size(); ++index)
    {
        choiceButtons[index].setButtonText(vgetText(vchoiceTextIDs[index]));
        choiceButtons[index].addListener(this);
        addAndMakeVisible(choiceButtons[index]);
    }
    skipBox.setToggleState(false, juce::dontSendNotification);
    skipBox.setTitle(vgetText(voptionTextID));
    skipBox.addListener(this);
    addAndMakeVisible(skipBox);
    exitButton.setButtonText(vgetText(vexitTextID));
    exitButton.addListener(this);
    addAndMakeVisible(exitButton);
    vsetScaledFont(titleLabel, 30.0f);
    for (auto& label : descriptions)
        vsetScaledFont(label, 18.0f);
    vsetScaledFont(optionLabel, 15.0f);
    setSize(650, 430);
}

VConsoleStartUpDialog::~VConsoleStartUpDialog() = default;

void VConsoleStartUpDialog::VsetBranding(const juce::String& logoResourceName, const juce::String& title)
{
    vsetLogoFromResource(logoResourceName, logo);
    logoWidth = logo.getWidth();
    logoHeight = logo.getHeight();
    titleLabel.setText(title, juce::dontSendNotification);
    repaint();
}

juce::Point<int> VConsoleStartUpDialog::VfitLogo(int32_t width, int32_t height) noexcept
{
    if (width <= 0 || height <= 0)
        return {};
    if (width > 150)
    {
        height = height * 150 / width;
        width = 150;
    }
    if (height > 50)
    {
        width = width * 50 / height;
        height = 50;
    }
    return { width, height };
}

void VConsoleStartUpDialog::buttonClicked(juce::Button* button)
{
    if (button == &skipBox)
        return;
    int32_t result = exitResult;
    for (size_t index = 0; index < choiceButtons.size(); ++index)
        if (button == &choiceButtons[index])
            result = static_cast<int32_t>(index) + 1;
    auto& settings = VSystemSettings::getInstance();
    settings.VsetDisplayStartup(! skipBox.getToggleState());
    settings.VsetDirty(true);
    // The menu closes either way; a failed save keeps the flag set, so a later save writes the choice.
    if (! settings.VsaveSettings())
        VDEBUG_LOG(error, "VConsoleStartUpDialog::buttonClicked: Settings.xml could not be written.");
    VdeliverResult(result);
}

void VConsoleStartUpDialog::paint(juce::Graphics& g)
{
    g.fillAll(VConsoleDialogColours::background);
    const int w = getWidth();
    const auto size = VfitLogo(logoWidth, logoHeight);
    if (logo.isValid() && size.x > 0 && size.y > 0)
        g.drawImage(logo, 50, 20, size.x, size.y, 0, 0, logoWidth, logoHeight);
    g.setColour(juce::Colours::black);
    g.drawLine(10.0f, 80.0f, static_cast<float>(w - 10), 80.0f);
    g.drawLine(10.0f, 385.0f, static_cast<float>(w - 10), 385.0f);
    g.setColour(juce::Colour(0xFF808080));
    for (const float y : { 145.0f, 220.0f, 295.0f })
        g.drawLine(50.0f, y, static_cast<float>(w - 50), y);
}

void VConsoleStartUpDialog::resized()
{
    const int w = getWidth();
    titleLabel.setBounds(220, 20, w - 270, 50);
    // The choice buttons are 150 x 30, or as wide as their longest caption needs at full size as far as the widest
    // description leaves room on its line; a caption still too long for one line wraps onto two on higher buttons,
    // centred on their rows and clear of the lines between them (German captions were squeezed to 11 px at the
    // largest size). All four stay as large as one another; the descriptions start 20 px right of them.
    int32_t descriptionWidth = 0;
    for (const auto& label : descriptions)
        descriptionWidth = std::max(descriptionWidth, vgetOneLineWidth(label));
    const int32_t room = std::max(150, w - 50 - 20 - descriptionWidth - 50);
    int32_t buttonWidth = 150;
    for (auto& button : choiceButtons)
        buttonWidth = std::max(buttonWidth, VLookAndFeel::VgetButtonWidthInRoom(button, 150, 30, room));
    buttonWidth = std::min(buttonWidth, room);
    constexpr int32_t highestButton = 56; // 2 px clear of the lines 75 px apart around a row's 30 px
    int32_t buttonHeight = 30;
    for (auto& button : choiceButtons)
        buttonHeight = std::max(buttonHeight,
                                VLookAndFeel::VgetButtonHeightForWrappedCaption(button, buttonWidth, 30, highestButton));
    const int32_t descriptionLeft = 50 + buttonWidth + 20;
    for (size_t index = 0; index < descriptions.size(); ++index)
    {
        descriptions[index].setBounds(descriptionLeft, vrowTops[index], w - 50 - descriptionLeft, 30);
        choiceButtons[index].setBounds(50, vrowTops[index] + 15 - buttonHeight / 2, buttonWidth, buttonHeight);
    }
    skipBox.setBounds(10, 395, 30, 30);
    optionLabel.setBounds(30, 395, w - 270, 30);
    // 80 px wide, or as wide as its caption at full size as far as the option's line leaves room ("Konsole
    // beenden" was squeezed to micro text, and every caption at the largest size).
    const int32_t optionWidth = vgetOneLineWidth(optionLabel);
    const int32_t exitWidth = VLookAndFeel::VgetButtonWidthInRoom(exitButton, 80, 25, w - 10 - 30 - optionWidth - 5);
    exitButton.setBounds(w - 10 - exitWidth, 395, exitWidth, 25);
}
