#pragma once

#include <juce_core/juce_core.h>

#include <memory>

/** Receives what a UDP server hears; called on the server's thread. */
class VUDPServerListener
{
public:
    virtual ~VUDPServerListener() = default;
    /** One datagram as it arrived (at most VUDPServer::maxDatagramSize bytes; a longer one is cut and so fails
        any length check) with the sender's address and port. */
    virtual void VdatagramReceived(int serverPort, const uint8_t* data, size_t size, const juce::String& senderAddress,
                                   int senderPort) = 0;
};

/** A UDP port the console listens on, with the thread that reads it. VstartServer binds the port (on the
    calling thread's network) and starts the thread; VstopServer ends it within stopTimeoutMs. Owned by a
    service; the listener must outlive the running thread. */
class VUDPServer : private juce::Thread
{
public:
    static constexpr size_t maxDatagramSize = 8192;
    static constexpr int pollMs = 100;
    static constexpr int stopTimeoutMs = 2000;

    VUDPServer(int port, VUDPServerListener& listener);
    ~VUDPServer() override;

    /** Binds the port and starts the thread; false (with a diagnostic) when the port cannot be bound. */
    bool VstartServer();
    void VstopServer();

    bool VisRunning() const { return isThreadRunning(); }
    int VgetPort() const noexcept { return port; }

private:
    void run() override;

    const int port;
    VUDPServerListener& listener;
    std::unique_ptr<juce::DatagramSocket> socket;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VUDPServer)
};
