#pragma once

#include "ui/views/VDanteConnectionDetailDeviceGUIComponent.h"

#include <memory>

class VRotatableLabel;
class VRotatableLabelList;

/** The base of the two header blocks beside the routing grid: a device's name and one label per channel, with the
    channel pins along one edge, outlined and otherwise unfilled, never moved by a drag. The labels are made on
    the first refresh. Message thread only. */
class VDVDanteIOLabelGUIComponent : public VDanteConnectionDetailDeviceGUIComponent
{
public:
    explicit VDVDanteIOLabelGUIComponent(VComponent* modelToShow);
    ~VDVDanteIOLabelGUIComponent() override;

    /** No device icon, then the common initialisation. */
    void VobjectInitialize() override;

    const VRotatableLabel* VgetTitle() const noexcept { return title.get(); }
    const VRotatableLabelList* VgetChannelList() const noexcept { return channelList.get(); }

    void paint(juce::Graphics& g) override;
    void mouseDrag(const juce::MouseEvent& event) override;

protected:
    /** Makes the title and the list on the first call (title orientation, list orientation and justification as
        given), then sets their texts from the device: its name and the channel names of the side (labels in
        their place where the transmit side has them). */
    void VrefreshLabels(int32_t titleOrientation, int32_t listOrientation, int32_t listJustification,
                        bool transmitSide);

    std::unique_ptr<VRotatableLabel> title;
    std::unique_ptr<VRotatableLabelList> channelList;

private:
    juce::StringArray names;
    juce::StringArray alternativeNames;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDVDanteIOLabelGUIComponent)
};

/** A device's header in the receiver column: its name read upwards on the left, its receive channel names, and the
    receive pins on the right edge, level with the device's rows in the grid. Made by the factory (420003). */
class VDVDanteVerReceiverGUIComponent : public VDVDanteIOLabelGUIComponent
{
public:
    explicit VDVDanteVerReceiverGUIComponent(VComponent* modelToShow);
    void VobtainDataFromModel() override;
    void resized() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDVDanteVerReceiverGUIComponent)
};

/** A device's header in the transmitter strip: its name across the top, its transmit channel names (or labels)
    read upwards, and the transmit pins on the bottom edge, above the device's columns in the grid. Made by the
    factory (420002). */
class VDVDanteHorTransmitterGUIComponent : public VDVDanteIOLabelGUIComponent
{
public:
    explicit VDVDanteHorTransmitterGUIComponent(VComponent* modelToShow);
    void VobtainDataFromModel() override;
    void resized() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDVDanteHorTransmitterGUIComponent)
};
