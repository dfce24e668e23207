#include "VDanteConmonProcessor.h"

#include "VDanteProcessDeviceList.h"
#include "core/lifetime/VSingletonHolder.h"
#include "core/log/VDebugLog.h"

std::atomic<VDanteConmonProcessor*> VDanteConmonProcessor::instance { nullptr };

namespace
{
VSingletonHolder<VDanteConmonProcessor>& vholder()
{
    static VSingletonHolder<VDanteConmonProcessor> holder("VDanteConmonProcessor", VShutdownRank::danteProcessors);
    return holder;
}
} // namespace

namespace
{
    constexpr uint8_t sendTiming[8] = { 1, 0, 0, 0, 0x20, 0xA1, 0x07, 0 }; // 1 s and 500000 us

    juce::String resultText(aud_error_t result) { return aud_error_get_name(result); }
    uintptr_t idOf(conmon_client_request_id request) { return reinterpret_cast<uintptr_t>(request); }
    juce::String quoted(const juce::String& text) { return "\"" + text + "\""; }

    juce::String versionText(uint32_t version, uint32_t fourth, bool withFourth)
    {
        juce::String text = juce::String(version >> 24) + "." + juce::String((version >> 16) & 0xFF) + "."
                          + juce::String(version & 0xFFFF);
        return withFourth ? text + "." + juce::String(fourth) : text;
    }

    uint64_t macNumber(const uint8_t mac[6])
    {
        uint64_t value = 0;
        for (int i = 0; i < 6; ++i)
            value = (value << 8) | mac[i];
        return value;
    }
}

VDanteConmonProcessor* VDanteConmonProcessor::getInstance()
{
    return &vholder().VgetOrCreate([] { return std::unique_ptr<VDanteConmonProcessor>(new VDanteConmonProcessor()); });
}

VDanteConmonProcessor* VDanteConmonProcessor::getInstanceWithoutCreating() noexcept
{
    return vholder().VgetWithoutCreating();
}

void VDanteConmonProcessor::deleteInstance() { vholder().VdeleteInstance(); }

VDanteConmonProcessor::VDanteConmonProcessor() : juce::Thread("Dante ConMon Thread") { instance.store(this); }

VDanteConmonProcessor::~VDanteConmonProcessor()
{
    stopRequested = true;
    notify();
    stopThread(10000);
    if (client != nullptr)
        conmon_client_delete(client);
    client = nullptr;
    commands.Vclear();
    for (auto& slot : slots)
        slot = {};
    auto* self = this;
    instance.compare_exchange_strong(self, nullptr);
}

void VDanteConmonProcessor::VaddListener(VDanteProcessorListener* listener)
{
    if (listener != nullptr)
        listeners.add(listener);
}

void VDanteConmonProcessor::VremoveListener(VDanteProcessorListener* listener)
{
    if (listener != nullptr)
        listeners.remove(listener);
}

template <typename Call>
void VDanteConmonProcessor::vcallListeners(Call&& call)
{
    listeners.call(std::forward<Call>(call));
}

void VDanteConmonProcessor::VsetServerAddress(const aud_sockaddr& address)
{
    serverAddress = address;
    hasServerAddress = true;
}

void VDanteConmonProcessor::VsetClock(VClock& timeSource)
{
    clock = &timeSource;
}

bool VDanteConmonProcessor::VstartProcessor(aud_env* environmentToUse)
{
    environment = environmentToUse;
    conmon_client_config* config = conmon_client_config_new("Vorlan Dante Console");
    if (hasServerAddress)
        conmon_client_config_set_server(config, &serverAddress);
    const aud_error_t made = conmon_client_new_config(environment, config, &client);
    conmon_client_config_delete(config);
    if (made != AUD_SUCCESS)
    {
        VDEBUG_LOG(error, "VDanteConmonProcessor->VstartProcessor: cannot create the client: " + resultText(made));
        client = nullptr;
        return false;
    }
    conmon_client_set_context(client, environment);
    stopRequested = false;
    nextConnectAt = clock->VnowMs();
    startThread();
    return true;
}

void VDanteConmonProcessor::VstopProcessor()
{
    stopRequested = true;
    notify();
}

// --- connection -------------------------------------------------------------------------------------------------

void VDanteConmonProcessor::vconnect()
{
    ++connectAttempts;
    connectStartedAt = clock->VnowMs();
    conmon_client_request_id request = nullptr;
    const aud_error_t result = conmon_client_connect(client, VdanteConmonConnectHandler, &request);
    if (result != AUD_SUCCESS)
    {
        VDEBUG_LOG(debug, "VDanteConmonProcessor->vconnect: connect not sent: " + resultText(result));
        nextConnectAt = clock->VnowMs() + reconnectDelayMs;
        return;
    }
    const juce::ScopedLock scope(lock);
    pendingCriticalRequest = request;
}

void VDanteConmonProcessor::vdropConnection(const juce::String& reason)
{
    // Frees the client's records and subscriptions; the slots expire through the scan.
    conmon_client_disconnect(client);
    connected = false;
    {
        const juce::ScopedLock scope(lock);
        pendingCriticalRequest = nullptr;
    }
    connectFailedBefore = true;
    nextConnectAt = clock->VnowMs() + reconnectDelayMs;
    vcallListeners([&reason](VDanteProcessorListener& l) { l.VdanteConMonServiceUnavailableHandler(reason); });
}

