#include "ui/kit/VProjectTitleBar.h"

#include "core/settings/VSystemSettings.h"
#include "core/text/VLocalisedText.h"
#include "ui/kit/VFontHeights.h"
#include "ui/kit/VLookAndFeel.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr uint32_t designModeButtonColour = 0xFFFF0000;
constexpr uint32_t onlineButtonColour = 0xFFADD8E6;
constexpr uint32_t designModeLabelColour = 0xFF555555;
constexpr uint32_t onlineLabelColour = 0xFFFF0000;
constexpr uint32_t designModePanelColour = 0xFFFFFFFF;
constexpr uint32_t onlinePanelColour = 0xFFFFC0CB;

// Localised text and tooltip ids of the bar.
constexpr int32_t loadDesignText = 174;
constexpr int32_t backToDesignText = 175;
constexpr int32_t projectCaptionText = 298;
constexpr int32_t designModeText = 312;
constexpr int32_t onlineControlText = 313;
constexpr int32_t activePresetText = 314;
constexpr int32_t noActivePresetText = 315;
constexpr int32_t noPresetDefinedText = 316;
constexpr int32_t selectPresetText = 317;
constexpr int32_t zoomCaptionText = 346;
constexpr int32_t loadDesignTooltip = 11;
constexpr int32_t backToDesignTooltip = 12;
constexpr int32_t saveTooltip = 17;
constexpr int32_t muteTooltip = 18;
constexpr int32_t unmuteTooltip = 19;
constexpr int32_t closeTooltip = 20;
constexpr int32_t tileTooltip = 21;
constexpr int32_t tileResumeTooltip = 22;
} // namespace

VProjectTitleBar::VProjectTitleBar()
{
    const struct
    {
        juce::ImageButton* button;
        int type;
        int32_t tooltip;
    } ownButtons[] = {
        { &closeButton, VTitleBarButtonType::close, closeTooltip },
        { &saveButton, VTitleBarButtonType::save, saveTooltip },
        { &muteButton, VTitleBarButtonType::mute, muteTooltip },
        { &unmuteButton, VTitleBarButtonType::unmute, unmuteTooltip },
        { &tileButton, VTitleBarButtonType::tile, tileTooltip },
        { &tileResumeButton, VTitleBarButtonType::tileResume, tileResumeTooltip },
    };
    for (const auto& own : ownButtons)
    {
        own.button->addListener(this);
        VsetButtonImages(*own.button, own.type);
        own.button->setTooltip(vgetTooltip(own.tooltip));
    }
    addAndMakeVisible(closeButton);

    presetSelector.addItem(vgetText(noPresetDefinedText), noPresetItemId);
    presetSelector.setSelectedId(noPresetItemId, juce::sendNotificationAsync);
    presetSelector.addListener(this);
    addAndMakeVisible(presetSelector);

    modeLabel.setFont(juce::Font(VFontHeight18()));
    modeLabel.setJustificationType(juce::Justification::centred);
    modeLabel.setText(vgetText(designModeText), juce::dontSendNotification);
    modeLabel.setColour(juce::Label::backgroundColourId, juce::Colour(designModeLabelColour));
    addAndMakeVisible(modeLabel);

    onlineButton.addListener(this);
    // Started without a network interface the console only edits: there is nothing to go ONLINE with.
    if (!VSystemSettings::getInstance().VisOfflineMode())
        addAndMakeVisible(onlineButton);
}

VProjectTitleBar::~VProjectTitleBar()
{
    presetSelector.removeListener(this);
    onlineButton.removeListener(this);
    for (auto* button : { &closeButton, &saveButton, &muteButton, &unmuteButton, &tileButton, &tileResumeButton })
        button->removeListener(this);
}

juce::ImageButton* VProjectTitleBar::VgetProjectButton(int buttonType) noexcept
{
    switch (buttonType)
    {
        case VTitleBarButtonType::close: return &closeButton;
        case VTitleBarButtonType::save: return &saveButton;
        case VTitleBarButtonType::tile: return &tileButton;
        case VTitleBarButtonType::tileResume: return &tileResumeButton;
        case VTitleBarButtonType::mute: return &muteButton;
        case VTitleBarButtonType::unmute: return &unmuteButton;
        default: return nullptr;
    }
}

void VProjectTitleBar::VshowOwnButton(juce::ImageButton& button)
{
    if (button.getParentComponent() != this)
        addAndMakeVisible(button);
    else if (!button.isVisible())
        button.setVisible(true);
}

void VProjectTitleBar::VremoveOwnButton(juce::ImageButton& button)
{
    if (button.getParentComponent() == this)
        removeChildComponent(&button);
}

