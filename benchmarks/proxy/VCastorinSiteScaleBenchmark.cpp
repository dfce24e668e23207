// 250 simulated devices of the processor family, one tools/devsim process playing all of them, each device in a
// network namespace of its own on one bridge beside the console's namespace (tests/support VTestLargeNetwork):
//   1. the time from the console's discovery broadcast until the proxy manager holds an online proxy for every
//      device (target 2 s; the median over the repetitions);
//   2. the console's CPU while it idles with every device online and heartbeating, over 10 s, as a percentage of
//      one core (target under 5 %). The console is this process (its service threads, the proxy manager, the
//      proxies' timers on the message loop, the worker pool); devsim is another process and is not counted.
// The network is made once for the whole run and removed at its end. Each repetition starts a fresh simulator,
// service and manager, so that no device heard of before the broadcast asks for discovery by itself.
//
// Coming online, a processor's proxy checks the device's design on a pooled worker (two requests over TCP); the
// simulated processors hold none, so they stay online but not ready, and all_ready_ms is -1. With
// TENORO_BENCH_DEVICE_FIELDS=kind=touch,model=CASTORIN_TP7 the devices are touch panels, ready once online.
//
// Environment: TENORO_BENCH_DEVICES (default 250), TENORO_BENCH_DEVICE_FIELDS (devsim's fields of every device,
// default kind=processor,model=CASTORIN_C0808), TENORO_BENCH_REPETITIONS (of the discovery, default 5),
// TENORO_BENCH_IDLE_S (default 10).

#include "VProxyBenchmarkMain.h"

#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/object/VObjectFactory.h"
#include "core/util/VConversions.h"
#include "identities/VCastorinDeviceID.h"
#include "net/VCastorinService.h"
#include "proxy/VCastorinDeviceProxyManager.h"
#include "proxy/VDeviceProxy.h"
#include "proxy/VProxyListener.h"
#include "proxy/VProxyProcessorPool.h"
#include "proxy/VProxyRegistration.h"
#include "proxy/VProxyTestSupport.h"
#include "support/VTestConsoleIdentity.h"
#include "support/VTestDevsim.h"
#include "support/VTestLargeNetwork.h"

#include <benchmark/benchmark.h>

#include <juce_events/juce_events.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

#ifndef TENORO_DEVSIM_PATH
#define TENORO_DEVSIM_PATH "devsim"
#endif

