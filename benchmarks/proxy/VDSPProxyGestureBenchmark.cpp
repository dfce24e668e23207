// 100 and 500 DSP parameter proxies, each fed 1,000 gestures a second for 5 s from the message thread, against
// recording services on the real worker pool and clock, whose sends return at once or after a round trip of 1 ms
// (the worker waits for the device's answer). Reports the sends per second of each proxy (the most
// in any one-second window, and the mean), whether every proxy's last value reached its device, the median,
// 99th-percentile and worst time from a gesture to the first send that carries its value or a newer one, and
// the peak number of the process's threads and of the pool's workers.

#include "VPeakThreadSampler.h"
#include "VProxyBenchmarkMain.h"

#include "core/object/VObjectFactory.h"
#include "proxy/VDSPProxyManager.h"
#include "proxy/VFakeDSPProxyServices.h"
#include "proxy/VProxyProcessorPool.h"
#include "proxy/VProxyRegistration.h"

#include "identities/VDSPCastorinParameterID.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace
{
constexpr int gesturesPerSecond = 1000;
constexpr int runSeconds = 5;
constexpr int64_t deviceID = 0x00A0B0C0D0E0;

double vnowMs()
{
    return juce::Time::getMillisecondCounterHiRes();
}

/** The recording services, with each send filed under its proxy (the parameter number) and stamped with the
    high-resolution clock. A proxy's sends never overlap (its send lock), so each list has one writer. */
class VGestureServices : public VFakeDSPProxyServices
{
public:
    struct VSendRecord
    {
        double time;
        int value;
    };

    VGestureServices(int proxyCount, int sendRoundTripMs)
        : VFakeDSPProxyServices(VClock::VgetSystemClock()),
          sendsPerProxy(static_cast<size_t>(proxyCount)),
          roundTripMs(sendRoundTripMs)
    {
        usePool = true;
        for (auto& list : sendsPerProxy)
            list.reserve(100);
    }

    bool VsendCastorinDSPWrite(const VCastorinDeviceID&, const VDSPParameterID& parameter, uint32_t value) override
    {
        if (roundTripMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(roundTripMs));
        sendsPerProxy[static_cast<size_t>(parameter.VgetModuleID())].push_back({ vnowMs(), static_cast<int>(value) });
        return true;
    }

    std::vector<std::vector<VSendRecord>> sendsPerProxy;
    const int roundTripMs;
};

void BM_ProxiesUnderFastGestures(benchmark::State& state)
{
    const int proxyCount = static_cast<int>(state.range(0));
    const int roundTripMs = static_cast<int>(state.range(1));
    for (auto _ : state)
    {
        VProxyProcessorPool::VdeleteInstance(); // each case starts without workers
        VGestureServices services(proxyCount, roundTripMs);
        auto manager = std::make_unique<VDSPProxyManager>(services, VClock::VgetSystemClock());
        std::vector<VDSPProxy*> proxies;
        for (int index = 0; index < proxyCount; ++index)
        {
            VDSPCastorinParameterID identity;
            identity.VsetDevicePhysicalID(deviceID);
            identity.VsetModuleID(static_cast<uint16_t>(index));
            identity.VcomputeKey64();
            auto* proxy = manager->VgetDSPProxy(deviceID, identity);
            proxy->VaddProxyUser();
            proxies.push_back(proxy);
        }

        VPeakThreadSampler threads;

        // One gesture per proxy per millisecond slot; slots missed while the message loop ran are caught up.
        std::vector<std::vector<double>> gestureTimes(proxyCount);
        for (auto& times : gestureTimes)
            times.reserve(gesturesPerSecond * runSeconds);
        const double start = vnowMs();
        const int slots = gesturesPerSecond * runSeconds;
        int slot = 0;
        while (slot < slots)
        {
            const int due = std::min(slots, static_cast<int>((vnowMs() - start) * gesturesPerSecond / 1000.0) + 1);
            for (; slot < due; ++slot)
                for (int index = 0; index < proxyCount; ++index)
                {
                    gestureTimes[static_cast<size_t>(index)].push_back(vnowMs());
                    proxies[static_cast<size_t>(index)]->VupdateNetwork(slot + 1, false);
                }
            juce::MessageManager::getInstance()->runDispatchLoopUntil(1);
        }
        const double feedEnd = vnowMs();

        // The last writes and their ignore windows.
        const double settleEnd = vnowMs() + 3000.0;
        auto allIdle = [&] {
            return std::all_of(proxies.begin(), proxies.end(), [](VDSPProxy* proxy) {
                return proxy->VgetPendingState() == VDSPProxy::idleState && !proxy->VhasCommandsInFlight();
            });
        };
        while (!allIdle() && vnowMs() < settleEnd)
            juce::MessageManager::getInstance()->runDispatchLoopUntil(5);
        threads.Vstop();

        int lastDelivered = 0;
        double rateSum = 0.0;
        int mostInOneSecond = 0;
        size_t totalSends = 0;
        std::vector<double> latencies;
        latencies.reserve(static_cast<size_t>(proxyCount * slots));
        for (int index = 0; index < proxyCount; ++index)
        {
            const auto& sends = services.sendsPerProxy[static_cast<size_t>(index)];
            const auto& gestures = gestureTimes[static_cast<size_t>(index)];
            totalSends += sends.size();
            if (sends.size() > 1)
                rateSum += static_cast<double>(sends.size() - 1) * 1000.0 / (sends.back().time - sends.front().time);
            if (!sends.empty() && sends.back().value == slots)
                ++lastDelivered;
            for (size_t first = 0, last = 0; last < sends.size(); ++last)
            {
                while (sends[last].time - sends[first].time >= 1000.0)
                    ++first;
                mostInOneSecond = std::max(mostInOneSecond, static_cast<int>(last - first + 1));
            }
            // Gesture g carried value g + 1; its send is the first one carrying that value or a newer one.
            size_t next = 0;
            for (size_t gesture = 0; gesture < gestures.size(); ++gesture)
            {
                while (next < sends.size() && sends[next].value < static_cast<int>(gesture) + 1)
                    ++next;
                if (next < sends.size())
                    latencies.push_back(sends[next].time - gestures[gesture]);
            }
        }
        std::sort(latencies.begin(), latencies.end());

        state.counters["proxies"] = proxyCount;
        state.counters["round_trip_ms"] = roundTripMs;
        state.counters["gestures_per_proxy"] = slots;
        state.counters["feed_s"] = (feedEnd - start) / 1000.0;
        state.counters["sends_per_proxy_mean"] = static_cast<double>(totalSends) / proxyCount;
        state.counters["sends_per_s_per_proxy_mean"] = rateSum / proxyCount;
        state.counters["sends_in_any_second_max"] = mostInOneSecond;
        state.counters["last_value_delivered"] = lastDelivered;
        state.counters["latency_median_ms"] = latencies.empty() ? -1.0 : latencies[latencies.size() / 2];
        state.counters["latency_p99_ms"] = latencies.empty() ? -1.0 : latencies[latencies.size() * 99 / 100];
        state.counters["latency_worst_ms"] = latencies.empty() ? -1.0 : latencies.back();
        state.counters["threads_before"] = threads.threadsBefore;
        state.counters["threads_peak"] = threads.peakThreads.load();
        state.counters["pool_workers_peak"] = threads.peakWorkers.load();
        state.counters["posts"] = services.postCount.load();
        manager.reset();
    }
}
BENCHMARK(BM_ProxiesUnderFastGestures)->Args({ 100, 0 })->Args({ 500, 0 })->Args({ 500, 1 })->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
} // namespace

int main(int argc, char** argv)
{
    return vrunProxyBenchmarks(argc, argv);
}
