#include "VDanteBase.h"

#include "VDanteBrowseProcessor.h"
#include "VDanteConmonProcessor.h"
#include "VDanteProcessDeviceList.h"
#include "VDanteRouteProcessor.h"
#include "core/lifetime/VSingletonHolder.h"
#include "core/log/VDebugLog.h"
#include "proxy/VDanteNameTables.h"

namespace
{
    VSingletonHolder<VDanteBase>& vholder()
    {
        static VSingletonHolder<VDanteBase> holder("VDanteBase", VShutdownRank::danteFacade);
        return holder;
    }

    constexpr int stopTimeOutMs = 10000;

    VDanteProcessDeviceList* devices() { return VDanteProcessDeviceList::getInstance(); }
    VDanteConmonProcessor* conmon() { return VDanteConmonProcessor::getInstance(); }
    VDanteRouteProcessor* routing() { return VDanteRouteProcessor::getInstance(); }
    VDanteBrowseProcessor* browsing() { return VDanteBrowseProcessor::getInstance(); }

    bool isKnownKeepAliveStatus(uint16_t status)
    {
        switch (status)
        {
            case 0x0000: case 0x0001: case 0x0002: case 0x0010: case 0x0011: case 0x0012: case 0x0101: case 0x0102:
            case 0x0110: return true;
            default: return false;
        }
    }
}

VDanteBase* VDanteBase::getInstance()
{
    return &vholder().VgetOrCreate([] { return std::unique_ptr<VDanteBase>(new VDanteBase()); });
}

VDanteBase* VDanteBase::getInstanceWithoutCreating() noexcept { return vholder().VgetWithoutCreating(); }

void VDanteBase::deleteInstance() { vholder().VdeleteInstance(); }

VDanteBase::~VDanteBase()
{
    // A proxy's later command must not reach a facade that is gone.
    VDanteCommandTarget::VclearRegistered(this);
    // Threads still running stop first and in order, so that none calls a processor the release has deleted.
    vstopProcessorThreads();
    vreleaseDanteProcessing();
}

// --- listeners --------------------------------------------------------------------------------------------------

void VDanteBase::VaddDanteNetworkListener(VDanteNetworkListener* listener)
{
    if (listener != nullptr)
        networkListeners.add(listener);
}

void VDanteBase::VremoveDanteNetworkListener(VDanteNetworkListener* listener)
{
    if (listener != nullptr)
        networkListeners.remove(listener);
}

void VDanteBase::VaddDanteSystemErrorListener(VDanteSystemErrorListener* listener)
{
    if (listener != nullptr)
        systemErrorListeners.add(listener);
}

void VDanteBase::VremoveDanteSystemErrorListener(VDanteSystemErrorListener* listener)
{
    if (listener != nullptr)
        systemErrorListeners.remove(listener);
}

void VDanteBase::vreportSystemError(int kind, const juce::String& text)
{
    systemErrorListeners.call([&](VDanteSystemErrorListener& listener) { listener.danteSystemError(kind, text); });
}

// --- start and stop ---------------------------------------------------------------------------------------------

bool VDanteBase::VstartDanteProcessing()
{
    devices();
    browsing()->VaddListener(this);
    conmon()->VaddListener(this);
    routing()->VaddListener(this);
    browsing()->VsetKnownDeviceTest([](const juce::String& name) { return devices()->VhasProcessDevice(name); });

    const aud_error_t setUp = environmentSetUp ? environmentSetUp(&environment) : aud_env_setup(&environment);
    if (setUp != AUD_SUCCESS)
    {
        environment = nullptr;
        VDEBUG_LOG(error, "VDanteBase->VsetupDanteEnvironment: " + juce::String(aud_error_get_name(setUp)));
        vreportSystemError(VDanteSystemErrorListener::fatal, "Error setting up Dante Environment! Do you want to exit application?");
        return true;
    }
    routing()->VstartProcessor(environment);
    conmon()->VstartProcessor(environment);
    browsing()->VstartProcessor(environment, browseDnssd);
    return true;
}

