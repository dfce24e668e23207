#pragma once

#include "net/VCastorinFrame.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <optional>

/** Answers the frames a TCP server receives; called on the connection's thread. */
class VTCPServerListener
{
public:
    virtual ~VTCPServerListener() = default;
    /** The reply to send for a request frame, or none. */
    virtual std::optional<VCastorinFrame> VframeReceived(const VCastorinFrame& request, const juce::String& peerAddress) = 0;
};

/** A TCP port the console listens on for framed requests: one thread accepts, one thread per connection (at most
    maxConnections at once) reads frames, checked before they are parsed, and writes the listener's replies; a
    damaged frame or an idle connection (idleConnectionMs) ends the connection. VstopServer ends every thread
    within stopTimeoutMs. Owned by a service; the listener must outlive the running server. */
class VTCPServer : private juce::Thread
{
public:
    static constexpr int maxConnections = 16;
    static constexpr int pollMs = 100;
    static constexpr int idleConnectionMs = 30000;
    static constexpr int stopTimeoutMs = 2000;

    VTCPServer(int port, VTCPServerListener& listener);
    ~VTCPServer() override;

    /** Binds the port (on the calling thread's network) and starts accepting; false when it cannot be bound. */
    bool VstartServer();
    void VstopServer();

    bool VisRunning() const { return isThreadRunning(); }
    int VgetConnectionCount() const;

private:
    class VConnection;

    void run() override;
    void vremoveFinished();

    const int port;
    VTCPServerListener& listener;
    std::unique_ptr<juce::StreamingSocket> socket;
    mutable juce::CriticalSection connectionLock;
    juce::OwnedArray<VConnection> connections;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VTCPServer)
};
