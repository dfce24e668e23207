#include "VDanteRouteProcessor.h"

#include "core/lifetime/VSingletonHolder.h"
#include "core/log/VDebugLog.h"

std::atomic<VDanteRouteProcessor*> VDanteRouteProcessor::instance { nullptr };

namespace
{
VSingletonHolder<VDanteRouteProcessor>& vholder()
{
    static VSingletonHolder<VDanteRouteProcessor> holder("VDanteRouteProcessor", VShutdownRank::danteProcessors);
    return holder;
}
} // namespace

namespace
{
    juce::String errorText(aud_error_t result) { return "error " + juce::String(static_cast<int>(result)); }

    uintptr_t idOf(dr_request_id request) { return reinterpret_cast<uintptr_t>(request); }

    VDanteProcessDevice* processDeviceOf(dr_device* routingDevice)
    {
        return routingDevice != nullptr ? static_cast<VDanteProcessDevice*>(dr_device_get_context(routingDevice)) : nullptr;
    }
}

VDanteRouteProcessor* VDanteRouteProcessor::getInstance()
{
    return &vholder().VgetOrCreate([] { return std::unique_ptr<VDanteRouteProcessor>(new VDanteRouteProcessor()); });
}

VDanteRouteProcessor* VDanteRouteProcessor::getInstanceWithoutCreating() noexcept
{
    return vholder().VgetWithoutCreating();
}

void VDanteRouteProcessor::deleteInstance() { vholder().VdeleteInstance(); }

VDanteRouteProcessor::VDanteRouteProcessor() : juce::Thread("Dante Routing Thread") { instance.store(this); }

VDanteRouteProcessor::~VDanteRouteProcessor()
{
    stopFlag = true;
    stopThread(10000);
    // Routing devices whose closing was still queued are closed now, so that their set can go with them.
    while (commands.VrunNext([](const VDanteCommandQueue::Command& c) { return c.what == "close"; }))
    {
    }
    commands.Vclear();
    const juce::ScopedLock scope(clientLock);
    if (deviceSet != nullptr && dr_devices_delete(deviceSet) == AUD_SUCCESS)
        deviceSet = nullptr;
    auto* self = this;
    instance.compare_exchange_strong(self, nullptr);
}

void VDanteRouteProcessor::VstartProcessor(aud_env* env)
{
    environment = env;
    stopFlag = false;
    deviceSetReady.reset();
    startThread();
    // The device set is made by the thread; callers may open devices as soon as this returns.
    deviceSetReady.wait(5000);
}

void VDanteRouteProcessor::VstopProcessor() { stopFlag = true; }

void VDanteRouteProcessor::VsetResolver(const dr_resolver& newResolver)
{
    resolver = newResolver;
    hasResolver = true;
}

void VDanteRouteProcessor::VaddListener(VDanteProcessorListener* listener)
{
    if (listener != nullptr)
        listeners.add(listener);
}

void VDanteRouteProcessor::VremoveListener(VDanteProcessorListener* listener)
{
    if (listener != nullptr)
        listeners.remove(listener);
}

template <typename Call>
void VDanteRouteProcessor::vcallListeners(Call&& call)
{
    // The routing client's lock before the list's, on every walk: the client's callbacks call the listeners
    // while it is held, and a listener may send a routing request (a ping after a time-out), which takes it.
    const juce::ScopedLock client(clientLock);
    listeners.call(std::forward<Call>(call));
}

int VDanteRouteProcessor::getRequestsInFlight() const
{
    const juce::ScopedLock scope(processorLock);
    int inUse = 0;
    for (int i = 0; i < highWaterMark; ++i)
        if (slots[static_cast<size_t>(i)].kind != 0)
            ++inUse;
    return inUse;
}

uint32_t VDanteRouteProcessor::getRoutingMessagesSent() const
{
    const juce::ScopedLock scope(clientLock);
    return deviceSet != nullptr ? dr_devices_messages_sent(deviceSet) : 0;
}

// --- the thread -----------------------------------------------------------------------------------------------