bool VDanteBase::VstopDanteProcessing()
{
    vstopProcessorThreads();
    // A processor that was never made has no listener to lose.
    if (auto* b = VDanteBrowseProcessor::getInstanceWithoutCreating())
        b->VremoveListener(this);
    if (auto* c = VDanteConmonProcessor::getInstanceWithoutCreating())
        c->VremoveListener(this);
    if (auto* r = VDanteRouteProcessor::getInstanceWithoutCreating())
        r->VremoveListener(this);
    return true;
}

void VDanteBase::vstopProcessorThreads()
{
    if (auto* c = VDanteConmonProcessor::getInstanceWithoutCreating())
    {
        c->VstopProcessor();
        c->stopThread(stopTimeOutMs);
    }
    if (auto* r = VDanteRouteProcessor::getInstanceWithoutCreating())
    {
        r->VstopProcessor();
        r->stopThread(stopTimeOutMs);
    }
    if (auto* b = VDanteBrowseProcessor::getInstanceWithoutCreating())
    {
        b->VstopProcessor();
        b->stopThread(stopTimeOutMs);
    }
}

void VDanteBase::vreleaseDanteProcessing()
{
    VDanteBrowseProcessor::deleteInstance(); // stops and frees its browse and releases its environment reference
    VDanteConmonProcessor::deleteInstance();
    // Routing devices still open are closed while their set exists; the thread has ended.
    if (auto* list = VDanteProcessDeviceList::getInstanceWithoutCreating())
        if (auto* r = VDanteRouteProcessor::getInstanceWithoutCreating())
            for (auto* device : list->VgetAllDevices())
                r->VcloseDevice(device);
    VDanteRouteProcessor::deleteInstance();
    VDanteProcessDeviceList::deleteInstance();
    if (environment != nullptr)
        aud_env_release(environment);
    environment = nullptr;
    networkListeners.clear();
    systemErrorListeners.clear();
}

// --- devices ----------------------------------------------------------------------------------------------------

void VDanteBase::vcheckForNewModifiedDevice(const juce::String& name)
{
    VDanteProcessDevice::Ptr device = devices()->VgetProcessDevice(name);
    bool created = false;
    if (device == nullptr)
    {
        device = devices()->VcreateProcessDevice(name);
        created = true;
    }
    if (device == nullptr)
    {
        VDEBUG_LOG(debug, "VDanteBase->vcheckForNewModifiedDevice: Cannot obtain process device object");
        return;
    }
    if (!device->online)
    {
        // Queued: the base queries wait on the monitoring thread until the subscription is answered.
        if (!device->keepAliveSubscribed)
            conmon()->VregisterDeviceKeepAliveMessage(device.get());
        if (created)
        {
            VDEBUG_LOG(debug, "VDanteBase->vcheckForNewModifiedDevice: Sending Query DeviceBaseInfo to Device:" + name);
            conmon()->VqueryDeviceBaseInformation(device.get());
        }
        return;
    }
    if (device->routingDevice != nullptr)
    {
        VDEBUG_LOG(debug, "VDanteBase->vcheckForNewModifiedDevice: Sending Ping message to Device:" + name);
        vpostRouting(device.get(), "ping", [](VDanteProcessDevice* d) { routing()->VpingDevice(d, false); }, false);
    }
}

void VDanteBase::vcheckForRemoveDevice(const juce::String& name) { vremoveDevice(name, {}); }

void VDanteBase::vremoveDevice(const juce::String& name,
                               std::function<void(VDanteRouteProcessor&, VDanteProcessDevice*)> lastRoutingWork)
{
    VDanteProcessDevice::Ptr device = devices()->VgetProcessDevice(name);
    if (device == nullptr)
    {
        VDEBUG_LOG(debug, "VDanteBase->vcheckForRemoveDevice: Cannot obtain process device object");
        return;
    }
    conmon()->VclearOutstandingDeviceRequest(device.get());
    if (device->keepAliveSubscribed)
    {
        conmon()->VunRegisterDeviceMessage(device.get());
        device->keepAliveSubscribed = false;
    }
    device->online = false;
    networkListeners.call([&name](VDanteNetworkListener& l) { l.VdeviceOnlineStatusChangedHandler(name, false); });
    // Its routing requests are freed and its routing device closed on the routing thread; the queued command
    // keeps the device alive until then.
    routing()->VpostCloseDevice(device.get(), std::move(lastRoutingWork));
    devices()->VdestroyProcessDevice(name);
}

