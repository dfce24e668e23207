#include "net/V3rdPartyService.h"

#include "core/lifetime/VSingletonHolder.h"
#include "core/log/VDebugLog.h"
#include "core/util/VConversions.h"
#include "identities/VDSP3rdPartyParameterID.h"
#include "net/V3rdPartyReplyReader.h"

namespace
{
VSingletonHolder<V3rdPartyService>& vholder()
{
    static VSingletonHolder<V3rdPartyService> holder("V3rdPartyService", VShutdownRank::deviceServices);
    return holder;
}

using Identity = VDSP3rdPartyParameterID;

/** A dotted address other than 0.0.0.0 and a port from 1 to 65535. */
bool visUsableDestination(const Identity& identity)
{
    uint8_t address[4] = {};
    return vtextToIP(identity.VgetIP(), address) && (address[0] | address[1] | address[2] | address[3]) != 0
           && identity.VgetPort() >= 1 && identity.VgetPort() <= 65535;
}

juce::String vdestinationOf(const Identity& identity)
{
    return identity.VgetIP() + ":" + juce::String(identity.VgetPort());
}
} // namespace

V3rdPartyService::V3rdPartyService(const V3rdPartyServiceSettings& serviceSettings)
    : juce::Thread("3rd Party Net"), settings(serviceSettings)
{
}

V3rdPartyService::~V3rdPartyService()
{
    VstopServiceThread();
    VdeleteClients();
}

V3rdPartyService& V3rdPartyService::VgetInstance()
{
    return vholder().VgetOrCreate([] { return std::make_unique<V3rdPartyService>(); });
}

V3rdPartyService* V3rdPartyService::VgetInstanceWithoutCreating() noexcept { return vholder().VgetWithoutCreating(); }

void V3rdPartyService::VdeleteInstance() { vholder().VdeleteInstance(); }

bool V3rdPartyService::VinitClients()
{
    auto newTCP = std::make_shared<VTCPClient>(settings.idleConnectionMs);
    auto newUDP = std::make_shared<VUDPClient>();
    newTCP->VregisterWithNetworkTimer();
    newUDP->VregisterWithNetworkTimer();
    std::shared_ptr<VTCPClient> oldTCP;
    std::shared_ptr<VUDPClient> oldUDP;
    {
        const juce::ScopedLock lock(clientLock);
        oldTCP = std::exchange(tcpClient, std::move(newTCP));
        oldUDP = std::exchange(udpClient, std::move(newUDP));
    }
    if (oldTCP != nullptr)
        oldTCP->VcloseAll();
    if (oldUDP != nullptr)
        oldUDP->VcloseAll();
    return true;
}

void V3rdPartyService::VdeleteClients()
{
    std::shared_ptr<VTCPClient> oldTCP;
    std::shared_ptr<VUDPClient> oldUDP;
    {
        const juce::ScopedLock lock(clientLock);
        oldTCP = std::move(tcpClient);
        oldUDP = std::move(udpClient);
    }
    // A command still running holds its own reference; the client goes when it returns.
    if (oldTCP != nullptr)
        oldTCP->VcloseAll();
    if (oldUDP != nullptr)
        oldUDP->VcloseAll();
}

void V3rdPartyService::VstartServiceThread()
{
    startThread();
}

void V3rdPartyService::VstopServiceThread()
{
    signalThreadShouldExit();
    notify();
    stopThread(stopTimeoutMs);
}

void V3rdPartyService::run()
{
    // Every exchange runs on its caller's thread; the service's own thread only waits for its stop flag.
    while (! threadShouldExit())
        wait(-1);
}

std::shared_ptr<VTCPClient> V3rdPartyService::vtcp() const
{
    const juce::ScopedLock lock(clientLock);
    return tcpClient;
}

std::shared_ptr<VUDPClient> V3rdPartyService::vudp() const
{
    const juce::ScopedLock lock(clientLock);
    return udpClient;
}

