#pragma once

#include "net/VNetworkTimerManager.h"

#include <juce_core/juce_core.h>

#include <map>
#include <memory>

/** Sends datagrams: a pool of destinations (address and port) sharing one broadcast-capable socket, which is
    opened in the constructor (so it belongs to the network of the thread that makes the client). A
    destination unused for a minute is forgotten at a network timer tick. Owned by a service; any thread
    may send, the pool has its own lock. */
class VUDPClient : public VNetworkTimerClient
{
public:
    static constexpr int idleDestinationMs = 60000;

    VUDPClient();
    ~VUDPClient() override;

    /** Sends one datagram; true when the whole datagram was handed to the network. */
    bool VsendTo(const juce::String& address, int port, const void* data, size_t size);

    /** Binds the client's socket to a local port, so that its datagrams leave from that port (a device that
        answers to the sender's port); false when the port cannot be bound. */
    bool VbindLocalPort(int localPort);

    /** Registers the client with the network timer manager (created on first use). */
    void VregisterWithNetworkTimer();
    /** Unregisters from the network timer and closes and forgets every destination. */
    void VcloseAll();

    int VgetDestinationCount() const;
    void VnetworkTimerTick() override;

private:
    juce::CriticalSection poolLock;
    std::unique_ptr<juce::DatagramSocket> socket;
    std::map<juce::String, juce::uint32> destinations;   // "address:port" -> last use (ms counter)

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VUDPClient)
};
