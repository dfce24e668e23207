#include "VDanteDeviceSetupChannelScreen.h"

#include "VSetupScreenLook.h"
#include "core/log/VDebugLog.h"
#include "core/text/VLocalisedText.h"
#include "devices/VDanteConnectionDetailDevice.h"
#include "devices/VDiscoveredDevice.h"
#include "ui/kit/VLookAndFeel.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

using namespace VSetupScreenLook;

namespace
{
constexpr int32_t usualRowPitch = 23;
constexpr int32_t firstRowTop = 95;

juce::String vmuteText(bool muted)
{
    return vgetText(muted ? 289 : 288);
}

/** The mute buttons' height: the 20 px of a row, or as high as their captions need at the font of a 20 px button
    (the kit's sizing of low buttons, as the mute-all buttons above have it), at most 30. */
int32_t vmuteHeight()
{
    constexpr int32_t mostMuteHeight = 30;
    int32_t height = rowHeight;
    for (const auto& caption : { vmuteText(false), vmuteText(true) })
    {
        juce::TextButton probe(caption);
        height = std::max(height, VLookAndFeel::VgetButtonHeightInRoom(probe, rowHeight, mostMuteHeight));
    }
    return height;
}

/** The rows' pitch: 23 px, or, where the mute buttons need more than the 22 px that leaves them (at the largest font
    size, whose captions were squeezed to 14 px there beside 19.5 px row captions), their height and a pixel. */
int32_t vrowPitch(int32_t muteHeight) noexcept
{
    return std::max(usualRowPitch, muteHeight + 1);
}

int32_t vrowTop(int32_t row, int32_t pitch) noexcept
{
    return firstRowTop + pitch * (row - 1);
}

/** The transmit side's columns on a screen this wide: each row's name and label, the mute button at the right.
    The mute button is as high as given (vmuteHeight), and 40 px wide, or as wide as its longer
    caption needs on one line in the language and font size, as far as two fifths of the row leave room (the two
    boxes keeping the rest, less what the row captions' column takes beyond its 60 px); never narrower than the
    caption needs made as small as button captions get. */
struct VTransmitColumns
{
    int32_t left = 0;
    int32_t half = 0;
    int32_t muteX = 0;
    int32_t muteWidth = 0;
    int32_t muteHeight = rowHeight;
};

VTransmitColumns vtransmitColumns(int32_t width, int32_t captionExtra, int32_t muteHeight)
{
    constexpr int32_t narrowMuteWidth = 40;
    VTransmitColumns columns;
    columns.left = static_cast<int32_t>(width * 0.4);
    const auto right = static_cast<int32_t>(width * 0.6);
    const int32_t rowRoom = right - 120;
    columns.muteHeight = muteHeight;
    columns.muteWidth = narrowMuteWidth;
    for (const auto& caption : { vmuteText(false), vmuteText(true) })
    {
        juce::TextButton probe(caption);
        columns.muteWidth = std::max(columns.muteWidth,
                                     VLookAndFeel::VgetButtonWidthInRoom(probe, narrowMuteWidth, columns.muteHeight,
                                                                         rowRoom * 2 / 5));
    }
    columns.muteX = width - 20 - columns.muteWidth;
    columns.half = (rowRoom - columns.muteWidth - captionExtra) / 2;
    return columns;
}

/** The row captions' usual column, left of the row's box. */
constexpr int32_t rowCaptionWidth = 60;

/** The widest of a column's row captions ("Input 1" to "Input 16") at the label font. */
juce::String vwidestRowCaption(const juce::String& caption, int32_t rows)
{
    const auto font = vlabelFont();
    juce::String widest;
    float widestWidth = 0.0f;
    for (int32_t row = 1; row <= rows; ++row)
    {
        const auto text = caption + juce::String(row);
        const auto textWidth = font.getStringWidthFloat(text);
        if (textWidth > widestWidth)
        {
            widest = text;
            widestWidth = textWidth;
        }
    }
    return widest;
}

/** The row captions' column: 60 px, or, where the caption rule would draw the widest caption there below
    leastLabelScale of the label font ("Eingang 16" at the largest size), as wide as it needs at the label font, as
    far as the room allows. */
int32_t vrowCaptionColumnWidth(const juce::String& caption, int32_t rows, int32_t room)
{
    const auto font = vlabelFont();
    const auto widest = vwidestRowCaption(caption, rows);
    const auto fit = VLookAndFeel::VfitCaption(widest, font, { rowCaptionWidth, rowHeight });
    if (fit.font.getHeight() >= font.getHeight() * leastLabelScale && fit.font.getHorizontalScale() >= 1.0f)
        return rowCaptionWidth;
    const auto whole = static_cast<int32_t>(std::ceil(font.getStringWidthFloat(widest))) + 1;
    return std::clamp(whole, rowCaptionWidth, std::max(rowCaptionWidth, room));
}

/** One font for every row caption of a column ("Input 1" to "Input 16" alike): the one the caption rule fits the
    widest of them in at the label font. */
juce::Font vrowCaptionFont(const juce::String& caption, int32_t rows, int32_t columnWidth)
{
    return VLookAndFeel::VfitCaption(vwidestRowCaption(caption, rows), vlabelFont(), { columnWidth, rowHeight }).font;
}
} // namespace