void VDanteBase::vpostRouting(VDanteProcessDevice* device, const juce::String& what, std::function<void(VDanteProcessDevice*)> work,
                              bool waitsForDevice)
{
    VDanteProcessDevice::Ptr keep(device);
    routing()->VpostCommand(device, what, [keep, work = std::move(work)] { work(keep.get()); }, waitsForDevice);
}

void VDanteBase::vdropRoutingDevice(VDanteProcessDevice* device)
{
    // On the routing thread (ping results and time-outs).
    if (device->routingDevice != nullptr)
        routing()->VcloseDevice(device);
    device->routingOpen = false;
}

// --- the processors' callbacks ----------------------------------------------------------------------------------

void VDanteBase::VdanteConMonInitConnectionFailedHandler(const juce::String& reason)
{
    VDEBUG_LOG(error, "VDanteBase->VdanteConMonInitConnectionFailedHandler: Fatal Error :" + reason);
    vreportSystemError(VDanteSystemErrorListener::fatal, reason);
    conmon()->VstopProcessor();
    routing()->VstopProcessor();
    browsing()->VstopProcessor();
}

void VDanteBase::VdanteConMonServiceUnavailableHandler(const juce::String& reason)
{
    // Once a run, as a warning: Dante browsing and routing go on, devices are not monitored until the service runs.
    if (reportedMissingService.exchange(true))
        return;
    VDEBUG_LOG(warning, "VDanteBase->VdanteConMonServiceUnavailableHandler: monitoring service not reachable: " + reason);
    vreportSystemError(VDanteSystemErrorListener::warning,
                       "The Dante control and monitoring service does not answer on this computer (" + reason
                           + ").\nThe console goes on without Dante device monitoring and connects as soon as the service runs.");
}

void VDanteBase::VdanteConMonKeepAliveRegistrationStatusHandler(VDanteProcessDevice* device, bool success)
{
    if (device == nullptr)
    {
        VDEBUG_LOG(debug, "VDanteBase->VdanteConMonKeepAliveRegistrationStatusHandler: Cannot obtain process device object");
        return;
    }
    device->keepAliveSubscribed = success;
}

void VDanteBase::VdanteBrowseDeviceNodeChangedHandler(const juce::String& name, int changeCode)
{
    if (changeCode == 2)
    {
        VDEBUG_LOG(debug, "******* node remove detected for device:" + name);
        vcheckForRemoveDevice(name);
    }
    else if (changeCode == 0 || changeCode == 1)
    {
        VDEBUG_LOG(debug, "******* node added or modified detected for device:" + name);
        vcheckForNewModifiedDevice(name);
    }
}

void VDanteBase::VdanteDeviceKeepAliveMessageDetectedHandler(VDanteProcessDevice* device, uint16_t status)
{
    if (device == nullptr)
        return;
    const juce::String tail = "\"" + device->getName() + "\" Status:\"" + VgetRxStatusName(status) + "\"";
    VDEBUG_LOG(debug, "VDanteBase->VdanteDeviceKeepAliveMessageDetectedHandler: Device:" + tail);
    if (!isKnownKeepAliveStatus(status))
        VDEBUG_LOG(debug, "VDanteBase->VdanteDeviceKeepAliveMessageDetectedHandler: --> NODE UNKNOWN STATUS Detected name:" + tail);
}

void VDanteBase::VdanteDeviceCapabilitiesResultHandler(VDanteProcessDevice* device, bool success)
{
    if (device == nullptr)
        return;
    device->routingOpen = success;
    if (success)
        routing()->VpingDevice(device, false);
}

