#pragma once

#include "net/VTCPClient.h"
#include "net/VUDPClient.h"

#include <juce_core/juce_core.h>

#include <memory>

class V3rdPartyReplyReader;
class VDSP3rdPartyParameterID;

/** The time limits of a V3rdPartyService. */
struct V3rdPartyServiceSettings
{
    int replyTimeoutMs = 2000;
    int connectTimeoutMs = 3000;
    /** The read and write tests wait this long for a reply: a test ends within its connect and reply limits. */
    int testReplyTimeoutMs = 3000;
    /** A kept connection (TCP_KEEP) is closed after this long without use; the next command opens it again. */
    int idleConnectionMs = 60000;
    /** The test of a write command waits for at most this many bytes up to the end byte. */
    size_t testReplyLimit = 100;
};

/** The 3rd-party device service (docs/device-protocol.md, "3rd-party devices"): sends the command bytes that
    a 3rd-party parameter identity builds to its IP and PORT by TCP or UDP, reads values by TCP with the
    identity's reply layout, and runs the test screen's read, write and connection tests.

    A process-wide thread object (VgetInstance) with a stop flag, a TCP client (one connection per device
    address and port, kept open after a command when the identity's TCP_KEEP says so) and a UDP client. Its
    thread does no work of its own: every operation runs on the caller's thread (the proxy workers, the test
    thread) and blocks until done or timed out; exchanges with one device are serialised on its connection. */
class V3rdPartyService : private juce::Thread
{
public:
    static constexpr int stopTimeoutMs = 10000;

    explicit V3rdPartyService(const V3rdPartyServiceSettings& settings = {});
    ~V3rdPartyService() override;

    static V3rdPartyService& VgetInstance();
    static V3rdPartyService* VgetInstanceWithoutCreating() noexcept;
    static void VdeleteInstance();

    /** Creates the TCP and UDP clients (replacing earlier ones; sockets open on the caller's network) and
        registers them with the network timer. */
    bool VinitClients();
    void VdeleteClients();
    void VstartServiceThread();
    /** Sets the stop flag and stops the thread (10000 ms at most). */
    void VstopServiceThread();

    /** Sends the bytes to the identity's IP and PORT by UDP or TCP as its TRANSPORT says; true when sent. A TCP
        connection stays open afterwards only with TCP_KEEP. */
    bool VsendDSPWriteCommand(const VDSP3rdPartyParameterID& identity, const juce::MemoryBlock& bytes);
    /** Sends the read request by TCP, waits for the reply framed by the identity's reply layout and takes the
        value out of it; false for UDP transport, without a reply layout, and when no value was obtained. */
    bool VsendDSPReadCommand(const VDSP3rdPartyParameterID& identity, const juce::MemoryBlock& request, int32_t& value);

    /** The test screen's read: as VsendDSPReadCommand, storing the bytes sent and received in the identity;
        true when a value was taken from the reply. */
    bool VtestDSPReadCommand(VDSP3rdPartyParameterID& identity, const juce::MemoryBlock& request, int32_t& value);
    /** The test screen's write: sends as VsendDSPWriteCommand and stores the bytes sent; over TCP with an end
        byte it waits for a reply of at most 100 bytes up to the end byte and stores it. True when sent. */
    bool VtestDSPWriteCommand(VDSP3rdPartyParameterID& identity, const juce::MemoryBlock& bytes);
    /** The test screen's connection test: VtestTCPConnection. */
    bool VtestConnection(const VDSP3rdPartyParameterID& identity);
    /** True when a TCP connection to the identity's IP and PORT could be opened (it is closed at once); false
        without trying for an empty, malformed or 0.0.0.0 address or a port outside 1 to 65535. Blocks the
        calling thread while connecting. */
    static bool VtestTCPConnection(const VDSP3rdPartyParameterID& identity, int timeoutMs = 3000);

    /** The TCP pool (null before VinitClients), for the online switch that closes every connection. */
    std::shared_ptr<VTCPClient> VgetTCPClient() const;
    int VgetConnectionCount() const;

private:
    void run() override;
    std::shared_ptr<VTCPClient> vtcp() const;
    std::shared_ptr<VUDPClient> vudp() const;
    /** Sends the request by TCP and, with a reader, collects the reply into it; with an identity to check
        against, an end-byte reply that does not check is passed over for the next. False when not sent. */
    bool vexchange(const VDSP3rdPartyParameterID& identity, const juce::MemoryBlock& request, V3rdPartyReplyReader* reader,
                   bool checkReplies = false, int replyTimeoutMs = 0);

    const V3rdPartyServiceSettings settings;
    mutable juce::CriticalSection clientLock;
    std::shared_ptr<VTCPClient> tcpClient;
    std::shared_ptr<VUDPClient> udpClient;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(V3rdPartyService)
};
