// A 31-band graphic equaliser going online: its 62 band proxies (gain and bypass of each band) bound, reported
// online without values, and the graph asking for the values it misses. The reads wait in the proxies' queues for
// the shared worker pool, with a device round trip of 5 ms each; measured: the time until every band holds its
// value, and the peak number of the process's threads and of the pool's workers meanwhile (the target: the pool's
// bound, not a thread per band).

#include "VPeakThreadSampler.h"

#include "core/util/VDocumentTextParser.h"
#include "devices/VGraphControlDescriptor.h"
#include "panels/VControlGraphComponent.h"
#include "proxy/VDSPProxyManager.h"
#include "proxy/VFakeDSPProxyServices.h"
#include "proxy/VProxyProcessorPool.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

namespace
{
constexpr int64_t graphDevice = 0x00A0B0C0D0E1;
constexpr int roundTripMs = 5;

/** The recording services on the real pool, a read taking the device's round trip and answering 7. */
class VSlowReadServices : public VFakeDSPProxyServices
{
public:
    VSlowReadServices() : VFakeDSPProxyServices(VClock::VgetSystemClock()) { usePool = true; }

    bool VsendCastorinDSPRead(const VCastorinDeviceID& record, const VDSPParameterID& parameter, uint32_t& value) override
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(roundTripMs));
        readValue = 7;
        return VFakeDSPProxyServices::VsendCastorinDSPRead(record, parameter, value);
    }
};

void BM_GraphicEQGoesOnline(benchmark::State& state)
{
    const auto element = vparseDocumentText(
        "<COMPONENT DEF_ID=\"112010\"><DSP_CONTROL MN=\"GEQ\" MID=\"3\" DEVICE_PERM_ID=\"1\" DEVICE_PHYSICAL_ID=\""
        + juce::String(graphDevice) + "\" MT=\"0\" C=\"0\" A=\"0\" P=\"0\"/><GRAPH_CONTROL GRAPH_TYPE=\"7\""
        " GRAPH_MODULE_ID=\"3\" GRAPH_MODULE_DEF_NAME=\"GEQ\" GRAPH_GAIN_PARAM_ID=\"0\" GRAPH_BYPASS_PARAM_ID=\"1\""
        " GRAPH_NUM_BAND=\"31\"/></COMPONENT>");
    for (auto _ : state)
    {
        VProxyProcessorPool::VdeleteInstance(); // each round starts without workers
        VSlowReadServices services;
        auto manager = std::make_unique<VDSPProxyManager>(services, VClock::VgetSystemClock());
        VControlGraphComponent graph;
        graph.VobjectInitialize();
        graph.VsetDSPProxyManager(manager.get());
        if (element == nullptr || ! graph.VloadXML(element.get()) || ! graph.vremapAllDSPProxy())
        {
            state.SkipWithError("the graph did not bind");
            break;
        }
        juce::Array<VDSPProxy*> proxies;
        for (const auto kind : { VGraphControlDescriptor::gain, VGraphControlDescriptor::bypass })
            proxies.addArray(graph.VgetBandProxies(7, kind));
        for (auto* proxy : proxies)
            proxy->VsetProxyOnline(true);

        VPeakThreadSampler threads;
        const auto start = std::chrono::steady_clock::now();
        graph.VrequestNetworkValue();
        const auto allKnown = [&proxies] {
            return std::all_of(proxies.begin(), proxies.end(), [](VDSPProxy* proxy) { return proxy->VisValueInitialised(); });
        };
        while (! allKnown() && std::chrono::steady_clock::now() - start < std::chrono::seconds(10))
            juce::MessageManager::getInstance()->runDispatchLoopUntil(1);
        juce::MessageManager::getInstance()->runDispatchLoopUntil(20); // the last changes reach the graph
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        threads.Vstop();
        if (! allKnown() || graph.VgetRawValues(7, VGraphControlDescriptor::gain)[30] != 7 || ! graph.VisEnabledFlag())
            state.SkipWithError("not every band got its value");
        state.counters["band_proxies"] = proxies.size();
        state.counters["reads"] = services.readCount.load();
        state.counters["threads_before"] = threads.threadsBefore;
        state.counters["threads_peak"] = threads.peakThreads.load();
        state.counters["pool_workers_peak"] = threads.peakWorkers.load();
        graph.VreleaseDSPProxies();
        manager->VtimerTick();
        manager.reset();
    }
}
BENCHMARK(BM_GraphicEQGoesOnline)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace
