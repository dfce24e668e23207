#pragma once

#include "VDanteCommandQueue.h"
#include "VDanteProcessDevice.h"
#include "VDanteProcessorListener.h"
#include "core/util/VSharedListenerList.h"
#include "dante/lib/routing/dr_routing.h"

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>

struct aud_env;

/** The "Dante Routing Thread": drives the routing client for the whole console. It owns the routing device
    set, runs its socket loop, opens one routing device per process device the facade asks for, turns each user
    request into one routing request, keeps the requests in flight in a table of 50 slots with a time-out each,
    and reports results and time-outs to its listeners. A singleton, created on first use.

    The routing client takes no lock, so every call into it, from this thread or from a caller's, is made under
    the client lock. Lock order: client lock, processor lock, a process device's lock. */
class VDanteRouteProcessor : public juce::Thread
{
public:
    static constexpr int slotCount = 50;

    enum RequestKind
    {
        kindPing = 4,
        kindSubscription = 5,
        kindCapabilities = 6,
        kindUpdate = 7,
        kindChannelOperation = 8,
    };

    static VDanteRouteProcessor* getInstance();
    static VDanteRouteProcessor* getInstanceWithoutCreating() noexcept;
    static void deleteInstance();

    ~VDanteRouteProcessor() override;

    void VstartProcessor(aud_env* env);
    void VstopProcessor();
    /** The DNS-SD resolution routing devices find their addresses with; without one the device set resolves
        through the host's DNS-SD service (dr_resolver_for_dnssd over db_dnssd_system). Set before the processor
        starts. */
    void VsetResolver(const dr_resolver& resolver);

    void VaddListener(VDanteProcessorListener* listener);
    void VremoveListener(VDanteProcessorListener* listener);

    /** Queues work for this thread (the facade's configuration commands): it runs once the device has no routing
        critical request in flight (when waitsForDevice), or is dropped after about 11 s. Any thread. */
    void VpostCommand(VDanteProcessDevice* device, const juce::String& what, std::function<void()> work,
                      bool waitsForDevice = true);
    /** Frees the device's requests and closes its routing device on this thread, whatever thread asks, after
        lastWork when given (a rename that closes the device itself); the queued command keeps the device alive
        until then, and the device's other queued commands are dropped. */
    void VpostCloseDevice(VDanteProcessDevice* device,
                          std::function<void(VDanteRouteProcessor&, VDanteProcessDevice*)> lastWork = {});
    int getQueuedCommands() const { return commands.size(); }

    void VopenDevice(VDanteProcessDevice* device);
    void VcloseDevice(VDanteProcessDevice* device);
    void VpingDevice(VDanteProcessDevice* device, bool retry);
    void VclearDeviceRequests(VDanteProcessDevice* device);
    void VsetDanteDeviceName(VDanteProcessDevice* device, const juce::String& newName);
    void VsetDanteUnicastPerformance(VDanteProcessDevice* device, uint32_t latencyMicroseconds, uint16_t framesPerPacket);
    void VsetTransmitChannelEnable(VDanteProcessDevice* device, int txIndex, bool enable);
    void VsetTransmitChannelMute(VDanteProcessDevice* device, int txIndex, bool mute);
    void VsetReceiveChannelMute(VDanteProcessDevice* device, int rxIndex, bool mute);
    void VsetTransmitChannelLabel(VDanteProcessDevice* device, int txIndex, const juce::String& newLabel,
                                  const juce::String& oldLabel);
    void VsetReceiveChannelName(VDanteProcessDevice* device, int rxIndex, const juce::String& name);
    void VsubscribeReceiveChannel(VDanteProcessDevice* device, int rxIndex, const juce::String& txDeviceName,
                                  const juce::String& txChannelName);
    void VunSubscribeReceiveChannel(VDanteProcessDevice* device, int rxIndex);
    void VupdateTransmitChannelInfo(VDanteProcessDevice* device);
    void VupdateReceiveChannelInfo(VDanteProcessDevice* device);
    void VupdateTransmitLabel(VDanteProcessDevice* device);
    void VupdateReceiveChannelFlow(VDanteProcessDevice* device);
    void VupdatePropertyInfo(VDanteProcessDevice* device);
    void VupdateAllChannelInfo(VDanteProcessDevice* device);

