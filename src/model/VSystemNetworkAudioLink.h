#pragma once

#include "model/VSystemLink.h"

/** The system-view network audio cable (NA_LNK), one Dante channel's route from a transmitter to a receiver.
    Type id 290002, created from network audio points. Owned by its source point; message thread only. */
class VSystemNetworkAudioLink final : public VSystemLink
{
public:
    VSystemNetworkAudioLink();
    ~VSystemNetworkAudioLink() override;

    /** The device and channel of the cable's source point when that is a network audio point; two empty texts
        otherwise. */
    void VgetTransmitterInfo(juce::String& deviceName, juce::String& channelLabel) const;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VSystemNetworkAudioLink)
};
