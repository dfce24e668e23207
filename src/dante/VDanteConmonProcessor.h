#pragma once

#include "VDanteCommandQueue.h"
#include "VDanteProcessDevice.h"
#include "VDanteProcessorListener.h"
#include "core/util/VSharedListenerList.h"
#include "dante/lib/conmon/conmon_client.h"
#include "net/VClock.h"

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>

/** The "Dante ConMon Thread": the console's side of Dante control and monitoring. It owns the one client of the
    host's monitoring service (127.0.0.1:8900), connects it and registers the status, broadcast, local and
    keepalive channels, turns the devices' status messages into process device updates and listener calls, and
    subscribes, unsubscribes and sends control messages for the facade. A singleton.

    Every call into the client runs on this thread: the request operations, whatever thread calls them, queue a
    command that the thread issues once no critical request is in flight (at most one across all devices, and one
    per device), at least 50 ms after the last one; a command that cannot go within about 11 s is dropped. So no
    caller waits for the service. Outstanding requests sit in a table of 50 slots that expire after ten scans of
    about 950 ms; an expired request's record in the client is freed with it.

    When the service does not answer the connection, the listeners hear of it (not as a fatal error) and the
    thread tries again a second later, for as long as it runs. */
class VDanteConmonProcessor : public juce::Thread
{
public:
    static constexpr int slotCapacity = 50;
    static constexpr int scanIntervalMs = 950;
    static constexpr int reservationSpacingMs = 50;
    static constexpr int reconnectDelayMs = 1000;
    static constexpr int connectTimeOutMs = 5000;

    enum RequestKind
    {
        kindControl = 1,
        kindKeepAlive = 2,
    };

    static VDanteConmonProcessor* getInstance();
    static VDanteConmonProcessor* getInstanceWithoutCreating() noexcept;
    static void deleteInstance();

    ~VDanteConmonProcessor() override;

    void VaddListener(VDanteProcessorListener* listener);
    void VremoveListener(VDanteProcessorListener* listener);

    /** The service's address, 127.0.0.1:8900 unless set; set before the start. */
    void VsetServerAddress(const aud_sockaddr& address);
    /** The clock of the connect tries and their time-out, the scan of the requests and the spacing of the
        reservations: the system clock unless set; set before the start, to a clock that outlives the processor. */
    void VsetClock(VClock& clock);

    /** Creates the client and starts connecting it and the thread; false when the client cannot be made. */
    bool VstartProcessor(aud_env* environment);
    void VstopProcessor();

    // --- requests, from any thread ---
    void vsendConMonControlMessage(VDanteProcessDevice* device, const uint8_t* body, size_t size);
    void VregisterDeviceKeepAliveMessage(VDanteProcessDevice* device);
    void VunRegisterDeviceMessage(VDanteProcessDevice* device);
    void VqueryDeviceBaseInformation(VDanteProcessDevice* device);
    /** The static interface command: one interface record with the four addresses (network order), then a soft
        reset. */
    void VsetDeviceInterfaceStatic(VDanteProcessDevice* device, int interfaceIndex, uint32_t address, uint32_t subnet,
                                   uint32_t gateway, uint32_t dns);
    /** Frees every slot of the device and drops its queued commands. */
    void VclearOutstandingDeviceRequest(VDanteProcessDevice* device);

    // --- state, for the facade, tests and the benchmark ---
    bool isConnected() const noexcept { return connected.load(); }
    int getSlotsInUse() const;
    int getQueuedCommands() const { return commands.size(); }
    unsigned getClientRequestsInUse() const noexcept { return clientRequestsInUse.load(); }
    int getConnectAttempts() const noexcept { return connectAttempts.load(); }
    uint32_t getControlMessagesSent() const noexcept { return controlMessagesSent.load(); }
    /** Whether the client holds a keep-alive subscription record for the device (read on the conmon thread's
        behalf: a copy taken after each processing pass). */
    bool hasSubscriptionRecord(const juce::String& deviceName) const;

    void run() override;

private:
    VDanteConmonProcessor();

    struct Slot
    {
        conmon_client_request_id request = nullptr;
        VDanteProcessDevice::Ptr device;
        int32_t countdown = -1;
        int32_t kind = 0;
        bool subscribing = false;
    };

    void vconnect();
    void vdropConnection(const juce::String& reason);
    bool vmayRun(const VDanteCommandQueue::Command& command) const;
    bool vissueControlMessage(VDanteProcessDevice* device, const juce::MemoryBlock& body);
    bool vissueKeepAlive(VDanteProcessDevice* device, bool subscribe);
    int vgetFreeRequestSlot(VDanteProcessDevice* device, int kind);
    VDanteProcessDevice::Ptr vclearOutstandingRequest(conmon_client_request_id request, bool* subscribing = nullptr);
    void vcheckRequestTimeOuts();
    void vresubscribeKnownDevices();
    void vupdateSubscriptionCopy();
    template <typename Call>
    void vcallListeners(Call&& call);