namespace
{
int venvironmentNumber(const char* name, int fallback)
{
    const char* text = std::getenv(name);
    return text != nullptr && std::atoi(text) > 0 ? std::atoi(text) : fallback;
}

const int deviceCount = juce::jmin(venvironmentNumber("TENORO_BENCH_DEVICES", 250), VTestLargeNetwork::maxHostCount - 1);
const int repetitionCount = venvironmentNumber("TENORO_BENCH_REPETITIONS", 5);
const int idleSeconds = venvironmentNumber("TENORO_BENCH_IDLE_S", 10);
const juce::String deviceFields = std::getenv("TENORO_BENCH_DEVICE_FIELDS") != nullptr
                                      ? std::getenv("TENORO_BENCH_DEVICE_FIELDS")
                                      : "kind=processor,model=CASTORIN_C0808";
constexpr int onlineTimeoutMs = 30000;
constexpr int readyTimeoutMs = 5000;
constexpr int poolTimeoutMs = 10000;

double vnowMs()
{
    return juce::Time::getMillisecondCounterHiRes();
}

/** The network, made on first use and removed by main at the end of the run. */
std::unique_ptr<VTestLargeNetwork>& vnetwork()
{
    static std::unique_ptr<VTestLargeNetwork> network;
    return network;
}

/** Device i (from 0) is host i + 1; devsim derives its MAC from the last two bytes of its address. */
int64_t vdeviceIDOf(int index)
{
    uint8_t address[4];
    vtextToIP(VTestLargeNetwork::getHostAddress(index + 1), address);
    return 0x02005e000000LL | (static_cast<int64_t>(address[2]) << 8) | address[3];
}

/** Counts the proxies announced, as the physical-device manager would be told of them. */
class VCountingProxyListener : public VProxyListener
{
public:
    void VproxyAddedHandler(VBaseProxy*) override { ++added; }
    void VproxyRemovedHandler(VBaseProxy*) override {}
    std::atomic<int> added { 0 };
};

/** CPU time of this process's threads (from /proc/self/task, in nanoseconds), keyed by id and name, for the
    report of where idle time goes. */
std::map<juce::String, double> vthreadCPUSeconds()
{
    std::map<juce::String, double> seconds;
    for (const auto& entry : juce::RangedDirectoryIterator(juce::File("/proc/self/task"), false, "*",
                                                           juce::File::findDirectories))
    {
        const auto task = entry.getFile();
        const auto name = task.getFileName() + " " + task.getChildFile("comm").loadFileAsString().trim();
        const auto runNanoseconds = task.getChildFile("schedstat").loadFileAsString().upToFirstOccurrenceOf(" ", false, false);
        seconds[name] = runNanoseconds.getLargeIntValue() / 1e9;
    }
    return seconds;
}

/** Datagrams dropped for a full receive buffer in the namespace of the calling thread. */
int64_t vreceiveBufferDrops()
{
    const auto lines = juce::StringArray::fromLines(juce::File("/proc/thread-self/net/snmp").loadFileAsString());
    juce::StringArray names, values;
    for (const auto& line : lines)
        if (line.startsWith("Udp:"))
            (names.isEmpty() ? names : values) = juce::StringArray::fromTokens(line, " ", "");
    const int column = names.indexOf("RcvbufErrors");
    return column >= 0 && column < values.size() ? values[column].getLargeIntValue() : -1;
}

/** CPU time of the processes this one started (the simulator), from their /proc stat. */
double vchildrenCPUSeconds()
{
    double seconds = 0;
    const double ticksPerSecond = static_cast<double>(sysconf(_SC_CLK_TCK));
    const auto children = juce::File("/proc/self/task/" + juce::String(static_cast<int>(getpid())) + "/children");
    for (const auto& pid : juce::StringArray::fromTokens(children.loadFileAsString(), " \n", ""))
    {
        const auto stat = juce::File("/proc/" + pid + "/stat").loadFileAsString();
        const auto fields = juce::StringArray::fromTokens(stat.fromLastOccurrenceOf(")", false, false), " ", "");
        // After the name: state is field 0, utime field 11, stime field 12.
        if (fields.size() > 12)
            seconds += (fields[11].getDoubleValue() + fields[12].getDoubleValue()) / ticksPerSecond;
    }
    return seconds;
}

double vprocessCPUSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

/** One console among the simulated devices: devsim started, the service up in the console's namespace, the
    proxy manager listening. */
class VScaleSite
{
public:
    VScaleSite()
    {
        auto& network = vnetwork();
        if (network == nullptr)
            network = std::make_unique<VTestLargeNetwork>(deviceCount + 1, "scale");
        if (! network->isValid())
        {
            failure = network->getFailure();
            return;
        }
        juce::StringArray command { TENORO_DEVSIM_PATH, "--lifetime", "600" };
        for (int index = 0; index < deviceCount; ++index)
            command.addArray({ "--device", "ip=" + VTestLargeNetwork::getHostAddress(index + 1) + ",netns="
                                               + network->getHostNamespaceName(index + 1) + "," + deviceFields });
        // The READY line comes on stdout; nothing reads the simulator's stderr.
        failure = vstartDevsimProcess(simulator, command, juce::ChildProcess::wantStdOut);
        if (failure.isNotEmpty())
            return;

        // This thread stays in the console's namespace while the site lives: sockets the service opens later (its
        // clients') and the threads it starts belong there too.
        entry = std::make_unique<VScopedNetworkNamespaceEntry>(network->getFirstHost());
        if (! entry->isEntered())
        {
            failure = "cannot enter the console's namespace";
            return;
        }
        VCastorinServiceSettings settings;
        settings.broadcastAddress = VTestLargeNetwork::getBroadcastAddress();
        service = std::make_unique<VCastorinService>(settings);
        manager = std::make_unique<VCastorinDeviceProxyManager>(service.get());
        manager->VaddAddedListener(&announced);
        service->VaddDeviceListener(manager.get());
        VCastorinDeviceID console;
        vsetTestConsoleIdentity(console, VTestLargeNetwork::getHostAddress(0));
        juce::Array<int> failedPorts;
        if (! service->VstartService(console, failedPorts))
        {
            failure = "the console's ports could not be bound";
            return;
        }
        ready = true;
    }

    ~VScaleSite()
    {
        if (service != nullptr)
        {
            // The service's threads stop first: one that waits to announce a proxy on the message loop gives up
            // then, and lets go of the listener list.
            service->VstopServiceThread();
            service->VstopServers();
            if (manager != nullptr)
                service->VremoveDeviceListener(manager.get());
        }
        // Pooled design checks still ask the service: they finish before the manager and its proxies go, and the
        // service goes last.
        vwaitForPooledCommands(poolTimeoutMs);
        if (manager != nullptr)
            manager->VremoveAddedListener(&announced);
        manager.reset();
        service.reset();
        if (simulator.isRunning())
            simulator.kill();
    }

    bool isReady() const noexcept { return ready; }
    const juce::String& getFailure() const noexcept { return failure; }
    VCastorinService& getService() { return *service; }

    int onlineCount() const
    {
        int online = 0;
        for (int index = 0; index < deviceCount; ++index)
            if (auto* proxy = manager->VgetDeviceProxy(vdeviceIDOf(index)); proxy != nullptr && proxy->VisProxyOnline())
                ++online;
        return online;
    }

    int readyCount() const
    {
        int readyDevices = 0;
        for (int index = 0; index < deviceCount; ++index)
            if (auto* proxy = manager->VgetDeviceProxy(vdeviceIDOf(index)); proxy != nullptr && proxy->VisDeviceReady())
                ++readyDevices;
        return readyDevices;
    }

