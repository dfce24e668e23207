#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

class VDanteProcessDevice;

/** How the Dante processor threads report to the Dante facade, which implements it. Calls arrive on the
    processor's own thread ("Dante Browse Thread" for the browse events, "Dante Routing Thread" for the routing
    results and time-outs); a receiver that touches the model hands the result to the message thread itself.
    The routing operations are called only after the new values are stored in the process device; they have
    empty bodies so that a receiver implements the ones it needs. */
class VDanteProcessorListener
{
public:
    virtual ~VDanteProcessorListener() = default;

    /** A Dante device of that name was added (0), modified (1) or removed (2) by the browse. */
    virtual void VdanteBrowseDeviceNodeChangedHandler(const juce::String& name, int changeCode) = 0;

    // --- routing (request kinds in time-outs: 4 ping, 5 subscription, 6 capabilities, 7 update, 8 channel) ---
    virtual void VdanteDeviceCapabilitiesResultHandler(VDanteProcessDevice*, bool /*success*/) {}
    virtual void VdanteDevicePingResultHandler(VDanteProcessDevice*, bool /*success*/) {}
    virtual void VdanteDeviceRequestTimeOutHandler(VDanteProcessDevice*, int /*requestKind*/) {}
    virtual void VdeviceUnicastPerformanceUpdateHandler(VDanteProcessDevice*) {}
    virtual void VdeviceNumberOfDanteIOUpdateHandler(VDanteProcessDevice*, int /*rxCount*/, int /*txCount*/) {}
    virtual void VdeviceDanteTransmitChannelNameChangedHandler(VDanteProcessDevice*, int /*index*/) {}
    virtual void VdeviceDanteTransmitChannelInfoChangedHandler(VDanteProcessDevice*, int /*index*/) {}
    virtual void VdeviceDanteReceiveChannelNameChangedHandler(VDanteProcessDevice*, int /*index*/) {}
    virtual void VdeviceDanteReceiveChannelConnectionChangedHandler(VDanteProcessDevice*, int /*index*/) {}
    virtual void VdeviceDanteReceiveChannelInfoChangedHandler(VDanteProcessDevice*, int /*index*/) {}
};