void VDanteConmonProcessor::VdanteConmonConnectHandler(conmon_client* c, conmon_client_request_id request, aud_error_t result)
{
    auto* self = instance.load();
    if (self == nullptr)
        return;
    {
        const juce::ScopedLock scope(self->lock);
        if (self->pendingCriticalRequest == request)
            self->pendingCriticalRequest = nullptr;
    }
    const char* server = conmon_client_get_server_name(c);
    const juce::String serverName = server != nullptr ? juce::String(server) : juce::String();
    if (result != AUD_SUCCESS)
    {
        VDEBUG_LOG(debug, "VDanteCommonProcessor: Fail to connect to Client " + quoted(serverName));
        VDEBUG_LOG(debug, "VDanteCommonProcessor->VdanteConmonConnectHandler Connection failed :" + resultText(result));
        // No service answers: not fatal; the thread tries again a second later.
        self->connected = false;
        self->connectFailedBefore = true;
        self->nextConnectAt = self->clock->VnowMs() + reconnectDelayMs;
        const juce::String reason = resultText(result);
        self->vcallListeners([&reason](VDanteProcessorListener& l) { l.VdanteConMonServiceUnavailableHandler(reason); });
        return;
    }
    VDEBUG_LOG(debug, "VDanteCommonProcessor: Connected to Client " + quoted(serverName));
    VDEBUG_LOG(debug, "VDanteCommonProcessor: Local Dante Server Name " + quoted(serverName));
    conmon_client_set_networks_changed_callback(c, VdanteConmonNetworkChangedHandler);
    conmon_client_set_name_changed_callback(c, VdanteConmonDeviceNameChangedHandler);
    conmon_client_set_dns_domain_changed_callback(c, VdanteConmonDnsDomainNameChangedHandler);
    struct Registration
    {
        uint16_t channel, origin;
        conmon_client_response_fn callback;
    };
    const Registration registrations[] = {
        { CONMON_CHANNEL_STATUS, 0, VdanteConmonStatusRegisterResultHandler },
        { CONMON_CHANNEL_BROADCAST, 0, VdanteConmonBroadcastRegisterResultHandler },
        { CONMON_CHANNEL_LOCAL, 0, VdanteConmonKeepaliveRegisterResultHandler },
        { CONMON_CHANNEL_STATUS, 1, VdanteConmonStatusRegisterResultHandler },
        { CONMON_CHANNEL_BROADCAST, 1, VdanteConmonBroadcastRegisterResultHandler },
        { CONMON_CHANNEL_KEEPALIVE, 1, VdanteConmonKeepaliveRegisterResultHandler },
    };
    for (const auto& r : registrations)
        conmon_client_register_monitoring_messages(c, r.callback, nullptr, r.channel, r.origin,
                                                   VdanteConmonMonitoringMessageHandler);
    conmon_client_request_id global = nullptr;
    if (conmon_client_subscribe_global(c, VdanteConmonGlobalRegisterResultHandler, &global, CONMON_CHANNEL_STATUS) == AUD_SUCCESS)
    {
        const juce::ScopedLock scope(self->lock);
        self->pendingCriticalRequest = global;
    }
    conmon_client_set_subscriptions_changed_callback(c, KeepAliveHandler);
    self->connected = true;
    if (self->connectFailedBefore)
        self->vresubscribeKnownDevices();
}

void VDanteConmonProcessor::vresubscribeKnownDevices()
{
    // Commands dropped while no service answered are not lost for good: every device not yet subscribed is.
    if (auto* list = VDanteProcessDeviceList::getInstanceWithoutCreating())
        for (auto* device : list->VgetAllDevices())
            if (!device->keepAliveSubscribed)
                VregisterDeviceKeepAliveMessage(device);
}

void VDanteConmonProcessor::vregistrationFailed(const char* text, aud_error_t result)
{
    const juce::String reason = resultText(result);
    VDEBUG_LOG(error, juce::String(text) + reason + " Result code:" + juce::String(static_cast<int>(result)));
    vcallListeners([&reason](VDanteProcessorListener& l) { l.VdanteConMonInitConnectionFailedHandler(reason); });
}

void VDanteConmonProcessor::VdanteConmonStatusRegisterResultHandler(conmon_client*, conmon_client_request_id, aud_error_t result)
{
    if (result != AUD_SUCCESS && instance != nullptr)
        instance.load()->vregistrationFailed("VDanteCommonProcessor->VdanteConmonStatusRegisterResultHandler: Failed to subscribe to ConMon status channel: ", result);
}

void VDanteConmonProcessor::VdanteConmonBroadcastRegisterResultHandler(conmon_client*, conmon_client_request_id, aud_error_t result)
{
    if (result != AUD_SUCCESS && instance != nullptr)
        instance.load()->vregistrationFailed("VDanteCommonProcessor->VdanteConmonStatusRegisterResultHandler: Failed to subscribe to ConMon broadcast channel: ", result);
}

void VDanteConmonProcessor::VdanteConmonKeepaliveRegisterResultHandler(conmon_client*, conmon_client_request_id, aud_error_t result)
{
    if (result != AUD_SUCCESS && instance != nullptr)
        instance.load()->vregistrationFailed("VDanteCommonProcessor->VdanteConmonKeepaliveRegisterResultHandler: Failed to subscribe to ConMon keepalive channel: ", result);
}

