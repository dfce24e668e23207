// The ONLINE switch over 50 simulated devices (TENORO_BENCH_DEVICES), each reporting 20 progress steps a second
// from a thread of its own through the message loop, as the devices' action broadcasts arrive, for one second,
// then ready. The download itself is instant: no transfer runs.
//   1. toggle_to_ready_ms: from the toggle until the switch calls the project ready;
//      overhead_ms: the same less the 200 ms preparation delay and the one second of reports;
//   2. worst_stall_ms: the longest a 10 ms probe timer on the message thread waited beyond its period meanwhile
//      (target under 50 ms).

#include "VProxyBenchmarkMain.h"

#include "proxy/VFakeSwitchedDevice.h"
#include "proxy/VOnlineSwitchController.h"

#include "VStallProbe.h"

#include <benchmark/benchmark.h>

#include <juce_events/juce_events.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

namespace
{
constexpr int reportsPerSecond = 20;
constexpr int reportsPerDevice = 20;

class VYesPrompts : public VOnlineSwitchController::VPrompts
{
public:
    void VshowWarning(const juce::String&) override {}
    bool VaskYesNo(const juce::String&) override { return true; }
    Answer VaskYesNoCancel(const juce::String&) override { return Answer::yes; }
    bool VaskOkCancel(const juce::String&) override { return true; }
    bool VaskRetryOrOffline(const juce::String&) override { return false; }
};

/** Hands the devices to the switch as loaded and starts their report threads. */
class VSimulatedProject : public VOnlineSwitchController::VEditorOperations
{
public:
    explicit VSimulatedProject(int deviceCount)
    {
        for (int index = 0; index < deviceCount; ++index)
            devices.push_back(std::make_shared<VFakeSwitchedDevice>("Device " + juce::String(index)));
    }
    ~VSimulatedProject() override { vjoin(); }

    bool VhasProjectEditor() const override { return true; }
    bool VisProjectModified() const override { return false; }
    void VsaveProject() override {}
    bool VcheckDevicesForOnline(int32_t& allDesignsMatch, juce::String&, juce::String&, int32_t& status,
                                juce::String&) override
    {
        allDesignsMatch = 0;
        status = 0;
        return true;
    }
    bool VdownloadProjectToDevices(VLoadedDeviceList& loaded, bool, int32_t&, juce::String&) override
    {
        for (auto& device : devices)
        {
            loaded.add(device.get());
            // A report still queued when the iteration ends finds its device gone and does nothing.
            std::weak_ptr<VFakeSwitchedDevice> target = device;
            threads.emplace_back([target, this] {
                for (int step = 1; step <= reportsPerDevice && ! stopping.load(); ++step)
                {
                    std::this_thread::sleep_for(std::chrono::milliseconds(1000 / reportsPerSecond));
                    const bool last = step == reportsPerDevice;
                    const double value = static_cast<double>(step) / reportsPerDevice;
                    juce::MessageManager::callAsync([target, value, last] {
                        const auto switchedDevice = target.lock();
                        if (switchedDevice == nullptr)
                            return;
                        if (last)
                            switchedDevice->VsetReady();
                        else
                            switchedDevice->VsetProgress(value);
                    });
                }
            });
        }
        return true;
    }
    bool VunmuteDanteTransmitOfOnlineDevices(int32_t&, juce::String&) override { return true; }
    bool VunmuteDevicesOfFailedOnlineAttempt(int32_t&, juce::String&) override { return true; }
    bool VclearGenericProtocolProcessing(int32_t&, juce::String&) override { return true; }
    bool VcopyDeviceValuesToProject(bool, int32_t&, juce::String&) override { return true; }
    void VsetDisplayMode(int32_t) override {}
    void VonlineModeChanged(bool) override {}
    void VshowPreparingOverlay(bool) override {}
    void VpreparingProgressChanged(double) override {}
    void VdevicesReady() override { ready = true; }

    void vjoin()
    {
        stopping.store(true);
        for (auto& thread : threads)
            thread.join();
        threads.clear();
    }

    std::vector<std::shared_ptr<VFakeSwitchedDevice>> devices;
    std::vector<std::thread> threads;
    std::atomic<bool> stopping { false };
    bool ready = false;
};

class VNoPolling : public VOnlineSwitchController::VPolling
{
public:
    void VsetPeriodicRead(bool) override {}
    void VcloseThirdPartyConnections() override {}
};

void BM_OnlineSwitchOverSimulatedDevices(benchmark::State& state)
{
    const char* countText = std::getenv("TENORO_BENCH_DEVICES");
    const int deviceCount = countText != nullptr && std::atoi(countText) > 0 ? std::atoi(countText) : 50;
    double worstStall = 0.0, toggleToReady = 0.0;
    for (auto _ : state)
    {
        VYesPrompts prompts;
        VSimulatedProject project(deviceCount);
        VNoPolling polling;
        VOnlineSwitchController controller(prompts, project, polling);
        VStallProbe probe;
        const double start = juce::Time::getMillisecondCounterHiRes();
        controller.VtoggleRequested();
        while (! project.ready && juce::Time::getMillisecondCounterHiRes() - start < 30000.0)
            juce::MessageManager::getInstance()->runDispatchLoopUntil(1);
        const double elapsed = juce::Time::getMillisecondCounterHiRes() - start;
        state.SetIterationTime(elapsed / 1000.0);
        toggleToReady = std::max(toggleToReady, project.ready ? elapsed : -1.0);
        worstStall = std::max(worstStall, probe.worstStallMs);
        project.vjoin();
        juce::MessageManager::getInstance()->runDispatchLoopUntil(20); // the last reports, before the devices go
    }
    state.counters["devices"] = deviceCount;
    state.counters["toggle_to_ready_ms"] = toggleToReady;
    state.counters["overhead_ms"] = toggleToReady - VOnlineSwitchController::preparationDelayMs - 1000.0;
    state.counters["worst_stall_ms"] = worstStall;
}
BENCHMARK(BM_OnlineSwitchOverSimulatedDevices)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    return vrunProxyBenchmarks(argc, argv);
}
