#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <deque>
#include <memory>

/** Receives what a UDP server hears; called on the server's listener thread, one datagram at a time. */
class VUDPServerListener
{
public:
    virtual ~VUDPServerListener() = default;
    /** One datagram as it arrived (at most VUDPServer::maxDatagramSize bytes; a longer one is cut and so fails
        any length check) with the sender's address and port. */
    virtual void VdatagramReceived(int serverPort, const uint8_t* data, size_t size, const juce::String& senderAddress,
                                   int senderPort) = 0;
};

/** A UDP port the console listens on, with the thread that reads it and the thread that hands what it read to
    the listener, one datagram after another in arrival order. The reader only queues, so a burst (the answers of
    hundreds of devices to one broadcast) waits in the queue rather than overflowing the socket's buffer while
    the listener works. VstartServer binds the port (on the calling thread's network) and starts both threads;
    VstopServer ends them within stopTimeoutMs and drops what is still queued. Owned by a service; the listener
    must outlive the running threads. */
class VUDPServer : private juce::Thread
{
public:
    static constexpr size_t maxDatagramSize = 8192;
    static constexpr int pollMs = 100;
    static constexpr int stopTimeoutMs = 2000;
    /** Datagrams waiting for the listener: at most this many, further ones are dropped until it catches up. */
    static constexpr size_t maxQueuedDatagrams = 4096;
    /** While the queue stays full, one diagnostic for the first dropped datagram and one for each this many more. */
    static constexpr int dropReportInterval = 1000;
    /** The socket's receive buffer asked for (the system may grant less). */
    static constexpr int requestedReceiveBufferBytes = 1 << 20;

    VUDPServer(int port, VUDPServerListener& listener);
    ~VUDPServer() override;

    /** Binds the port and starts the thread; false (with a diagnostic) when the port cannot be bound. */
    bool VstartServer();
    void VstopServer();

    bool VisRunning() const { return isThreadRunning() || dispatcher.isThreadRunning(); }
    int VgetPort() const noexcept { return port; }
    /** Datagrams dropped because the queue was full, since the server was made. */
    int VgetDroppedCount() const noexcept { return droppedCount.load(); }

private:
    struct VQueuedDatagram
    {
        juce::MemoryBlock bytes;
        juce::String senderAddress;
        int senderPort = 0;
    };

    /** Calls the listener with each queued datagram. */
    class VDispatcher : public juce::Thread
    {
    public:
        explicit VDispatcher(VUDPServer& owner);
        void run() override;

    private:
        VUDPServer& server;
    };

    void run() override;

    const int port;
    VUDPServerListener& listener;
    std::unique_ptr<juce::DatagramSocket> socket;
    VDispatcher dispatcher;
    juce::CriticalSection queueLock;
    std::deque<VQueuedDatagram> queue;
    juce::WaitableEvent queued;
    std::atomic<int> droppedCount { 0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VUDPServer)
};
