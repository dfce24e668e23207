#pragma once

#include "core/util/VSharedListenerList.h"
#include "net/VGenericDSPServiceListener.h"
#include "net/VGenericProtocolDefinition.h"
#include "net/VTCPClient.h"
#include "net/VUDPClient.h"
#include "net/VUDPServer.h"

#include <juce_core/juce_core.h>

#include <map>
#include <memory>
#include <vector>

class VDeviceGenericParameterID;
class VDSPGenericParameterID;

/** The limits of a VGenericDSPService; tests make them small to reach them. */
struct VGenericDSPServiceSettings
{
    /** Registered protocol processings (device address and protocol) at most. */
    int maxProcessings = 1024;
    /** UDP server ports at most, and local UDP ports bound for sending at most. */
    int maxUDPServers = 16;
    int maxBoundClients = 16;
    /** TCP connections at most (one per device address and port). */
    int maxConnections = 64;
    /** Frames read in one TCP exchange before the reply at most (reports a device pushes in between). */
    int maxFramesPerExchange = 16;
};

/** The generic-protocol service: drives 3rd-party devices through the XML-defined protocols of library 15
    (docs/device-protocol.md, "Generic protocols"). Devices register their protocol processing at their control
    address when a project goes online; the generic parameter proxies send their write and read messages through
    VsendDSPTCPCommand and VsendDSPUDPCommand; replies (on the TCP connection of the request, or on the
    protocol's UDP server port) are parsed into parameter values and reported to the listeners.

    A process-wide thread object ("Generic Control Network Service", VgetInstance) with a TCP client (one pooled
    connection per device address and port, kept open when the protocol says TCP_KEEP), a UDP client, UDP clients
    bound to the protocols' LOCAL_UDP_PORTs, one UDP server per UDP_SERVER_PORT, and its listener list. Its own
    thread removes the processings marked for removal. Sends run on the caller's thread (proxy workers) and block
    until the reply came or the protocol's REPLY_TIMEOUT passed; every list has a lock of its own. */
class VGenericDSPService : private juce::Thread, private VUDPServerListener
{
public:
    static constexpr int stopTimeoutMs = 10000;

    explicit VGenericDSPService(const VGenericDSPServiceSettings& settings = {});
    ~VGenericDSPService() override;

    static VGenericDSPService& VgetInstance();
    static VGenericDSPService* VgetInstanceWithoutCreating() noexcept;
    static void VdeleteInstance();

    // --- start and stop ----------------------------------------------------------------------------------
    /** Creates the TCP and UDP clients (replacing earlier ones) and registers both with the network timer. */
    void VinitClients();
    /** Closes and deletes the clients and clears the protocol processing. */
    void VdeleteClients();
    void VstartServiceThread();
    /** Sets the stop flag and stops the thread (10000 ms at most). */
    void VstopServiceThread();

    void VaddListener(VGenericDSPServiceListener* listener);
    void VremoveListener(VGenericDSPServiceListener* listener);

    // --- protocol processing -------------------------------------------------------------------------------
    /** Registers the processing of a device's protocol at its control address: the device attributes are kept
        for the device fields, and a protocol that needs one gets its UDP server port bound. False, with the
        reason appended to errorText, for an address that is not a dotted IPv4 address, no definition, a
        transport or framing the definition cannot work with, a UDP server port that cannot be bound, or the
        processing limit. A registration of the same address and protocol replaces the earlier one. */
    bool VregisterGenericProtocolProcessing(const juce::String& controlIP, const VGenericProtocolDefinition* definition,
                                            const VDeviceGenericParameterID* deviceAttributes, juce::String& errorText);
    /** Stops and deletes the per-port UDP servers (each thread stops within its bound) and marks every registered
        processing for removal; the service's thread removes them. */
    void VclearGenericProtocolProcessing();

    int VgetProcessingCount(bool includeRemoved = false) const;
    bool VhasUDPServer(int port) const;
    int VgetUDPServerCount() const;

    // --- messages ----------------------------------------------------------------------------------------------
    /** Builds the message for the identity, its argument values and the value (void for a read) and sends it on
        the device's TCP connection (the identity's IP, the transport's REMOTE_PORT); with a reply message, waits
        for the reply, parses it and reports the value it carries. True when sent and, with a reply message,
        when the reply came and parsed. */
    bool VsendDSPTCPCommand(const VGenericTransport& transport, const VGenericMessage* message,
                            const VGenericMessage* replyMessage, const VDSPGenericParameterID& identity,
                            const juce::Array<juce::var>& arguments, const juce::var& value);
    /** Builds the message and sends it by UDP to the identity's IP and the transport's REMOTE_PORT (from its
        LOCAL_UDP_PORT when it names one); true when sent. Replies arrive on the protocol's UDP server. */
    bool VsendDSPUDPCommand(const VGenericTransport& transport, const VGenericMessage* message,
                            const VDSPGenericParameterID& identity, const juce::Array<juce::var>& arguments,
                            const juce::var& value);

    /** Handles one datagram as the UDP server of that port would (the servers call it; so may a fuzz target):
        a frame from a registered device of a protocol served on that port is parsed and its value reported
        with the create flag; anything else is dropped with a diagnostic. */
    void VdatagramReceived(int serverPort, const uint8_t* data, size_t size, const juce::String& senderAddress,
                           int senderPort) override;

private:
    struct VProcessing
    {
        juce::String address;
        const VGenericProtocolDefinition* definition = nullptr;
        /** The identity a reply of this device starts from: address, protocol, key defaults, device attributes. */
        std::shared_ptr<const VDSPGenericParameterID> identityTemplate;
        bool removing = false;
    };

    void run() override;

    std::shared_ptr<VTCPClient> vgetTCPClient() const;
    std::shared_ptr<VUDPClient> vgetUDPClient(int localPort);
    bool vensureUDPServer(int port, juce::String& errorText);
    /** The reply template of the live processing of a device: by protocol id, or (id 0) the one whose UDP server
        port this is; its definition through definition when given. */
    std::shared_ptr<const VDSPGenericParameterID> vfindTemplate(const juce::String& address, int32_t protocolID,
                                                                int serverPort,
                                                                const VGenericProtocolDefinition** definition = nullptr) const;
    /** Computes the keys of a parsed identity and tells every listener of its value. */
    void vreport(VDSPGenericParameterID& identity, int32_t value, bool create);

    const VGenericDSPServiceSettings settings;

    mutable juce::CriticalSection clientLock;
    std::shared_ptr<VTCPClient> tcpClient;
    std::shared_ptr<VUDPClient> udpClient;
    std::map<int, std::shared_ptr<VUDPClient>> boundClients;

    mutable juce::CriticalSection serverLock;
    std::map<int, std::unique_ptr<VUDPServer>> udpServers;

    mutable juce::CriticalSection processingLock;
    std::vector<VProcessing> processings;

    VSharedListenerList<VGenericDSPServiceListener> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VGenericDSPService)
};