VDanteDeviceSetupChannelScreen::VDanteDeviceSetupChannelScreen()
{
    for (int32_t channel = 0; channel < maximumChannels; ++channel)
    {
        auto& receiveBox = receiveNameBoxes[(size_t) channel];
        receiveBox.VsetRowId(firstReceiveNameId + channel);
        receiveBox.VgetEditor().setInputFilter(&nameFilter, false);
        receiveBox.VgetEditor().setFont(vlabelFont());
        receiveBox.VaddListener(this);
        auto& labelBox = transmitLabelBoxes[(size_t) channel];
        labelBox.VsetRowId(firstTransmitLabelId + channel);
        labelBox.VgetEditor().setInputFilter(&nameFilter, false);
        labelBox.VgetEditor().setFont(vlabelFont());
        labelBox.VaddListener(this);
        auto& nameLabel = transmitNameLabels[(size_t) channel];
        nameLabel.setJustificationType(juce::Justification::centredRight);
        nameLabel.setFont(vlabelFont());
        nameLabel.setColour(juce::Label::backgroundColourId, juce::Colour(closedField));
        auto& muteButton = muteButtons[(size_t) channel];
        muteButton.setButtonText(vmuteText(false));
        muteButton.addListener(this);
    }
    muteAllButton.setButtonText(vgetText(290));
    unmuteAllButton.setButtonText(vgetText(291));
    muteAllButton.addListener(this);
    unmuteAllButton.addListener(this);
}

VDanteDeviceSetupChannelScreen::~VDanteDeviceSetupChannelScreen()
{
    vdetachListeners();
    for (int32_t channel = 0; channel < maximumChannels; ++channel)
    {
        // the editors go before the filter they point to
        receiveNameBoxes[(size_t) channel].VgetEditor().setInputFilter(nullptr, false);
        transmitLabelBoxes[(size_t) channel].VgetEditor().setInputFilter(nullptr, false);
    }
}

VDiscoveredDevice* VDanteDeviceSetupChannelScreen::vmappedDevice() const
{
    auto* device = VgetDanteDevice();
    return device != nullptr ? device->VgetPhysicalDevice() : nullptr;
}

void VDanteDeviceSetupChannelScreen::vdetachListeners()
{
    if (auto* device = VgetDanteDevice())
        device->VremoveDanteConnectionListener(this);
    VDanteDeviceSetupScreen::VreleaseDanteDevice();
}

void VDanteDeviceSetupChannelScreen::VsetDanteDevice(VDanteConnectionDetailDevice* device, bool standAlone)
{
    vdetachListeners();
    VDanteDeviceSetupScreen::VsetDanteDevice(device, standAlone);
    auto* mapped = vmappedDevice();
    const int32_t receiveCount = mapped != nullptr ? mapped->VgetDanteNumberOfReceiveChannels() : 0;
    const int32_t transmitCount = mapped != nullptr ? mapped->VgetDanteNumberOfTransmitChannels() : 0;
    vshowRows(juce::jlimit(0, maximumChannels, receiveCount), juce::jlimit(0, maximumChannels, transmitCount));
    vrefreshValues();
    rowPitch = vrowPitch(vmuteHeight());
    setBounds(0, 0, getWidth(), (juce::jmax(receiveRowsShown, transmitRowsShown) + 5) * rowPitch);
    if (auto* attached = VgetDanteDevice())
        attached->VaddDanteConnectionListener(this);
    resized();
    repaint();
}