void VDanteRouteProcessor::run()
{
    // The thread keeps its name; the system, which holds 15 characters at most, shows this one.
    juce::Thread::setCurrentThreadName("Dante Routing");
    if (dr_devices_new(environment, &deviceSet) != AUD_SUCCESS)
    {
        deviceSetReady.signal();
        return;
    }
    if (hasResolver)
        dr_devices_set_resolver(deviceSet, &resolver);
    deviceSetReady.signal();

    // The exact counter: the approximate one only moves when some thread reads the exact one, so in a process
    // whose other threads read no time (a tool, a test) the request time-outs would never be scanned.
    auto lastScan = juce::Time::getMillisecondCounter();
    while (!threadShouldExit() && !stopFlag)
    {
        aud_fdset sockets;
        aud_fdset_zero(&sockets);
        {
            const juce::ScopedLock scope(clientLock);
            dr_devices_get_sockets(deviceSet, &sockets);
        }
        // A second at most, as the select loop of the other Dante threads; shorter so that a stop is seen soon.
        int ready = 0;
        if (aud_select(&sockets, 100, &ready) == AUD_SUCCESS && ready > 0)
        {
            const juce::ScopedLock scope(clientLock);
            dr_devices_process(deviceSet, &sockets);
        }
        vretryWaitingUpdates();
        // Queued commands go while the routing client's ring has room for the two requests a command may send;
        // those that do not wait for the device (opening, closing) go at once.
        while (!threadShouldExit() && commands.VrunNext([this](const VDanteCommandQueue::Command& c) {
            if (!c.waitsForDevice)
                return true;
            {
                const juce::ScopedLock scope(clientLock);
                if (deviceSet != nullptr && dr_devices_requests_in_use(deviceSet) + 2 > DR_REQUEST_SLOTS)
                    return false;
            }
            return !c.waitsForDevice || c.device == nullptr || !c.device->VhasPendingRoutingRequest();
        }))
        {
        }
        if (threadShouldExit() || stopFlag)
            break;
        const auto now = juce::Time::getMillisecondCounter();
        if (static_cast<int32_t>(now - lastScan) > 950)
        {
            lastScan = now;
            vcheckRequestTimeOuts();
        }
    }

    // The set goes with the loop once its devices are closed; while one is still open (the facade closes them)
    // it stays, so that closing it later is still valid.
    const juce::ScopedLock scope(clientLock);
    if (dr_devices_delete(deviceSet) == AUD_SUCCESS)
        deviceSet = nullptr;
}

// --- slots ----------------------------------------------------------------------------------------------------

int VDanteRouteProcessor::vgetFreeRequestSlot(VDanteProcessDevice* device, int kind, int ticks)
{
    for (int attempt = 0; attempt < 10; ++attempt)
    {
        {
            const juce::ScopedLock scope(processorLock);
            int found = -1;
            if (highWaterMark < slotCount)
                found = highWaterMark++;
            else
                for (int i = 0; i < slotCount && found < 0; ++i)
                    if (slots[static_cast<size_t>(i)].request == nullptr && slots[static_cast<size_t>(i)].kind == 0)
                        found = i;
            if (found >= 0)
            {
                slots[static_cast<size_t>(found)] = { nullptr, device, ticks, kind };
                auto now = juce::Time::currentTimeMillis();
                if (lastReservationTime + 50 > now)
                {
                    juce::Thread::sleep(static_cast<int>(lastReservationTime + 50 - now));
                    now = lastReservationTime + 50;
                }
                lastReservationTime = now;
                return found;
            }
        }
        juce::Thread::sleep(1000);
    }
    return -1;
}

void VDanteRouteProcessor::vreleaseUnusedSlot(int slot)
{
    const juce::ScopedLock scope(processorLock);
    if (slot < 0 || slot >= slotCount || slots[static_cast<size_t>(slot)].request != nullptr)
        return;
    slots[static_cast<size_t>(slot)] = {};
    while (highWaterMark > 0 && slots[static_cast<size_t>(highWaterMark - 1)].kind == 0)
        --highWaterMark;
}

VDanteProcessDevice* VDanteRouteProcessor::vclearOutstandingRequest(dr_request_id request)
{
    VDanteProcessDevice* device = nullptr;
    {
        const juce::ScopedLock scope(processorLock);
        int index = -1;
        for (int i = 0; i < highWaterMark && index < 0; ++i)
            if (request != nullptr && slots[static_cast<size_t>(i)].request == request)
                index = i;
        if (index < 0)
        {
            VDEBUG_LOG(debug, "VDanteRouteProcessor->vclearOutstandingRequest: *** NOT FOUND ID:"
                                  + juce::String::toHexString(static_cast<juce::int64>(idOf(request))));
            return nullptr;
        }
        device = slots[static_cast<size_t>(index)].device;
        slots[static_cast<size_t>(index)] = {};
        if (index == highWaterMark - 1)
            --highWaterMark;
    }
    if (device != nullptr)
    {
        device->VclearPendingRoutingRequest(idOf(request));
        device->VclearPendingRoutingUpdateRequest(idOf(request));
    }
    return device;
}

