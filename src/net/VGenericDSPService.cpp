#include "net/VGenericDSPService.h"

#include "core/lifetime/VSingletonHolder.h"
#include "core/log/VDebugLog.h"
#include "core/util/VConversions.h"
#include "identities/VDSPGenericParameterID.h"
#include "net/VCastorinFrame.h"
#include "net/VGenericMessageCodec.h"

namespace
{
VSingletonHolder<VGenericDSPService>& vholder()
{
    static VSingletonHolder<VGenericDSPService> holder("VGenericDSPService", VShutdownRank::deviceServices);
    return holder;
}

bool visDottedAddress(const juce::String& text)
{
    uint8_t address[4];
    return vtextToIP(text, address) && vtextToIPValue(text) != 0;
}

juce::String vhexOf(const uint8_t* data, size_t size)
{
    return VCastorinFrame::VbytesToHexText(data, juce::jmin<size_t>(size, 64));
}
} // namespace

VGenericDSPService::VGenericDSPService(const VGenericDSPServiceSettings& serviceSettings)
    : juce::Thread("Generic Control Network Service"), settings(serviceSettings)
{
}

VGenericDSPService::~VGenericDSPService()
{
    VstopServiceThread();
    VclearGenericProtocolProcessing();
    VdeleteClients();
}

VGenericDSPService& VGenericDSPService::VgetInstance()
{
    return vholder().VgetOrCreate([] { return std::make_unique<VGenericDSPService>(); });
}

VGenericDSPService* VGenericDSPService::VgetInstanceWithoutCreating() noexcept
{
    return vholder().VgetWithoutCreating();
}

void VGenericDSPService::VdeleteInstance() { vholder().VdeleteInstance(); }

// --- start and stop ------------------------------------------------------------------------------------------

void VGenericDSPService::VinitClients()
{
    auto newTCP = std::make_shared<VTCPClient>();
    auto newUDP = std::make_shared<VUDPClient>();
    newTCP->VsetConnectionLimit(settings.maxConnections);
    newTCP->VregisterWithNetworkTimer();
    newUDP->VregisterWithNetworkTimer();
    const juce::ScopedLock lock(clientLock);
    if (tcpClient != nullptr)
        tcpClient->VcloseAll();
    if (udpClient != nullptr)
        udpClient->VcloseAll();
    tcpClient = std::move(newTCP);
    udpClient = std::move(newUDP);
}

void VGenericDSPService::VdeleteClients()
{
    {
        const juce::ScopedLock lock(clientLock);
        if (tcpClient != nullptr)
            tcpClient->VcloseAll();
        if (udpClient != nullptr)
            udpClient->VcloseAll();
        for (auto& [port, client] : boundClients)
            client->VcloseAll();
        tcpClient.reset();
        udpClient.reset();
        boundClients.clear();
    }
    VclearGenericProtocolProcessing();
    const juce::ScopedLock lock(processingLock);
    processings.clear();
}

void VGenericDSPService::VstartServiceThread()
{
    startThread();
}

void VGenericDSPService::VstopServiceThread()
{
    signalThreadShouldExit();
    notify();
    stopThread(stopTimeoutMs);
}

void VGenericDSPService::run()
{
    // The thread keeps its name; the system, which holds 15 characters at most, shows this one.
    juce::Thread::setCurrentThreadName("Generic Net");
    while (! threadShouldExit())
    {
        wait(200);
        const juce::ScopedLock lock(processingLock);
        processings.erase(std::remove_if(processings.begin(), processings.end(),
                                         [](const VProcessing& processing) { return processing.removing; }),
                          processings.end());
    }
}

void VGenericDSPService::VaddListener(VGenericDSPServiceListener* listener)
{
    if (listener != nullptr)
        listeners.add(listener);
}

void VGenericDSPService::VremoveListener(VGenericDSPServiceListener* listener)
{
    if (listener != nullptr)
        listeners.remove(listener);
}

// --- protocol processing ---------------------------------------------------------------------------------------

