#pragma once

#include "VDanteNetworkListener.h"
#include "VDanteProcessDevice.h"
#include "VDanteProcessorListener.h"
#include "VDanteSystemErrorListener.h"
#include "core/util/VSharedListenerList.h"
#include "dante/lib/platform/aud_platform.h"
#include "proxy/VDanteCommandTarget.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <functional>

struct db_dnssd;

/** The one object through which the console reaches the Dante network. It starts and stops the browse,
    monitoring and routing threads, receives every callback they make, keeps the process devices current,
    decides when a device is new, online or gone and tells the network listeners; failures of the Dante
    environment go to the system error listeners. Its configuration commands hand each request to the thread
    that sends it and return at once, so the caller (the message thread) never waits for a device; the Dante
    device proxies reach them as their command target (VDanteProxyConnection registers it).

    A singleton. Start, stop, deletion and the listener registration run on the message thread; the callbacks
    arrive on the processor threads, and the network listeners are called there. A listener's removal returns
    once no call to it runs (the walk holds the list's lock), so it may be deleted right after. */
class VDanteRouteProcessor;

class VDanteBase : public VDanteProcessorListener, public VDanteCommandTarget
{
public:
    static VDanteBase* getInstance();
    static VDanteBase* getInstanceWithoutCreating() noexcept;
    static void deleteInstance();

    ~VDanteBase() override;

    void VaddDanteNetworkListener(VDanteNetworkListener* listener);
    void VremoveDanteNetworkListener(VDanteNetworkListener* listener);
    void VaddDanteSystemErrorListener(VDanteSystemErrorListener* listener);
    void VremoveDanteSystemErrorListener(VDanteSystemErrorListener* listener);

    /** The DNS-SD client the browse uses (the host's unless set) and the environment set-up (the platform
        layer's unless set); set before the start. */
    void VsetBrowseDnssd(db_dnssd* client) noexcept { browseDnssd = client; }
    void VsetEnvironmentSetUp(std::function<aud_error_t(aud_env**)> setUp) { environmentSetUp = std::move(setUp); }

    bool VstartDanteProcessing();
    bool VstopDanteProcessing();

    void vcheckForNewModifiedDevice(const juce::String& name);
    void vcheckForRemoveDevice(const juce::String& name) override;
    void VremoveDanteDevice(const juce::String& name) { vcheckForRemoveDevice(name); }

    aud_env* getEnvironment() const noexcept { return environment; }
    /** Whether the missing monitoring service has been reported (once a run). */
    bool hasReportedMissingService() const noexcept { return reportedMissingService.load(); }

    // --- configuration commands (any thread; they return at once) ---
    void VconfigSetDeviceName(const juce::String& name, const juce::String& newName) override;
    void VconfigSetDeviceTransmitChannelEnable(const juce::String& name, int channel, bool enable) override;
    void VconfigSetDeviceTransmitChannelMute(const juce::String& name, int channel, bool mute) override;
    void VconfigSetDeviceReceiveChannelMute(const juce::String& name, int channel, bool mute) override;
    void VconfigSetDeviceTransmitChannelLabel(const juce::String& name, int channel, const juce::String& newLabel,
                                              const juce::String& oldLabel) override;
    void VconfigSetDeviceReceiveChannelName(const juce::String& name, int channel, const juce::String& newName) override;
    void VconfigClearDeviceReceiveChannel(const juce::String& name, int channel) override;
    void VconfigConnectDeviceReceiveChannel(const juce::String& name, int channel, const juce::String& txDeviceName,
                                            const juce::String& txChannelName) override;
    void VconfigDeviceUnicastPerformance(const juce::String& name, uint64_t latencyMicroseconds, uint64_t framesPerPacket) override;
    void VconfigDeviceInterfaceStatic(const juce::String& name, int interfaceIndex, uint32_t address, uint32_t subnet,
                                      uint32_t gateway, uint32_t dns) override;
    void VconfigDeviceInterfaceDynamic(const juce::String& name, int interfaceIndex) override;
    void VconfigEncodingFormat(const juce::String& name, uint64_t encoding) override;
    void VconfigSamplingRate(const juce::String& name, uint64_t sampleRate) override;
    void VconfigClockingSlaveOnly(const juce::String& name, bool slaveOnly) override;
    void VconfigClockingPerferredMaster(const juce::String& name, bool preferredMaster) override;
    void VsendDeviceIfstatClearError(const juce::String& name) override;
    void VsendDeviceIfstatQuery(const juce::String& name) override;
    void VsendDeviceIdentify(const juce::String& name) override;
    void VsendDeviceSoftReset(const juce::String& name) override;