std::shared_ptr<VTCPClient> V3rdPartyService::VgetTCPClient() const
{
    return vtcp();
}

int V3rdPartyService::VgetConnectionCount() const
{
    const auto client = vtcp();
    return client != nullptr ? client->VgetConnectionCount() : 0;
}

bool V3rdPartyService::VsendDSPWriteCommand(const VDSP3rdPartyParameterID& identity, const juce::MemoryBlock& bytes)
{
    if (bytes.isEmpty() || ! visUsableDestination(identity))
    {
        VDEBUG_LOG(warning, "V3rdPartyService::VsendDSPWriteCommand: Nothing to send or no destination "
                                + vdestinationOf(identity));
        return false;
    }
    if (identity.VgetTransport() == Identity::udp)
    {
        const auto client = vudp();
        return client != nullptr
               && client->VsendTo(identity.VgetIP(), static_cast<int>(identity.VgetPort()), bytes.getData(), bytes.getSize());
    }
    return vexchange(identity, bytes, nullptr);
}

bool V3rdPartyService::vexchange(const VDSP3rdPartyParameterID& identity, const juce::MemoryBlock& request,
                                 V3rdPartyReplyReader* reader, bool checkReplies, int replyTimeoutMs)
{
    const auto client = vtcp();
    if (client == nullptr)
    {
        VDEBUG_LOG(error, "V3rdPartyService::vexchange: No TCP client");
        return false;
    }
    using State = V3rdPartyReplyReader::State;
    bool sent = false;
    const auto timeoutMs = replyTimeoutMs > 0 ? replyTimeoutMs : settings.replyTimeoutMs;
    client->VrunExchange(identity.VgetIP(), static_cast<int>(identity.VgetPort()), settings.connectTimeoutMs,
                         identity.VisTCPKeep(), [&](VTCPConnection& connection, juce::uint32) {
        // What a kept connection still holds belongs to an earlier command (an answer to a write, a reply
        // that came after its time-out): it must not be taken for this command's reply.
        connection.VdiscardPending();
        const auto deadline = juce::Time::getMillisecondCounter() + static_cast<juce::uint32>(timeoutMs);
        if (! connection.VwriteAll(request.getData(), request.getSize(), deadline))
            return false;
        sent = true;
        if (reader == nullptr || reader->VgetState() == State::noLayout)
            return true;
        uint8_t chunk[256];
        int passedOver = 0;
        while (reader->VgetState() == State::collecting)
        {
            const auto count = connection.VreadAvailable(chunk, sizeof(chunk), deadline);
            if (count <= 0)
                break;
            for (size_t offset = 0; offset < static_cast<size_t>(count) && reader->VgetState() == State::collecting;)
            {
                offset += reader->VaddBytes(chunk + offset, static_cast<size_t>(count) - offset);
                int32_t ignored = 0;
                if (checkReplies && reader->VisComplete() && ! reader->VisFixedLength()
                    && passedOver < V3rdPartyReplyReader::maxPassedOver
                    && ! identity.VcheckReplyAndGetValue(reader->VgetReply(), reader->VgetReplySize(), ignored))
                {
                    VDEBUG_LOG(warning, "V3rdPartyService::vexchange: Reply passed over from " + vdestinationOf(identity)
                                            + ": " + juce::String::toHexString(reader->VgetReply(),
                                                                               static_cast<int>(reader->VgetReplySize())));
                    ++passedOver;
                    reader->Vrestart();
                }
            }
        }
        // A reply cut short or over-long leaves the stream out of step: the connection is closed.
        return reader->VisComplete();
    });

    if (! sent)
        VDEBUG_LOG(warning, "V3rdPartyService::vexchange: Cannot send to " + vdestinationOf(identity));
    else if (reader != nullptr && reader->VgetState() == State::overLong)
        VDEBUG_LOG(warning, "V3rdPartyService::vexchange: Over-long reply dropped from " + vdestinationOf(identity)
                                + " after " + juce::String(static_cast<int>(reader->VgetReplySize())) + " bytes");
    else if (reader != nullptr && reader->VgetState() == State::collecting)
        VDEBUG_LOG(warning, "V3rdPartyService::vexchange: Short or missing reply from " + vdestinationOf(identity)
                                + ": " + juce::String(static_cast<int>(reader->VgetReplySize())) + " of "
                                + juce::String(static_cast<int>(reader->VgetLimit())) + " bytes");
    return sent;
}

