#include "ui/views/VDVDanteIOLabelGUIComponent.h"

#include "devices/VDanteConnectionDetailDevice.h"
#include "devices/VDiscoveredDevice.h"
#include "ui/kit/VRotatableLabel.h"
#include "ui/kit/VRotatableLabelList.h"
#include "ui/schematic/VBlockPinLayout.h"
#include "ui/views/VDanteViewGeometry.h"

#include <algorithm>

namespace
{
constexpr int32_t vheaderMaximumExtent = 600;
constexpr int32_t vcentred = 0;
constexpr int32_t vleftJustified = 1;
constexpr int32_t vrightJustified = 2;

bool visNoColour(juce::Colour colour) noexcept
{
    return colour == juce::Colours::transparentBlack || colour == juce::Colours::transparentWhite;
}
} // namespace

VDVDanteIOLabelGUIComponent::VDVDanteIOLabelGUIComponent(VComponent* modelToShow)
    : VDanteConnectionDetailDeviceGUIComponent(modelToShow)
{
    VsetSizeHint(50, 50);
    VsetMinimumSize(50, 50);
    VsetMaximumSize(vheaderMaximumExtent, vheaderMaximumExtent);
}

VDVDanteIOLabelGUIComponent::~VDVDanteIOLabelGUIComponent()
{
    title.reset();
    channelList.reset();
}

void VDVDanteIOLabelGUIComponent::VobjectInitialize()
{
    VsetShowIcon(false);
    VDanteConnectionDetailDeviceGUIComponent::VobjectInitialize();
}

void VDVDanteIOLabelGUIComponent::VrefreshLabels(int32_t titleOrientation, int32_t listOrientation,
                                                 int32_t listJustification, bool transmitSide)
{
    auto* device = VgetDanteModel();
    if (device == nullptr)
        return;
    if (title == nullptr)
    {
        title = std::make_unique<VRotatableLabel>(juce::Colour(0xFF606060), juce::Colour(0xFFFFFFFF));
        title->VsetOrientation(titleOrientation, vcentred);
        title->VsetFontHeight(12.0f);
        title->setInterceptsMouseClicks(false, false);
        addAndMakeVisible(*title);
    }
    if (channelList == nullptr)
    {
        channelList = std::make_unique<VRotatableLabelList>(juce::Colour(0xFF999999), juce::Colour(0xFFFFFFFF));
        channelList->VsetOrientation(listOrientation, listJustification);
        channelList->VsetItemSize(vdanteChannelPitch);
        channelList->setInterceptsMouseClicks(false, false);
        addAndMakeVisible(*channelList);
    }
    title->VsetText(device->VgetDanteDeviceTitle());

    // The list shows copies, so that a report that rebuilds the device's arrays cannot leave it pointing at freed
    // texts.
    names.clear();
    alternativeNames.clear();
    int32_t count = 0;
    if (auto* side = VgetDanteSide())
    {
        count = transmitSide ? VgetTransmitChannelCount() : VgetReceiveChannelCount();
        if (const auto* known = transmitSide ? side->VgetDanteTransmitChannelNames() : side->VgetDanteReceiveChannelNames())
            names = *known;
        if (transmitSide)
            if (const auto* labels = side->VgetDanteTransmitChannelLabels(); labels != nullptr && labels->size() == count)
                alternativeNames = *labels;
    }
    count = std::min(count, VBlockPinLayout::maxPinsPerSide);
    while (names.size() < count)
        names.add({});
    channelList->VsetNames(names.begin(), count);
    channelList->VsetAlternativeNames(alternativeNames.isEmpty() ? nullptr : alternativeNames.begin(),
                                      alternativeNames.isEmpty() ? 0 : count);
    channelList->repaint();
    title->repaint();
}

void VDVDanteIOLabelGUIComponent::paint(juce::Graphics& g)
{
    const auto outline = VgetBorderColour();
    if (visNoColour(outline))
        return;
    g.setColour(outline);
    g.drawRoundedRectangle(juce::Rectangle<float>(1.0f, 1.0f, static_cast<float>(getWidth() - 2),
                                                  static_cast<float>(getHeight() - 2)),
                           5.0f, 2.0f);
}

void VDVDanteIOLabelGUIComponent::mouseDrag(const juce::MouseEvent&)
{
}

// --- receivers -----------------------------------------------------------------------------------------------

VDVDanteVerReceiverGUIComponent::VDVDanteVerReceiverGUIComponent(VComponent* modelToShow)
    : VDVDanteIOLabelGUIComponent(modelToShow)
{
    VsetIOPlacement(VBlockPinLayout::right, VBlockPinLayout::noPins);
    VsetIOOffsets(3, vdanteFirstChannelOffset);
    VsetIOOrientation(2);
}

void VDVDanteVerReceiverGUIComponent::VobtainDataFromModel()
{
    VrefreshLabels(1, 0, vrightJustified, false);
    VDVDanteIOLabelGUIComponent::VobtainDataFromModel();
}

void VDVDanteVerReceiverGUIComponent::resized()
{
    VDVDanteIOLabelGUIComponent::resized();
    if (title != nullptr)
        title->setBounds(-2, 2, getHeight() - 4, 28);
    if (channelList != nullptr)
        channelList->setBounds(30, vdanteFirstChannelOffset, getWidth() - 53,
                               vdanteChannelPitch * channelList->VgetNameCount());
}

// --- transmitters --------------------------------------------------------------------------------------------

VDVDanteHorTransmitterGUIComponent::VDVDanteHorTransmitterGUIComponent(VComponent* modelToShow)
    : VDVDanteIOLabelGUIComponent(modelToShow)
{
    VsetIOPlacement(VBlockPinLayout::noPins, VBlockPinLayout::bottom);
    VsetIOOffsets(vdanteFirstChannelOffset, 3);
    VsetIOOrientation(1);
}

void VDVDanteHorTransmitterGUIComponent::VobtainDataFromModel()
{
    VrefreshLabels(0, 1, vleftJustified, true);
    VDVDanteIOLabelGUIComponent::VobtainDataFromModel();
}

void VDVDanteHorTransmitterGUIComponent::resized()
{
    VDVDanteIOLabelGUIComponent::resized();
    if (title != nullptr)
        title->setBounds(2, 2, getWidth() - 4, 28);
    if (channelList != nullptr)
        channelList->setBounds(-30, vdanteFirstChannelOffset, getHeight() - 53,
                               vdanteChannelPitch * channelList->VgetNameCount());
}
