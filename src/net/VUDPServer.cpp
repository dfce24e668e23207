#include "net/VUDPServer.h"

#include "core/log/VDebugLog.h"

#include <sys/socket.h>

VUDPServer::VUDPServer(int serverPort, VUDPServerListener& serverListener)
    : juce::Thread("UDP Srv " + juce::String(serverPort)), port(serverPort), listener(serverListener),
      dispatcher(*this)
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
    // Room for a burst that arrives faster than the reader takes it off the socket (the listener runs on the
    // dispatcher, not on the reader): the system caps the request at its own limit.
    const int receiveBufferBytes = requestedReceiveBufferBytes;
    setsockopt(socket->getRawSocketHandle(), SOL_SOCKET, SO_RCVBUF, &receiveBufferBytes, sizeof(receiveBufferBytes));
    dispatcher.startThread();
    startThread();
    return true;
}

void VUDPServer::VstopServer()
{
    // Both are told first, so that a listener call waiting for something (the message loop) gives up while the
    // reader ends.
    signalThreadShouldExit();
    dispatcher.signalThreadShouldExit();
    queued.signal();
    stopThread(stopTimeoutMs);
    dispatcher.stopThread(stopTimeoutMs);
    socket.reset();
    const juce::ScopedLock lock(queueLock);
    queue.clear();
}

void VUDPServer::run()
{
    juce::HeapBlock<uint8_t> buffer(maxDatagramSize);
    // Datagrams dropped since the queue last took one: a flood is told when it starts and then every
    // dropReportInterval datagrams, not once for each.
    int droppedInRun = 0;
    while (! threadShouldExit())
    {
        if (socket->waitUntilReady(true, pollMs) != 1)
            continue;
        juce::String senderAddress;
        int senderPort = 0;
        const auto size = socket->read(buffer.get(), static_cast<int>(maxDatagramSize), false, senderAddress, senderPort);
        if (size <= 0)
            continue;
        {
            const juce::ScopedLock lock(queueLock);
            if (queue.size() >= maxQueuedDatagrams)
            {
                ++droppedCount;
                if (droppedInRun++ % dropReportInterval == 0)
                    VDEBUG_LOG(debug, "VUDPServer::run: Queue full, datagrams dropped on port " + juce::String(port)
                                          + ": " + juce::String(droppedInRun) + " since it filled");
                continue;
            }
            droppedInRun = 0;
            queue.push_back({ juce::MemoryBlock(buffer.get(), static_cast<size_t>(size)), senderAddress, senderPort });
        }
        queued.signal();
    }
}

VUDPServer::VDispatcher::VDispatcher(VUDPServer& owner)
    : juce::Thread("UDP Disp " + juce::String(owner.port)), server(owner)
{
}

void VUDPServer::VDispatcher::run()
{
    while (! threadShouldExit())
    {
        VQueuedDatagram datagram;
        {
            const juce::ScopedLock lock(server.queueLock);
            if (! server.queue.empty())
            {
                datagram = std::move(server.queue.front());
                server.queue.pop_front();
            }
        }
        if (datagram.bytes.isEmpty())
        {
            server.queued.wait(pollMs);
            continue;
        }
        server.listener.VdatagramReceived(server.port, static_cast<const uint8_t*>(datagram.bytes.getData()),
                                          datagram.bytes.getSize(), datagram.senderAddress, datagram.senderPort);
    }
}
