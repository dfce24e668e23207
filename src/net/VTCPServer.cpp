#include "net/VTCPServer.h"

#include "core/log/VDebugLog.h"

class VTCPServer::VConnection : public juce::Thread
{
public:
    VConnection(std::unique_ptr<juce::StreamingSocket> connectionSocket, VTCPServerListener& serverListener)
        : juce::Thread("TCP Conn"), socket(std::move(connectionSocket)), listener(serverListener)
    {
    }

    ~VConnection() override
    {
        signalThreadShouldExit();
        stopThread(stopTimeoutMs);
    }

    bool isFinished() const { return ! isThreadRunning(); }

private:
    void run() override
    {
        juce::MemoryBlock input;
        auto lastUse = juce::Time::getMillisecondCounter();
        uint8_t buffer[8192];
        while (! threadShouldExit())
        {
            const auto ready = socket->waitUntilReady(true, pollMs);
            if (ready < 0)
                break;
            if (ready == 0)
            {
                if (juce::Time::getMillisecondCounter() - lastUse > static_cast<juce::uint32>(idleConnectionMs))
                    break;
                continue;
            }
            const auto count = socket->read(buffer, sizeof(buffer), false);
            if (count <= 0)
                break;
            lastUse = juce::Time::getMillisecondCounter();
            input.append(buffer, static_cast<size_t>(count));
            if (! vserveFrames(input))
                break;
        }
        socket->close();
    }

    /** Answers every whole frame in the input and keeps the rest; false when the stream is damaged. */
    bool vserveFrames(juce::MemoryBlock& input)
    {
        for (;;)
        {
            VCastorinFrame request;
            size_t used = 0;
            const auto result = VCastorinFrame::VdecodeStream(input.getData(), input.getSize(), request, used);
            if (result == VCastorinFrame::Result::needMore)
                return true;
            if (result != VCastorinFrame::Result::complete)
            {
                VDEBUG_LOG(warning, "VTCPServer::vserveFrames: Damaged frame from " + socket->getHostName());
                return false;
            }
            input.removeSection(0, used);
            if (const auto reply = listener.VframeReceived(request, socket->getHostName()))
            {
                const auto bytes = reply->VencodeFrame();
                if (socket->write(bytes.getData(), static_cast<int>(bytes.getSize())) != static_cast<int>(bytes.getSize()))
                    return false;
            }
        }
    }

    std::unique_ptr<juce::StreamingSocket> socket;
    VTCPServerListener& listener;
};

VTCPServer::VTCPServer(int serverPort, VTCPServerListener& serverListener)
    : juce::Thread("TCP Srv " + juce::String(serverPort)), port(serverPort), listener(serverListener)
{
}

VTCPServer::~VTCPServer()
{
    VstopServer();
}

bool VTCPServer::VstartServer()
{
    VstopServer();
    socket = std::make_unique<juce::StreamingSocket>();
    if (! socket->createListener(port))
    {
        VDEBUG_LOG(error, "VTCPServer::VstartServer: Cannot listen on TCP port " + juce::String(port));
        socket.reset();
        return false;
    }
    startThread();
    return true;
}

void VTCPServer::VstopServer()
{
    signalThreadShouldExit();
    stopThread(stopTimeoutMs);
    {
        const juce::ScopedLock lock(connectionLock);
        connections.clear();   // each connection's destructor stops its thread
    }
    if (socket != nullptr)
        socket->close();
    socket.reset();
}

int VTCPServer::VgetConnectionCount() const
{
    const juce::ScopedLock lock(connectionLock);
    int running = 0;
    for (auto* connection : connections)
        running += connection->isFinished() ? 0 : 1;
    return running;
}

void VTCPServer::vremoveFinished()
{
    const juce::ScopedLock lock(connectionLock);
    for (int index = connections.size() - 1; index >= 0; --index)
        if (connections[index]->isFinished())
            connections.remove(index);
}

void VTCPServer::run()
{
    while (! threadShouldExit())
    {
        if (socket->waitUntilReady(true, pollMs) != 1)
            continue;
        std::unique_ptr<juce::StreamingSocket> accepted(socket->waitForNextConnection());
        if (accepted == nullptr)
            continue;
        vremoveFinished();
        const juce::ScopedLock lock(connectionLock);
        if (connections.size() >= maxConnections)
        {
            VDEBUG_LOG(warning, "VTCPServer::run: Too many connections, refused " + accepted->getHostName());
            continue;   // closed by its destructor
        }
        auto* connection = connections.add(new VConnection(std::move(accepted), listener));
        connection->startThread();
    }
}
