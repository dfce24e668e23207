#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdint>

/** What the Dante device proxies ask of the Dante network: the console's configuration commands for one device,
    named by its Dante name, and the request to drop a device. The Dante control implements it (its facade) and
    registers itself as the one target when it connects the proxy layer; until then, and after it has gone, the
    proxies' commands reach nothing.

    The target is registered and cleared on the message thread; the proxies call it on the message thread, and
    an implementation must return at once without waiting for the device. */
class VDanteCommandTarget
{
public:
    virtual ~VDanteCommandTarget() = default;

    virtual void VconfigSetDeviceName(const juce::String& name, const juce::String& newName) = 0;
    virtual void VconfigSetDeviceTransmitChannelEnable(const juce::String& name, int channel, bool enable) = 0;
    virtual void VconfigSetDeviceTransmitChannelMute(const juce::String& name, int channel, bool mute) = 0;
    virtual void VconfigSetDeviceReceiveChannelMute(const juce::String& name, int channel, bool mute) = 0;
    virtual void VconfigSetDeviceTransmitChannelLabel(const juce::String& name, int channel, const juce::String& newLabel,
                                                      const juce::String& oldLabel) = 0;
    virtual void VconfigSetDeviceReceiveChannelName(const juce::String& name, int channel, const juce::String& newName) = 0;
    virtual void VconfigClearDeviceReceiveChannel(const juce::String& name, int channel) = 0;
    virtual void VconfigConnectDeviceReceiveChannel(const juce::String& name, int channel, const juce::String& txDeviceName,
                                                    const juce::String& txChannelName) = 0;
    virtual void VconfigDeviceUnicastPerformance(const juce::String& name, uint64_t latencyMicroseconds,
                                                 uint64_t framesPerPacket) = 0;
    virtual void VconfigDeviceInterfaceStatic(const juce::String& name, int interfaceIndex, uint32_t address,
                                              uint32_t subnet, uint32_t gateway, uint32_t dns) = 0;
    virtual void VconfigDeviceInterfaceDynamic(const juce::String& name, int interfaceIndex) = 0;
    virtual void VconfigEncodingFormat(const juce::String& name, uint64_t encoding) = 0;
    virtual void VconfigSamplingRate(const juce::String& name, uint64_t sampleRate) = 0;
    virtual void VconfigClockingSlaveOnly(const juce::String& name, bool slaveOnly) = 0;
    virtual void VconfigClockingPerferredMaster(const juce::String& name, bool preferredMaster) = 0;
    virtual void VsendDeviceIfstatClearError(const juce::String& name) = 0;
    virtual void VsendDeviceIfstatQuery(const juce::String& name) = 0;
    virtual void VsendDeviceIdentify(const juce::String& name) = 0;
    virtual void VsendDeviceSoftReset(const juce::String& name) = 0;
    /** Drops the device from the Dante control and reports it offline. */
    virtual void vcheckForRemoveDevice(const juce::String& name) = 0;

    /** The registered target, or null. */
    static VDanteCommandTarget* VgetRegistered() noexcept { return registeredTarget.load(); }
    /** Registers the target (null clears it). */
    static void VsetRegistered(VDanteCommandTarget* target) noexcept { registeredTarget.store(target); }
    /** Clears the registration only while it is this target, so that a target going away never clears another. */
    static void VclearRegistered(VDanteCommandTarget* target) noexcept
    {
        registeredTarget.compare_exchange_strong(target, nullptr);
    }

private:
    static inline std::atomic<VDanteCommandTarget*> registeredTarget { nullptr };
};
