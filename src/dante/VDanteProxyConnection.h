#pragma once

#include "VDanteNetworkListener.h"

#include <juce_core/juce_core.h>

/** Connects the Dante control to the proxy layer below it, in both directions: it is the facade's network
    listener that hands every device report to the Dante device proxy manager, and its registration makes the
    facade the target of the Dante device proxies' commands. The pair is registered here and nowhere else, in
    OFFLINE mode too, so that remembered Dante devices get their proxies and the proxies' commands find the
    facade even when no Dante thread runs.

    A singleton made by VregisterWithDanteBase and deleted by VunregisterFromDanteBase or the shutdown, before the
    proxy manager, on the message thread (at start-up before the Dante threads start, at shutdown before they
    stop); its reports arrive on the Dante processor threads and reach the manager there, while it exists. */
class VDanteProxyConnection : public VDanteNetworkListener
{
public:
    /** Makes the connection, and the facade and the proxy manager when they do not exist yet; adds the connection
        to the facade's network listeners and registers the facade as the proxies' command target. A second call
        changes nothing. */
    static void VregisterWithDanteBase();
    /** Takes the connection out of the facade's network listeners, clears the proxies' command target and deletes
        the connection and the proxy manager with its proxies; the facade stays. */
    static void VunregisterFromDanteBase();
    /** The registered connection, or null. */
    static VDanteProxyConnection* VgetRegistered() noexcept;

    /** Leaves the facade's network listeners and clears the proxies' command target. */
    ~VDanteProxyConnection() override;

    // --- VDanteNetworkListener ---
    void VdeviceOnlineStatusChangedHandler(const juce::String& name, bool online) override;
    void VdeviceManufacturerVersionsUpdateHandler(const juce::String& name, const juce::String& vendorName,
                                                  uint64_t manufacturerId, const juce::String& modelName, uint64_t modelId,
                                                  const juce::String& productVersion) override;
    void VdeviceInterfaceUpdateHandler(const juce::String& name, uint64_t deviceId, uint32_t numberOfInterfaces,
                                       int interfaceIndex, const uint8_t* mac6, uint32_t address) override;
    void VdeviceInterfaceOnlineStatusUpdateHandler(const juce::String& name, uint64_t deviceId, int interfaceIndex,
                                                   bool linkUp, uint32_t linkSpeed) override;
    void VdeviceInterfaceDetailUpdateHandler(const juce::String& name, int interfaceIndex, uint32_t subnet, uint32_t gateway,
                                             uint32_t dns, bool dhcp) override;
    void VdeviceVersionsUpdateHandler(const juce::String& name, const juce::String& model, const juce::String& software,
                                      const juce::String& firmware, uint32_t capabilityFlags) override;
    void VdeviceSampleRateUpdateHandler(const juce::String& name, uint64_t rate, const juce::Array<uint64_t>& available) override;
    void VdeviceEncodingUpdateHandler(const juce::String& name, uint64_t encoding, const juce::Array<uint64_t>& available) override;
    void VdeviceClockingUpdateHandler(const juce::String& name, uint32_t servoState, bool preferredMaster, uint32_t value3,
                                      uint32_t value4, uint16_t word) override;
    void VdeviceClockingStateUpdateHandler(const juce::String& name, int interfaceIndex, uint32_t portState) override;
    void VdeviceIfstatUpdateHandler(const juce::String& name, int interfaceIndex, uint32_t txErrors, uint32_t txUtilisation,
                                    uint32_t rxErrors, uint32_t rxUtilisation, uint16_t flags) override;
    void VdeviceUnicastPerformanceUpdateHandler(const juce::String& name, uint64_t txLatency, uint64_t txFramesPerPacket,
                                                uint64_t rxLatency) override;
    void VdeviceNumberOfDanteIOUpdateHandler(const juce::String& name, int rxCount, int txCount) override;
    void VdeviceDanteTransmitChannelNameChangedHandler(const juce::String& name, int channel, const juce::String& channelName,
                                                       const juce::String& label) override;
    void VdeviceDanteTransmitChannelInfoChangedHandler(const juce::String& name, int channel, uint32_t sampleRate, bool enabled,
                                                       bool muted) override;
    void VdeviceDanteReceiveChannelNameChangedHandler(const juce::String& name, int channel,
                                                      const juce::String& channelName) override;
    void VdeviceDanteReceiveChannelConnectionChangedHandler(const juce::String& name, int channel,
                                                            const juce::String& subscription) override;
    void VdeviceDanteReceiveChannelInfoChangedHandler(const juce::String& name, int channel, uint32_t sampleRate,
                                                      bool muted) override;

private:
    VDanteProxyConnection();

    /** Calls the proxy manager, when there is one. */
    template <typename Call>
    void vforward(Call&& call);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDanteProxyConnection)
};