void VDanteConmonProcessor::VdanteConmonGlobalRegisterResultHandler(conmon_client*, conmon_client_request_id request, aud_error_t result)
{
    if (instance == nullptr)
        return;
    {
        const juce::ScopedLock scope(instance.load()->lock);
        if (instance.load()->pendingCriticalRequest == request)
            instance.load()->pendingCriticalRequest = nullptr;
    }
    if (result != AUD_SUCCESS)
        instance.load()->vregistrationFailed("VDanteCommonProcessor->VdanteConmonGlobalRegisterResultHandler: Failed to subscribe to ConMon Global channel: ", result);
}

// --- the thread -------------------------------------------------------------------------------------------------

void VDanteConmonProcessor::run()
{
    // The thread keeps its name; the system, which holds 15 characters at most, shows this one.
    juce::Thread::setCurrentThreadName("Dante ConMon");
    if (client == nullptr)
        return;
    auto lastScan = clock->VnowMs();
    while (!threadShouldExit() && !stopRequested)
    {
        const auto now = clock->VnowMs();
        const conmon_client_state state = conmon_client_get_state(client);
        if (state == CONMON_CLIENT_NO_CONNECTION && now >= nextConnectAt)
            vconnect();
        else if (state == CONMON_CLIENT_CONNECTING && now - connectStartedAt > connectTimeOutMs)
        {
            VDEBUG_LOG(debug, "VDanteConmonProcessor->run: no answer to Connect");
            vdropConnection("no answer to Connect");
        }

        const aud_socket_t socket = conmon_client_get_socket(client);
        if (socket == AUD_SOCKET_INVALID)
            clock->VwaitOn(*this, now + 200); // no connection: nothing to read until the next try
        else
        {
            aud_fdset set;
            aud_fdset_zero(&set);
            aud_fdset_add(&set, socket);
            int ready = 0;
            const int waitMs = commands.isEmpty() ? 200 : 10;
            if (aud_select(&set, waitMs, &ready) == AUD_SUCCESS && ready > 0)
            {
                // Everything that is waiting, one datagram per call.
                for (int i = 0; i < 64 && conmon_client_get_socket(client) != AUD_SOCKET_INVALID; ++i)
                {
                    const aud_error_t processed = conmon_client_process(client);
                    if (processed == AUD_ERR_CONNREFUSED || processed == AUD_ERR_CONNRESET)
                    {
                        vdropConnection("the monitoring service went away");
                        break;
                    }
                    aud_fdset poll;
                    aud_fdset_zero(&poll);
                    aud_fdset_add(&poll, socket);
                    int more = 0;
                    if (aud_select(&poll, 0, &more) != AUD_SUCCESS || more == 0)
                        break;
                }
            }
        }

        juce::Array<conmon_client_request_id> cancel;
        {
            const juce::ScopedLock scope(lock);
            cancel.swapWith(cancellations);
        }
        for (auto request : cancel)
            conmon_client_cancel_request(client, request);

        while (!threadShouldExit() && commands.VrunNext([this](const VDanteCommandQueue::Command& c) { return vmayRun(c); }))
        {
        }
        clientRequestsInUse = conmon_client_requests_in_use(client);
        vupdateSubscriptionCopy();

        const auto after = clock->VnowMs();
        if (after - lastScan > scanIntervalMs)
        {
            lastScan = after;
            vcheckRequestTimeOuts();
        }
    }
}

void VDanteConmonProcessor::vupdateSubscriptionCopy()
{
    juce::StringArray names;
    for (auto* device : VDanteProcessDeviceList::getInstance()->VgetAllDevices())
        if (conmon_client_find_subscription(client, CONMON_CHANNEL_KEEPALIVE, device->getName().toRawUTF8()) != nullptr)
            names.add(device->getName());
    const juce::ScopedLock scope(subscriptionCopyLock);
    subscriptionCopy.swapWith(names);
}

bool VDanteConmonProcessor::hasSubscriptionRecord(const juce::String& deviceName) const
{
    const juce::ScopedLock scope(subscriptionCopyLock);
    return subscriptionCopy.contains(deviceName);
}

// --- commands ---------------------------------------------------------------------------------------------------

bool VDanteConmonProcessor::vmayRun(const VDanteCommandQueue::Command& command) const
{
    if (!connected || conmon_client_get_state(client) != CONMON_CLIENT_CONNECTED
        || conmon_client_requests_in_use(client) >= CONMON_CLIENT_REQUESTS)
        return false;
    const juce::ScopedLock scope(lock);
    if (pendingCriticalRequest != nullptr)
        return false;
    if (clock->VnowMs() - lastReservationMs < reservationSpacingMs)
        return false;
    if (slotCount >= slotCapacity)
    {
        bool free = false;
        for (const auto& slot : slots)
            free = free || (slot.request == nullptr && slot.kind == 0);
        if (!free)
            return false;
    }
    return !command.waitsForDevice || command.device == nullptr || !command.device->VhasPendingConMonRequest();
}

int VDanteConmonProcessor::vgetFreeRequestSlot(VDanteProcessDevice* device, int kind)
{
    // Runs on this thread only, when vmayRun allowed it: a slot is free and the spacing has passed.
    const juce::ScopedLock scope(lock);
    int found = -1;
    if (slotCount < slotCapacity)
        found = slotCount++;
    else
        for (int i = 0; i < slotCapacity && found < 0; ++i)
            if (slots[static_cast<size_t>(i)].request == nullptr && slots[static_cast<size_t>(i)].kind == 0)
                found = i;
    if (found < 0)
        return -1;
    slots[static_cast<size_t>(found)] = { nullptr, device, 10, kind, false };
    auto now = clock->VnowMs();
    if (now - lastReservationMs < reservationSpacingMs)
        now = lastReservationMs + reservationSpacingMs;
    lastReservationMs = now;
    return found;
}

