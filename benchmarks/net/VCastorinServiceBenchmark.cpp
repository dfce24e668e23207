// Discovery and heartbeat handling for 250 simulated devices, and DSP writes per second over loopback beside the
// floor: a raw UDP round trip to a bare echo of the benchmark's own (one socket, one thread), so that the floor
// holds nothing but the kernel's loopback. The simulator's own UDP answer, which comes out of its poll over the
// 500 sockets of its devices, is measured beside it. The simulated devices are one tools/devsim process playing
// 250 devices at 127.0.1.1 to 127.0.1.250; the console side uses ports of its own (20002, 20003, 20006) so both
// fit on the loopback interface. Nothing leaves the loopback interface.

#include "identities/VCastorinDeviceID.h"
#include "identities/VDSPCastorinParameterID.h"
#include "net/VCastorinFrame.h"
#include "net/VCastorinMessages.h"
#include "net/VCastorinService.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>
#include <set>
#include <thread>

#ifndef TENORO_DEVSIM_PATH
#define TENORO_DEVSIM_PATH "devsim"
#endif

namespace
{
namespace P = VCastorinProtocol;

constexpr int deviceCount = 250;

juce::String vdeviceAddress(int index)
{
    return "127.0.1." + juce::String(index + 1);
}

VCastorinServiceSettings vconsoleSettings()
{
    VCastorinServiceSettings settings;
    settings.infoPort = 20002;
    settings.heartbeatPort = 20003;
    settings.reportPort = 20006;
    return settings;
}

/** The simulator, started once for the whole run. */
juce::ChildProcess& vsimulator()
{
    static juce::ChildProcess simulator;
    static const bool started = [] {
        const juce::StringArray command { TENORO_DEVSIM_PATH, "--lifetime", "600", "--heartbeat-ms", "0",
                                          "--console-ports", "20002,20003,20006",
                                          "--device", "ip=127.0.1.1,count=" + juce::String(deviceCount) };
        if (! simulator.start(command, juce::ChildProcess::wantStdOut))
            return false;
        char character = 0;
        juce::String line;
        while (simulator.readProcessOutput(&character, 1) == 1 && character != '\n')
            line += character;
        return line.startsWith("READY");
    }();
    juce::ignoreUnused(started);
    return simulator;
}

class VCountingListener : public VCastorinDeviceServiceListener
{
public:
    void VheartbeatReceived(int64_t, uint16_t) override { ++heartbeats; }
    void VbulkTransferProgress(int64_t, int32_t, bool, const juce::String&, double) override {}
    void VdeviceInfoReceived(int64_t deviceID, const VCastorinDeviceID& record, bool) override
    {
        // What a proxy manager does at least: keep a copy of the identity.
        VCastorinDeviceID copy;
        copy.VcopyFrom(record, false);
        const juce::ScopedLock lock(guard);
        seen.insert(deviceID);
        arrived.signal();
    }
    void VdspReportReceived(int64_t) override {}
    void VnoticeReceived(int64_t) override {}
    void VudpTestAnswered(int64_t) override {}

    size_t seenCount()
    {
        const juce::ScopedLock lock(guard);
        return seen.size();
    }

    std::atomic<int> heartbeats { 0 };
    juce::CriticalSection guard;
    std::set<int64_t> seen;
    juce::WaitableEvent arrived;
};

std::vector<juce::MemoryBlock> vdeviceInfoDatagrams()
{
    std::vector<juce::MemoryBlock> datagrams;
    for (int index = 0; index < deviceCount; ++index)
    {
        VCastorinDeviceID record;
        const uint8_t mac[6] = { 2, 0, 0x5e, 0, 1, static_cast<uint8_t>(index + 1) };
        const uint8_t address[4] = { 127, 0, 1, static_cast<uint8_t>(index + 1) };
        record.VsetMAC(mac);
        record.VsetIP(address);
        record.VsetName("Device " + juce::String(index));
        VCastorinFrame frame;
        frame.cpuCode = P::cpuDeviceInfoReply;
        frame.payload = P::vencodeDeviceInfo(record);
        datagrams.push_back(frame.VencodeFrame());
    }
    return datagrams;
}

std::vector<juce::MemoryBlock> vheartbeatDatagrams()
{
    std::vector<juce::MemoryBlock> datagrams;
    for (int index = 0; index < deviceCount; ++index)
    {
        VCastorinFrame frame;
        frame.cpuCode = P::cpuHeartbeat;
        const uint8_t bytes[8] = { 2, 0, 0x5e, 0, 1, static_cast<uint8_t>(index + 1), 0, 0x21 };
        frame.payload.append(bytes, sizeof(bytes));
        datagrams.push_back(frame.VencodeFrame());
    }
    return datagrams;
}

/** The console side of the loopback benchmarks: a service with its servers on the console ports, a counting
    listener, and a record for each simulated device. */
struct VLoopbackConsole
{
    VLoopbackConsole()
    {
        service.VaddDeviceListener(&listener);
        service.VinitClients();
        VCastorinDeviceID console;
        juce::Array<int> failed;
        started = service.VstartServers(console, failed);
        for (int index = 0; index < deviceCount; ++index)
        {
            auto record = std::make_unique<VCastorinDeviceID>();
            const uint8_t address[4] = { 127, 0, 1, static_cast<uint8_t>(index + 1) };
            record->VsetIP(address);
            records.push_back(std::move(record));
        }
    }