void VProjectTitleBar::VshowButton(int buttonType)
{
    switch (buttonType)
    {
        case VTitleBarButtonType::save: VshowOwnButton(saveButton); break;
        case VTitleBarButtonType::mute:
            VremoveOwnButton(unmuteButton);
            VshowOwnButton(muteButton);
            break;
        case VTitleBarButtonType::unmute:
            VremoveOwnButton(muteButton);
            VshowOwnButton(unmuteButton);
            break;
        case VTitleBarButtonType::tile:
            VremoveOwnButton(tileResumeButton);
            VshowOwnButton(tileButton);
            break;
        case VTitleBarButtonType::tileResume:
            VremoveOwnButton(tileButton);
            VshowOwnButton(tileResumeButton);
            break;
        default: break;
    }
    resized();
}

void VProjectTitleBar::VhideButton(int buttonType)
{
    switch (buttonType)
    {
        case VTitleBarButtonType::save:
        case VTitleBarButtonType::tile:
        case VTitleBarButtonType::tileResume:
        case VTitleBarButtonType::mute:
        case VTitleBarButtonType::unmute: VremoveOwnButton(*VgetProjectButton(buttonType)); break;
        default: break;
    }
    resized();
}

void VProjectTitleBar::VfillPresetComboBox(const juce::String* const* names, uint16_t current)
{
    presetSelector.removeListener(this);
    presetSelector.clear(juce::dontSendNotification);

    bool anyNamed = false;
    for (uint16_t slot = 0; slot < presetSlotCount && names != nullptr; ++slot)
        anyNamed = anyNamed || (names[slot] != nullptr && names[slot]->isNotEmpty());

    if (anyNamed)
    {
        presetSelector.addItem(vgetText(selectPresetText), noPresetItemId);
        for (uint16_t slot = 0; slot < presetSlotCount; ++slot)
            if (names[slot] != nullptr && names[slot]->isNotEmpty())
                presetSelector.addItem("(" + juce::String(slot + 1) + ") - " + *names[slot], slot + 1);
        presetSelector.setSelectedId(current + 1, juce::sendNotificationAsync);
        selectedPresetIndex = current;
    }
    else
    {
        presetSelector.addItem(vgetText(noPresetDefinedText), noPresetItemId);
        presetSelector.setSelectedId(noPresetItemId, juce::sendNotificationAsync);
        selectedPresetIndex = noPreset;
    }
    presetSelector.addListener(this);
    repaint();
}

void VProjectTitleBar::VclearPresetSelection()
{
    presetSelector.setSelectedId(noPresetItemId, juce::sendNotificationAsync);
}

void VProjectTitleBar::VsetOnlineMode(bool isOnline)
{
    online = isOnline;
    onlineButton.setColour(juce::TextButton::buttonColourId,
                           juce::Colour(online ? onlineButtonColour : designModeButtonColour));
    onlineButton.setButtonText(vgetText(online ? backToDesignText : loadDesignText));
    onlineButton.setTooltip(vgetTooltip(online ? backToDesignTooltip : loadDesignTooltip));
    modeLabel.setText(vgetText(online ? onlineControlText : designModeText), juce::dontSendNotification);
    modeLabel.setColour(juce::Label::backgroundColourId,
                        juce::Colour(online ? onlineLabelColour : designModeLabelColour));
    modeLabel.setColour(juce::Label::textColourId, juce::Colours::white);
    resized(); // the mode button takes its new caption's size
    repaint();
}

juce::String VProjectTitleBar::VgetPresetCaption() const
{
    return vgetText(selectedPresetIndex == noPreset ? noActivePresetText : activePresetText);
}

VProjectTitleBar::PresetRow VProjectTitleBar::vpresetRow() const
{
    const int w = getWidth();
    const int h = getHeight();
    const int m = VgetMargin();
    // From right of the Mute / Unmute button to 10 px inside the bar's right end: the caption, 10 px, the selector.
    // The selector is 150 px, and gives up to 50 of them where the longer caption would not fit on one line.
    const int captionStart = vmodeButtonRight() + 20 + 2;
    const int rowEnd = w - m - 10;
    const int wanted = rowEnd - captionStart - 10 - vpresetCaptionWidth();
    const int selectorWidth = juce::jlimit(100, 150, wanted);
    PresetRow row;
    row.selector = { rowEnd - selectorWidth, (h - 20) / 2, selectorWidth, 20 };
    row.caption = { captionStart, 4, juce::jmax(0, row.selector.getX() - 10 - captionStart), juce::jmax(0, h - 10) };
    return row;
}