void VDanteConmonProcessor::vsendConMonControlMessage(VDanteProcessDevice* device, const uint8_t* body, size_t size)
{
    if (device == nullptr || body == nullptr || size == 0)
        return;
    juce::MemoryBlock copy(body, size);
    VDanteProcessDevice::Ptr keep(device);
    commands.Vpost(keep, "control message", [this, keep, copy] { return vissueControlMessage(keep.get(), copy); });
}

bool VDanteConmonProcessor::vissueControlMessage(VDanteProcessDevice* device, const juce::MemoryBlock& body)
{
    const int slot = vgetFreeRequestSlot(device, kindControl);
    if (slot < 0)
        return false;
    conmon_client_request_id request = nullptr;
    const aud_error_t result = conmon_client_send_control_message(
        client, VdanteConmonSendMessageResultHandler, &request, device->getName().toRawUTF8(), 0xFFFF,
        CONMON_VENDOR_AUDINATE, static_cast<const uint8_t*>(body.getData()), body.getSize(), sendTiming);
    const juce::ScopedLock scope(lock);
    if (result == AUD_ERR_NOBUFS)
    {
        // The client's table is full: the command keeps its turn.
        slots[static_cast<size_t>(slot)] = {};
        if (slot == slotCount - 1)
            --slotCount;
        return false;
    }
    if (result != AUD_SUCCESS)
    {
        // The slot keeps request 0 and expires through the scan.
        VDEBUG_LOG(debug, "VDanteConmonProcessor->vsendConMonControlMessage: send failed: " + resultText(result));
        return true;
    }
    ++controlMessagesSent;
    slots[static_cast<size_t>(slot)].request = request;
    pendingCriticalRequest = request;
    return true;
}

void VDanteConmonProcessor::VregisterDeviceKeepAliveMessage(VDanteProcessDevice* device)
{
    if (device == nullptr)
        return;
    VDEBUG_LOG(debug, "VDanteCommonProcessor->VregisterDeviceKeepAliveMessage: +++++++ Subscribing to remote dante host "
                          + quoted(device->getName()));
    VDanteProcessDevice::Ptr keep(device);
    commands.Vpost(keep, "keep-alive subscription", [this, keep] { return vissueKeepAlive(keep.get(), true); }, true, true);
}

void VDanteConmonProcessor::VunRegisterDeviceMessage(VDanteProcessDevice* device)
{
    if (device == nullptr)
        return;
    VDEBUG_LOG(debug, "VDanteCommonProcessor->VunRegisterDeviceMessage: ------ Unsubscribe remote dante host "
                          + quoted(device->getName()));
    VDanteProcessDevice::Ptr keep(device);
    commands.Vpost(keep, "keep-alive unsubscription", [this, keep] { return vissueKeepAlive(keep.get(), false); }, true, true);
}

bool VDanteConmonProcessor::vissueKeepAlive(VDanteProcessDevice* device, bool subscribe)
{
    const int slot = vgetFreeRequestSlot(device, kindKeepAlive);
    if (slot < 0)
        return false;
    conmon_client_request_id request = nullptr;
    const auto* name = device->getName().toRawUTF8();
    const aud_error_t result = subscribe
        ? conmon_client_subscribe(client, VdanteConmonKeepAliveResultHandler, &request, CONMON_CHANNEL_KEEPALIVE, name)
        : conmon_client_unsubscribe(client, VdanteConmonKeepAliveResultHandler, &request, CONMON_CHANNEL_KEEPALIVE, name);
    {
        const juce::ScopedLock scope(lock);
        if (result == AUD_ERR_NOBUFS)
        {
            slots[static_cast<size_t>(slot)] = {};
            if (slot == slotCount - 1)
                --slotCount;
            return false;
        }
        slots[static_cast<size_t>(slot)].request = result == AUD_SUCCESS ? request : nullptr;
        slots[static_cast<size_t>(slot)].subscribing = subscribe;
    }
    if (result == AUD_SUCCESS)
        device->VsetPendingConMonRequest(idOf(request));
    else
        VDEBUG_LOG(debug, "VDanteConmonProcessor->vissueKeepAlive: request failed: " + resultText(result));
    return true;
}

void VDanteConmonProcessor::VqueryDeviceBaseInformation(VDanteProcessDevice* device)
{
    if (device == nullptr)
        return;
    uint8_t body[CONMON_BODY_MAX] {};
    const uint16_t queries[] = { CONMON_MSG_INTERFACE_CONTROL, CONMON_MSG_MANF_VERSIONS_QUERY, CONMON_MSG_VERSIONS_QUERY };
    for (const auto type : queries)
        vsendConMonControlMessage(device, body, conmon_body_query(body, type));
    vsendConMonControlMessage(device, body, conmon_body_sample_rate(body, 0));
    vsendConMonControlMessage(device, body, conmon_body_encoding(body, 0));
    vsendConMonControlMessage(device, body, conmon_body_clocking(body, -1, -1));
}

