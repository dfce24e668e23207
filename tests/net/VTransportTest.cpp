#include "core/log/VDebugLog.h"
#include "net/VFakeClock.h"
#include "net/VNetworkTimerManager.h"
#include "net/VTCPClient.h"
#include "net/VTCPServer.h"
#include "net/VUDPClient.h"
#include "net/VUDPServer.h"

#include "support/VTestSingleHost.h"
#include "support/VTestWait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <vector>
#include <thread>

namespace
{
class VCountingClient : public VNetworkTimerClient
{
public:
    void VnetworkTimerTick() override { ++ticks; }
    int ticks = 0;
};

class VCollectingListener : public VUDPServerListener
{
public:
    void VdatagramReceived(int, const uint8_t* data, size_t size, const juce::String& sender, int) override
    {
        const juce::ScopedLock lock(guard);
        received.add(juce::String::fromUTF8(reinterpret_cast<const char*>(data), static_cast<int>(size)) + "@" + sender);
        arrived.signal();
    }
    juce::CriticalSection guard;
    juce::StringArray received;
    juce::WaitableEvent arrived;
};
} // namespace

TEST(VNetworkTimerManagerTest, TicksEveryRegisteredClientUntilItUnregisters)
{
    VCountingClient first, second;
    auto& manager = VNetworkTimerManager::VgetInstance();
    manager.VregisterClient(&first);
    manager.VregisterClient(&first);
    manager.VregisterClient(&second);
    manager.VtimerTick();
    manager.VunregisterClient(&first);
    manager.VtimerTick();
    EXPECT_EQ(first.ticks, 1);
    EXPECT_EQ(second.ticks, 2);
    manager.VunregisterClient(&second);
    VNetworkTimerManager::VdeleteInstance();
    EXPECT_FALSE(VNetworkTimerManager::VhasInstance());
}

TEST(VNetworkTimerManagerTest, ClientsRegisterThemselvesAndLeaveWhenClosed)
{
    VUDPClient udp;
    VTCPClient tcp;
    udp.VregisterWithNetworkTimer();
    tcp.VregisterWithNetworkTimer();
    EXPECT_TRUE(VNetworkTimerManager::VgetInstance().VisRegistered(&udp));
    EXPECT_TRUE(VNetworkTimerManager::VgetInstance().VisRegistered(&tcp));
    udp.VcloseAll();
    tcp.VcloseAll();
    EXPECT_FALSE(VNetworkTimerManager::VgetInstance().VisRegistered(&udp));
    EXPECT_FALSE(VNetworkTimerManager::VgetInstance().VisRegistered(&tcp));
    VNetworkTimerManager::VdeleteInstance();
}

TEST(VTransportTest, DatagramsReachTheServerAndItsThreadStopsWithinItsBound)
{
    ENTER_SINGLE_HOST("udp");

    VCollectingListener listener;
    VUDPServer server(20010, listener);
    ASSERT_TRUE(server.VstartServer());
    VUDPServer second(20010, listener);
    EXPECT_FALSE(second.VstartServer());

    VUDPClient client;
    ASSERT_TRUE(client.VsendTo("127.0.0.1", 20010, "hello", 5));
    EXPECT_FALSE(client.VsendTo("", 20010, "x", 1));
    EXPECT_FALSE(client.VsendTo("127.0.0.1", 0, "x", 1));
    ASSERT_TRUE(listener.arrived.wait(2000));
    EXPECT_EQ(listener.received[0], "hello@127.0.0.1");
    EXPECT_EQ(client.VgetDestinationCount(), 1);

    const auto started = juce::Time::getMillisecondCounter();
    server.VstopServer();
    EXPECT_FALSE(server.VisRunning());
    EXPECT_LT(juce::Time::getMillisecondCounter() - started, static_cast<juce::uint32>(VUDPServer::stopTimeoutMs));
}

namespace
{
/** Holds the first datagram of each phase until released (or until its thread is told to end), then takes the
    rest at once; records the numbers the datagrams carry. */
class VHoldingListener : public VUDPServerListener
{
public:
    void VdatagramReceived(int, const uint8_t* data, size_t size, const juce::String&, int) override
    {
        if (size != sizeof(int))
            return;
        if (holding.exchange(false))
        {
            held.signal();
            while (! release.wait(5))
                if (juce::Thread::currentThreadShouldExit())
                {
                    gaveUp = true;
                    return;
                }
        }
        int number = 0;
        std::memcpy(&number, data, sizeof(number));
        const juce::ScopedLock lock(guard);
        numbers.push_back(number);
    }