void VDanteBase::VdanteDevicePingResultHandler(VDanteProcessDevice* device, bool success)
{
    if (device == nullptr)
        return;
    device->pingPending = false;
    device->pingRetryBudget = -1;
    const juce::String name = device->getName();
    if (success)
    {
        const bool wasOnline = device->online.exchange(true);
        VDEBUG_LOG(debug, "VDanteBase::VdanteDevicePingResultHandler: Ping result okay for Device: " + name);
        juce::ignoreUnused(wasOnline);
        networkListeners.call([&name](VDanteNetworkListener& l) { l.VdeviceOnlineStatusChangedHandler(name, true); });
        return;
    }
    vdropRoutingDevice(device);
    VDEBUG_LOG(debug, "VDanteBase::VdanteDevicePingResultHandler: PING request failure for device:" + name);
    vcheckForRemoveDevice(name);
}

void VDanteBase::VdanteDeviceRequestTimeOutHandler(VDanteProcessDevice* device, int kind)
{
    if (device == nullptr || kind < 1 || kind > 8)
        return;
    static const char* const texts[] = {
        nullptr,
        "VDanteBase::VdanteDeviceRequestTimeOutHandler: ConMon request timeout detected!",
        "VDanteBase::VdanteDeviceRequestTimeOutHandler: ConMon Keepalive request timeout detected!",
        nullptr,
        nullptr,
        "VDanteBase::VdanteDeviceRequestTimeOutHandler: Routig channel subscribe request timeout detected!",
        "VDanteBase::VdanteDeviceRequestTimeOutHandler: Routing capability request timeout detected!",
        "VDanteBase::VdanteDeviceRequestTimeOutHandler: Routing update request timeout detected!",
        "VDanteBase::VdanteDeviceRequestTimeOutHandler: Channel operation request timeout detected!",
    };
    if (kind != VDanteRouteProcessor::kindPing)
    {
        if (texts[kind] != nullptr)
            VDEBUG_LOG(debug, texts[kind]);
        return;
    }
    if (!device->pingPending)
        return; // the answer came first
    if (device->pingRetryBudget > 0)
    {
        VDEBUG_LOG(debug, "VDanteBase::VdanteDeviceRequestTimeOutHandler: ping retry :" + juce::String(device->pingRetryBudget.load()));
        routing()->VpingDevice(device, true);
        return;
    }
    VDEBUG_LOG(debug, "VDanteBase::VdanteDeviceRequestTimeOutHandler: ping fail after retry!!!!");
    device->pingRetryBudget = -1;
    vdropRoutingDevice(device);
    vcheckForRemoveDevice(device->getName());
}

// Slots 10 to 14 arrive on the monitoring thread; the refresh waits for the device's routing requests on the
// routing thread instead.
void VDanteBase::VdanteDeviceRxChannelChangeHandler(VDanteProcessDevice* d)
{
    if (d != nullptr)
        vpostRouting(d, "receive channels", [](VDanteProcessDevice* x) { routing()->VupdateReceiveChannelInfo(x); });
}
void VDanteBase::VdanteDeviceRxFlowChangeHandler(VDanteProcessDevice* d)
{
    if (d != nullptr)
        vpostRouting(d, "receive flows", [](VDanteProcessDevice* x) { routing()->VupdateReceiveChannelFlow(x); });
}
void VDanteBase::VdanteDeviceTxChannelChangeHandler(VDanteProcessDevice* d)
{
    if (d != nullptr)
        vpostRouting(d, "transmit channels", [](VDanteProcessDevice* x) { routing()->VupdateTransmitChannelInfo(x); });
}
void VDanteBase::VdanteDeviceTxLabelChangeHandler(VDanteProcessDevice* d)
{
    if (d != nullptr)
        vpostRouting(d, "transmit labels", [](VDanteProcessDevice* x) { routing()->VupdateTransmitLabel(x); });
}
void VDanteBase::VdanteDevicePropertyChangeHandler(VDanteProcessDevice* d)
{
    if (d != nullptr)
        vpostRouting(d, "properties", [](VDanteProcessDevice* x) { routing()->VupdatePropertyInfo(x); });
}