void VProjectTitleBar::mouseDown(const juce::MouseEvent&) {}
void VProjectTitleBar::mouseDrag(const juce::MouseEvent&) {}
void VProjectTitleBar::mouseUp(const juce::MouseEvent&) {}

int VProjectTitleBar::vpresetCaptionWidth() const
{
    const juce::Font font(VFontHeight15());
    return static_cast<int>(std::ceil(std::max(font.getStringWidthFloat(vgetText(activePresetText)),
                                               font.getStringWidthFloat(vgetText(noActivePresetText)))));
}

int VProjectTitleBar::vmodeButtonRight() const noexcept
{
    // 5 px right of the mode button, which is laid out first (at its usual place without the button, when offline)
    return (onlineButton.getParentComponent() == this ? onlineButton.getRight() : (getWidth() + 120) / 2) + 5;
}

int VProjectTitleBar::vprojectCaptionWidth() const
{
    // The caption's box is 50 px; a translation or a larger font that needs more widens it, and the title moves
    // right by as much, rather than the caption being cut to "Proj...".
    const juce::Font font(VFontHeight15());
    return juce::jmax(50, font.getStringWidth(vgetText(projectCaptionText).trimEnd()) + 4);
}

juce::String VProjectTitleBar::VgetShownTitle() const
{
    if (VSystemSettings::getInstance().VisSuperUser())
        return VgetTitle() + " (Super User Mode)";
    return VgetTitle();
}

juce::Rectangle<int> VProjectTitleBar::VgetTitleBounds() const
{
    // The title's usual box reaches under the mode button (by half the margin); it ends 10 px short of it instead.
    const int left = VgetMargin() + 10 + vprojectCaptionWidth();
    const int buttonLeft = onlineButton.getParentComponent() == this ? onlineButton.getX() : (getWidth() - 120) / 2;
    return { left, 2, juce::jmax(0, buttonLeft - 10 - left), 25 };
}

juce::String VProjectTitleBar::VgetTooltipAt(juce::Point<int> position) const
{
    const auto box = VgetTitleBounds();
    if (! box.contains(position))
        return {};
    const auto shown = VgetShownTitle();
    return VLookAndFeel::VfitCaption(shown, juce::Font(VFontHeight15()), box).cut ? shown : juce::String();
}

juce::String VProjectTitleBar::getTooltip()
{
    return VgetTooltipAt(getMouseXYRelative());
}

int VProjectTitleBar::VgetMargin() const noexcept
{
    return static_cast<int>(getWidth() * 0.18);
}

void VProjectTitleBar::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    const int m = VgetMargin();
    g.fillAll(VgetBackgroundColour());
    g.setColour(juce::Colour(online ? onlinePanelColour : designModePanelColour));
    g.fillRoundedRectangle(juce::Rectangle<int>(m, 3, w - 2 * m, h - 7).toFloat(), 10.0f);

    const juce::Font font(VFontHeight15());
    g.setFont(font);
    const auto panelColour = juce::Colour(online ? onlinePanelColour : designModePanelColour);
    // Its grey is made darker by the caption rule where it would not read on the panel. The rule drops the text's
    // trailing space: the box ends a space short of the title instead.
    const auto projectCaption = vgetText(projectCaptionText);
    const int space = static_cast<int>(std::ceil(font.getStringWidthFloat(projectCaption)
                                                 - font.getStringWidthFloat(projectCaption.trimEnd())));
    VLookAndFeel::VdrawCaption(g, projectCaption, { m + 10 - space, 2, vprojectCaptionWidth(), 25 },
                               juce::Justification::centredRight, font, juce::Colour(0xFF808080), panelColour);
    VLookAndFeel::VdrawCaption(g, VgetShownTitle(), VgetTitleBounds(), juce::Justification::centredLeft, font,
                               juce::Colour(0xFF555555), panelColour);
    // The caption ends 10 px left of the selector; it starts right of the Mute / Unmute button, which shares the
    // left end of its box. It takes the bar's height (two lines) and gets smaller by the caption rule; on a narrow
    // bar the box closes up and nothing is drawn rather than a box of negative width.
    const auto row = vpresetRow();
    VLookAndFeel::VdrawCaption(g, VgetPresetCaption(), row.caption, juce::Justification::centredRight, font,
                               juce::Colour(0xFF555555), panelColour);

    if (VisZoomSliderShown())
    {
        const auto area = m > 175 ? juce::Rectangle<int>(w - 175, 13, 100, 15)
                                  : juce::Rectangle<int>(w - m, 13, m - 75, 15);
        // Below the slider the caption lies on the bar's own background, outside the rounded panel.
        g.setColour(juce::Colours::white);
        g.drawText(vgetText(zoomCaptionText), area, juce::Justification::centred, true);
    }
}