void VDanteDeviceSetupChannelScreen::vshowRows(int32_t receiveCount, int32_t transmitCount)
{
    // the rows stay children between attaches, so a device with the same counts rebuilds nothing
    if (receiveCount != receiveRowsShown)
    {
        for (int32_t channel = 0; channel < maximumChannels; ++channel)
        {
            auto& editor = *receiveNameBoxes[(size_t) channel].VgetComponent();
            if (channel < receiveCount)
                vshowChild(*this, editor);
            else
                vremoveChild(*this, editor);
        }
        receiveRowsShown = receiveCount;
    }
    if (transmitCount != transmitRowsShown)
    {
        for (int32_t channel = 0; channel < maximumChannels; ++channel)
        {
            juce::Component* rowWidgets[] = { transmitLabelBoxes[(size_t) channel].VgetComponent(),
                                              &transmitNameLabels[(size_t) channel], &muteButtons[(size_t) channel] };
            for (auto* widget : rowWidgets)
            {
                if (channel < transmitCount)
                    vshowChild(*this, *widget);
                else
                    vremoveChild(*this, *widget);
            }
        }
        transmitRowsShown = transmitCount;
    }
    for (auto* button : { &muteAllButton, &unmuteAllButton })
    {
        if (transmitRowsShown > 0)
            vshowChild(*this, *button);
        else
            vremoveChild(*this, *button);
    }
}

void VDanteDeviceSetupChannelScreen::vrefreshValues()
{
    auto* mapped = vmappedDevice();
    if (mapped == nullptr)
        return;
    if (const auto* names = mapped->VgetDanteReceiveChannelNames())
        for (int32_t channel = 0; channel < receiveRowsShown; ++channel)
            receiveNameBoxes[(size_t) channel].VsetValue((*names)[channel]);
    const auto* transmitNames = mapped->VgetDanteTransmitChannelNames();
    const auto* labels = mapped->VgetDanteTransmitChannelLabels();
    const auto* muteStates = mapped->VgetDanteTransmitChannelMuteStates();
    if (transmitNames == nullptr || labels == nullptr || muteStates == nullptr)
        return;
    for (int32_t channel = 0; channel < transmitRowsShown; ++channel)
    {
        transmitLabelBoxes[(size_t) channel].VsetValue((*labels)[channel]);
        transmitNameLabels[(size_t) channel].setText((*transmitNames)[channel], juce::dontSendNotification);
        muteButtons[(size_t) channel].setButtonText(vmuteText(muteStates->size() > channel && (*muteStates)[channel]));
    }
}

void VDanteDeviceSetupChannelScreen::VreleaseDanteDevice()
{
    vdetachListeners();
}

void VDanteDeviceSetupChannelScreen::VcomponentDestroyed(VComponent* component)
{
    VDanteDeviceSetupScreen::VcomponentDestroyed(component);
}

void VDanteDeviceSetupChannelScreen::changeListenerCallback(juce::ChangeBroadcaster*)
{
    repaint();
}

void VDanteDeviceSetupChannelScreen::vmuteAll(bool mute)
{
    auto* mapped = vmappedDevice();
    if (mapped == nullptr || ! mapped->VhasDanteProxy())
        return;
    // the device drops a request that matches the state it holds, so only the others go out
    for (int32_t channel = 0; channel < transmitRowsShown; ++channel)
        mapped->VconfigSetDeviceTransmitChannelMute(channel, mute);
}