void VDanteBase::VdeviceManufacturerVersionsUpdateHandler(VDanteProcessDevice* d)
{
    networkListeners.call([d](VDanteNetworkListener& l) {
        l.VdeviceManufacturerVersionsUpdateHandler(d->getName(), d->getVendorName(), d->getManufacturerId(), d->getModelName(),
                                                   d->getModelId(), d->getProductVersion());
    });
}

void VDanteBase::VdeviceInterfaceUpdateHandler(VDanteProcessDevice* d, int index)
{
    const auto& entry = d->getInterface(index);
    networkListeners.call([d, index, &entry](VDanteNetworkListener& l) {
        l.VdeviceInterfaceUpdateHandler(d->getName(), d->getDeviceID(), d->getNumberOfInterfaces(), index, entry.mac, entry.address);
    });
    if (index != 0)
        return;
    // The routing device opens on the routing thread, and only for a device still in the list (a device removed
    // meanwhile would leave a routing device that nothing closes).
    vpostRouting(d, "open", [](VDanteProcessDevice* x) {
        if (x->routingDevice == nullptr && devices()->VgetProcessDevice(x->getName()).get() == x)
            routing()->VopenDevice(x);
    }, false);
}

void VDanteBase::VdeviceInterfaceOnlineStatusUpdateHandler(VDanteProcessDevice* d, int index, bool linkUp, uint32_t speed)
{
    networkListeners.call([d, index, linkUp, speed](VDanteNetworkListener& l) {
        l.VdeviceInterfaceOnlineStatusUpdateHandler(d->getName(), d->getDeviceID(), index, linkUp, speed);
    });
}

void VDanteBase::VdeviceInterfaceDetailUpdateHandler(VDanteProcessDevice* d, int index)
{
    const auto& entry = d->getInterface(index);
    networkListeners.call([d, index, &entry](VDanteNetworkListener& l) {
        l.VdeviceInterfaceDetailUpdateHandler(d->getName(), index, entry.subnet, entry.gateway, entry.dns, entry.dhcp != 0);
    });
}

void VDanteBase::VdeviceVersionsUpdateHandler(VDanteProcessDevice* d)
{
    networkListeners.call([d](VDanteNetworkListener& l) {
        l.VdeviceVersionsUpdateHandler(d->getName(), d->getVersionModelName(), d->getSoftwareVersion(), d->getFirmwareVersion(),
                                       d->getCapabilityFlags());
    });
}

void VDanteBase::VdeviceSampleRateUpdateHandler(VDanteProcessDevice* d)
{
    networkListeners.call([d](VDanteNetworkListener& l) {
        l.VdeviceSampleRateUpdateHandler(d->getName(), d->getSampleRate(), d->getAvailableSampleRates());
    });
}

void VDanteBase::VdeviceEncodingUpdateHandler(VDanteProcessDevice* d)
{
    networkListeners.call([d](VDanteNetworkListener& l) {
        l.VdeviceEncodingUpdateHandler(d->getName(), d->getEncoding(), d->getAvailableEncodings());
    });
}

void VDanteBase::VdeviceClockingUpdateHandler(VDanteProcessDevice* d)
{
    networkListeners.call([d](VDanteNetworkListener& l) {
        l.VdeviceClockingUpdateHandler(d->getName(), d->getClockServoState(), d->getPreferredMaster() != 0, d->getClockingValue3(),
                                       d->getClockingValue4(), d->getClockingWord());
    });
}

void VDanteBase::VdeviceClockingStateUpdateHandler(VDanteProcessDevice* d, int index)
{
    networkListeners.call([d, index](VDanteNetworkListener& l) {
        l.VdeviceClockingStateUpdateHandler(d->getName(), index, d->getInterface(index).clockPortState);
    });
}

void VDanteBase::VdeviceIfstatUpdateHandler(VDanteProcessDevice* d, int index)
{
    const auto& e = d->getInterface(index);
    networkListeners.call([d, index, &e](VDanteNetworkListener& l) {
        l.VdeviceIfstatUpdateHandler(d->getName(), index, e.txErrors, e.txUtilisation, e.rxErrors, e.rxUtilisation, e.statisticsFlags);
    });
}