bool VGenericDSPService::VregisterGenericProtocolProcessing(const juce::String& controlIP,
                                                            const VGenericProtocolDefinition* definition,
                                                            const VDeviceGenericParameterID* deviceAttributes,
                                                            juce::String& errorText)
{
    auto refuse = [&](const juce::String& why) {
        const auto text = "VGenericDSPService::VregisterGenericProtocolProcessing: " + why;
        VDEBUG_LOG(warning, text);
        errorText << text << "\n";
        return false;
    };
    if (definition == nullptr)
        return refuse("No protocol definition for " + controlIP);
    if (! visDottedAddress(controlIP))
        return refuse("Invalid control IP " + controlIP);
    const auto& transport = definition->VgetTransportDescriptor();
    if (transport.transport != VGenericProtocolDefinition::tcpTransport
        && transport.transport != VGenericProtocolDefinition::udpTransport)
        return refuse("Unknown transport " + juce::String(transport.transport) + " of protocol "
                      + juce::String(definition->VgetID()));
    if (transport.remotePort <= 0 || transport.remotePort > 65535)
        return refuse("Invalid remote port " + juce::String(transport.remotePort) + " of protocol "
                      + juce::String(definition->VgetID()));
    const auto frameType = definition->VgetFraming().frameType;
    if (frameType < VGenericFraming::datagramFrame || frameType > VGenericFraming::lengthFieldFrame
        || (frameType == VGenericFraming::datagramFrame && transport.transport == VGenericProtocolDefinition::tcpTransport))
        return refuse("Framing " + juce::String(frameType) + " cannot carry protocol " + juce::String(definition->VgetID()));

    auto identity = std::make_shared<VDSPGenericParameterID>();
    identity->VsetIP(controlIP);
    bool unchanged = false;
    identity->VsetProtocol(static_cast<uint32_t>(definition->VgetID()), unchanged);
    definition->VinitKeyAttributes(*identity);
    if (deviceAttributes != nullptr)
        identity->VcopyAttributes(deviceAttributes);
    else
        definition->VfillDeviceAttributes(*identity);

    if (transport.transport == VGenericProtocolDefinition::udpTransport && transport.needUDPServer
        && ! vensureUDPServer(transport.udpServerPort, errorText))
        return false;

    {
        const juce::ScopedLock lock(processingLock);
        auto existing = std::find_if(processings.begin(), processings.end(), [&](const VProcessing& processing) {
            return processing.address == controlIP && processing.definition == definition;
        });
        if (existing == processings.end())
        {
            const auto live = std::count_if(processings.begin(), processings.end(),
                                            [](const VProcessing& processing) { return ! processing.removing; });
            if (live >= settings.maxProcessings)
                return refuse("Too many protocol processings, refused " + controlIP);
            processings.push_back({});
            existing = std::prev(processings.end());
        }
        existing->address = controlIP;
        existing->definition = definition;
        existing->identityTemplate = std::move(identity);
        existing->removing = false;
    }
    return true;
}

bool VGenericDSPService::vensureUDPServer(int port, juce::String& errorText)
{
    const juce::ScopedLock lock(serverLock);
    if (udpServers.count(port) != 0)
        return true;
    juce::String why;
    if (port <= 0 || port > 65535)
        why = "Invalid UDP server port " + juce::String(port);
    else if (static_cast<int>(udpServers.size()) >= settings.maxUDPServers)
        why = "Too many UDP server ports, refused " + juce::String(port);
    else
    {
        auto server = std::make_unique<VUDPServer>(port, static_cast<VUDPServerListener&>(*this));
        if (server->VstartServer())
        {
            udpServers[port] = std::move(server);
            return true;
        }
        why = "Cannot bind UDP server port " + juce::String(port);
    }
    const auto text = "VGenericDSPService::VregisterGenericProtocolProcessing: " + why;
    VDEBUG_LOG(warning, text);
    errorText << text << "\n";
    return false;
}

void VGenericDSPService::VclearGenericProtocolProcessing()
{
    // The servers are stopped outside the lock: their threads take the processing lock, never this one.
    std::map<int, std::unique_ptr<VUDPServer>> stopping;
    {
        const juce::ScopedLock lock(serverLock);
        stopping.swap(udpServers);
    }
    for (auto& [port, server] : stopping)
        server->VstopServer();
    stopping.clear();

    const juce::ScopedLock lock(processingLock);
    for (auto& processing : processings)
        processing.removing = true;
}

int VGenericDSPService::VgetProcessingCount(bool includeRemoved) const
{
    const juce::ScopedLock lock(processingLock);
    return static_cast<int>(std::count_if(processings.begin(), processings.end(), [includeRemoved](const VProcessing& p) {
        return includeRemoved || ! p.removing;
    }));
}

bool VGenericDSPService::VhasUDPServer(int port) const
{
    const juce::ScopedLock lock(serverLock);
    return udpServers.count(port) != 0;
}

int VGenericDSPService::VgetUDPServerCount() const
{
    const juce::ScopedLock lock(serverLock);
    return static_cast<int>(udpServers.size());
}

