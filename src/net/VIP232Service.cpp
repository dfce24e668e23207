#include "net/VIP232Service.h"

#include "core/lifetime/VSingletonHolder.h"
#include "core/log/VDebugLog.h"
#include "net/VIP232DeviceID.h"
#include "net/VIP232Messages.h"

#include <cstring>

namespace P = VIP232Protocol;

namespace
{
VSingletonHolder<VIP232Service>& vholder()
{
    static VSingletonHolder<VIP232Service> holder("VIP232Service", VShutdownRank::deviceServices);
    return holder;
}
} // namespace

VIP232Service::VIP232Service(const VIP232ServiceSettings& serviceSettings, VClock& timeSource)
    : juce::Thread("IP232 Network Service"), settings(serviceSettings), clock(timeSource),
      discoveryPeriodMs(serviceSettings.discoveryPeriodMs)
{
}

VIP232Service::~VIP232Service()
{
    VstopService();
}

VIP232Service& VIP232Service::VgetInstance()
{
    return vholder().VgetOrCreate([] { return std::make_unique<VIP232Service>(); });
}

VIP232Service* VIP232Service::VgetInstanceWithoutCreating() noexcept { return vholder().VgetWithoutCreating(); }

void VIP232Service::VdeleteInstance() { vholder().VdeleteInstance(); }

bool VIP232Service::VstartService(const VDeviceID& consoleIdentity)
{
    VstopService();
    {
        const juce::ScopedLock lock(consoleLock);
        std::memcpy(consoleMAC.data(), consoleIdentity.VgetMAC(), consoleMAC.size());
        std::memcpy(consoleAddress.data(), consoleIdentity.VgetIP(), consoleAddress.size());
    }
    discoveryPeriodMs = settings.discoveryPeriodMs;

    auto client = std::make_unique<VUDPClient>();
    client->VregisterWithNetworkTimer();
    auto server = std::make_unique<VUDPServer>(settings.port, static_cast<VUDPServerListener&>(*this));
    const bool bound = server->VstartServer();
    {
        const juce::ScopedLock lock(socketLock);
        udpClient = std::move(client);
        udpServer = bound ? std::move(server) : nullptr;
    }
    if (! bound)
    {
        VDEBUG_LOG(error, "VIP232Service::VstartService: UDP port not bound " + juce::String(settings.port));
        return false;
    }
    startThread();
    return true;
}

void VIP232Service::VstopService()
{
    // Only a running thread is woken: a wake-up left pending would cut the first period of the next start short.
    if (isThreadRunning())
    {
        signalThreadShouldExit();
        notify();
        stopThread(stopTimeoutMs);
    }

    std::unique_ptr<VUDPServer> server;
    std::unique_ptr<VUDPClient> client;
    {
        const juce::ScopedLock lock(socketLock);
        server = std::move(udpServer);
        client = std::move(udpClient);
    }
    if (server != nullptr)
        server->VstopServer();
    if (client != nullptr)
        client->VcloseAll();
}

void VIP232Service::run()
{
    // The thread keeps its name; the system, which holds 15 characters at most, shows this one.
    juce::Thread::setCurrentThreadName("IP232 Net");
    while (! threadShouldExit())
    {
        const auto sentAt = clock.VnowMs();
        VsendDiscoveryRequest();
        clock.VwaitOn(*this, sentAt + juce::jmax(1, discoveryPeriodMs.load()));
    }
}

void VIP232Service::VaddDeviceListener(VIP232DeviceServiceListener* listener)
{
    if (listener != nullptr)
        listeners.add(listener);
}

void VIP232Service::VremoveDeviceListener(VIP232DeviceServiceListener* listener)
{
    if (listener != nullptr)
        listeners.remove(listener);
}

bool VIP232Service::vbroadcast(uint8_t command, const juce::MemoryBlock& payload)
{
    const auto datagram = P::vencodeDatagram(command, payload);
    if (datagram.isEmpty())
        return false;
    const juce::ScopedLock lock(socketLock);
    return udpClient != nullptr
           && udpClient->VsendTo(settings.broadcastAddress, settings.port, datagram.getData(), datagram.getSize());
}

bool VIP232Service::VsendDiscoveryRequest()
{
    juce::MemoryBlock payload;
    {
        const juce::ScopedLock lock(consoleLock);
        payload = P::vencodeDiscoveryRequest(consoleMAC.data(), consoleAddress.data());
    }
    // Counted before it goes out: an answer can be handled before the send returns.
    ++discoveryCount;
    const bool sent = vbroadcast(P::commandDiscovery, payload);
    if (! sent)
        --discoveryCount;
    return sent;
}

bool VIP232Service::VsendIP232Config(const VIP232DeviceID& record)
{
    const bool sent = vbroadcast(P::commandSettings, P::vencodeSettingsRequest(record));
    if (! sent)
        VDEBUG_LOG(warning, "VIP232Service::VsendIP232Config: Settings request not sent. Device ID:" + juce::String(record.VgetID()));
    return sent;
}

void VIP232Service::VdatagramReceived(int, const uint8_t* data, size_t size, const juce::String& senderAddress, int)
{
    uint8_t command = 0;
    juce::MemoryBlock payload;
    if (! P::vdecodeDatagram(data, size, command, payload))
    {
        VDEBUG_LOG(debug, "VIP232Service::VdatagramReceived: Damaged datagram dropped from " + senderAddress);
        return;
    }
    if ((command & P::answerBit) == 0)
        return;   // a request: the console's own broadcast, or another console's

    VIP232DeviceID record;
    const auto* bytes = static_cast<const uint8_t*>(payload.getData());
    if (command == P::commandDiscoveryAnswer)
    {
        if (! P::vdecodeAnswer(bytes, payload.getSize(), record))
        {
            VDEBUG_LOG(debug, "VIP232Service::VdatagramReceived: Answer of wrong size dropped " + juce::String(payload.getSize()));
            return;
        }
    }
    else if (command == P::commandSettingsAnswer)
    {
        uint8_t status = P::statusRefused;
        if (! P::vdecodeSettingsAnswer(bytes, payload.getSize(), status, record))
        {
            VDEBUG_LOG(debug, "VIP232Service::VdatagramReceived: Settings answer of wrong size dropped "
                                  + juce::String(payload.getSize()));
            return;
        }
        if (status != P::statusApplied)
            VDEBUG_LOG(warning, "VIP232Service::VdatagramReceived: Settings refused by the bridge. Device ID:"
                                    + juce::String(record.VgetID()));
    }
    else
    {
        VDEBUG_LOG(debug, "VIP232Service::VdatagramReceived: Unknown command dropped " + juce::String(command));
        return;
    }
    vreportAnswer(record);
}

void VIP232Service::vreportAnswer(const VIP232DeviceID& record)
{
    const auto deviceID = record.VgetID();
    {
        const juce::ScopedLock lock(bridgeLock);
        if (knownBridges.count(deviceID) == 0)
        {
            if (static_cast<int>(knownBridges.size()) >= settings.maxBridges)
            {
                VDEBUG_LOG(warning, "VIP232Service::vreportAnswer: Too many bridges, ignored " + record.VgetIPText());
                return;
            }
            knownBridges.insert(deviceID);
        }
    }
    listeners.call([&](VIP232DeviceServiceListener& listener) { listener.VIP232DeviceReplyReceived(deviceID, &record, true); });
}