    size_t count()
    {
        const juce::ScopedLock lock(guard);
        return numbers.size();
    }

    std::atomic<bool> holding { true }, gaveUp { false };
    juce::WaitableEvent held, release;
    juce::CriticalSection guard;
    std::vector<int> numbers;
};

/** Sends the numbers first to last, ten a millisecond, so that the reader (not the sender) sets the pace. */
void vsendNumbered(VUDPClient& client, int port, int first, int last)
{
    for (int number = first; number <= last; ++number)
    {
        ASSERT_TRUE(client.VsendTo("127.0.0.1", port, &number, sizeof(number)));
        if (number % 10 == 0)
            juce::Thread::sleep(1);
    }
}
} // namespace

TEST(VTransportTest, ABurstWaitsInOrderWhileTheListenerIsBusyUpToTheQueuesBound)
{
    ENTER_SINGLE_HOST("burst");

    constexpr int port = 20011;
    constexpr int burst = 4000;   // more than the socket's buffer holds, fewer than the queue does
    static_assert(burst < static_cast<int>(VUDPServer::maxQueuedDatagrams));
    VHoldingListener listener;
    VUDPServer server(port, listener);
    ASSERT_TRUE(server.VstartServer());
    VUDPClient client;

    // The listener holds the first datagram while the rest arrive: none is lost and they come in order.
    vsendNumbered(client, port, 1, burst);
    ASSERT_TRUE(listener.held.wait(2000));
    juce::Thread::sleep(100);
    listener.release.signal();
    ASSERT_TRUE(vwaitUntil([&] { return listener.count() == static_cast<size_t>(burst); }, 5000)) << listener.count();
    for (int index = 0; index < burst; ++index)
        ASSERT_EQ(listener.numbers[static_cast<size_t>(index)], index + 1);
    EXPECT_EQ(server.VgetDroppedCount(), 0);

    // Held again while more arrive than the queue takes: the surplus is dropped and counted, and told once when
    // the dropping starts, not once for each datagram.
    std::atomic<int> dropLines { 0 };
    {
        VDebugLog::VScopedSink sink([&dropLines](VDebugLogLevel, const juce::String& text) {
            if (text.startsWith("VUDPServer::run: Queue full"))
                ++dropLines;
        });
        const auto level = VDebugLog::getInstance().VgetLevel();
        VDebugLog::getInstance().VsetLevel(VDebugLogLevel::debug);
        listener.release.reset();
        listener.holding = true;
        constexpr int overflow = static_cast<int>(VUDPServer::maxQueuedDatagrams) + 200;
        vsendNumbered(client, port, burst + 1, burst + overflow);
        ASSERT_TRUE(listener.held.wait(2000));
        ASSERT_TRUE(vwaitUntil([&] { return server.VgetDroppedCount() > 0; }, 3000));
        EXPECT_LE(server.VgetDroppedCount(), overflow - static_cast<int>(VUDPServer::maxQueuedDatagrams));
        juce::Thread::sleep(100);
        VDebugLog::getInstance().VsetLevel(level);
    }
    EXPECT_EQ(dropLines.load(), 1) << server.VgetDroppedCount() << " dropped";

    // Stopped while the listener still holds one: its thread is told to end, it gives up, and the stop keeps
    // within its bound.
    const auto started = juce::Time::getMillisecondCounter();
    server.VstopServer();
    EXPECT_FALSE(server.VisRunning());
    EXPECT_TRUE(listener.gaveUp);
    EXPECT_LT(juce::Time::getMillisecondCounter() - started, static_cast<juce::uint32>(VUDPServer::stopTimeoutMs));
}