void VDanteRouteProcessor::vcheckRequestTimeOuts()
{
    std::vector<Slot> expired;
    {
        const juce::ScopedLock client(clientLock);
        const juce::ScopedLock scope(processorLock);
        if (highWaterMark == 0)
            return;
        int lastCounting = -1;
        for (int i = 0; i < highWaterMark; ++i)
        {
            Slot& slot = slots[static_cast<size_t>(i)];
            if (slot.kind != 0 && slot.ticks >= 0)
            {
                if (--slot.ticks < 0)
                {
                    expired.push_back(slot);
                    // The answer is lost: free its slot of the routing client's ring too, or a device that
                    // never answers would keep the 16 slots that every other device needs.
                    if (slot.request != nullptr && deviceSet != nullptr)
                        dr_devices_cancel_request(deviceSet, slot.request);
                    slot = {};
                    continue;
                }
                lastCounting = i;
            }
        }
        highWaterMark = lastCounting + 1;
    }
    for (const Slot& slot : expired)
    {
        if (slot.device == nullptr)
            continue;
        slot.device->VclearPendingRoutingRequest(idOf(slot.request));
        slot.device->VclearPendingRoutingUpdateRequest(idOf(slot.request));
        vcallListeners([&slot](VDanteProcessorListener& l) { l.VdanteDeviceRequestTimeOutHandler(slot.device, slot.kind); });
    }
}

void VDanteRouteProcessor::VclearDeviceRequests(VDanteProcessDevice* device)
{
    if (device == nullptr)
        return;
    {
        const juce::ScopedLock client(clientLock);
        waitingUpdates.erase(std::remove_if(waitingUpdates.begin(), waitingUpdates.end(),
                                            [device](const WaitingUpdate& w) { return w.device == device; }),
                             waitingUpdates.end());
    }
    const juce::ScopedLock scope(processorLock);
    int lastKept = -1;
    for (int i = 0; i < highWaterMark; ++i)
    {
        Slot& slot = slots[static_cast<size_t>(i)];
        if (slot.kind != 0 && slot.device == device)
            slot = {};
        else if (slot.kind != 0)
            lastKept = i;
    }
    highWaterMark = lastKept + 1;
}

// --- devices ------------------------------------------------------------------------------------------------

void VDanteRouteProcessor::VpostCommand(VDanteProcessDevice* device, const juce::String& what, std::function<void()> work,
                                        bool waitsForDevice)
{
    if (device == nullptr)
        return;
    commands.Vpost(VDanteProcessDevice::Ptr(device), what, [work = std::move(work)] { work(); return true; }, waitsForDevice);
}

void VDanteRouteProcessor::VpostCloseDevice(VDanteProcessDevice* device,
                                            std::function<void(VDanteRouteProcessor&, VDanteProcessDevice*)> lastWork)
{
    if (device == nullptr)
        return;
    // What was still queued for the device is of no use once it goes.
    commands.VremoveDevice(device);
    VDanteProcessDevice::Ptr keep(device);
    commands.Vpost(keep, "close", [this, keep, lastWork = std::move(lastWork)] {
        if (lastWork)
            lastWork(*this, keep.get());
        VclearDeviceRequests(keep.get());
        VcloseDevice(keep.get());
        return true;
    }, false);
}

void VDanteRouteProcessor::VopenDevice(VDanteProcessDevice* device)
{
    if (device == nullptr || deviceSet == nullptr)
        return;
    const juce::ScopedLock scope(clientLock);
    dr_device* routingDevice = nullptr;
    if (dr_device_open(deviceSet, device->getName().toRawUTF8(), &routingDevice) != AUD_SUCCESS)
    {
        VDEBUG_LOG(debug, "VDanteRouteProcessor->VopenDevice: Cannot Open device:\"" + device->getName() + "\"");
        return;
    }
    device->routingDevice = routingDevice;
    // The routing device carries its process device, so results find it even after a rename.
    dr_device_set_context(routingDevice, device);
    dr_device_set_changed_callback(routingDevice, VdanteRoutingDeviceChangedCallback);
}

void VDanteRouteProcessor::VcloseDevice(VDanteProcessDevice* device)
{
    if (device == nullptr || device->routingDevice == nullptr)
        return;
    // Its slots go first: the routing client frees their requests silently, and a slot left behind would
    // later cancel a request that reused the same ring slot.
    VclearDeviceRequests(device);
    const juce::ScopedLock scope(clientLock);
    dr_device_close(device->routingDevice);
    device->routingDevice = nullptr;
    device->txChannels = nullptr;
    device->rxChannels = nullptr;
}

void VDanteRouteProcessor::VdanteRoutingDeviceChangedCallback(dr_device* device, uint32_t changes)
{
    if ((changes & DR_DEVICE_CHANGE_STATE) != 0 && instance != nullptr)
        instance.load()->VdanteRoutingDeviceStatusChangedHandler(device);
}

