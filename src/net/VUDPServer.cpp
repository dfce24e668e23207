#include "net/VUDPServer.h"

#include "core/log/VDebugLog.h"

VUDPServer::VUDPServer(int serverPort, VUDPServerListener& serverListener)
    : juce::Thread("UDP Server " + juce::String(serverPort)), port(serverPort), listener(serverListener)
{
}

VUDPServer::~VUDPServer()
{
    VstopServer();
}

bool VUDPServer::VstartServer()
{
    VstopServer();
    // Broadcast discovery answers arrive here, so the socket must accept broadcasts; no port reuse, so that a
    // port another program holds is reported rather than shared.
    socket = std::make_unique<juce::DatagramSocket>(true);
    socket->setEnablePortReuse(false);
    if (! socket->bindToPort(port))
    {
        VDEBUG_LOG(error, "VUDPServer::VstartServer: Cannot bind UDP port " + juce::String(port));
        socket.reset();
        return false;
    }
    startThread();
    return true;
}

void VUDPServer::VstopServer()
{
    signalThreadShouldExit();
    stopThread(stopTimeoutMs);
    socket.reset();
}

void VUDPServer::run()
{
    juce::HeapBlock<uint8_t> buffer(maxDatagramSize);
    while (! threadShouldExit())
    {
        if (socket->waitUntilReady(true, pollMs) != 1)
            continue;
        juce::String senderAddress;
        int senderPort = 0;
        const auto size = socket->read(buffer.get(), static_cast<int>(maxDatagramSize), false, senderAddress, senderPort);
        if (size > 0)
            listener.VdatagramReceived(port, buffer.get(), static_cast<size_t>(size), senderAddress, senderPort);
    }
}
