#include "net/VUDPClient.h"

#include "core/log/VDebugLog.h"

VUDPClient::VUDPClient() : socket(std::make_unique<juce::DatagramSocket>(true))
{
}

VUDPClient::~VUDPClient()
{
    VcloseAll();
}

bool VUDPClient::VsendTo(const juce::String& address, int port, const void* data, size_t size)
{
    if (address.isEmpty() || port <= 0 || port > 65535)
        return false;

    const juce::ScopedLock lock(poolLock);
    if (socket == nullptr)
        socket = std::make_unique<juce::DatagramSocket>(true);
    destinations[address + ":" + juce::String(port)] = juce::Time::getMillisecondCounter();
    const auto written = socket->write(address, port, data, static_cast<int>(size));
    if (written != static_cast<int>(size))
    {
        VDEBUG_LOG(warning, "VUDPClient::VsendTo: Cannot send to " + address + ":" + juce::String(port));
        return false;
    }
    return true;
}

bool VUDPClient::VbindLocalPort(int localPort)
{
    const juce::ScopedLock lock(poolLock);
    if (socket == nullptr)
        socket = std::make_unique<juce::DatagramSocket>(true);
    if (localPort <= 0 || localPort > 65535 || ! socket->bindToPort(localPort))
    {
        VDEBUG_LOG(error, "VUDPClient::VbindLocalPort: Cannot bind UDP port " + juce::String(localPort));
        return false;
    }
    return true;
}

void VUDPClient::VregisterWithNetworkTimer()
{
    VNetworkTimerManager::VgetInstance().VregisterClient(this);
}

void VUDPClient::VcloseAll()
{
    if (VNetworkTimerManager::VhasInstance())
        VNetworkTimerManager::VgetInstance().VunregisterClient(this);
    const juce::ScopedLock lock(poolLock);
    destinations.clear();
    if (socket != nullptr)
        socket->shutdown();
    socket.reset();
}

int VUDPClient::VgetDestinationCount() const
{
    const juce::ScopedLock lock(poolLock);
    return static_cast<int>(destinations.size());
}

void VUDPClient::VnetworkTimerTick()
{
    const auto now = juce::Time::getMillisecondCounter();
    const juce::ScopedLock lock(poolLock);
    for (auto it = destinations.begin(); it != destinations.end();)
        it = now - it->second > static_cast<juce::uint32>(idleDestinationMs) ? destinations.erase(it) : std::next(it);
}