void VDanteDeviceSetupChannelScreen::buttonClicked(juce::Button* button)
{
    auto* device = VgetDanteDevice();
    if (device == nullptr)
        return;
    if (button == &muteAllButton)
    {
        vmuteAll(true);
        return;
    }
    if (button == &unmuteAllButton)
    {
        vmuteAll(false);
        return;
    }
    for (int32_t channel = 0; channel < transmitRowsShown; ++channel)
    {
        if (button != &muteButtons[(size_t) channel])
            continue;
        auto* mapped = vmappedDevice();
        const auto* muteStates = mapped != nullptr ? mapped->VgetDanteTransmitChannelMuteStates() : nullptr;
        if (muteStates == nullptr)
            return;
        // the text follows the device's report of the new state, not the click
        device->VconfigSetDeviceTransmitChannelMute(channel, (*muteStates)[channel] ? 0 : 1);
        return;
    }
}

void VDanteDeviceSetupChannelScreen::VpropertyValueChanged(int32_t rowId, const juce::var& value)
{
    const juce::String text = value.toString();
    const bool receiveName = rowId >= firstReceiveNameId && rowId < firstReceiveNameId + maximumChannels;
    const bool transmitLabel = rowId >= firstTransmitLabelId && rowId < firstTransmitLabelId + maximumChannels;
    if (! receiveName && ! transmitLabel)
    {
        VDEBUG_LOG(debug, "VDanteDeviceSetupChannelScreen::VpropertyValueChanged: Invalid Property ID:"
                              + juce::String(rowId));
        return;
    }
    auto* device = VgetDanteDevice();
    if (device == nullptr)
        return;
    // the typing filter keeps the boxes within the routing's field; a text that got past it is not sent, and
    // the box shows the device's text again
    if (! visValidDanteChannelText(text))
    {
        if (receiveName)
            vshowReceiveName(rowId - firstReceiveNameId);
        else
            vshowTransmitLabel(rowId - firstTransmitLabelId);
        return;
    }
    if (receiveName)
        device->VconfigSetDeviceReceiveChannelName(rowId - firstReceiveNameId, text);
    else
        device->VconfigSetDeviceTransmitChannelLabel(rowId - firstTransmitLabelId, text);
}

void VDanteDeviceSetupChannelScreen::VdanteConnectionInputModifiedHandler(int32_t eventCode, VDanteConnectionSource*,
                                                                          int32_t channel)
{
    if (channel >= maximumChannels)
    {
        VDEBUG_LOG(debug, "VDanteDeviceSetupChannelScreen::VdanteConnectionInputModifiedHandler: channel number too large:"
                              + juce::String(channel));
        return;
    }
    if (channel < 0 || (eventCode != 0 && eventCode != 4))
        return;
    vshowReceiveName(channel);
}

void VDanteDeviceSetupChannelScreen::vshowReceiveName(int32_t channel)
{
    auto* mapped = vmappedDevice();
    receiveNameBoxes[(size_t) channel].VsetValue(mapped != nullptr ? mapped->VgetDanteReceiveChannelName(channel)
                                                                   : juce::String());
}

void VDanteDeviceSetupChannelScreen::vshowTransmitLabel(int32_t channel)
{
    auto* device = VgetDanteDevice();
    transmitLabelBoxes[(size_t) channel].VsetValue(device != nullptr ? device->VgetDanteTransmitChannelLabel(channel)
                                                                     : juce::String());
}

void VDanteDeviceSetupChannelScreen::VdanteConnectionOutputModifiedHandler(int32_t eventCode, VDanteConnectionSource*,
                                                                           int32_t channel)
{
    if (channel >= maximumChannels)
    {
        VDEBUG_LOG(debug, "VDanteDeviceSetupChannelScreen::VdanteConnectionOutputModifiedHandler: channel number too large:"
                              + juce::String(channel));
        return;
    }
    auto* device = VgetDanteDevice();
    if (channel < 0 || device == nullptr)
        return;
    switch (eventCode)
    {
        case 7:
        case 12:
            transmitNameLabels[(size_t) channel].setText(device->VgetDanteTransmitChannelName(channel),
                                                         juce::dontSendNotification);
            break;
        case 8:
        case 13:
            vshowTransmitLabel(channel);
            break;
        case 9:
        case 14:
            muteButtons[(size_t) channel].setButtonText(vmuteText(device->VgetDanteTransmitChannelMuteState(channel)));
            break;
        default:
            break;
    }
}