bool V3rdPartyService::VsendDSPReadCommand(const VDSP3rdPartyParameterID& identity, const juce::MemoryBlock& request,
                                           int32_t& value)
{
    if (identity.VgetTransport() != Identity::tcp)
        return false;
    V3rdPartyReplyReader reader(identity);
    if (request.isEmpty() || ! visUsableDestination(identity) || reader.VgetState() == V3rdPartyReplyReader::State::noLayout)
    {
        VDEBUG_LOG(warning, "V3rdPartyService::VsendDSPReadCommand: No request, destination or reply layout "
                                + vdestinationOf(identity));
        return false;
    }
    if (! vexchange(identity, request, &reader, true) || ! reader.VisComplete())
        return false;
    int32_t decoded = 0;
    if (! identity.VcheckReplyAndGetValue(reader.VgetReply(), reader.VgetReplySize(), decoded))
    {
        VDEBUG_LOG(warning, "V3rdPartyService::VsendDSPReadCommand: Reply refused (checksum, layout or value) from "
                                + vdestinationOf(identity) + ": "
                                + juce::String::toHexString(reader.VgetReply(), static_cast<int>(reader.VgetReplySize())));
        return false;
    }
    value = decoded;
    return true;
}

bool V3rdPartyService::VtestDSPReadCommand(VDSP3rdPartyParameterID& identity, const juce::MemoryBlock& request,
                                           int32_t& value)
{
    identity.VclearTestBuffers();
    if (identity.VgetTransport() != Identity::tcp || request.isEmpty() || ! visUsableDestination(identity))
        return false;
    V3rdPartyReplyReader reader(identity);
    if (! vexchange(identity, request, &reader, true, settings.testReplyTimeoutMs))
        return false;
    identity.VsetLastSentBytes(request);
    identity.VsetLastReceivedBytes(reader.VgetReplyBlock());
    int32_t decoded = 0;
    if (! reader.VisComplete() || ! identity.VcheckReplyAndGetValue(reader.VgetReply(), reader.VgetReplySize(), decoded))
        return false;
    value = decoded;
    return true;
}

bool V3rdPartyService::VtestDSPWriteCommand(VDSP3rdPartyParameterID& identity, const juce::MemoryBlock& bytes)
{
    identity.VclearTestBuffers();
    if (bytes.isEmpty() || ! visUsableDestination(identity))
        return false;
    bool sent = false;
    if (identity.VgetTransport() == Identity::udp)
        sent = VsendDSPWriteCommand(identity, bytes);
    else
    {
        auto reader = V3rdPartyReplyReader::VforWriteAnswer(identity, settings.testReplyLimit);
        sent = vexchange(identity, bytes, &reader, false, settings.testReplyTimeoutMs);
        identity.VsetLastReceivedBytes(reader.VgetReplyBlock());
    }
    if (sent)
        identity.VsetLastSentBytes(bytes);
    return sent;
}

bool V3rdPartyService::VtestConnection(const VDSP3rdPartyParameterID& identity)
{
    return VtestTCPConnection(identity, settings.connectTimeoutMs);
}

bool V3rdPartyService::VtestTCPConnection(const VDSP3rdPartyParameterID& identity, int timeoutMs)
{
    if (! visUsableDestination(identity))
        return false;
    juce::StreamingSocket socket;
    const bool connected = socket.connect(identity.VgetIP(), static_cast<int>(identity.VgetPort()), timeoutMs);
    socket.close();
    return connected;
}
