#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

/** What the model reads of a device's Dante side: the Dante name, channel names, labels and receive
    subscriptions of the discovered device it is mapped to; empty texts, null tables and counts of 0 without
    one. The tables belong to the discovered device and are valid until its next Dante notice. Implemented by
    every project device (VBaseDevice); the network audio points and the Dante connection view cast a device
    to it. Message thread only. */
class VDanteChannelSource
{
public:
    virtual ~VDanteChannelSource() = default;

    virtual juce::String VgetDanteDeviceName() const = 0;
    virtual int32_t VgetDanteReceiveChannelCount() const = 0;
    virtual int32_t VgetDanteTransmitChannelCount() const = 0;
    virtual const juce::StringArray* VgetDanteTransmitChannelNames() const = 0;
    virtual const juce::StringArray* VgetDanteTransmitChannelLabels() const = 0;
    virtual const juce::StringArray* VgetDanteReceiveConnectionNames() const = 0;
};
