#pragma once

#include "net/VCastorinFrame.h"
#include "net/VClock.h"
#include "net/VNetworkTimerManager.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <map>
#include <memory>

/** One TCP connection of a VTCPClient pool. Its lock serialises whole request/reply exchanges: a caller holds
    it (VTCPClient::VexchangeFrames does) from sending to the last byte of the reply. */
class VTCPConnection
{
public:
    VTCPConnection(const juce::String& address, int port);

    bool VconnectIfNeeded(int timeoutMs);
    bool VisConnected() const { return socket != nullptr && socket->isConnected(); }
    // The waits below also end, as at their deadline, once the calling juce::Thread is asked to end.

    /** Writes every byte, waiting while the send buffer is full, or fails at the deadline. */
    bool VwriteAll(const void* data, size_t size, juce::uint32 deadline);
    /** Reads exactly size bytes or fails at the deadline (Time::getMillisecondCounter). */
    bool VreadExactly(void* data, size_t size, juce::uint32 deadline);
    /** Reads one frame of the device protocol: the header is checked before the rest is read. */
    bool VreadFrame(VCastorinFrame& frame, juce::uint32 deadline);
    /** Waits until bytes arrive and reads at most maxSize of them: the count, 0 at the deadline, -1 when the
        connection closed or failed. */
    int VreadAvailable(void* data, size_t maxSize, juce::uint32 deadline);
    /** Copies at most maxSize of the bytes that have already arrived, without waiting and without taking them
        (the next read still gets them): the count, 0 when none waits or the connection is closed. */
    size_t VpeekArrived(void* data, size_t maxSize);
    /** Drops whatever already waits to be read (a late answer to an earlier request), without waiting. */
    void VdiscardPending();
    void Vclose();

    juce::CriticalSection exchangeLock;
    int64_t lastUse = 0;   // on the client's clock

private:
    const juce::String address;
    const int port;
    std::unique_ptr<juce::StreamingSocket> socket;

    JUCE_DECLARE_NON_COPYABLE(VTCPConnection)
};

/** The TCP side of a service: a pool of connections, one per device address and port, opened on first use and
    kept for the next request. The network timer closes a connection idle for idleConnectionMs (10 s) and lets the
    connect back-off run down: after a failed connect, no new attempt is made to that address until the back-off
    (1 s, doubling with each further failure, at most 16 s) has passed. The idle time and the back-off run on the
    client's clock; the deadlines of an exchange are those of the sockets (Time::getMillisecondCounter). Any thread; the pool has its own lock,
    each connection its exchange lock. */
class VTCPClient : public VNetworkTimerClient
{
public:
    static constexpr int defaultIdleConnectionMs = 10000;
    static constexpr int firstBackOffMs = 1000;
    static constexpr int maxBackOffMs = 16000;

    explicit VTCPClient(int idleConnectionMs = defaultIdleConnectionMs, VClock& timeSource = VClock::VgetSystemClock())
        : idleMs(idleConnectionMs), clock(timeSource)
    {
    }
    ~VTCPClient() override;

    /** Sends a request frame and reads frames until the reply with the request's sequence arrives (a reply's
        CPU code is the request's with bit 15 set, or the same code for a file). False on a connect failure, a
        back-off in force, a write or read failure, a damaged frame (the connection is then closed) or the
        time-out. */
    bool VexchangeFrames(const juce::String& address, int port, const VCastorinFrame& request, VCastorinFrame& reply,
                         int timeoutMs);

    /** Reads the reply of an exchange from the connection by the given deadline (Time::getMillisecondCounter). */
    using ReplyReader = std::function<bool(VTCPConnection& connection, juce::uint32 deadline)>;

    /** One exchange of raw bytes on the connection to the address and port: connects when needed (with the
        back-off as above), then calls exchange with the connection and the deadline while holding the
        connection's exchange lock. A failed exchange closes the connection, and so does keepConnection false
        after any exchange. False when the connection could not be had or the exchange failed. */
    bool VrunExchange(const juce::String& address, int port, int timeoutMs, bool keepConnection,
                      const ReplyReader& exchange);

    /** Sends the bytes on the pooled connection to the address and port and, when a reply reader is given, lets
        it read the reply while the connection is held for this exchange. Without keepConnection the connection is
        closed after the exchange. False on a connect failure, a back-off in force, the connection limit, a write
        failure or a failed reply (the connection is then closed: what is still under way on it cannot be
        matched any more). */
    bool VexchangeBytes(const juce::String& address, int port, const void* data, size_t size,
                        const ReplyReader& readReply, int timeoutMs, bool keepConnection);

    /** The most connections the pool holds (0, the default, for no limit): a connection to a further address is
        refused while that many are open. */
    void VsetConnectionLimit(int limit);

    /** Whether a connect to the address is held back now. */
    bool VisBackingOff(const juce::String& address, int port) const;

    void VregisterWithNetworkTimer();
    /** Unregisters from the network timer and closes every connection. */
    void VcloseAll();
    /** Closes and deletes every connection and empties the pool. */
    void VcloseAllConnections();
    int VgetConnectionCount() const;
    /** How many connections of the pool are open now. */
    int VgetOpenConnectionCount() const;

    void VnetworkTimerTick() override;

private:
    struct VBackOff
    {
        int64_t until = 0;   // on the client's clock
        int delayMs = 0;
    };

    std::shared_ptr<VTCPConnection> vgetConnection(const juce::String& key, const juce::String& address, int port);
    /** Connects the held connection when it is not connected (noting the result for the back-off). */
    bool vconnectHeld(VTCPConnection& connection, const juce::String& key, int timeoutMs, const char* caller);
    void vnoteConnectResult(const juce::String& key, bool connected);

    const int idleMs;
    VClock& clock;
    int connectionLimit = 0;
    mutable juce::CriticalSection poolLock;
    std::map<juce::String, std::shared_ptr<VTCPConnection>> connections;
    std::map<juce::String, VBackOff> backOffs;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VTCPClient)
};