void VDanteDeviceSetupChannelScreen::resized()
{
    const int32_t width = getWidth();
    const int32_t muteHeightNow = vmuteHeight();
    rowPitch = vrowPitch(muteHeightNow);
    const auto sideLeft = static_cast<int32_t>(width * 0.4);
    // The row boxes keep at least half their usual widths where a caption column grows.
    receiveCaptionWidth = vrowCaptionColumnWidth(vgetText(284), receiveRowsShown, rowCaptionWidth + (sideLeft - 120) / 2);
    const auto usualColumns = vtransmitColumns(width, 0, muteHeightNow);
    transmitCaptionWidth = vrowCaptionColumnWidth(vgetText(285), transmitRowsShown, rowCaptionWidth + usualColumns.half);
    const auto [left, half, muteX, muteWidth, muteHeight] = vtransmitColumns(width, transmitCaptionWidth - rowCaptionWidth, muteHeightNow);
    transmitBoxWidth = half;
    // Each side: the row caption 20 px in from the side, its box 10 px after it.
    // The boxes are 20 px at the label font up to its usual 15 px; a larger font gets them as high as it needs
    // within the row's pitch (2 px apart), centred on the row as the mute buttons are (at the largest size a 20 px
    // box cut the descenders of a 19.5 px name).
    const auto boxHeight = [this](VStringInputTextBox& box) {
        constexpr float usualLabelHeight = 15.0f;
        if (vlabelFont().getHeight() <= usualLabelHeight)
        {
            box.VgetEditor().applyFontToAllText(vlabelFont());
            return rowHeight;
        }
        return vfitEditorToLabelFont(box.VgetEditor(), rowHeight, rowPitch - 2);
    };
    const int32_t receiveX = 30 + receiveCaptionWidth;
    for (int32_t row = 1; row <= receiveRowsShown; ++row)
    {
        auto& box = receiveNameBoxes[(size_t) row - 1];
        const int32_t height = boxHeight(box);
        box.VsetBounds(receiveX, vrowTop(row, rowPitch) - (height - rowHeight) / 2, left - 30 - receiveX, height);
    }
    const int32_t transmitX = left + 30 + transmitCaptionWidth;
    for (int32_t row = 1; row <= transmitRowsShown; ++row)
    {
        transmitNameLabels[(size_t) row - 1].setBounds(transmitX, vrowTop(row, rowPitch), half, rowHeight);
        auto& labelBox = transmitLabelBoxes[(size_t) row - 1];
        const int32_t height = boxHeight(labelBox);
        labelBox.VsetBounds(transmitX + 10 + half, vrowTop(row, rowPitch) - (height - rowHeight) / 2, half, height);
        muteButtons[(size_t) row - 1].setBounds(muteX, vrowTop(row, rowPitch) - (muteHeight - rowHeight) / 2, muteWidth, muteHeight);
    }
    vlayOutMuteAllButtons();
}

void VDanteDeviceSetupChannelScreen::vlayOutMuteAllButtons()
{
    // Between the side's heading and its column headings (y 30 to 75) there is room for one row of buttons as high
    // as their captions need at full size: side by side there, 5 px apart and ending 20 px short of the right side,
    // each as wide as its caption needs within half the side, where the side holds both. Else one above the other
    // at the usual 20 px, 3 px apart, sharing the width the longer caption needs.
    constexpr int32_t top = 30;
    constexpr int32_t bottom = 75 - 2;
    constexpr int32_t stackGap = 3;
    constexpr int32_t rowGap = 5;
    const int32_t width = getWidth();
    const auto right = static_cast<int32_t>(width * 0.6);
    const int32_t room = (right - 40) / 2;
    int32_t height = rowHeight;
    for (auto* button : { &muteAllButton, &unmuteAllButton })
        height = std::max(height, VLookAndFeel::VgetButtonHeightInRoom(*button, rowHeight, bottom - top));
    const auto muteWidth = VLookAndFeel::VgetButtonWidthInRoom(muteAllButton, 100, height, room);
    const auto unmuteWidth = VLookAndFeel::VgetButtonWidthInRoom(unmuteAllButton, 100, height, room);
    if (muteWidth + rowGap + unmuteWidth <= right - 40)
    {
        unmuteAllButton.setBounds(width - 20 - unmuteWidth, top, unmuteWidth, height);
        muteAllButton.setBounds(unmuteAllButton.getX() - rowGap - muteWidth, top, muteWidth, height);
        return;
    }
    int32_t stackedWidth = 100;
    for (auto* button : { &muteAllButton, &unmuteAllButton })
        stackedWidth = std::max(stackedWidth, VLookAndFeel::VgetButtonWidthForCaption(*button, 100, rowHeight));
    muteAllButton.setBounds(width - 20 - stackedWidth, top, stackedWidth, rowHeight);
    unmuteAllButton.setBounds(width - 20 - stackedWidth, top + rowHeight + stackGap, stackedWidth, rowHeight);
}

