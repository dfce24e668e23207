#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

/** Told by the network view panel that the user asked for a new project built from the discovered devices with
    these 64-bit IDs. Implemented by the main component; message thread only. */
class VNetworkViewPanelListener
{
public:
    virtual ~VNetworkViewPanelListener() = default;

    virtual void VcreateProjectFromDevices(const juce::Array<int64_t>& deviceIDs) = 0;
};