TEST(VTransportTest, AFailedConnectHoldsFurtherAttemptsBackForASecond)
{
    ENTER_SINGLE_HOST("tcp");

    VFakeClock clock;
    VTCPClient client(VTCPClient::defaultIdleConnectionMs, clock);
    VCastorinFrame request, reply;
    request.cpuCode = 0x0036;
    EXPECT_FALSE(client.VexchangeFrames("127.0.0.1", 20011, request, reply, 500));
    EXPECT_TRUE(client.VisBackingOff("127.0.0.1", 20011));
    EXPECT_FALSE(client.VisBackingOff("127.0.0.1", 20012));

    // A listener appears: while the back-off lasts nothing is tried, afterwards the connection opens.
    juce::StreamingSocket listener;
    ASSERT_TRUE(listener.createListener(20011, "127.0.0.1"));
    EXPECT_FALSE(client.VexchangeFrames("127.0.0.1", 20011, request, reply, 200));
    clock.VadvanceBy(VTCPClient::firstBackOffMs - 1);
    EXPECT_TRUE(client.VisBackingOff("127.0.0.1", 20011));
    clock.VadvanceBy(1);
    EXPECT_FALSE(client.VisBackingOff("127.0.0.1", 20011));
    std::atomic<bool> answered { false }, exchanged { false };
    // Joined before the test ends: the peer uses the test's listener and request.
    std::thread peerThread([&] {
        std::unique_ptr<juce::StreamingSocket> peer(listener.waitForNextConnection());
        if (peer == nullptr)
            return;
        uint8_t bytes[10];
        if (peer->read(bytes, 10, true) != 10)
            return;
        VCastorinFrame answer;
        answer.cpuCode = 0x8036;
        answer.sequence = request.sequence;
        answer.payload.append("\0", 1);
        const auto encoded = answer.VencodeFrame();
        answered = true;
        peer->write(encoded.getData(), static_cast<int>(encoded.getSize()));
        // The connection stays open until the client has read the answer.
        vwaitUntil([&] { return exchanged.load(); }, 10000);
    });
    EXPECT_TRUE(client.VexchangeFrames("127.0.0.1", 20011, request, reply, 2000));
    exchanged = true;
    EXPECT_TRUE(answered);
    EXPECT_EQ(reply.cpuCode, 0x8036);
    EXPECT_EQ(client.VgetConnectionCount(), 1);
    client.VcloseAllConnections();
    EXPECT_EQ(client.VgetConnectionCount(), 0);
    listener.close(); // ends a wait for a connection that never came
    peerThread.join();
}

namespace
{
class VEchoStatusListener : public VTCPServerListener
{
public:
    std::optional<VCastorinFrame> VframeReceived(const VCastorinFrame& request, const juce::String&) override
    {
        ++requests;
        VCastorinFrame reply;
        reply.cpuCode = static_cast<uint16_t>(request.cpuCode | 0x8000);
        reply.sequence = request.sequence;
        reply.payload.append("\0", 1);
        return reply;
    }
    std::atomic<int> requests { 0 };
};
} // namespace

TEST(VTransportTest, TheTCPServerAnswersFramesDropsDamagedStreamsAndStopsWithinItsBound)
{
    ENTER_SINGLE_HOST("tcpserver");

    VEchoStatusListener listener;
    VTCPServer server(20013, listener);
    ASSERT_TRUE(server.VstartServer());
    VTCPServer second(20013, listener);
    EXPECT_FALSE(second.VstartServer());

    VFakeClock clock;
    VTCPClient client(200, clock);
    VCastorinFrame request, reply;
    for (uint16_t sequence = 1; sequence <= 3; ++sequence)
    {
        request.cpuCode = 0x0036;
        request.sequence = sequence;
        ASSERT_TRUE(client.VexchangeFrames("127.0.0.1", 20013, request, reply, 2000)) << sequence;
        EXPECT_EQ(reply.sequence, sequence);
    }
    EXPECT_EQ(listener.requests.load(), 3);

    // The network timer keeps a connection in use and closes it once it has been idle too long.
    client.VnetworkTimerTick();
    EXPECT_EQ(client.VgetConnectionCount(), 1);
    clock.VadvanceBy(200);
    client.VnetworkTimerTick();
    EXPECT_EQ(client.VgetConnectionCount(), 1);
    clock.VadvanceBy(1);
    client.VnetworkTimerTick();
    EXPECT_EQ(client.VgetConnectionCount(), 0);
    ASSERT_TRUE(client.VexchangeFrames("127.0.0.1", 20013, request, reply, 2000));

    // A stream with a damaged frame is closed without an answer.
    juce::StreamingSocket raw;
    ASSERT_TRUE(raw.connect("127.0.0.1", 20013, 1000));
    const uint8_t damaged[] = { 0xA5, 0x5A, 0x00, 0x00, 0x00, 0x36, 0x00, 0x01, 0x00, 0x00 };
    raw.write(damaged, sizeof(damaged));
    uint8_t answer[16];
    EXPECT_LE(raw.read(answer, sizeof(answer), true), 0);
    EXPECT_EQ(listener.requests.load(), 4);

    const auto started = juce::Time::getMillisecondCounter();
    server.VstopServer();
    EXPECT_FALSE(server.VisRunning());
    EXPECT_EQ(server.VgetConnectionCount(), 0);
    EXPECT_LT(juce::Time::getMillisecondCounter() - started, static_cast<juce::uint32>(VTCPServer::stopTimeoutMs));
}