void VDanteConmonProcessor::VsetDeviceInterfaceStatic(VDanteProcessDevice* device, int interfaceIndex, uint32_t address,
                                                      uint32_t subnet, uint32_t gateway, uint32_t dns)
{
    if (device == nullptr)
        return;
    conmon_interface_setting setting;
    setting.interface_index = static_cast<uint16_t>(interfaceIndex);
    setting.static_address = true;
    setting.addresses[0] = address;
    setting.addresses[1] = subnet;
    setting.addresses[2] = gateway;
    setting.addresses[3] = dns;
    uint8_t body[CONMON_BODY_MAX] {};
    vsendConMonControlMessage(device, body, conmon_body_interface(body, &setting, 1));
    uint8_t reset[CONMON_BODY_MAX] {};
    vsendConMonControlMessage(device, reset, conmon_body_sys_reset(reset, 0));
}

// --- slots ------------------------------------------------------------------------------------------------------

int VDanteConmonProcessor::getSlotsInUse() const
{
    const juce::ScopedLock scope(lock);
    int inUse = 0;
    for (int i = 0; i < slotCount; ++i)
        if (slots[static_cast<size_t>(i)].kind != 0)
            ++inUse;
    return inUse;
}

VDanteProcessDevice::Ptr VDanteConmonProcessor::vclearOutstandingRequest(conmon_client_request_id request, bool* subscribing)
{
    VDanteProcessDevice::Ptr device;
    {
        const juce::ScopedLock scope(lock);
        if (pendingCriticalRequest == request)
            pendingCriticalRequest = nullptr;
        int index = -1;
        for (int i = 0; i < slotCount && index < 0; ++i)
            if (request != nullptr && slots[static_cast<size_t>(i)].request == request)
                index = i;
        if (index < 0)
        {
            VDEBUG_LOG(debug, "VDanteConmonProcessor::vclearOutstandingRequest: **** NOT FOUND ID:0x"
                                  + juce::String::toHexString(static_cast<juce::int64>(idOf(request))));
            return nullptr;
        }
        device = slots[static_cast<size_t>(index)].device;
        if (subscribing != nullptr)
            *subscribing = slots[static_cast<size_t>(index)].subscribing;
        slots[static_cast<size_t>(index)] = {};
        if (index + 1 == slotCount)
            --slotCount;
    }
    if (device != nullptr)
        device->VclearPendingConMonRequest(idOf(request));
    return device;
}

void VDanteConmonProcessor::vcheckRequestTimeOuts()
{
    std::vector<Slot> expired;
    {
        const juce::ScopedLock scope(lock);
        if (slotCount == 0)
            return;
        int highest = 0;
        for (int i = 0; i < slotCount && i < slotCapacity; ++i)
        {
            Slot& slot = slots[static_cast<size_t>(i)];
            if (slot.kind == 0 || slot.countdown < 0)
                continue;
            if (--slot.countdown < 0)
            {
                expired.push_back(slot);
                slot = {};
            }
            else
                highest = i + 1;
        }
        slotCount = highest;
    }
    for (const Slot& slot : expired)
    {
        // The answer is lost: its record in the client goes too, or ten lost answers would fill the client's
        // table for good.
        if (slot.request != nullptr && client != nullptr)
            conmon_client_cancel_request(client, slot.request);
        if (slot.device != nullptr)
            slot.device->VclearPendingConMonRequest(idOf(slot.request));
        {
            const juce::ScopedLock scope(lock);
            if (pendingCriticalRequest == slot.request)
                pendingCriticalRequest = nullptr;
        }
        VDanteProcessDevice* device = slot.device.get();
        const int kind = slot.kind;
        vcallListeners([device, kind](VDanteProcessorListener& l) { l.VdanteDeviceRequestTimeOutHandler(device, kind); });
    }
}

void VDanteConmonProcessor::VclearOutstandingDeviceRequest(VDanteProcessDevice* device)
{
    if (device == nullptr)
        return;
    commands.VremoveDevice(device);
    const juce::ScopedLock scope(lock);
    if (slotCount == 0)
        return;
    int highest = 0;
    for (int i = 0; i < slotCount; ++i)
    {
        Slot& slot = slots[static_cast<size_t>(i)];
        if (slot.kind != 0 && slot.device.get() == device)
        {
            if (slot.request != nullptr)
                cancellations.add(slot.request); // freed in the client by the thread
            if (pendingCriticalRequest == slot.request)
                pendingCriticalRequest = nullptr;
            slot = {};
        }
        else if (slot.kind != 0)
            highest = i + 1;
    }
    slotCount = highest;
}

// --- results ----------------------------------------------------------------------------------------------------

void VDanteConmonProcessor::VdanteConmonSendMessageResultHandler(conmon_client*, conmon_client_request_id request, aud_error_t result)
{
    if (instance == nullptr)
        return;
    VDanteProcessDevice::Ptr device = request != nullptr ? instance.load()->vclearOutstandingRequest(request) : nullptr;
    if (device == nullptr)
    {
        VDEBUG_LOG(debug, "VDanteCommonProcessor->VdanteConmonSendMessageResultHandler: Unknown request ID. Not handled! ID:"
                              + juce::String(static_cast<juce::int64>(idOf(request))));
        return;
    }
    if (result != AUD_SUCCESS)
        VDEBUG_LOG(debug, "VDanteCommonProcessor->VdanteConmonSendMessageResultHandler: Failed to send message to ConMon channel: "
                              + resultText(result) + " Result code:" + juce::String(static_cast<int>(result)));
}