std::shared_ptr<const VDSPGenericParameterID> VGenericDSPService::vfindTemplate(
    const juce::String& address, int32_t protocolID, int serverPort, const VGenericProtocolDefinition** definition) const
{
    const juce::ScopedLock lock(processingLock);
    for (const auto& processing : processings)
    {
        if (processing.removing || processing.address != address)
            continue;
        const auto& transport = processing.definition->VgetTransportDescriptor();
        if ((protocolID != 0 && processing.definition->VgetID() == protocolID)
            || (protocolID == 0 && transport.transport == VGenericProtocolDefinition::udpTransport
                && transport.needUDPServer && transport.udpServerPort == serverPort))
        {
            if (definition != nullptr)
                *definition = processing.definition;
            return processing.identityTemplate;
        }
    }
    return nullptr;
}

// --- messages ----------------------------------------------------------------------------------------------------

std::shared_ptr<VTCPClient> VGenericDSPService::vgetTCPClient() const
{
    const juce::ScopedLock lock(clientLock);
    return tcpClient;
}

std::shared_ptr<VUDPClient> VGenericDSPService::vgetUDPClient(int localPort)
{
    const juce::ScopedLock lock(clientLock);
    if (localPort <= 0)
        return udpClient;
    const auto found = boundClients.find(localPort);
    if (found != boundClients.end())
        return found->second;
    if (static_cast<int>(boundClients.size()) >= settings.maxBoundClients)
    {
        VDEBUG_LOG(warning, "VGenericDSPService::vgetUDPClient: Too many local UDP ports, refused " + juce::String(localPort));
        return nullptr;
    }
    auto client = std::make_shared<VUDPClient>();
    if (! client->VbindLocalPort(localPort))
        return nullptr;
    client->VregisterWithNetworkTimer();
    boundClients[localPort] = client;
    return client;
}

void VGenericDSPService::vreport(VDSPGenericParameterID& identity, int32_t value, bool create)
{
    identity.VcomputeKey64();
    identity.VcomputeKey32();
    const juce::var reported(value);
    listeners.call([&](VGenericDSPServiceListener& listener) { listener.VDSPGenericDataUpdated(identity, reported, create); });
}

bool VGenericDSPService::VsendDSPTCPCommand(const VGenericTransport& transport, const VGenericMessage* message,
                                            const VGenericMessage* replyMessage, const VDSPGenericParameterID& identity,
                                            const juce::Array<juce::var>& arguments, const juce::var& value)
{
    if (message == nullptr)
    {
        VDEBUG_LOG(warning, "VGenericDSPService::VsendDSPTCPCommand: No message for " + identity.VgetIP()
                                + " Protocol:" + juce::String(identity.VgetProtocol()));
        return false;
    }
    const auto& protocol = message->VgetProtocol();
    const auto client = vgetTCPClient();
    if (client == nullptr)
    {
        VDEBUG_LOG(warning, "VGenericDSPService::VsendDSPTCPCommand: No TCP client");
        return false;
    }
    const auto deviceTemplate = vfindTemplate(identity.VgetIP(), protocol.VgetID(), 0);
    juce::MemoryBlock frame;
    juce::String fault;
    if (! VGenericMessageCodec::VbuildFrame(*message, identity, deviceTemplate.get(), arguments, value, frame, fault))
    {
        VDEBUG_LOG(error, "VGenericDSPService::VsendDSPTCPCommand: Message " + juce::String(message->VgetID())
                              + " of protocol " + juce::String(protocol.VgetID()) + " not built: " + fault);
        return false;
    }

    VTCPClient::ReplyReader readReply;
    if (replyMessage != nullptr)
        readReply = [&](VTCPConnection& connection, juce::uint32 deadline) {
            const auto reader = [&connection, deadline](void* data, size_t size) {
                return connection.VreadExactly(data, size, deadline);
            };
            const auto arrived = [&connection](void* data, size_t size) { return connection.VpeekArrived(data, size); };
            VDSPGenericParameterID parsed;
            VDSPGenericParameterID request;
            request.VcopyFrom(identity);
            const auto requestKey = request.VcomputeKey64();
            for (int frameCount = 0; frameCount < settings.maxFramesPerExchange; ++frameCount)
            {
                juce::MemoryBlock reply;
                juce::String readFault;
                if (! VGenericMessageCodec::VreadStreamFrame(protocol.VgetFraming(), replyMessage, reader, reply, readFault,
                                                             arrived))
                {
                    VDEBUG_LOG(warning, "VGenericDSPService::VsendDSPTCPCommand: No reply from " + identity.VgetIP()
                                            + ": " + readFault);
                    return false;
                }
                const auto* bytes = static_cast<const uint8_t*>(reply.getData());
                int32_t replyValue = 0;
                bool hasValue = false;
                if (VGenericMessageCodec::VparseFrame(protocol, replyMessage, bytes, reply.getSize(), deviceTemplate.get(),
                                                      identity, parsed, replyValue, hasValue, readFault)
                    != nullptr)
                {
                    // The reply names the request's parameter; one of the same message for another parameter is a
                    // report the device pushed before it.
                    if (parsed.VcomputeKey64() == requestKey)
                    {
                        if (hasValue)
                            vreport(parsed, replyValue, false);
                        return true;
                    }
                    if (hasValue)
                        vreport(parsed, replyValue, true);
                    continue;
                }
                // Not the reply: a report the device pushed on its connection, or a damaged frame.
                juce::String reportFault;
                const auto& reportTemplate = deviceTemplate != nullptr ? *deviceTemplate : identity;
                if (VGenericMessageCodec::VparseFrame(protocol, nullptr, bytes, reply.getSize(), deviceTemplate.get(),
                                                      reportTemplate, parsed, replyValue, hasValue, reportFault)
                    == nullptr)
                {
                    VDEBUG_LOG(warning, "VGenericDSPService::VsendDSPTCPCommand: Reply dropped from " + identity.VgetIP()
                                            + ": " + readFault + " :: " + vhexOf(bytes, reply.getSize()));
                    return false;
                }
                if (hasValue)
                    vreport(parsed, replyValue, true);
            }
            VDEBUG_LOG(warning, "VGenericDSPService::VsendDSPTCPCommand: No reply among the frames from " + identity.VgetIP());
            return false;
        };

    return client->VexchangeBytes(identity.VgetIP(), transport.remotePort, frame.getData(), frame.getSize(), readReply,
                                  protocol.VgetFraming().replyTimeoutMs, transport.tcpKeep);
}