    // client callbacks
    static void VdanteConmonConnectHandler(conmon_client*, conmon_client_request_id, aud_error_t);
    static void VdanteConmonStatusRegisterResultHandler(conmon_client*, conmon_client_request_id, aud_error_t);
    static void VdanteConmonBroadcastRegisterResultHandler(conmon_client*, conmon_client_request_id, aud_error_t);
    static void VdanteConmonKeepaliveRegisterResultHandler(conmon_client*, conmon_client_request_id, aud_error_t);
    static void VdanteConmonGlobalRegisterResultHandler(conmon_client*, conmon_client_request_id, aud_error_t);
    static void VdanteConmonSendMessageResultHandler(conmon_client*, conmon_client_request_id, aud_error_t);
    static void VdanteConmonKeepAliveResultHandler(conmon_client*, conmon_client_request_id, aud_error_t);
    static void VdanteConmonMonitoringMessageHandler(conmon_client*, uint16_t channel, uint16_t origin,
                                                     const conmon_message_head* head, const conmon_body* body);
    static void KeepAliveHandler(conmon_client*, unsigned count, const conmon_client_subscription* const* records);
    static void VdanteConmonNetworkChangedHandler(conmon_client*) {}
    static void VdanteConmonDeviceNameChangedHandler(conmon_client*) {}
    static void VdanteConmonDnsDomainNameChangedHandler(conmon_client*) {}
    void vregistrationFailed(const char* text, aud_error_t result);

public:
    // --- status handlers (the conmon thread; public for the tests, which feed them bodies) ---
    void vhandleINTERFACE_STATUS(const conmon_body& body, VDanteProcessDevice* device);
    void vhandleCLOCKING_STATUS(const conmon_body& body, VDanteProcessDevice* device);
    void vhandleIFSTATS_STATUS(const conmon_body& body, VDanteProcessDevice* device);
    void vhandleVERSIONS_STATUS(const conmon_body& body, VDanteProcessDevice* device);
    void vhandleSRATE_STATUS(const conmon_body& body, VDanteProcessDevice* device);
    void vhandleENC_STATUS(const conmon_body& body, VDanteProcessDevice* device);
    void vhandleMANF_VERSIONS_STATUS(const conmon_body& body, VDanteProcessDevice* device);
    void vhandleTX_CHANNEL_CHANGE(VDanteProcessDevice* device);
    void vhandleRX_CHANNEL_CHANGE(VDanteProcessDevice* device);
    void vhandleTX_LABEL_CHANGE(VDanteProcessDevice* device);
    void vhandleRX_FLOW_CHANGE(VDanteProcessDevice* device);
    void vhandleTX_PROPERTY_CHANGE(VDanteProcessDevice* device);
    /** One status message from a named sender, as the monitoring handler dispatches it. */
    void vdispatchStatus(const juce::String& senderName, const conmon_body& body);

    /** The interface statistics' utilisation as stored: value x 8 / 1024, in 64 bits, at most 2^32 - 1. */
    static uint32_t vutilisation(uint32_t value);

private:
    /** The processor the library's callbacks reach: set by the constructor and cleared at the end of the
        destructor, so that callbacks made while it stops its thread and closes its clients still find it
        (the accessors already give null then). */
    static std::atomic<VDanteConmonProcessor*> instance;

    aud_env* environment = nullptr;
    conmon_client* client = nullptr;
    aud_sockaddr serverAddress {};
    bool hasServerAddress = false;

    juce::CriticalSection lock; // pendingCriticalRequest, slots, lastReservationMs, cancellations
    conmon_client_request_id pendingCriticalRequest = nullptr;
    int slotCount = 0;
    std::array<Slot, slotCapacity> slots {};
    int64_t lastReservationMs = 0;
    juce::Array<conmon_client_request_id> cancellations;

    VSharedListenerList<VDanteProcessorListener> listeners;

    VDanteCommandQueue commands;
    std::atomic<bool> stopRequested { false };
    std::atomic<bool> connected { false };
    std::atomic<unsigned> clientRequestsInUse { 0 };
    std::atomic<int> connectAttempts { 0 };
    std::atomic<uint32_t> controlMessagesSent { 0 };
    bool connectFailedBefore = false;
    VClock* clock = &VClock::VgetSystemClock();
    int64_t connectStartedAt = 0;   // on the clock, as below
    int64_t nextConnectAt = 0;

    mutable juce::CriticalSection subscriptionCopyLock;
    juce::StringArray subscriptionCopy;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDanteConmonProcessor)
};