void VDanteRouteProcessor::VdanteRoutingDeviceStatusChangedHandler(dr_device* routingDevice)
{
    VDanteProcessDevice* device = processDeviceOf(routingDevice);
    if (device == nullptr)
        return;
    switch (dr_device_get_state(routingDevice))
    {
        case DR_DEVICE_STATE_ERROR:
        {
            const char* action = dr_device_get_error_action(routingDevice);
            VDEBUG_LOG(debug, "VDanteRouteProcessor->VdanteRoutingDeviceStatusChangedHandler:Device has entered the ERROR state: action='"
                                  + juce::String(action != nullptr ? action : "") + ")'");
            break;
        }
        case DR_DEVICE_STATE_RESOLVED: vissueCapabilitiesQuery(device); break;
        case DR_DEVICE_STATE_ACTIVE: VupdateAllChannelInfo(device); break;
        default: break;
    }
}

bool VDanteRouteProcessor::vissueCapabilitiesQuery(VDanteProcessDevice* device)
{
    const int slot = vgetFreeRequestSlot(device, kindCapabilities, 30);
    if (slot < 0)
        return true;
    const juce::ScopedLock scope(clientLock);
    if (device->routingDevice == nullptr)
    {
        vreleaseUnusedSlot(slot);
        return true;
    }
    const aud_error_t result = dr_device_query_capabilities(device->routingDevice, VdanteRoutingCapabilitiesResultHandler,
                                                            &slots[static_cast<size_t>(slot)].request);
    if (result == AUD_ERR_NOBUFS)
    {
        // Many devices resolved at once: the query waits for a free slot of the ring, or the device would
        // stay RESOLVED for good.
        vreleaseUnusedSlot(slot);
        waitingUpdates.push_back({ device, capabilitiesQuery, false });
        return false;
    }
    if (result != AUD_SUCCESS)
        VDEBUG_LOG(debug, "VDanteRouteProcessor->VdanteRoutingDeviceStatusChangedHandler: capabilities query refused for Device:"
                              + device->getName() + " :" + errorText(result));
    return true;
}

void VDanteRouteProcessor::VdanteRoutingCapabilitiesResultHandler(dr_device*, dr_request_id request, aud_error_t result)
{
    VDanteProcessDevice* device = instance.load()->vclearOutstandingRequest(request);
    if (device == nullptr)
        return;
    if (result != AUD_SUCCESS)
        VDEBUG_LOG(debug, "VDanteRouteProcessor->VdanteRoutingCapabilitiesResultHandler: Error reading devie Capability for Device:"
                              + device->getName());
    instance.load()->vcallListeners([device, result](VDanteProcessorListener& l) {
        l.VdanteDeviceCapabilitiesResultHandler(device, result == AUD_SUCCESS);
    });
}

void VDanteRouteProcessor::VpingDevice(VDanteProcessDevice* device, bool retry)
{
    if (device == nullptr)
        return;
    if (!device->pingPending)
        device->pingRetryBudget = 10;
    else if (retry)
        --device->pingRetryBudget;
    device->pingPending = true;
    const int slot = vgetFreeRequestSlot(device, kindPing, 2);
    if (slot < 0)
        return;
    const juce::ScopedLock scope(clientLock);
    if (device->routingDevice == nullptr)
        return; // no request: the slot expires into the time-out the retry budget counts
    const aud_error_t result = dr_device_ping(device->routingDevice, VdanteRoutingPingResultHandler,
                                              &slots[static_cast<size_t>(slot)].request);
    if (result != AUD_SUCCESS)
        VDEBUG_LOG(debug, "VDanteRouteProcessor->VpingDevice: Cannot Ping device:\"" + device->getName() + " Reason:" + errorText(result));
}

void VDanteRouteProcessor::VdanteRoutingPingResultHandler(dr_device*, dr_request_id request, aud_error_t result)
{
    VDanteProcessDevice* device = instance.load()->vclearOutstandingRequest(request);
    if (device == nullptr)
        return;
    instance.load()->vcallListeners([device, result](VDanteProcessorListener& l) {
        l.VdanteDevicePingResultHandler(device, result == AUD_SUCCESS);
    });
}

// --- component updates --------------------------------------------------------------------------------------

void VDanteRouteProcessor::vupdateComponent(VDanteProcessDevice* device, int component, const char* method)
{
    if (device == nullptr || device->routingDevice == nullptr)
    {
        VDEBUG_LOG(debug, "VDanteRouteProcessor->" + juce::String(method) + ": Route Device Not Connected :"
                              + (device == nullptr ? juce::String("Unknown Device") : device->getName()));
        return;
    }
    if (juce::Thread::getCurrentThread() != this)
        device->VwaitForRoutingCriticalRequest();
    vissueComponentUpdate(device, component, false, method);
}