void VDanteDeviceSetupChannelScreen::paint(juce::Graphics& g)
{
    if (VgetDanteDevice() == nullptr)
        return;
    const int32_t width = getWidth();
    const int32_t height = getHeight();
    const int32_t left = (int32_t) (width * 0.4);
    const int32_t right = (int32_t) (width * 0.6);
    const int32_t half = transmitBoxWidth;
    g.setColour(juce::Colour(frame));
    g.drawRoundedRectangle(juce::Rectangle<int32_t>(10, 10, left - 20, height - 20).toFloat(), 5.0f, 1.0f);
    g.drawRoundedRectangle(juce::Rectangle<int32_t>(left + 10, 10, right - 20, height - 20).toFloat(), 5.0f, 1.0f);
    // the headings of the two sides and of their columns
    const auto heading = [&g](int32_t textId, juce::Rectangle<int32_t> box) {
        VLookAndFeel::VdrawCaption(g, vgetText(textId), box, juce::Justification::centred, vlabelFont(),
                                   juce::Colour(label), juce::Colour(background));
    };
    heading(286, { 20, 10, left - 40, rowHeight });
    heading(287, { left + 20, 10, right - 40, rowHeight });
    // the column headings stand 10 px left of their boxes, as wide
    const int32_t receiveX = 30 + receiveCaptionWidth;
    const int32_t transmitX = left + 30 + transmitCaptionWidth;
    heading(114, { receiveX - 10, 75, left - 30 - receiveX, rowHeight });
    heading(114, { transmitX - 10, 75, half, rowHeight });
    heading(112, { transmitX + half, 75, half, rowHeight });
    // only the rows inside the area being painted
    const auto clip = g.getClipBounds();
    const int32_t firstRow = juce::jmax(1, (clip.getY() - firstRowTop) / rowPitch);
    const int32_t lastRow = (clip.getBottom() - firstRowTop) / rowPitch + 2;
    const juce::String inputText = vgetText(284);
    const juce::String outputText = vgetText(285);
    // a long row caption in a large font gets smaller rather than cut, so that its number stays readable; the
    // captions of a column share one size
    const auto receiveFont = vrowCaptionFont(inputText, receiveRowsShown, receiveCaptionWidth);
    const auto transmitFont = vrowCaptionFont(outputText, transmitRowsShown, transmitCaptionWidth);
    const auto rowCaption = [&g](const juce::String& text, juce::Rectangle<int32_t> box, const juce::Font& font) {
        VLookAndFeel::VdrawCaption(g, text, box, juce::Justification::centredRight, font, juce::Colour(label),
                                   juce::Colour(background));
    };
    for (int32_t row = firstRow; row <= juce::jmin(lastRow, receiveRowsShown); ++row)
        rowCaption(inputText + juce::String(row), { 20, vrowTop(row, rowPitch), receiveCaptionWidth, rowHeight }, receiveFont);
    for (int32_t row = firstRow; row <= juce::jmin(lastRow, transmitRowsShown); ++row)
        rowCaption(outputText + juce::String(row), { left + 20, vrowTop(row, rowPitch), transmitCaptionWidth, rowHeight },
                   transmitFont);
}
