// Bringing up 32 simulated 128 x 128 Dante devices the way the console does: through the routing thread, which
// resolves each device, reads its capabilities and then asks for every component, reserving one of its 50
// request slots per request at least 50 ms apart. Reports the time until every channel name of every device is
// known, the routing messages sent, the requests refused for want of a slot of the routing client's ring, and
// the time-outs.

#include "../../tests/dante/VFakeRoutingResolver.h"

#include "core/log/VDebugLog.h"
#include "dante/VDanteRouteProcessor.h"

#include <benchmark/benchmark.h>
#include <juce_core/juce_core.h>

#include <atomic>
#include <map>
#include <memory>
#include <vector>

namespace
{
    constexpr int deviceCount = 32;
    constexpr int channelCount = 128;

    struct CountingListener : public VDanteProcessorListener
    {
        std::mutex lock;
        std::map<VDanteProcessDevice*, int> namesKnown;
        std::atomic<int> timeOuts { 0 };

        void VdanteBrowseDeviceNodeChangedHandler(const juce::String&, int) override {}
        void VdanteDeviceRequestTimeOutHandler(VDanteProcessDevice*, int) override { ++timeOuts; }
        void VdeviceDanteTransmitChannelNameChangedHandler(VDanteProcessDevice* d, int) override { count(d); }
        void VdeviceDanteReceiveChannelNameChangedHandler(VDanteProcessDevice* d, int) override { count(d); }

        void count(VDanteProcessDevice* device)
        {
            const std::lock_guard<std::mutex> scope(lock);
            ++namesKnown[device];
        }

        int devicesComplete()
        {
            const std::lock_guard<std::mutex> scope(lock);
            int complete = 0;
            for (auto& entry : namesKnown)
                complete += entry.second >= 2 * channelCount ? 1 : 0;
            return complete;
        }
    };
}

static void BM_BringUp32DevicesThroughTheRoutingThread(benchmark::State& state)
{
    juce::ChildProcess simulator;
    simulator.start({ juce::String(TENORO_BINARY_DIR) + "/bin/dantesim", "--address", "127.0.68.2", "--count",
                      juce::String(deviceCount), "--tx", "128", "--rx", "128", "--page", "16", "--lifetime", "600" },
                    juce::ChildProcess::wantStdOut);
    char byte = 0;
    while (byte != '\n' && simulator.readProcessOutput(&byte, 1) == 1) {}

    double ringRefusals = 0, timeOuts = 0, messages = 0;
    VDebugLog::getInstance().VsetLevel(VDebugLogLevel::debug);
    std::atomic<int> refusedHere { 0 };
    VDebugLog::VScopedSink sink([&refusedHere](VDebugLogLevel, const juce::String& text) {
        if (text.endsWith("error " + juce::String(static_cast<int>(AUD_ERR_NOBUFS))))
            ++refusedHere;
    });
    for (auto _ : state)
    {
        VFakeRoutingResolver resolver;
        CountingListener listener;
        VDanteRouteProcessor* processor = VDanteRouteProcessor::getInstance();
        processor->VsetResolver(resolver.table());
        processor->VaddListener(&listener);
        refusedHere = 0;
        processor->VstartProcessor(nullptr);
        std::vector<std::unique_ptr<VDanteProcessDevice>> devices;
        for (int i = 0; i < deviceCount; ++i)
        {
            const juce::String name = "sim-" + juce::String(i + 1);
            {
                const std::lock_guard<std::mutex> scope(resolver.lock);
                resolver.addresses[name.toStdString()] = ("127.0.68." + juce::String(2 + i)).toStdString();
            }
            devices.push_back(std::make_unique<VDanteProcessDevice>(name));
            processor->VopenDevice(devices.back().get());
        }
        const auto end = juce::Time::getMillisecondCounter() + 120000;
        while (listener.devicesComplete() < deviceCount && juce::Time::getMillisecondCounter() < end)
            juce::Thread::sleep(5);
        state.PauseTiming();
        if (listener.devicesComplete() < deviceCount)
            state.SkipWithError(("not every channel became known within 120 s: " + juce::String(listener.devicesComplete()) + " devices, " + juce::String(listener.timeOuts.load()) + " time-outs").toRawUTF8());
        messages += processor->getRoutingMessagesSent();
        for (auto& device : devices)
            processor->VcloseDevice(device.get());
        processor->VstopProcessor();
        processor->stopThread(10000);
        VDanteRouteProcessor::deleteInstance();
        ringRefusals += refusedHere;
        timeOuts += listener.timeOuts;
        state.ResumeTiming();
    }
    simulator.kill();
    state.counters["messages"] = benchmark::Counter(messages, benchmark::Counter::kAvgIterations);
    state.counters["requests_lost_for_want_of_a_slot"] = benchmark::Counter(ringRefusals, benchmark::Counter::kAvgIterations);
    state.counters["time_outs"] = benchmark::Counter(timeOuts, benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_BringUp32DevicesThroughTheRoutingThread)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