    // --- VDanteProcessorListener ---
    void VdanteConMonInitConnectionFailedHandler(const juce::String& reason) override;
    void VdanteConMonServiceUnavailableHandler(const juce::String& reason) override;
    void VdanteConMonKeepAliveRegistrationStatusHandler(VDanteProcessDevice* device, bool success) override;
    void VdanteBrowseDeviceNodeChangedHandler(const juce::String& name, int changeCode) override;
    void VdanteDeviceKeepAliveMessageDetectedHandler(VDanteProcessDevice* device, uint16_t status) override;
    void VdanteDeviceCapabilitiesResultHandler(VDanteProcessDevice* device, bool success) override;
    void VdanteDevicePingResultHandler(VDanteProcessDevice* device, bool success) override;
    void VdanteDeviceRequestTimeOutHandler(VDanteProcessDevice* device, int kind) override;
    void VdanteDeviceRxChannelChangeHandler(VDanteProcessDevice* device) override;
    void VdanteDeviceRxFlowChangeHandler(VDanteProcessDevice* device) override;
    void VdanteDeviceTxChannelChangeHandler(VDanteProcessDevice* device) override;
    void VdanteDeviceTxLabelChangeHandler(VDanteProcessDevice* device) override;
    void VdanteDevicePropertyChangeHandler(VDanteProcessDevice* device) override;
    void VdeviceManufacturerVersionsUpdateHandler(VDanteProcessDevice* device) override;
    void VdeviceInterfaceUpdateHandler(VDanteProcessDevice* device, int interfaceIndex) override;
    void VdeviceInterfaceOnlineStatusUpdateHandler(VDanteProcessDevice* device, int interfaceIndex, bool linkUp,
                                                   uint32_t linkSpeed) override;
    void VdeviceInterfaceDetailUpdateHandler(VDanteProcessDevice* device, int interfaceIndex) override;
    void VdeviceVersionsUpdateHandler(VDanteProcessDevice* device) override;
    void VdeviceSampleRateUpdateHandler(VDanteProcessDevice* device) override;
    void VdeviceEncodingUpdateHandler(VDanteProcessDevice* device) override;
    void VdeviceClockingUpdateHandler(VDanteProcessDevice* device) override;
    void VdeviceClockingStateUpdateHandler(VDanteProcessDevice* device, int interfaceIndex) override;
    void VdeviceIfstatUpdateHandler(VDanteProcessDevice* device, int interfaceIndex) override;
    void VdeviceUnicastPerformanceUpdateHandler(VDanteProcessDevice* device) override;
    void VdeviceNumberOfDanteIOUpdateHandler(VDanteProcessDevice* device, int rxCount, int txCount) override;
    void VdeviceDanteTransmitChannelNameChangedHandler(VDanteProcessDevice* device, int index) override;
    void VdeviceDanteTransmitChannelInfoChangedHandler(VDanteProcessDevice* device, int index) override;
    void VdeviceDanteReceiveChannelNameChangedHandler(VDanteProcessDevice* device, int index) override;
    void VdeviceDanteReceiveChannelConnectionChangedHandler(VDanteProcessDevice* device, int index) override;
    void VdeviceDanteReceiveChannelInfoChangedHandler(VDanteProcessDevice* device, int index) override;

private:
    VDanteBase() = default;

    VDanteProcessDevice::Ptr vfindForCommand(const juce::String& name, const char* missingText, const juce::String& suffix = {});
    void vpostRouting(VDanteProcessDevice* device, const juce::String& what, std::function<void(VDanteProcessDevice*)> work,
                      bool waitsForDevice = true);
    void vsendControl(const juce::String& name, const char* missingText, const uint8_t* body, size_t size);
    void vdropRoutingDevice(VDanteProcessDevice* device);
    void vremoveDevice(const juce::String& name,
                       std::function<void(VDanteRouteProcessor&, VDanteProcessDevice*)> lastRoutingWork);
    /** Stops the threads of the processors that exist, monitoring, routing, browse, each within its limit. */
    void vstopProcessorThreads();
    void vreleaseDanteProcessing();
    void vreportSystemError(int kind, const juce::String& text);

    aud_env* environment = nullptr;
    db_dnssd* browseDnssd = nullptr;
    std::function<aud_error_t(aud_env**)> environmentSetUp;
    VSharedListenerList<VDanteNetworkListener> networkListeners;
    VSharedListenerList<VDanteSystemErrorListener> systemErrorListeners;
    std::atomic<bool> reportedMissingService { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDanteBase)
};