    ~VLoopbackConsole() { service.VremoveDeviceListener(&listener); }

    VCountingListener listener;
    VCastorinService service { vconsoleSettings() };
    std::vector<std::unique_ptr<VCastorinDeviceID>> records;
    bool started = false;
};

/** The service's handling of 250 device-information answers of devices it has heard from, without the network. */
void BM_DeviceInfoHandling250(benchmark::State& state)
{
    VCastorinService service(vconsoleSettings());
    VCountingListener listener;
    service.VaddDeviceListener(&listener);
    const auto datagrams = vdeviceInfoDatagrams();
    // Each device's heartbeat first: an answer from the address a device was heard at confirms it.
    const auto beats = vheartbeatDatagrams();
    for (int index = 0; index < deviceCount; ++index)
        service.VdatagramReceived(20003, static_cast<const uint8_t*>(beats[size_t(index)].getData()),
                                  beats[size_t(index)].getSize(), vdeviceAddress(index), 10002);
    for (auto _ : state)
        for (int index = 0; index < deviceCount; ++index)
            service.VdatagramReceived(20002, static_cast<const uint8_t*>(datagrams[size_t(index)].getData()),
                                      datagrams[size_t(index)].getSize(), vdeviceAddress(index), 10002);
    state.SetItemsProcessed(state.iterations() * deviceCount);
    service.VremoveDeviceListener(&listener);
}
BENCHMARK(BM_DeviceInfoHandling250);

/** The service's handling of one heartbeat from each of 250 known devices, without the network. */
void BM_HeartbeatHandling250(benchmark::State& state)
{
    VCastorinService service(vconsoleSettings());
    VCountingListener listener;
    service.VaddDeviceListener(&listener);
    const auto infos = vdeviceInfoDatagrams();
    for (int index = 0; index < deviceCount; ++index)
        service.VdatagramReceived(20002, static_cast<const uint8_t*>(infos[size_t(index)].getData()),
                                  infos[size_t(index)].getSize(), vdeviceAddress(index), 10002);
    const auto beats = vheartbeatDatagrams();
    for (auto _ : state)
        for (int index = 0; index < deviceCount; ++index)
            service.VdatagramReceived(20003, static_cast<const uint8_t*>(beats[size_t(index)].getData()),
                                      beats[size_t(index)].getSize(), vdeviceAddress(index), 10002);
    state.SetItemsProcessed(state.iterations() * deviceCount);
    service.VremoveDeviceListener(&listener);
}
BENCHMARK(BM_HeartbeatHandling250);

/** Discovery of 250 simulated devices over loopback: a request to each, until every answer was handled. */
void BM_DiscoveryOverLoopback250(benchmark::State& state)
{
    if (! vsimulator().isRunning())
    {
        state.SkipWithError("devsim did not start");
        return;
    }
    VLoopbackConsole console;
    if (! console.started)
    {
        state.SkipWithError("console ports in use");
        return;
    }
    auto& listener = console.listener;
    for (auto _ : state)
    {
        {
            const juce::ScopedLock lock(listener.guard);
            listener.seen.clear();
        }
        // Loopback has no broadcast: discovery goes to each address, as a rediscovery would.
        VCastorinFrame request;
        request.cpuCode = P::cpuDeviceInfo;
        request.payload.setSize(10, true);
        juce::DatagramSocket sender;
        const auto bytes = request.VencodeFrame();
        for (int index = 0; index < deviceCount; ++index)
            sender.write(vdeviceAddress(index), 10002, bytes.getData(), static_cast<int>(bytes.getSize()));
        while (listener.seenCount() < static_cast<size_t>(deviceCount))
            if (! listener.arrived.wait(2000))
            {
                state.SkipWithError("not every device answered");
                break;
            }
    }
    state.SetItemsProcessed(state.iterations() * deviceCount);
}
BENCHMARK(BM_DiscoveryOverLoopback250)->Unit(benchmark::kMillisecond)->UseRealTime();

/** A heartbeat request to each of 250 simulated devices over loopback, until every heartbeat was handled. */
void BM_HeartbeatOverLoopback250(benchmark::State& state)
{
    if (! vsimulator().isRunning())
    {
        state.SkipWithError("devsim did not start");
        return;
    }
    VLoopbackConsole console;
    if (! console.started)
    {
        state.SkipWithError("console ports in use");
        return;
    }
    auto& service = console.service;
    auto& listener = console.listener;
    for (auto _ : state)
    {
        const int target = listener.heartbeats.load() + deviceCount;
        for (auto& record : console.records)
            service.VsendHeartbeatRequest(*record);
        const auto deadline = juce::Time::getMillisecondCounter() + 2000;
        while (listener.heartbeats.load() < target)
        {
            if (juce::Time::getMillisecondCounter() > deadline)
            {
                state.SkipWithError("not every device answered");
                break;
            }
            juce::Thread::yield();
        }
    }
    state.SetItemsProcessed(state.iterations() * deviceCount);
}
BENCHMARK(BM_HeartbeatOverLoopback250)->Unit(benchmark::kMillisecond)->UseRealTime();

/** DSP writes acknowledged by one simulated device over TCP on loopback. */
void BM_DSPWriteOverLoopback(benchmark::State& state)
{
    if (! vsimulator().isRunning())
    {
        state.SkipWithError("devsim did not start");
        return;
    }
    VCastorinService service(vconsoleSettings());
    service.VinitClients();
    VCastorinDeviceID record;
    const uint8_t address[4] = { 127, 0, 1, 1 };
    record.VsetIP(address);
    VDSPCastorinParameterID parameter;
    parameter.VsetModuleID(0x12);
    parameter.VsetModuleType(1);
    parameter.VcomputeKey32();
    uint32_t value = 0;
    for (auto _ : state)
        if (! service.VsendDSPWriteCommand(record, parameter, ++value))
        {
            state.SkipWithError("write not acknowledged");
            break;
        }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DSPWriteOverLoopback)->UseRealTime();

/** A bare UDP echo on loopback: every datagram goes back to its sender at once. Runs on a thread of its own
    while it lives. */
class VBareUDPEcho
{
public:
    static constexpr int port = 20099;

