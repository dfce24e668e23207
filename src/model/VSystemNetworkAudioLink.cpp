#include "model/VSystemNetworkAudioLink.h"

#include "model/VSystemNetworkAudioIO.h"

VSystemNetworkAudioLink::VSystemNetworkAudioLink() : VSystemLink("NA_LNK") {}

VSystemNetworkAudioLink::~VSystemNetworkAudioLink() = default;

void VSystemNetworkAudioLink::VgetTransmitterInfo(juce::String& deviceName, juce::String& channelLabel) const
{
    deviceName.clear();
    channelLabel.clear();
    if (auto* source = dynamic_cast<const VSystemNetworkAudioIO*>(VgetSourcePoint()))
        source->VgetTransmitterInfo(deviceName, channelLabel);
}
