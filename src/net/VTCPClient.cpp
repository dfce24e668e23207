#include "net/VTCPClient.h"

#include "core/log/VDebugLog.h"

#include <sys/socket.h>

#include <cerrno>

namespace
{
juce::String vkeyOf(const juce::String& address, int port)
{
    return address + ":" + juce::String(port);
}

int vremainingMs(juce::uint32 deadline)
{
    const auto now = juce::Time::getMillisecondCounter();
    return static_cast<int>(deadline - now) > 0 ? static_cast<int>(deadline - now) : 0;
}

/** A wait for the socket is cut into slices this long, so that a thread asked to end (a test closed, a service
    stopped) gives up its exchange within one slice instead of at the deadline. */
constexpr int vwaitSliceMs = 50;

int vsliceOf(int remainingMs) { return juce::jmin(remainingMs, vwaitSliceMs); }

/** Whether the calling thread is a juce::Thread that has been asked to end (never for other threads). */
bool vstopAsked() { return juce::Thread::currentThreadShouldExit(); }
} // namespace

VTCPConnection::VTCPConnection(const juce::String& connectionAddress, int connectionPort)
    : address(connectionAddress), port(connectionPort)
{
}

bool VTCPConnection::VconnectIfNeeded(int timeoutMs)
{
    if (VisConnected())
        return true;
    socket = std::make_unique<juce::StreamingSocket>();
    if (! socket->connect(address, port, timeoutMs))
    {
        socket.reset();
        return false;
    }
    return true;
}

bool VTCPConnection::VwriteAll(const void* data, size_t size, juce::uint32 deadline)
{
    if (! VisConnected())
        return false;
    const auto* bytes = static_cast<const char*>(data);
    size_t written = 0;
    while (written < size)
    {
        errno = 0;
        const auto count = socket->write(bytes + written, static_cast<int>(juce::jmin<size_t>(size - written, 65536)));
        if (count > 0)
        {
            written += static_cast<size_t>(count);
            continue;
        }
        // A signal or a full send buffer is not a broken connection: wait until the socket takes more.
        const bool transient = count < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK);
        const auto waitMs = vremainingMs(deadline);
        if (vstopAsked())
            return false; // the thread is ending, the connection is not broken
        if (! transient || waitMs == 0 || socket->waitUntilReady(false, vsliceOf(waitMs)) < 0)
        {
            VDEBUG_LOG(warning, "VTCPConnection::VwriteAll: Write failed to " + address + " errno " + juce::String(errno));
            return false;
        }
    }
    return true;
}

bool VTCPConnection::VreadExactly(void* data, size_t size, juce::uint32 deadline)
{
    auto* bytes = static_cast<char*>(data);
    size_t done = 0;
    while (done < size)
    {
        const auto waitMs = vremainingMs(deadline);
        if (waitMs == 0 || ! VisConnected() || vstopAsked())
            return false;
        const auto ready = socket->waitUntilReady(true, vsliceOf(waitMs));
        if (ready < 0)
            return false;
        if (ready == 0)
            continue;
        errno = 0;
        const auto count = socket->read(bytes + done, static_cast<int>(juce::jmin<size_t>(size - done, 65536)), false);
        if (count < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))
            continue;
        if (count <= 0)
            return false;
        done += static_cast<size_t>(count);
    }
    return true;
}

bool VTCPConnection::VreadFrame(VCastorinFrame& frame, juce::uint32 deadline)
{
    uint8_t header[VCastorinFrame::extendedHeaderSize];
    if (! VreadExactly(header, 2, deadline))
        return false;
    const auto headerSize = header[1] == VCastorinFrame::extendedMarker ? VCastorinFrame::extendedHeaderSize
                                                                        : VCastorinFrame::ordinaryHeaderSize;
    size_t frameSize = 0;
    if (VCastorinFrame::VpeekFrameSize(header, 2, frameSize) == VCastorinFrame::Result::badHeader
        || ! VreadExactly(header + 2, headerSize - 2, deadline)
        || VCastorinFrame::VpeekFrameSize(header, headerSize, frameSize) != VCastorinFrame::Result::complete)
        return false;

    // The length is within its bound here, so the buffer is sized from a checked field.
    juce::MemoryBlock bytes(frameSize);
    std::memcpy(bytes.getData(), header, headerSize);
    if (! VreadExactly(static_cast<uint8_t*>(bytes.getData()) + headerSize, frameSize - headerSize, deadline))
        return false;
    size_t used = 0;
    return VCastorinFrame::VdecodeStream(bytes.getData(), bytes.getSize(), frame, used) == VCastorinFrame::Result::complete;
}