void VDanteConmonProcessor::VdanteConmonKeepAliveResultHandler(conmon_client* c, conmon_client_request_id request, aud_error_t result)
{
    if (instance == nullptr || request == nullptr)
        return;
    bool subscribing = false;
    VDanteProcessDevice::Ptr device = instance.load()->vclearOutstandingRequest(request, &subscribing);
    if (device == nullptr)
        return;
    bool success = result == AUD_SUCCESS;
    if (success && subscribing
        && conmon_client_find_subscription(c, CONMON_CHANNEL_KEEPALIVE, device->getName().toRawUTF8()) == nullptr)
    {
        // The service took it, but the client's table of 96 records had no room: no status would ever arrive.
        VDEBUG_LOG(warning, "VDanteCommonProcessor->VdanteConmonKeepAliveResultHandler: subscription table full, Device:"
                                + device->getName());
        success = false;
    }
    if (success)
        VDEBUG_LOG(debug, "VDanteCommonProcessor->VdanteConmonKeepAliveResultHandler: Conmon status registration successful. Device:"
                              + device->getName());
    else
        VDEBUG_LOG(debug, "VDanteCommonProcessor->VdanteConmonKeepAliveResultHandler: Failed to subscribe to Device:"
                              + device->getName() + " ConMon Keep Alive channel error: " + resultText(result)
                              + " Result code:" + juce::String(static_cast<int>(result)));
    if (!subscribing)
        return; // an unsubscription's answer changes nothing the facade keeps
    VDanteProcessDevice* raw = device.get();
    instance.load()->vcallListeners([raw, success](VDanteProcessorListener& l) { l.VdanteConMonKeepAliveRegistrationStatusHandler(raw, success); });
}

// --- status -----------------------------------------------------------------------------------------------------

void VDanteConmonProcessor::VdanteConmonMonitoringMessageHandler(conmon_client* c, uint16_t, uint16_t,
                                                                 const conmon_message_head* head, const conmon_body* body)
{
    if (instance == nullptr || head == nullptr || body == nullptr)
        return;
    const char* name = conmon_client_device_name_for_instance(c, head->device_id, head->process_id);
    instance.load()->vdispatchStatus(name != nullptr ? juce::String::fromUTF8(name) : juce::String(), *body);
}

void VDanteConmonProcessor::vdispatchStatus(const juce::String& senderName, const conmon_body& body)
{
    VDanteProcessDevice::Ptr device = VDanteProcessDeviceList::getInstance()->VgetProcessDevice(senderName);
    if (device == nullptr)
        return;
    switch (body.type())
    {
        case CONMON_MSG_INTERFACE_STATUS: vhandleINTERFACE_STATUS(body, device.get()); break;
        case CONMON_MSG_CLOCKING_STATUS: vhandleCLOCKING_STATUS(body, device.get()); break;
        case CONMON_MSG_IFSTATS_STATUS: vhandleIFSTATS_STATUS(body, device.get()); break;
        case CONMON_MSG_VERSIONS_STATUS: vhandleVERSIONS_STATUS(body, device.get()); break;
        case CONMON_MSG_SRATE_STATUS: vhandleSRATE_STATUS(body, device.get()); break;
        case CONMON_MSG_ENC_STATUS: vhandleENC_STATUS(body, device.get()); break;
        case CONMON_MSG_MANF_VERSIONS_STATUS: vhandleMANF_VERSIONS_STATUS(body, device.get()); break;
        case CONMON_MSG_TX_CHANNEL_CHANGE: vhandleTX_CHANNEL_CHANGE(device.get()); break;
        case CONMON_MSG_RX_CHANNEL_CHANGE: vhandleRX_CHANNEL_CHANGE(device.get()); break;
        case CONMON_MSG_TX_LABEL_CHANGE: vhandleTX_LABEL_CHANGE(device.get()); break;
        case CONMON_MSG_RX_FLOW_CHANGE: vhandleRX_FLOW_CHANGE(device.get()); break;
        case CONMON_MSG_PROPERTY_CHANGE: vhandleTX_PROPERTY_CHANGE(device.get()); break;
        default: break; // IDENTIFY_STATUS, ROUTING_READY and the rest
    }
}

void VDanteConmonProcessor::KeepAliveHandler(conmon_client*, unsigned count, const conmon_client_subscription* const* records)
{
    if (instance == nullptr)
        return;
    VDEBUG_LOG(tuning, "VDanteConmonProcessor->KeepAliveHandler: --> Number of Changes:" + juce::String(count));
    for (unsigned i = 0; i < count; ++i)
    {
        if (records[i] == nullptr)
            continue;
        const juce::String name = juce::String::fromUTF8(records[i]->device_name,
                                                         static_cast<int>(strnlen(records[i]->device_name, CONMON_NAME_SIZE)));
        VDanteProcessDevice::Ptr device = VDanteProcessDeviceList::getInstance()->VgetProcessDevice(name);
        if (device == nullptr)
            continue;
        VDanteProcessDevice* raw = device.get();
        const uint16_t status = records[i]->status;
        instance.load()->vcallListeners([raw, status](VDanteProcessorListener& l) { l.VdanteDeviceKeepAliveMessageDetectedHandler(raw, status); });
    }
}

