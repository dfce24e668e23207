#pragma once

#include "proxy/VDeviceProxy.h"

#include <atomic>

class VIP232DeviceID;
class VIP232Service;

/** The proxy of one serial bridge: it mirrors the bridge's identity and serial settings, stays online while
    its answers come in (10 ticks beyond the tolerance, longer than the service's discovery period) and sends a
    new configuration with command 19. Created and owned by VIP232DeviceProxyManager; threads as VDeviceProxy. */
class VIP232DeviceProxy : public VDeviceProxy
{
public:
    static constexpr int32_t configureCommand = 19;
    static constexpr int32_t bridgeBaseCount = 10;

    explicit VIP232DeviceProxy(std::unique_ptr<VDeviceID> record);

    /** The service the configuration goes to; the console's by default. */
    void VsetService(VIP232Service* service) noexcept { serviceOverride.store(service); }

    using VBaseProxy::VperformRemoteCommand;
    /** 19 with a VIP232DeviceID: the configuration request; anything else false. */
    bool VperformRemoteCommand(int32_t command, juce::var a1) override;
    /** A change sends the bridge's (empty) online code. */
    bool VsetProxyOnline(bool online) override;
    juce::String VgetDeviceIconName() const override { return "device_ip232_png"; }

    /** Gives the bridge the console's name (nothing is sent: the bridge keeps no name of its own) and tells the
        listeners of the new name; false without a bridge record. */
    bool VsetConsoleName(const juce::String& name);

    /** The direct form of command 19. */
    bool VsendIP232Config(const VIP232DeviceID& record);

    /** The bridge's settings; their defaults without a bridge record. */
    uint8_t VgetIP232Param() const;
    int32_t VgetBaudRate() const;
    uint8_t VgetIP232Mode() const;
    uint16_t VgetTargetPort() const;
    uint16_t VgetDevicePort() const;
    juce::String VgetTargetIPText() const;

private:
    const VIP232DeviceID* vrecord() const;

    std::atomic<VIP232Service*> serviceOverride { nullptr };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VIP232DeviceProxy)
};