bool VDanteRouteProcessor::vissueComponentUpdate(VDanteProcessDevice* device, int component, bool storeAsUpdateRequest,
                                                 const char* method)
{
    const int slot = vgetFreeRequestSlot(device, kindUpdate, 10);
    if (slot < 0)
        return true;
    const juce::ScopedLock scope(clientLock);
    if (device->routingDevice == nullptr)
    {
        vreleaseUnusedSlot(slot);
        return true;
    }
    dr_request_id* handle = &slots[static_cast<size_t>(slot)].request;
    dr_device_mark_component_stale(device->routingDevice, component);
    const aud_error_t result = dr_device_update_component(device->routingDevice, VdanteRoutingUpdateResultHandler, handle, component);
    if (result == AUD_ERR_NOBUFS)
    {
        // The ring of the routing client is full while many devices come up at once: the update waits for a
        // free ring slot instead of being lost (its process device would never learn its channels).
        vreleaseUnusedSlot(slot);
        waitingUpdates.push_back({ device, component, storeAsUpdateRequest });
        return false;
    }
    if (result == AUD_SUCCESS && *handle != nullptr)
    {
        device->VsetPendingRoutingRequest(idOf(*handle));
        if (storeAsUpdateRequest)
            device->VsetPendingRoutingUpdateRequest(idOf(*handle));
    }
    else if (result == AUD_SUCCESS)
        vreleaseUnusedSlot(slot); // nothing was stale: no request, so no time-out to wait for
    else
    {
        VDEBUG_LOG(debug, "VDanteRouteProcessor->" + juce::String(method) + ": Error updating component " + juce::String(component)
                              + " for device:" + device->getName() + " :" + errorText(result));
        if (component == DR_DEVICE_COMPONENT_RXCHANNELS)
            vreleaseUnusedSlot(slot);
    }
    return true;
}

void VDanteRouteProcessor::vretryWaitingUpdates()
{
    const juce::ScopedLock scope(clientLock);
    if (deviceSet == nullptr)
        return;
    std::vector<WaitingUpdate> waiting;
    waiting.swap(waitingUpdates);
    for (size_t i = 0; i < waiting.size(); ++i)
    {
        // The ring is full again: the rest keep their turn for the next pass.
        if (dr_devices_requests_in_use(deviceSet) >= DR_REQUEST_SLOTS)
        {
            waitingUpdates.insert(waitingUpdates.end(), waiting.begin() + static_cast<std::ptrdiff_t>(i), waiting.end());
            return;
        }
        if (waiting[i].component == capabilitiesQuery)
            vissueCapabilitiesQuery(waiting[i].device);
        else
            vissueComponentUpdate(waiting[i].device, waiting[i].component, waiting[i].storeAsUpdateRequest, "vretryWaitingUpdates");
    }
}

void VDanteRouteProcessor::VupdateTransmitChannelInfo(VDanteProcessDevice* d) { vupdateComponent(d, DR_DEVICE_COMPONENT_TXCHANNELS, "VupdateTransmitChannelInfo"); }
void VDanteRouteProcessor::VupdateReceiveChannelInfo(VDanteProcessDevice* d) { vupdateComponent(d, DR_DEVICE_COMPONENT_RXCHANNELS, "VupdateReceiveChannelInfo"); }
void VDanteRouteProcessor::VupdateTransmitLabel(VDanteProcessDevice* d) { vupdateComponent(d, DR_DEVICE_COMPONENT_TXLABELS, "VupdateTransmitLabel"); }
void VDanteRouteProcessor::VupdateReceiveChannelFlow(VDanteProcessDevice* d) { vupdateComponent(d, DR_DEVICE_COMPONENT_RXFLOWS, "VupdateReceiveChannelFlow"); }
void VDanteRouteProcessor::VupdatePropertyInfo(VDanteProcessDevice* d) { vupdateComponent(d, DR_DEVICE_COMPONENT_PROPERTIES, "VupdatePropertyInfo"); }

void VDanteRouteProcessor::VupdateAllChannelInfo(VDanteProcessDevice* device)
{
    if (device == nullptr || device->routingDevice == nullptr)
    {
        VDEBUG_LOG(debug, "VDanteRouteProcessor->VupdateAllChannelInfo: Route Device Not Connected :"
                              + (device == nullptr ? juce::String("Unknown Device") : device->getName()));
        return;
    }
    VDEBUG_LOG(tuning, ">>>> In VupdateAllChannelInfo for device:" + device->getName());
    {
        const juce::ScopedLock scope(clientLock);
        dr_device_get_txchannels(device->routingDevice, &device->txChannelCount, &device->txChannels);
        dr_device_get_rxchannels(device->routingDevice, &device->rxChannelCount, &device->rxChannels);
    }
    if (juce::Thread::getCurrentThread() != this)
        device->VwaitForRoutingCriticalRequest();
    for (int component = 0; component < DR_DEVICE_COMPONENT_COUNT; ++component)
        vissueComponentUpdate(device, component, true, "VupdateAllChannelInfo");
}

