// Bringing up 32 simulated 128 x 128 Dante devices through one routing device set, as the routing thread does:
// capabilities, then every component of every device, with the 16-slot ring shared by all of them. Reports the
// time until every channel is known, the messages sent, and how often a request had to wait for a free slot.

#include "dante/lib/routing/dr_routing.h"

#include <benchmark/benchmark.h>
#include <juce_core/juce_core.h>

#include <arpa/inet.h>

#include <vector>

namespace
{
    constexpr int deviceCount = 32;

    struct SimulatedDevice
    {
        dr_device* device = nullptr;
        int step = 0; // 0: capabilities, 1..6: components 0..5, 7: done
        bool inFlight = false;
        bool failed = false;
    };

    void onDone (dr_device* device, dr_request_id, aud_error_t result)
    {
        auto* state = static_cast<SimulatedDevice*> (dr_device_get_context (device));
        state->inFlight = false;
        state->failed |= result != AUD_SUCCESS;
        ++state->step;
    }

    class Simulator
    {
    public:
        Simulator()
        {
            process.start ({ juce::String (TENORO_BINARY_DIR) + "/bin/dantesim", "--address", "127.0.67.2", "--count",
                             juce::String (deviceCount), "--tx", "128", "--rx", "128", "--page", "16", "--lifetime", "600" },
                           juce::ChildProcess::wantStdOut);
            juce::String output;
            const auto deadline = juce::Time::getMillisecondCounter() + 5000;
            while (! output.contains ("READY") && juce::Time::getMillisecondCounter() < deadline && process.isRunning())
            {
                char byte;
                if (process.readProcessOutput (&byte, 1) == 1)
                    output += byte;
            }
            ready = output.contains ("READY");
        }
        ~Simulator() { process.kill(); }
        bool ready = false;

    private:
        juce::ChildProcess process;
    };

    void pump (dr_devices* devices)
    {
        aud_fdset sockets;
        aud_fdset_zero (&sockets);
        dr_devices_get_sockets (devices, &sockets);
        int ready = 0;
        if (aud_select (&sockets, 5, &ready) == AUD_SUCCESS && ready > 0)
            dr_devices_process (devices, &sockets);
    }
}

static void BM_BringUp32Devices128x128 (benchmark::State& state)
{
    Simulator simulator;
    if (! simulator.ready)
    {
        state.SkipWithError ("dantesim did not start");
        return;
    }
    double messages = 0, refusals = 0, failures = 0;
    for (auto _ : state)
    {
        dr_devices* devices = nullptr;
        dr_devices_new (nullptr, &devices);
        std::vector<SimulatedDevice> states (deviceCount);
        for (int i = 0; i < deviceCount; ++i)
        {
            dr_device_open_config config;
            config.count = 1;
            config.flags = DR_DEVICE_OPEN_EXPLICIT_ADDRESSES;
            config.addresses[0].address = htonl (0x7F004302u + static_cast<uint32_t> (i));
            dr_device_open_with_config (devices, &config, &states[size_t (i)].device);
            dr_device_set_context (states[size_t (i)].device, &states[size_t (i)]);
        }
        for (bool allDone = false; ! allDone;)
        {
            allDone = true;
            for (SimulatedDevice& device : states)
            {
                if (device.step >= 7)
                    continue;
                allDone = false;
                if (device.inFlight)
                    continue;
                dr_request_id request = nullptr;
                const aud_error_t result = device.step == 0
                                               ? dr_device_query_capabilities (device.device, onDone, &request)
                                               : dr_device_update_component (device.device, onDone, &request, device.step - 1);
                if (result == AUD_ERR_NOBUFS)
                    ++refusals; // the ring is full: this device waits for a free slot
                else if (result != AUD_SUCCESS)
                {
                    device.failed = true;
                    device.step = 7;
                }
                else if (request == nullptr)
                    ++device.step;
                else
                    device.inFlight = true;
            }
            if (! allDone)
                pump (devices);
        }
        messages += dr_devices_messages_sent (devices);
        for (SimulatedDevice& device : states)
        {
            failures += device.failed ? 1 : 0;
            dr_device_close (device.device);
        }
        dr_devices_delete (devices);
    }
    state.counters["messages"] = benchmark::Counter (messages, benchmark::Counter::kAvgIterations);
    state.counters["ring_full_waits"] = benchmark::Counter (refusals, benchmark::Counter::kAvgIterations);
    state.counters["failed_devices"] = benchmark::Counter (failures, benchmark::Counter::kAvgIterations);
}

BENCHMARK (BM_BringUp32Devices128x128)->Unit (benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