void VDanteBase::VdeviceUnicastPerformanceUpdateHandler(VDanteProcessDevice* d)
{
    networkListeners.call([d](VDanteNetworkListener& l) {
        l.VdeviceUnicastPerformanceUpdateHandler(d->getName(), d->getTxLatency(), d->getTxFramesPerPacket(), d->getRxLatency());
    });
}

void VDanteBase::VdeviceNumberOfDanteIOUpdateHandler(VDanteProcessDevice* d, int rxCount, int txCount)
{
    networkListeners.call([d, rxCount, txCount](VDanteNetworkListener& l) { l.VdeviceNumberOfDanteIOUpdateHandler(d->getName(), rxCount, txCount); });
}

void VDanteBase::VdeviceDanteTransmitChannelNameChangedHandler(VDanteProcessDevice* d, int i)
{
    networkListeners.call([d, i](VDanteNetworkListener& l) {
        l.VdeviceDanteTransmitChannelNameChangedHandler(d->getName(), i, d->getTransmitChannelName(i), d->getTransmitChannelLabel(i));
    });
}

void VDanteBase::VdeviceDanteTransmitChannelInfoChangedHandler(VDanteProcessDevice* d, int i)
{
    networkListeners.call([d, i](VDanteNetworkListener& l) {
        l.VdeviceDanteTransmitChannelInfoChangedHandler(d->getName(), i, d->getTransmitSampleRate(i), d->getTransmitEnabled(i),
                                                        d->getTransmitMuted(i));
    });
}

void VDanteBase::VdeviceDanteReceiveChannelNameChangedHandler(VDanteProcessDevice* d, int i)
{
    networkListeners.call([d, i](VDanteNetworkListener& l) { l.VdeviceDanteReceiveChannelNameChangedHandler(d->getName(), i, d->getReceiveChannelName(i)); });
}

void VDanteBase::VdeviceDanteReceiveChannelConnectionChangedHandler(VDanteProcessDevice* d, int i)
{
    networkListeners.call([d, i](VDanteNetworkListener& l) {
        l.VdeviceDanteReceiveChannelConnectionChangedHandler(d->getName(), i, d->getReceiveSubscription(i));
    });
}

void VDanteBase::VdeviceDanteReceiveChannelInfoChangedHandler(VDanteProcessDevice* d, int i)
{
    networkListeners.call([d, i](VDanteNetworkListener& l) {
        l.VdeviceDanteReceiveChannelInfoChangedHandler(d->getName(), i, d->getReceiveSampleRate(i), d->getReceiveMuted(i));
    });
}

// --- configuration commands -------------------------------------------------------------------------------------

VDanteProcessDevice::Ptr VDanteBase::vfindForCommand(const juce::String& name, const char* missingText, const juce::String& suffix)
{
    VDanteProcessDevice::Ptr device = devices()->VgetProcessDevice(name);
    if (device == nullptr && missingText != nullptr)
        VDEBUG_LOG(debug, juce::String(missingText) + name + suffix);
    return device;
}

void VDanteBase::VconfigSetDeviceName(const juce::String& name, const juce::String& newName)
{
    auto device = vfindForCommand(name, "VDanteBase::VconfigSetDeviceName: Cannot obtain dante device:");
    if (device == nullptr)
        return;
    VDEBUG_LOG(debug, "VDanteBase::VconfigSetDeviceName: Device Renamed to :" + newName);
    device->routingOpen = false;
    // The routing thread sends the new name (which closes the routing device) before it closes the rest.
    // The processor is passed in: the last work may run while it is being deleted, when the accessor has none.
    vremoveDevice(name, [newName](VDanteRouteProcessor& routing, VDanteProcessDevice* d) {
        routing.VsetDanteDeviceName(d, newName);
    });
}

void VDanteBase::VconfigSetDeviceTransmitChannelEnable(const juce::String& name, int channel, bool enable)
{
    if (auto device = vfindForCommand(name, "VDanteBase::VconfigSetDeviceTransmitChannelEnable: Cannot obtain dante device:"))
        vpostRouting(device.get(), "transmit enable", [=](VDanteProcessDevice* d) { routing()->VsetTransmitChannelEnable(d, channel, enable); });
}