void VDanteRouteProcessor::VdanteRoutingUpdateResultHandler(dr_device*, dr_request_id request, aud_error_t result)
{
    VDanteProcessDevice* device = instance.load()->vclearOutstandingRequest(request);
    // A channel update that refused some records still took every other channel of its pages: those are shown,
    // and the refused ones are named in the log.
    if (device == nullptr || (result != AUD_SUCCESS && result != AUD_ERR_INVALIDPARAMETER))
        return;
    if (result == AUD_ERR_INVALIDPARAMETER)
        instance.load()->vlogRefusedChannels(device);
    instance.load()->vcallListeners([device](VDanteProcessorListener& l) {
        l.VdeviceNumberOfDanteIOUpdateHandler(device, device->rxChannelCount, device->txChannelCount);
    });
    if (device->VhasPendingRoutingUpdateRequest())
        return;
    instance.load()->vrefreshDeviceData(device);
}

void VDanteRouteProcessor::vlogRefusedChannels(VDanteProcessDevice* device)
{
    for (int i = 0; i < device->txChannelCount && device->txChannels != nullptr; ++i)
        if (dr_txchannel_is_refused(device->txChannels[i]))
            VDEBUG_LOG(warning, "VDanteRouteProcessor::vlogRefusedChannels: transmit channel record with an invalid name "
                                "ignored. Device:" + device->getName() + " channel:" + juce::String(i + 1));
    for (int i = 0; i < device->rxChannelCount && device->rxChannels != nullptr; ++i)
        if (dr_rxchannel_is_refused(device->rxChannels[i]))
            VDEBUG_LOG(warning, "VDanteRouteProcessor::vlogRefusedChannels: receive channel record with an invalid name "
                                "ignored. Device:" + device->getName() + " channel:" + juce::String(i + 1));
}

void VDanteRouteProcessor::vrefreshDeviceData(VDanteProcessDevice* device)
{
    for (int i = 0; i < device->txChannelCount && device->txChannels != nullptr; ++i)
    {
        dr_txchannel* channel = device->txChannels[i];
        dr_txlabel label;
        const juce::String labelText = dr_txchannel_get_labels(channel, 1, &label) > 0 ? juce::String::fromUTF8(label.name) : juce::String();
        const uint16_t status = dr_txchannel_get_status(channel);
        if (device->VupdateTransmitChannelName(i, juce::String::fromUTF8(dr_txchannel_get_name(channel)), labelText))
            vcallListeners([device, i](VDanteProcessorListener& l) { l.VdeviceDanteTransmitChannelNameChangedHandler(device, i); });
        if (device->VupdateTransmitChannelInfo(i, dr_txchannel_get_sample_rate(channel), (status & 1) != 0, (status & 4) != 0))
            vcallListeners([device, i](VDanteProcessorListener& l) { l.VdeviceDanteTransmitChannelInfoChangedHandler(device, i); });
    }
    for (int i = 0; i < device->rxChannelCount && device->rxChannels != nullptr; ++i)
    {
        dr_rxchannel* channel = device->rxChannels[i];
        const char* subscription = dr_rxchannel_get_subscription(channel);
        if (device->VupdateReceiveChannelName(i, juce::String::fromUTF8(dr_rxchannel_get_name(channel))))
            vcallListeners([device, i](VDanteProcessorListener& l) { l.VdeviceDanteReceiveChannelNameChangedHandler(device, i); });
        if (device->VupdateReceiveChannelConnectionName(i, subscription != nullptr ? juce::String::fromUTF8(subscription) : juce::String()))
            vcallListeners([device, i](VDanteProcessorListener& l) { l.VdeviceDanteReceiveChannelConnectionChangedHandler(device, i); });
        if (device->VudpateReceiveChannelInfo(i, dr_rxchannel_get_sample_rate(channel), (dr_rxchannel_get_subscription_status(channel) & 1) != 0))
            vcallListeners([device, i](VDanteProcessorListener& l) { l.VdeviceDanteReceiveChannelInfoChangedHandler(device, i); });
    }
    const uint64_t txLatency = dr_device_get_tx_latency_us(device->routingDevice);
    const uint64_t txFpp = dr_device_get_tx_fpp(device->routingDevice);
    const uint64_t rxLatency = dr_device_get_rx_latency_us(device->routingDevice);
    if (txLatency != device->getTxLatency() || txFpp != device->getTxFramesPerPacket() || rxLatency != device->getRxLatency())
    {
        device->VsetTxLatency(txLatency);
        device->VsetTxFramesPerPacket(txFpp);
        device->VsetRxLatency(rxLatency);
        vcallListeners([device](VDanteProcessorListener& l) { l.VdeviceUnicastPerformanceUpdateHandler(device); });
    }
}