int VTCPConnection::VreadAvailable(void* data, size_t maxSize, juce::uint32 deadline)
{
    for (;;)
    {
        const auto waitMs = vremainingMs(deadline);
        if (! VisConnected())
            return -1;
        if (waitMs == 0 || vstopAsked())
            return 0;
        const auto ready = socket->waitUntilReady(true, vsliceOf(waitMs));
        if (ready < 0)
            return -1;
        if (ready == 0)
            continue;
        errno = 0;
        const auto count = socket->read(data, static_cast<int>(juce::jmin<size_t>(maxSize, 65536)), false);
        if (count < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))
            continue;
        return count > 0 ? count : -1;
    }
}

size_t VTCPConnection::VpeekArrived(void* data, size_t maxSize)
{
    if (! VisConnected() || maxSize == 0)
        return 0;
    for (;;)
    {
        const auto count = ::recv(socket->getRawSocketHandle(), data, maxSize, MSG_PEEK | MSG_DONTWAIT);
        if (count < 0 && errno == EINTR)
            continue;
        return count > 0 ? static_cast<size_t>(count) : 0;
    }
}

void VTCPConnection::VdiscardPending()
{
    char dropped[256];
    while (VisConnected() && socket->waitUntilReady(true, 0) == 1)
        if (socket->read(dropped, static_cast<int>(sizeof(dropped)), false) <= 0)
        {
            Vclose();
            return;
        }
}

void VTCPConnection::Vclose()
{
    if (socket != nullptr)
        socket->close();
    socket.reset();
}

VTCPClient::~VTCPClient()
{
    VcloseAll();
}

std::shared_ptr<VTCPConnection> VTCPClient::vgetConnection(const juce::String& key, const juce::String& address, int port)
{
    const juce::ScopedLock lock(poolLock);
    const auto found = connections.find(key);
    if (found != connections.end())
        return found->second;
    if (connectionLimit > 0 && static_cast<int>(connections.size()) >= connectionLimit)
        return nullptr;
    auto connection = std::make_shared<VTCPConnection>(address, port);
    connections[key] = connection;
    return connection;
}

void VTCPClient::VsetConnectionLimit(int limit)
{
    const juce::ScopedLock lock(poolLock);
    connectionLimit = juce::jmax(0, limit);
}

bool VTCPClient::vconnectHeld(VTCPConnection& connection, const juce::String& key, int timeoutMs, const char* caller)
{
    if (! connection.VisConnected())
    {
        const auto connected = connection.VconnectIfNeeded(timeoutMs);
        vnoteConnectResult(key, connected);
        if (! connected)
        {
            VDEBUG_LOG(warning, juce::String(caller) + ": Cannot connect to " + key);
            return false;
        }
    }
    connection.lastUse = clock.VnowMs();
    return true;
}

bool VTCPClient::VexchangeBytes(const juce::String& address, int port, const void* data, size_t size,
                                const ReplyReader& readReply, int timeoutMs, bool keepConnection)
{
    return VrunExchange(address, port, timeoutMs, keepConnection, [&](VTCPConnection& connection, juce::uint32 deadline) {
        if (! connection.VwriteAll(data, size, deadline))
            return false;
        return ! readReply || readReply(connection, deadline);
    });
}

void VTCPClient::vnoteConnectResult(const juce::String& key, bool connected)
{
    const juce::ScopedLock lock(poolLock);
    if (connected)
    {
        backOffs.erase(key);
        return;
    }
    auto& backOff = backOffs[key];
    backOff.delayMs = backOff.delayMs == 0 ? firstBackOffMs : juce::jmin(backOff.delayMs * 2, maxBackOffMs);
    backOff.until = clock.VnowMs() + backOff.delayMs;
}

bool VTCPClient::VisBackingOff(const juce::String& address, int port) const
{
    const juce::ScopedLock lock(poolLock);
    const auto found = backOffs.find(vkeyOf(address, port));
    return found != backOffs.end() && found->second.until > clock.VnowMs();
}