bool VGenericDSPService::VsendDSPUDPCommand(const VGenericTransport& transport, const VGenericMessage* message,
                                            const VDSPGenericParameterID& identity,
                                            const juce::Array<juce::var>& arguments, const juce::var& value)
{
    if (message == nullptr)
    {
        VDEBUG_LOG(warning, "VGenericDSPService::VsendDSPUDPCommand: No message for " + identity.VgetIP()
                                + " Protocol:" + juce::String(identity.VgetProtocol()));
        return false;
    }
    const auto& protocol = message->VgetProtocol();
    const auto deviceTemplate = vfindTemplate(identity.VgetIP(), protocol.VgetID(), 0);
    juce::MemoryBlock frame;
    juce::String fault;
    if (! VGenericMessageCodec::VbuildFrame(*message, identity, deviceTemplate.get(), arguments, value, frame, fault))
    {
        VDEBUG_LOG(error, "VGenericDSPService::VsendDSPUDPCommand: Message " + juce::String(message->VgetID())
                              + " of protocol " + juce::String(protocol.VgetID()) + " not built: " + fault);
        return false;
    }
    if (! visDottedAddress(identity.VgetIP()))
    {
        VDEBUG_LOG(warning, "VGenericDSPService::VsendDSPUDPCommand: Invalid device IP " + identity.VgetIP());
        return false;
    }
    const auto client = vgetUDPClient(transport.localUDPPort);
    return client != nullptr && client->VsendTo(identity.VgetIP(), transport.remotePort, frame.getData(), frame.getSize());
}

void VGenericDSPService::VdatagramReceived(int serverPort, const uint8_t* data, size_t size,
                                           const juce::String& senderAddress, int)
{
    const auto* protocol = static_cast<const VGenericProtocolDefinition*>(nullptr);
    const auto deviceTemplate = vfindTemplate(senderAddress, 0, serverPort, &protocol);
    if (deviceTemplate == nullptr || protocol == nullptr)
    {
        VDEBUG_LOG(debug, "VGenericDSPService::VdatagramReceived: Datagram from an unregistered device " + senderAddress
                              + " on port " + juce::String(serverPort));
        return;
    }
    VDSPGenericParameterID parsed;
    int32_t value = 0;
    bool hasValue = false;
    juce::String fault;
    if (VGenericMessageCodec::VparseFrame(*protocol, nullptr, data, size, deviceTemplate.get(), *deviceTemplate, parsed,
                                          value, hasValue, fault)
        == nullptr)
    {
        VDEBUG_LOG(warning, "VGenericDSPService::VdatagramReceived: Dropped from " + senderAddress + ": " + fault + " :: "
                                + vhexOf(data, size));
        return;
    }
    if (hasValue)
        vreport(parsed, value, true);
}