// --- channel operations ---------------------------------------------------------------------------------------

void VDanteRouteProcessor::vchannelOperation(VDanteProcessDevice* device, int kind, int ticks, const char* method,
                                             const std::function<aud_error_t(dr_request_id*)>& issue)
{
    const int slot = vgetFreeRequestSlot(device, kind, ticks);
    if (slot < 0)
        return;
    const juce::ScopedLock scope(clientLock);
    if (device->routingDevice == nullptr)
    {
        vreleaseUnusedSlot(slot);
        return;
    }
    dr_request_id* handle = &slots[static_cast<size_t>(slot)].request;
    const aud_error_t result = issue(handle);
    if (result != AUD_SUCCESS)
        VDEBUG_LOG(debug, "VDanteRouteProcessor->" + juce::String(method) + ": Error:" + errorText(result));
    // Nothing had to be sent, or the request was refused: no answer will come, so the slot goes now rather
    // than ten or thirty scans later.
    if (*handle == nullptr)
        vreleaseUnusedSlot(slot);
}

// Channel indexes come from the facade unchecked (up to 127); only those below the device's counts name a channel.
#define V_TX_CHANNEL_OR_RETURN(device, index)                                                                     \
    if ((device) == nullptr || (device)->txChannels == nullptr || (index) < 0 || (index) >= (device)->txChannelCount) \
        return;
#define V_RX_CHANNEL_OR_RETURN(device, index)                                                                     \
    if ((device) == nullptr || (device)->rxChannels == nullptr || (index) < 0 || (index) >= (device)->rxChannelCount) \
        return;

void VDanteRouteProcessor::VsetTransmitChannelEnable(VDanteProcessDevice* device, int txIndex, bool enable)
{
    V_TX_CHANNEL_OR_RETURN(device, txIndex)
    dr_txchannel* channel = device->txChannels[txIndex];
    vchannelOperation(device, kindChannelOperation, 10, "VsetTransmitChannelEnable", [channel, enable](dr_request_id* r) {
        return dr_txchannel_set_enabled(channel, VdanteRoutingChannelSubscribeResultHandler, r, enable ? 1 : 0);
    });
}

void VDanteRouteProcessor::VsetTransmitChannelMute(VDanteProcessDevice* device, int txIndex, bool mute)
{
    V_TX_CHANNEL_OR_RETURN(device, txIndex)
    dr_txchannel* channel = device->txChannels[txIndex];
    vchannelOperation(device, kindChannelOperation, 10, "VsetTransmitChannelMute", [channel, mute](dr_request_id* r) {
        return dr_txchannel_set_muted(channel, VdanteRoutingChannelSubscribeResultHandler, r, mute);
    });
}

void VDanteRouteProcessor::VsetReceiveChannelMute(VDanteProcessDevice* device, int rxIndex, bool mute)
{
    V_RX_CHANNEL_OR_RETURN(device, rxIndex)
    dr_rxchannel* channel = device->rxChannels[rxIndex];
    vchannelOperation(device, kindChannelOperation, 10, "VsetReceiveChannelMute", [channel, mute](dr_request_id* r) {
        return dr_rxchannel_set_muted(channel, VdanteRoutingChannelSubscribeResultHandler, r, mute);
    });
}

void VDanteRouteProcessor::VsetReceiveChannelName(VDanteProcessDevice* device, int rxIndex, const juce::String& name)
{
    V_RX_CHANNEL_OR_RETURN(device, rxIndex)
    dr_rxchannel* channel = device->rxChannels[rxIndex];
    const std::string text = name.toStdString();
    vchannelOperation(device, kindChannelOperation, 10, "VsetReceiveChannelName", [channel, text](dr_request_id* r) {
        return dr_rxchannel_set_name(channel, VdanteRoutingChannelSubscribeResultHandler, r, text.c_str());
    });
}