void VProjectTitleBar::lookAndFeelChanged()
{
    resized();
}

void VProjectTitleBar::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    const int m = VgetMargin();
    closeButton.setBounds(w - 17, 2, 15, 15);
    int x = w - 19;
    for (auto* button : { &saveButton, &tileButton, &tileResumeButton })
    {
        if (button->getParentComponent() != this || !button->isVisible())
            continue;
        x -= 25;
        button->setBounds(x, 2, 25, 25);
    }
    // The mode button is 120 x 20, or as large as its caption needs at full size where the bar has room: as high
    // as the bar less 3 px above and below, and as wide as the preset row leaves over with its whole caption and its
    // 150 px selector, staying centred (the mute button and the preset row move right by half of what it grows).
    // Where that is not enough it grows further to the left, its right end staying, into the title's room (the
    // title then gets shorter, down to leastTitleWidth): a third of the rounded panel at most.
    constexpr int leastTitleWidth = 40;
    // It is higher too, as far as the bar allows, until its caption is as large as the bar's other captions: JUCE's
    // button font follows the button's height, and in 20 px the caption was the rule's least size beside the bar's
    // larger ones at the smaller font sizes ("将设计加载到设备" hard to read).
    int buttonHeight = VLookAndFeel::VgetButtonHeightInRoom(onlineButton, 20, h - 6);
    while (buttonHeight < h - 6 && VLookAndFeel::VgetButtonCaptionHeight(onlineButton, buttonHeight) < VFontHeight15())
        ++buttonHeight;
    const int presetRowSlack = (w - m - 10) - ((w + 120) / 2 + 5 + 20 + 2) - 10 - vpresetCaptionWidth() - 150;
    const int mostWidth = std::max(120, (w - 2 * m) / 3);
    const int widthRoom = std::clamp(120 + 2 * presetRowSlack, 120, mostWidth);
    const int centredWidth = std::clamp(VLookAndFeel::VgetButtonWidthInRoom(onlineButton, 120, buttonHeight, widthRoom),
                                        120, widthRoom);
    const int buttonRight = (w - centredWidth) / 2 + centredWidth;
    const int leftRoom = std::clamp(buttonRight - (m + 10 + vprojectCaptionWidth() + leastTitleWidth + 10),
                                    centredWidth, std::max(centredWidth, mostWidth));
    const int buttonWidth = std::clamp(VLookAndFeel::VgetButtonWidthInRoom(onlineButton, 120, buttonHeight, leftRoom),
                                       centredWidth, leftRoom);
    onlineButton.setBounds(buttonRight - buttonWidth, (h - buttonHeight) / 2, buttonWidth, buttonHeight);
    const juce::Rectangle<int> muteArea(vmodeButtonRight(), 5, 20, 20);
    muteButton.setBounds(muteArea);
    unmuteButton.setBounds(muteArea);
    presetSelector.setBounds(vpresetRow().selector);
    modeLabel.setBounds(10, 5, m - 20, h - 10);
    if (auto* slider = VgetZoomSlider(); slider != nullptr && VisZoomSliderShown())
        slider->setBounds(m > 175 ? juce::Rectangle<int>(w - 175, 5, 100, 10)
                                  : juce::Rectangle<int>(w - m, 5, m - 75, 10));
}

void VProjectTitleBar::buttonClicked(juce::Button* button)
{
    int type = -1;
    if (button == &onlineButton)
        type = VTitleBarButtonType::online;
    else
        for (const int candidate : { VTitleBarButtonType::close, VTitleBarButtonType::save, VTitleBarButtonType::tile,
                                     VTitleBarButtonType::tileResume, VTitleBarButtonType::mute,
                                     VTitleBarButtonType::unmute })
            if (button == VgetProjectButton(candidate))
                type = candidate;
    if (type < 0)
    {
        VTitleBar::buttonClicked(button);
        return;
    }
    VcallListeners([type](VTitleBarListener& listener) { listener.VtitleButtonActionHandler(type); });
}

void VProjectTitleBar::comboBoxChanged(juce::ComboBox* comboBox)
{
    if (comboBox != &presetSelector)
        return;
    const int itemId = presetSelector.getSelectedId();
    // 0: nothing is selected, which only happens while the selector is refilled.
    if (itemId <= 0 || itemId - 1 == static_cast<int>(selectedPresetIndex))
        return;
    selectedPresetIndex = static_cast<uint16_t>(itemId - 1);
    repaint();
    VcallListeners([itemId](VTitleBarListener& listener) { listener.VtitleComboBoxActionHandler(itemId); });
}