    /** Slots in use (a request reserved or in flight), and the routing messages sent so far; for tests,
        diagnostics and the benchmark. */
    int getRequestsInFlight() const;
    uint32_t getRoutingMessagesSent() const;

    void run() override;

private:
    VDanteRouteProcessor();

    struct Slot
    {
        dr_request_id request = nullptr;
        VDanteProcessDevice* device = nullptr;
        int32_t ticks = -1;
        int32_t kind = 0;
    };

    int vgetFreeRequestSlot(VDanteProcessDevice* device, int kind, int ticks);
    /** Frees a slot whose request was never issued (nothing to send, or the library refused it when
        freeAtOnce is true). */
    void vreleaseUnusedSlot(int slot);
    VDanteProcessDevice* vclearOutstandingRequest(dr_request_id request);
    void vcheckRequestTimeOuts();
    void vupdateComponent(VDanteProcessDevice* device, int component, const char* method);
    void vchannelOperation(VDanteProcessDevice* device, int kind, int ticks, const char* method,
                           const std::function<aud_error_t(dr_request_id*)>& issue);

    void VdanteRoutingDeviceStatusChangedHandler(dr_device* routingDevice);
    void vrefreshDeviceData(VDanteProcessDevice* device);
    /** Names in the log the channels whose last record the device sent was refused. */
    void vlogRefusedChannels(VDanteProcessDevice* device);
    template <typename Call>
    void vcallListeners(Call&& call);

    static void VdanteRoutingDeviceChangedCallback(dr_device* device, uint32_t changes);
    static void VdanteRoutingPingResultHandler(dr_device* device, dr_request_id request, aud_error_t result);
    static void VdanteRoutingCapabilitiesResultHandler(dr_device* device, dr_request_id request, aud_error_t result);
    static void VdanteRoutingUpdateResultHandler(dr_device* device, dr_request_id request, aud_error_t result);
    static void VdanteRoutingChannelSubscribeResultHandler(dr_device* device, dr_request_id request, aud_error_t result);
    static void VdanteRoutingChannelOperationResultHandler(dr_device* device, dr_request_id request, aud_error_t result);

    /** Issues one component update; false when the routing client's ring was full (nothing was sent). */
    bool vissueComponentUpdate(VDanteProcessDevice* device, int component, bool storeAsUpdateRequest, const char* method);
    /** Reserves a slot and sends the capabilities query; false when the ring was full (it then waits). */
    bool vissueCapabilitiesQuery(VDanteProcessDevice* device);
    void vretryWaitingUpdates();
    static constexpr int capabilitiesQuery = -1;

    /** The processor the library's callbacks reach: set by the constructor and cleared at the end of the
        destructor, so that callbacks made while it stops its thread and closes its clients still find it
        (the accessors already give null then). */
    static std::atomic<VDanteRouteProcessor*> instance;

    struct WaitingUpdate
    {
        VDanteProcessDevice* device = nullptr;
        int component = 0;
        bool storeAsUpdateRequest = false;
    };
    // Capabilities queries and component updates the ring had no room for; the thread issues them again after
    // each processing pass.
    std::vector<WaitingUpdate> waitingUpdates;
    VDanteCommandQueue commands;

    std::atomic<bool> stopFlag { false };
    aud_env* environment = nullptr;
    dr_resolver resolver;
    bool hasResolver = false;
    dr_devices* deviceSet = nullptr;
    juce::WaitableEvent deviceSetReady;

    juce::CriticalSection clientLock;
    juce::CriticalSection processorLock;
    VSharedListenerList<VDanteProcessorListener> listeners;
    std::array<Slot, slotCount> slots {};
    int highWaterMark = 0;
    int64_t lastReservationTime = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDanteRouteProcessor)
};