void VDanteConmonProcessor::vhandleINTERFACE_STATUS(const conmon_body& body, VDanteProcessDevice* device)
{
    if (device == nullptr)
        return;
    const uint16_t count = conmon_interface_status_count(body);
    for (uint16_t i = 0; i < count; ++i)
    {
        conmon_interface_record record;
        if (!conmon_interface_status_record(body, i, &record))
            break;
        const int index = static_cast<int>(i);
        const bool linkUp = (record.flags & 1) != 0;
        const bool dhcp = (record.flags & 2) == 0;
        if (i == 0)
        {
            const uint64_t mac = macNumber(record.mac);
            if (device->VhasPlaceholderID())
            {
                VDanteProcessDeviceList::getInstance()->VchangeProcessDeviceID(device->getName(), mac);
                // Refused: another device carries this MAC. Its MAC stays unknown rather than shown as the other's.
                if (device->VhasPlaceholderID())
                    std::memset(record.mac, 0, sizeof(record.mac));
            }
            else if (device->getDeviceID() != mac)
                VDEBUG_LOG(debug, "VDanteBase->VdeviceInterfaceUpdateHandler: Already has a different Mac address for device:"
                                      + device->getName());
        }
        const auto& before = device->getInterface(index);
        const bool stored = index < VDanteProcessDevice::interfaceCapacity;
        bool changed = device->VsetNumberOfInterfaces(count);
        if (stored)
        {
            changed = changed || std::memcmp(before.mac, record.mac, 6) != 0 || before.address != record.address;
            device->VsetDanteDeviceInterfaceMac(index, record.mac);
            device->VsetDanteDeviceInterfaceIP(index, record.address);
        }
        if (changed)
            vcallListeners([device, index](VDanteProcessorListener& l) { l.VdeviceInterfaceUpdateHandler(device, index); });
        const uint32_t speed = record.link_speed;
        vcallListeners([device, index, linkUp, speed](VDanteProcessorListener& l) {
            l.VdeviceInterfaceOnlineStatusUpdateHandler(device, index, linkUp, speed);
        });
        if (!stored)
            continue;
        const auto& now = device->getInterface(index);
        const bool detail = now.subnet != record.netmask || now.gateway != record.gateway || now.dns != record.dns_server
                         || (now.dhcp != 0) != dhcp;
        if (detail)
        {
            device->VsetDanteDeviceInterfaceSubnet(index, record.netmask);
            device->VsetDanteDeviceInterfaceGateway(index, record.gateway);
            device->VsetDanteDeviceInterfaceDNS(index, record.dns_server);
            device->VsetDanteDeviceInterfaceDHCP(index, dhcp);
            vcallListeners([device, index](VDanteProcessorListener& l) { l.VdeviceInterfaceDetailUpdateHandler(device, index); });
        }
    }
}

void VDanteConmonProcessor::vhandleCLOCKING_STATUS(const conmon_body& body, VDanteProcessDevice* device)
{
    if (device == nullptr)
        return;
    conmon_clocking_status status;
    conmon_read_clocking_status(body, &status);
    const bool changed = device->getClockServoState() != status.servo_state
                      || device->getPreferredMaster() != (status.preferred_master ? 1 : 0)
                      || device->getClockingValue3() != status.value || device->getClockingValue4() != status.extension32
                      || device->getClockingWord() != status.extension16;
    if (changed)
    {
        device->VsetClockServoState(status.servo_state);
        device->VsetClockingField2(status.preferred_master ? 1 : 0);
        device->VsetClockingField3(status.value);
        device->VsetClockingField4(status.extension32);
        device->VsetClockingField5(status.extension16);
        vcallListeners([device](VDanteProcessorListener& l) { l.VdeviceClockingUpdateHandler(device); });
    }
    for (uint16_t port = 0; port < status.port_count && port < VDanteProcessDevice::interfaceCapacity; ++port)
    {
        const uint32_t state = conmon_clocking_port_state(body, port);
        const int index = static_cast<int>(port);
        if (device->getInterface(index).clockPortState == state)
            continue;
        device->VsetDanteDeviceClockState(index, state);
        vcallListeners([device, index](VDanteProcessorListener& l) { l.VdeviceClockingStateUpdateHandler(device, index); });
    }
}

uint32_t VDanteConmonProcessor::vutilisation(uint32_t value)
{
    const uint64_t scaled = static_cast<uint64_t>(value) * 8u / 1024u;
    return static_cast<uint32_t>(std::min<uint64_t>(scaled, 0xFFFFFFFFu));
}

void VDanteConmonProcessor::vhandleIFSTATS_STATUS(const conmon_body& body, VDanteProcessDevice* device)
{
    if (device == nullptr)
        return;
    const uint16_t count = conmon_ifstats_count(body);
    for (uint16_t i = 0; i < count && i < VDanteProcessDevice::interfaceCapacity; ++i)
    {
        conmon_ifstats stats;
        if (!conmon_ifstats_block(body, i, &stats))
            break;
        const int index = static_cast<int>(i);
        const auto& before = device->getInterface(index);
        const uint32_t tx = vutilisation(stats.tx_utilisation), rx = vutilisation(stats.rx_utilisation);
        if (before.txUtilisation == tx && before.rxUtilisation == rx && before.txErrors == stats.tx_errors
            && before.rxErrors == stats.rx_errors && before.statisticsFlags == stats.flags)
            continue;
        device->VsetDanteDevieIfTxUtil(index, tx);
        device->VsetDanteDevieIfRxUtil(index, rx);
        device->VsetDanteDevieIfTxError(index, stats.tx_errors);
        device->VsetDanteDevieIfRxError(index, stats.rx_errors);
        device->VsetDanteDevieIfFlags(index, stats.flags);
        vcallListeners([device, index](VDanteProcessorListener& l) { l.VdeviceIfstatUpdateHandler(device, index); });
    }
}