bool VTCPClient::VrunExchange(const juce::String& address, int port, int timeoutMs, bool keepConnection,
                              const ReplyReader& exchange)
{
    if (address.isEmpty() || address == "0.0.0.0" || port <= 0 || port > 65535 || VisBackingOff(address, port))
        return false;

    const auto key = vkeyOf(address, port);
    const auto connection = vgetConnection(key, address, port);
    if (connection == nullptr)
    {
        VDEBUG_LOG(warning, "VTCPClient::VrunExchange: Connection limit reached, refused " + key);
        return false;
    }
    const juce::ScopedLock exchangeLock(connection->exchangeLock);
    const auto deadline = juce::Time::getMillisecondCounter() + static_cast<juce::uint32>(timeoutMs);
    if (! vconnectHeld(*connection, key, timeoutMs, "VTCPClient::VrunExchange"))
        return false;

    const bool done = exchange(*connection, deadline);
    connection->lastUse = clock.VnowMs();
    if (! done || ! keepConnection)
        connection->Vclose();
    return done;
}

bool VTCPClient::VexchangeFrames(const juce::String& address, int port, const VCastorinFrame& request,
                                 VCastorinFrame& reply, int timeoutMs)
{
    const auto encoded = request.VencodeFrame();
    if (encoded.isEmpty())
        return false;

    const auto replyCode = request.extended ? request.cpuCode : static_cast<uint16_t>(request.cpuCode | 0x8000);
    return VrunExchange(address, port, timeoutMs, true, [&](VTCPConnection& connection, juce::uint32 deadline) {
        if (! connection.VwriteAll(encoded.getData(), encoded.getSize(), deadline))
            return false;
        for (;;)
        {
            if (! connection.VreadFrame(reply, deadline))
            {
                // A damaged frame, a closed connection or the time-out: what is still under way on this
                // connection cannot be matched any more.
                VDEBUG_LOG(warning, "VTCPClient::VexchangeFrames: No reply from " + vkeyOf(address, port)
                                        + " CPU:" + juce::String(request.cpuCode));
                return false;
            }
            connection.lastUse = clock.VnowMs();
            if (reply.sequence == request.sequence && reply.cpuCode == replyCode)
                return true;
            // A late reply to an earlier request that timed out: skip it.
        }
    });
}

void VTCPClient::VregisterWithNetworkTimer()
{
    VNetworkTimerManager::VgetInstance().VregisterClient(this);
}

void VTCPClient::VcloseAll()
{
    if (VNetworkTimerManager::VhasInstance())
        VNetworkTimerManager::VgetInstance().VunregisterClient(this);
    VcloseAllConnections();
}

void VTCPClient::VcloseAllConnections()
{
    std::map<juce::String, std::shared_ptr<VTCPConnection>> closing;
    {
        const juce::ScopedLock lock(poolLock);
        closing.swap(connections);
        backOffs.clear();
    }
    for (auto& [key, connection] : closing)
    {
        const juce::ScopedLock exchange(connection->exchangeLock);
        connection->Vclose();
    }
}

int VTCPClient::VgetConnectionCount() const
{
    const juce::ScopedLock lock(poolLock);
    return static_cast<int>(connections.size());
}

int VTCPClient::VgetOpenConnectionCount() const
{
    std::vector<std::shared_ptr<VTCPConnection>> pool;
    {
        const juce::ScopedLock lock(poolLock);
        for (const auto& [key, connection] : connections)
            pool.push_back(connection);
    }
    int open = 0;
    for (const auto& connection : pool)
    {
        const juce::ScopedLock exchange(connection->exchangeLock);
        open += connection->VisConnected() ? 1 : 0;
    }
    return open;
}

void VTCPClient::VnetworkTimerTick()
{
    const auto now = clock.VnowMs();
    std::vector<std::shared_ptr<VTCPConnection>> idle;
    {
        const juce::ScopedLock lock(poolLock);
        for (auto it = connections.begin(); it != connections.end();)
        {
            const juce::ScopedTryLock busy(it->second->exchangeLock);
            if (busy.isLocked() && now - it->second->lastUse > idleMs)
            {
                idle.push_back(it->second);
                it = connections.erase(it);
            }
            else
                ++it;
        }
        // A back-off long past is forgotten, so that the next failure starts again at the first delay.
        for (auto it = backOffs.begin(); it != backOffs.end();)
            it = now - it->second.until > maxBackOffMs ? backOffs.erase(it) : std::next(it);
    }
    for (auto& connection : idle)
    {
        const juce::ScopedLock exchange(connection->exchangeLock);
        connection->Vclose();
    }
}
