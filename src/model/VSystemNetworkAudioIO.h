#pragma once

#include "model/VSystemIO.h"

/** The system-view network audio point (NA): one Dante channel of its block. Besides what every system point
    has, it carries its Dante index DANTE_IDX, its position among the network audio points of the same direction
    of its block, which the block renumbers whenever it builds or reads its points, and it answers which
    transmitter feeds it. Type id 280002; its cables are 290002. Owned by its block; message thread only. */
class VSystemNetworkAudioIO final : public VSystemIO
{
public:
    VSystemNetworkAudioIO();
    ~VSystemNetworkAudioIO() override;

    /** DANTE_IDX 0, then the system point's initialisation. */
    void VobjectInitialize() override;

    /** The point's attributes, then DANTE_IDX (absent: 0). */
    bool VloadXMLAttribute(const juce::XmlElement* element) override;

    /** The point's attributes, then DANTE_IDX unless 0. */
    bool VwriteXMLAttribute(juce::OutputStream& stream, int32_t a, int32_t b) const override;

    void VsetDanteIndex(int32_t index) noexcept { danteIndex = index; }
    int32_t VgetDanteIndex() const noexcept { return danteIndex; }

    /** The device and channel that feed this input through a network audio cable from another network audio
        point; two empty texts for an output, without such a cable or without such a source. */
    void VgetConnectedTransmitter(juce::String& deviceName, juce::String& channelLabel) const;

    /** This point as a transmitter: the Dante name of the device its block is mapped to (empty when not mapped)
        and its display label; two empty texts when its block is not a project device. */
    void VgetTransmitterInfo(juce::String& deviceName, juce::String& channelLabel) const;

private:
    int32_t danteIndex = 0; // DANTE_IDX

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VSystemNetworkAudioIO)
};