void VDanteBase::VconfigSetDeviceTransmitChannelMute(const juce::String& name, int channel, bool mute)
{
    if (auto device = vfindForCommand(name, "VDanteBase::VconfigSetDeviceTransmitChannelMute: Cannot obtain dante device:"))
        vpostRouting(device.get(), "transmit mute", [=](VDanteProcessDevice* d) { routing()->VsetTransmitChannelMute(d, channel, mute); });
}

void VDanteBase::VconfigSetDeviceReceiveChannelMute(const juce::String& name, int channel, bool mute)
{
    if (auto device = vfindForCommand(name, "VDanteBase::VconfigSetDeviceReceiveChannelMute: Cannot obtain dante device:"))
        vpostRouting(device.get(), "receive mute", [=](VDanteProcessDevice* d) { routing()->VsetReceiveChannelMute(d, channel, mute); });
}

void VDanteBase::VconfigSetDeviceTransmitChannelLabel(const juce::String& name, int channel, const juce::String& newLabel,
                                                      const juce::String& oldLabel)
{
    if (auto device = vfindForCommand(name, "VDanteBase::VconfigSetDeviceTransmitChannelLabel: Cannot obtain dante device:"))
        vpostRouting(device.get(), "transmit label",
                     [=](VDanteProcessDevice* d) { routing()->VsetTransmitChannelLabel(d, channel, newLabel, oldLabel); });
}

void VDanteBase::VconfigSetDeviceReceiveChannelName(const juce::String& name, int channel, const juce::String& newName)
{
    auto device = vfindForCommand(name, nullptr);
    if (device == nullptr)
        return;
    juce::String text = newName;
    if (text.isEmpty())
    {
        if (channel < 0 || channel >= VDanteProcessDevice::channelCapacity)
            return; // the default name exists only for channels 0 to 127
        text = vdefaultReceiveChannelNames()[channel];
    }
    vpostRouting(device.get(), "receive name", [=](VDanteProcessDevice* d) { routing()->VsetReceiveChannelName(d, channel, text); });
}

void VDanteBase::VconfigClearDeviceReceiveChannel(const juce::String& name, int channel)
{
    if (auto device = vfindForCommand(name, "VDanteBase::VconfigClearDeviceReceiveChannel: Cannot obtain destination device :",
                                      " Or Channel Number:" + juce::String(channel)))
        vpostRouting(device.get(), "unsubscribe", [=](VDanteProcessDevice* d) { routing()->VunSubscribeReceiveChannel(d, channel); });
}

void VDanteBase::VconfigConnectDeviceReceiveChannel(const juce::String& name, int channel, const juce::String& txDeviceName,
                                                    const juce::String& txChannelName)
{
    if (auto device = vfindForCommand(name, "VDanteBase::VconfigConnectDeviceReceiveChannel: Cannot obtain destination device :",
                                      " Or Channel Number:" + juce::String(channel)))
        vpostRouting(device.get(), "subscribe",
                     [=](VDanteProcessDevice* d) { routing()->VsubscribeReceiveChannel(d, channel, txDeviceName, txChannelName); });
}

void VDanteBase::VconfigDeviceUnicastPerformance(const juce::String& name, uint64_t latencyMicroseconds, uint64_t framesPerPacket)
{
    auto device = vfindForCommand(name, "VDanteBase::VconfigDeviceUnicastPerformance: Cannot obtain destination device :");
    if (device == nullptr)
        return;
    // The routing message carries 32 and 16 bits: larger values are clamped rather than cut.
    const auto latency = static_cast<uint32_t>(std::min<uint64_t>(latencyMicroseconds, 0xFFFFFFFFu));
    const auto frames = static_cast<uint16_t>(std::min<uint64_t>(framesPerPacket, 0xFFFFu));
    vpostRouting(device.get(), "unicast performance",
                 [=](VDanteProcessDevice* d) { routing()->VsetDanteUnicastPerformance(d, latency, frames); });
}

void VDanteBase::vsendControl(const juce::String& name, const char* missingText, const uint8_t* body, size_t size)
{
    if (auto device = vfindForCommand(name, missingText))
        conmon()->vsendConMonControlMessage(device.get(), body, size);
}

