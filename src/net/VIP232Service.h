#pragma once

#include "core/util/VSharedListenerList.h"
#include "net/VClock.h"
#include "net/VIP232DeviceServiceListener.h"
#include "net/VUDPClient.h"
#include "net/VUDPServer.h"

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <memory>
#include <set>

class VDeviceID;
class VIP232DeviceID;

/** The ports and limits of a VIP232Service. The defaults are the protocol's; tests move the broadcast address
    into their own network. */
struct VIP232ServiceSettings
{
    int port = 1500;
    juce::String broadcastAddress = "255.255.255.255";
    int discoveryPeriodMs = 10000;
    /** Bridges that answered: at most this many are reported; answers of further ones are dropped. */
    int maxBridges = 1024;
};

/** The serial-bridge service (docs/device-protocol.md, "Serial bridges"): a thread named "IP232 Network
    Service" that broadcasts the discovery request every discovery period, a UDP server on port 1500 that
    hears the bridges' answers and reports each valid one to the device listeners, and the settings request.

    A process-wide object (VgetInstance, deleted by VdeleteInstance at shutdown). Its sockets open in
    VstartService, on the caller's network. The listener list has its own lock; answers reach the listeners on
    the server's thread; the requests may be sent from any thread. */
class VIP232Service : private juce::Thread, private VUDPServerListener
{
public:
    static constexpr int stopTimeoutMs = 10000;

    /** The discovery period runs on the clock. */
    explicit VIP232Service(const VIP232ServiceSettings& settings = {}, VClock& clock = VClock::VgetSystemClock());
    ~VIP232Service() override;

    static VIP232Service& VgetInstance();
    static VIP232Service* VgetInstanceWithoutCreating() noexcept;
    static void VdeleteInstance();

    /** Keeps the console's identity, clears the stop flag, sets the discovery period, creates the UDP client
        and the UDP server on the port and, when the port was bound, starts the thread. Whether it was bound. */
    bool VstartService(const VDeviceID& consoleIdentity);
    /** Sets the stop flag, stops the thread (10000 ms at most) and the server, and closes the client. */
    void VstopService();
    bool VisRunning() const { return isThreadRunning(); }

    void VaddDeviceListener(VIP232DeviceServiceListener* listener);
    void VremoveDeviceListener(VIP232DeviceServiceListener* listener);

    /** Broadcasts the discovery request; true when sent. The thread calls it every discovery period. */
    bool VsendDiscoveryRequest();
    /** Broadcasts the settings request for the bridge the record names (by its MAC) with the record's
        settings; true when sent. The bridge answers with its settings as it applied them. */
    bool VsendIP232Config(const VIP232DeviceID& record);

    /** How many discovery requests went out. */
    int VgetDiscoveryCount() const noexcept { return discoveryCount.load(); }

    /** Handles one datagram as the server would (the server calls it; so may a test or a fuzz target). */
    void VdatagramReceived(int serverPort, const uint8_t* data, size_t size, const juce::String& senderAddress,
                           int senderPort) override;

private:
    void run() override;
    bool vbroadcast(uint8_t command, const juce::MemoryBlock& payload);
    void vreportAnswer(const VIP232DeviceID& record);

    const VIP232ServiceSettings settings;
    VClock& clock;
    std::atomic<int> discoveryPeriodMs;

    juce::CriticalSection socketLock;
    std::unique_ptr<VUDPClient> udpClient;
    std::unique_ptr<VUDPServer> udpServer;

    juce::CriticalSection consoleLock;
    std::array<uint8_t, 6> consoleMAC {};
    std::array<uint8_t, 4> consoleAddress {};

    VSharedListenerList<VIP232DeviceServiceListener> listeners;

    juce::CriticalSection bridgeLock;
    std::set<int64_t> knownBridges;

    std::atomic<int> discoveryCount { 0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VIP232Service)
};