    VBareUDPEcho()
    {
        bound = socket.bindToPort(port, "127.0.0.1");
        if (bound)
            thread = std::thread([this] { run(); });
    }

    ~VBareUDPEcho()
    {
        stopping.store(true);
        if (thread.joinable())
            thread.join();
    }

    bool isBound() const noexcept { return bound; }

private:
    void run()
    {
        uint8_t datagram[2048];
        while (! stopping.load())
        {
            if (socket.waitUntilReady(true, 50) != 1)
                continue;
            juce::String sender;
            int senderPort = 0;
            const int size = socket.read(datagram, sizeof(datagram), false, sender, senderPort);
            if (size > 0)
                socket.write(sender, senderPort, datagram, size);
        }
    }

    juce::DatagramSocket socket { false };
    bool bound = false;
    std::atomic<bool> stopping { false };
    std::thread thread;
};

/** Round trips of the UDP test's bytes from the socket to the address and port, each waiting for whatever comes
    back to the socket. */
void vmeasureUDPRoundTrips(benchmark::State& state, juce::DatagramSocket& socket, const juce::String& address, int port)
{
    VCastorinFrame request;
    request.cpuCode = P::cpuUDPTest;
    const auto bytes = request.VencodeFrame();
    uint8_t answer[64];
    for (auto _ : state)
    {
        socket.write(address, port, bytes.getData(), static_cast<int>(bytes.getSize()));
        if (socket.waitUntilReady(true, 1000) != 1 || socket.read(answer, sizeof(answer), false) <= 0)
        {
            state.SkipWithError("no answer");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

/** The floor: one raw UDP round trip of the UDP test's bytes to a bare echo, with no service and no simulator in
    between. */
void BM_RawUDPRoundTrip(benchmark::State& state)
{
    VBareUDPEcho echo;
    if (! echo.isBound())
    {
        state.SkipWithError("echo port in use");
        return;
    }
    juce::DatagramSocket socket;
    if (! socket.bindToPort(0, "127.0.0.1"))
    {
        state.SkipWithError("no port for the sender");
        return;
    }
    vmeasureUDPRoundTrips(state, socket, "127.0.0.1", VBareUDPEcho::port);
}
BENCHMARK(BM_RawUDPRoundTrip)->UseRealTime();

/** The simulator's UDP test (answered on the console's heartbeat port): the round trip through its poll over the
    sockets of its 250 devices, with no service in between. */
void BM_UDPTestRoundTripToTheSimulator(benchmark::State& state)
{
    if (! vsimulator().isRunning())
    {
        state.SkipWithError("devsim did not start");
        return;
    }
    juce::DatagramSocket socket;
    if (! socket.bindToPort(20003))
    {
        state.SkipWithError("port 20003 in use");
        return;
    }
    vmeasureUDPRoundTrips(state, socket, "127.0.1.1", 10002);
}
BENCHMARK(BM_UDPTestRoundTripToTheSimulator)->UseRealTime();
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (vsimulator().isRunning())
        vsimulator().kill();
    return 0;
}