void VDanteRouteProcessor::VsubscribeReceiveChannel(VDanteProcessDevice* device, int rxIndex, const juce::String& txDeviceName,
                                                    const juce::String& txChannelName)
{
    V_RX_CHANNEL_OR_RETURN(device, rxIndex)
    dr_rxchannel* channel = device->rxChannels[rxIndex];
    const std::string deviceText = txDeviceName.toStdString(), channelText = txChannelName.toStdString();
    vchannelOperation(device, kindSubscription, 30, "VsubscribeReceiveChannel", [=](dr_request_id* r) {
        return dr_rxchannel_subscribe(channel, VdanteRoutingChannelSubscribeResultHandler, r, deviceText.c_str(), channelText.c_str());
    });
}

void VDanteRouteProcessor::VunSubscribeReceiveChannel(VDanteProcessDevice* device, int rxIndex)
{
    V_RX_CHANNEL_OR_RETURN(device, rxIndex)
    dr_rxchannel* channel = device->rxChannels[rxIndex];
    vchannelOperation(device, kindSubscription, 30, "VunSubscribeReceiveChannel", [channel](dr_request_id* r) {
        return dr_rxchannel_subscribe(channel, VdanteRoutingChannelSubscribeResultHandler, r, nullptr, nullptr);
    });
}

void VDanteRouteProcessor::VsetTransmitChannelLabel(VDanteProcessDevice* device, int txIndex, const juce::String& newLabel,
                                                    const juce::String& oldLabel)
{
    V_TX_CHANNEL_OR_RETURN(device, txIndex)
    dr_txchannel* channel = device->txChannels[txIndex];
    if (oldLabel.isNotEmpty())
    {
        const std::string text = oldLabel.toStdString();
        vchannelOperation(device, kindChannelOperation, 10, "VsetTransmitChannelLabel", [channel, text](dr_request_id* r) {
            return dr_txchannel_remove_label(channel, VdanteRoutingChannelSubscribeResultHandler, r, text.c_str());
        });
    }
    if (newLabel.isNotEmpty())
    {
        const std::string text = newLabel.toStdString();
        vchannelOperation(device, kindChannelOperation, 10, "VsetTransmitChannelLabel", [channel, text](dr_request_id* r) {
            return dr_txchannel_add_label(channel, VdanteRoutingChannelSubscribeResultHandler, r, text.c_str(), 1);
        });
    }
}

void VDanteRouteProcessor::VsetDanteUnicastPerformance(VDanteProcessDevice* device, uint32_t latencyMicroseconds, uint16_t framesPerPacket)
{
    if (device == nullptr)
        return;
    vchannelOperation(device, kindChannelOperation, 10, "VsetDanteUnicastPerformance", [=](dr_request_id* r) {
        return dr_device_set_unicast_performance_us(device->routingDevice, latencyMicroseconds, framesPerPacket,
                                                    VdanteRoutingChannelOperationResultHandler, r);
    });
}

void VDanteRouteProcessor::VsetDanteDeviceName(VDanteProcessDevice* device, const juce::String& newName)
{
    if (device == nullptr || device->routingDevice == nullptr)
        return;
    VclearDeviceRequests(device);
    const juce::ScopedLock scope(clientLock);
    const aud_error_t result = dr_device_close_rename(device->routingDevice, newName.toRawUTF8());
    if (result != AUD_SUCCESS)
    {
        VDEBUG_LOG(debug, "VDanteRouteProcessor->VsetDanteDeviceName: Error:" + errorText(result));
        return;
    }
    device->routingDevice = nullptr;
    device->txChannels = nullptr;
    device->rxChannels = nullptr;
}

void VDanteRouteProcessor::VdanteRoutingChannelSubscribeResultHandler(dr_device*, dr_request_id request, aud_error_t result)
{
    VDanteProcessDevice* device = request != nullptr ? instance.load()->vclearOutstandingRequest(request) : nullptr;
    if (device == nullptr)
    {
        VDEBUG_LOG(debug, "VDanteRouteProcessor->VdanteRoutingChannelSubscribeResultHandler: Unknown request ID. Not handled! ID:"
                              + juce::String(static_cast<juce::int64>(idOf(request))));
        return;
    }
    if (result != AUD_SUCCESS)
        VDEBUG_LOG(debug, "VDanteRouteProcessor->VdanteRoutingChannelSubscribeResultHandler: Error Subscribe Channel for Device:" + device->getName());
}

void VDanteRouteProcessor::VdanteRoutingChannelOperationResultHandler(dr_device*, dr_request_id request, aud_error_t result)
{
    VDanteProcessDevice* device = instance.load()->vclearOutstandingRequest(request);
    if (device != nullptr && result != AUD_SUCCESS)
        VDEBUG_LOG(debug, "VDanteRouteProcessor->VdanteRoutingChannelOperationResultHandler: Error Subscribe Channel for Device:" + device->getName());
}