void VDanteConmonProcessor::vhandleVERSIONS_STATUS(const conmon_body& body, VDanteProcessDevice* device)
{
    if (device == nullptr)
        return;
    conmon_versions_status status;
    conmon_read_versions_status(body, &status);
    const juce::String software = versionText(status.software, status.software_fourth, true);
    const juce::String firmware = versionText(status.firmware, status.firmware_fourth, true);
    const juce::String model = juce::String::fromUTF8(status.model, static_cast<int>(strnlen(status.model, sizeof(status.model))));
    bool changed = device->VsetVersionModelName(model);
    changed = device->VsetSoftwareVersion(software) || changed;
    changed = device->VsetFirmwareVersion(firmware) || changed;
    changed = device->VsetCapabilityFlags(status.capabilities) || changed;
    if (changed)
        vcallListeners([device](VDanteProcessorListener& l) { l.VdeviceVersionsUpdateHandler(device); });
}

void VDanteConmonProcessor::vhandleSRATE_STATUS(const conmon_body& body, VDanteProcessDevice* device)
{
    if (device == nullptr)
        return;
    juce::Array<uint64_t> rates;
    for (uint16_t i = 0, n = conmon_value_list_count(body); i < n; ++i)
        rates.add(conmon_value_list_value(body, i));
    const uint64_t current = conmon_value_list_current(body);
    if (device->getSampleRate() == current && device->getAvailableSampleRates() == rates)
        return;
    device->VsetSampleRate(current);
    device->VsetAvailableSampleRates(rates);
    vcallListeners([device](VDanteProcessorListener& l) { l.VdeviceSampleRateUpdateHandler(device); });
}

void VDanteConmonProcessor::vhandleENC_STATUS(const conmon_body& body, VDanteProcessDevice* device)
{
    if (device == nullptr)
        return;
    juce::Array<uint64_t> encodings;
    for (uint16_t i = 0, n = conmon_value_list_count(body); i < n; ++i)
        encodings.add(conmon_value_list_value(body, i) & 0xFFFF);
    const uint64_t current = conmon_value_list_current(body) & 0xFFFF;
    if (device->getEncoding() == current && device->getAvailableEncodings() == encodings)
        return;
    device->VsetEncoding(current);
    device->VsetAvailableEncodings(encodings);
    vcallListeners([device](VDanteProcessorListener& l) { l.VdeviceEncodingUpdateHandler(device); });
}

void VDanteConmonProcessor::vhandleMANF_VERSIONS_STATUS(const conmon_body& body, VDanteProcessDevice* device)
{
    if (device == nullptr)
        return;
    conmon_manf_versions_status status;
    conmon_read_manf_versions_status(body, &status);
    const juce::String vendor = juce::String::fromUTF8(status.manufacturer, static_cast<int>(strnlen(status.manufacturer, sizeof(status.manufacturer))));
    const juce::String model = juce::String::fromUTF8(status.model, static_cast<int>(strnlen(status.model, sizeof(status.model))));
    const juce::String product = versionText(status.product_version, 0, false);
    bool changed = device->VsetVendorName(vendor);
    changed = device->VsetModelName(model) || changed;
    changed = device->VsetProductVersion(product) || changed;
    changed = device->VsetManufacturerId(status.manufacturer_id) || changed;
    changed = device->VsetModelId(status.model_id) || changed;
    if (changed)
        vcallListeners([device](VDanteProcessorListener& l) { l.VdeviceManufacturerVersionsUpdateHandler(device); });
    if (vendor.isEmpty())
        VDEBUG_LOG(debug, "Null Manufacturer detected for Device:" + device->getName());
    if (model.isEmpty())
        VDEBUG_LOG(debug, "Null Product Type detected for Device:" + device->getName());
}

#define V_ROUTING_NOTICE(handler, slot)                                                                              \
    void VDanteConmonProcessor::handler(VDanteProcessDevice* device)                                                 \
    {                                                                                                                \
        if (device == nullptr || device->routingDevice == nullptr)                                                   \
        {                                                                                                            \
            VDEBUG_LOG(debug, "VDanteConmonProcessor->" #handler ": Route Device Not Connected :"                    \
                                  + (device == nullptr ? juce::String("Unknown Device") : device->getName()));       \
            return;                                                                                                  \
        }                                                                                                            \
        vcallListeners([device](VDanteProcessorListener& l) { l.slot(device); });                                    \
    }

V_ROUTING_NOTICE(vhandleTX_CHANNEL_CHANGE, VdanteDeviceTxChannelChangeHandler)
V_ROUTING_NOTICE(vhandleRX_CHANNEL_CHANGE, VdanteDeviceRxChannelChangeHandler)
V_ROUTING_NOTICE(vhandleTX_LABEL_CHANGE, VdanteDeviceTxLabelChangeHandler)
V_ROUTING_NOTICE(vhandleRX_FLOW_CHANGE, VdanteDeviceRxFlowChangeHandler)
V_ROUTING_NOTICE(vhandleTX_PROPERTY_CHANGE, VdanteDevicePropertyChangeHandler)
#undef V_ROUTING_NOTICE