    int announcedCount() const { return announced.added.load(); }
    bool isEveryDeviceOnline() const { return announcedCount() == deviceCount && onlineCount() == deviceCount; }

private:
    std::unique_ptr<VScopedNetworkNamespaceEntry> entry;   // left last
    juce::ChildProcess simulator;
    std::unique_ptr<VCastorinService> service;
    std::unique_ptr<VCastorinDeviceProxyManager> manager;
    VCountingProxyListener announced;
    bool ready = false;
    juce::String failure;
};

void BM_DiscoveryUntilEveryProxyIsOnline(benchmark::State& state)
{
    for (auto _ : state)
    {
        VScaleSite site;
        if (! site.isReady())
        {
            state.SkipWithError(site.getFailure().toRawUTF8());
            return;
        }
        const auto dropsBefore = vreceiveBufferDrops();
        const double start = vnowMs();
        if (! site.getService().VsendDeviceInfoRequest())
        {
            state.SkipWithError("the discovery broadcast could not be sent");
            return;
        }
        // Online and announced: the physical-device manager (here a counter) has been told of every proxy.
        const bool allOnline = vpumpUntil([&] { return site.isEveryDeviceOnline(); }, onlineTimeoutMs);
        const double onlineMs = vnowMs() - start;
        const bool allReady = vpumpUntil([&] { return site.readyCount() == deviceCount; }, readyTimeoutMs);
        const double readyMs = vnowMs() - start;
        state.SetIterationTime(onlineMs / 1000.0);
        state.counters["devices"] = deviceCount;
        state.counters["online"] = site.onlineCount();
        state.counters["announced"] = site.announcedCount();
        state.counters["all_online_ms"] = allOnline ? onlineMs : -1.0;
        state.counters["all_ready_ms"] = allReady ? readyMs : -1.0;
        state.counters["rediscoveries"] = site.getService().VgetRediscoveryCount();
        state.counters["receive_buffer_drops"] = static_cast<double>(vreceiveBufferDrops() - dropsBefore);
    }
}

void BM_IdleWithEveryDeviceOnline(benchmark::State& state)
{
    for (auto _ : state)
    {
        VScaleSite site;
        if (! site.isReady())
        {
            state.SkipWithError(site.getFailure().toRawUTF8());
            return;
        }
        if (! site.getService().VsendDeviceInfoRequest()
            || ! vpumpUntil([&] { return site.isEveryDeviceOnline(); }, onlineTimeoutMs))
        {
            state.SkipWithError("not every device came online");
            return;
        }
        // The online actions (the design checks) finish; what follows is the console at rest with its devices.
        vwaitForPooledCommands(poolTimeoutMs);
        juce::MessageManager::getInstance()->runDispatchLoopUntil(1000);

        const auto threadsBefore = vthreadCPUSeconds();
        const double cpuBefore = vprocessCPUSeconds();
        const double simulatorBefore = vchildrenCPUSeconds();
        const double start = vnowMs();
        // Online is asked once a second, as a view would: the proxies' own state, no extra traffic.
        int lowestOnline = deviceCount;
        while (vnowMs() - start < idleSeconds * 1000.0)
        {
            juce::MessageManager::getInstance()->runDispatchLoopUntil(1000);
            lowestOnline = std::min(lowestOnline, site.onlineCount());
        }
        const double wallSeconds = (vnowMs() - start) / 1000.0;
        const double cpuSeconds = vprocessCPUSeconds() - cpuBefore;
        const double simulatorSeconds = vchildrenCPUSeconds() - simulatorBefore;
        const auto threadsAfter = vthreadCPUSeconds();

        state.SetIterationTime(wallSeconds);
        state.counters["devices"] = deviceCount;
        state.counters["idle_s"] = wallSeconds;
        state.counters["cpu_percent_of_one_core"] = 100.0 * cpuSeconds / wallSeconds;
        state.counters["simulator_cpu_percent_of_one_core"] = 100.0 * simulatorSeconds / wallSeconds;
        state.counters["lowest_online"] = lowestOnline;
        state.counters["online_at_end"] = site.onlineCount();

        std::vector<std::pair<double, juce::String>> busiest;
        for (const auto& [name, seconds] : threadsAfter)
        {
            const auto before = threadsBefore.find(name);
            busiest.emplace_back(seconds - (before != threadsBefore.end() ? before->second : 0.0), name);
        }
        std::sort(busiest.rbegin(), busiest.rend());
        for (size_t index = 0; index < std::min<size_t>(busiest.size(), 6); ++index)
            std::fprintf(stderr, "idle CPU %-24s %6.3f %% of one core\n", busiest[index].second.toRawUTF8(),
                         100.0 * busiest[index].first / wallSeconds);
    }
}

BENCHMARK(BM_DiscoveryUntilEveryProxyIsOnline)
    ->Iterations(1)
    ->Repetitions(repetitionCount)
        ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdleWithEveryDeviceOnline)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
} // namespace

int main(int argc, char** argv)
{
    return vrunProxyBenchmarks(argc, argv, [] { vnetwork().reset(); });
}