void VDanteBase::VconfigDeviceInterfaceStatic(const juce::String& name, int interfaceIndex, uint32_t address, uint32_t subnet,
                                              uint32_t gateway, uint32_t dns)
{
    if (auto device = vfindForCommand(name, "VDanteBase::VconfigDeviceInterfaceStatic: Cannot obtain destination device :"))
        conmon()->VsetDeviceInterfaceStatic(device.get(), interfaceIndex, address, subnet, gateway, dns);
}

void VDanteBase::VconfigDeviceInterfaceDynamic(const juce::String& name, int interfaceIndex)
{
    auto device = vfindForCommand(name, "VDanteBase::VconfigDeviceInterfaceDynamic: Cannot obtain destination device :");
    if (device == nullptr)
        return;
    conmon_interface_setting setting;
    setting.interface_index = static_cast<uint16_t>(interfaceIndex);
    uint8_t body[CONMON_BODY_MAX] {};
    conmon()->vsendConMonControlMessage(device.get(), body, conmon_body_interface(body, &setting, 1));
    uint8_t reset[CONMON_BODY_MAX] {};
    conmon()->vsendConMonControlMessage(device.get(), reset, conmon_body_sys_reset(reset, 0));
}

void VDanteBase::VconfigEncodingFormat(const juce::String& name, uint64_t encoding)
{
    uint8_t body[CONMON_BODY_MAX] {};
    vsendControl(name, "VDanteBase::VconfigEncodingFormat: Cannot obtain destination device :", body,
                 conmon_body_encoding(body, static_cast<uint16_t>(encoding)));
}

void VDanteBase::VconfigSamplingRate(const juce::String& name, uint64_t sampleRate)
{
    uint8_t body[CONMON_BODY_MAX] {};
    vsendControl(name, "VDanteBase::VconfigSamplingRate: Cannot obtain destination device :", body,
                 conmon_body_sample_rate(body, static_cast<uint32_t>(std::min<uint64_t>(sampleRate, 0xFFFFFFFFu))));
}

void VDanteBase::VconfigClockingSlaveOnly(const juce::String& name, bool slaveOnly)
{
    uint8_t body[CONMON_BODY_MAX] {};
    vsendControl(name, "VDanteBase::VconfigClockingSlaveOnly: Cannot obtain destination device :", body,
                 conmon_body_clocking(body, -1, slaveOnly ? 1 : 0));
}

void VDanteBase::VconfigClockingPerferredMaster(const juce::String& name, bool preferredMaster)
{
    uint8_t body[CONMON_BODY_MAX] {};
    vsendControl(name, "VDanteBase::VconfigClockingPerferredMaster: Cannot obtain destination device :", body,
                 conmon_body_clocking(body, preferredMaster ? 1 : 0, -1));
}

void VDanteBase::VsendDeviceIfstatClearError(const juce::String& name)
{
    uint8_t body[CONMON_BODY_MAX] {};
    vsendControl(name, "VDanteBase::VsendDeviceIfstatClearError: Cannot obtain destination device :", body, conmon_body_ifstats(body, true));
}

void VDanteBase::VsendDeviceIfstatQuery(const juce::String& name)
{
    uint8_t body[CONMON_BODY_MAX] {};
    vsendControl(name, "VDanteBase::VsendDeviceIfstatQuery: Cannot obtain destination device :", body, conmon_body_ifstats(body, false));
}

void VDanteBase::VsendDeviceIdentify(const juce::String& name)
{
    uint8_t body[CONMON_BODY_MAX] {};
    vsendControl(name, "VDanteBase::VsendDeviceIdentify: Cannot obtain destination device :", body,
                 conmon_body_query(body, CONMON_MSG_IDENTIFY_QUERY));
}

void VDanteBase::VsendDeviceSoftReset(const juce::String& name)
{
    uint8_t body[CONMON_BODY_MAX] {};
    vsendControl(name, "VDanteBase::VsendDeviceSoftReset: Cannot obtain destination device :", body, conmon_body_sys_reset(body, 0));
}
