// A processor's full current-value read (4,094 parameters) applied to the DSP parameter proxies: the first read
// of a design, which makes every proxy, and the reads after it, which find them. Reports the time per read and
// how often the DSP proxy manager's lock was taken per read.

#include "VProxyBenchmarkMain.h"

#include "compiler/VDSPCastorinNetlist.h"
#include "core/settings/VSystemSettings.h"
#include "model/VDSPImageBytes.h"
#include "proxy/VCastorinDSPDeviceProxy.h"
#include "proxy/VDSPProxyManager.h"
#include "proxy/VFakeDSPProxyServices.h"
#include "support/VTestConfigHome.h"

#include "identities/VCastorinDeviceID.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
constexpr int64_t processorID = 0x0200CC00BEEF;
constexpr int32_t parameterCount = VDSPCastorinNetlist::maxParameters;
constexpr int32_t channelsPerModule = 256;

/** A netlist of 4,094 distinct parameters (16 modules of up to 256 channels), kept in the processor's cache file
    so that its proxy reads it when it is made. */
bool vwriteFullNetlist()
{
    VDSPCastorinNetlist::Ptr netlist(new VDSPCastorinNetlist());
    netlist->VsetDeviceID(processorID);
    auto* data = netlist->VgetData();
    const int32_t moduleCount = (parameterCount + channelsPerModule - 1) / channelsPerModule;
    vputU16(data + 0x06, static_cast<uint32_t>(moduleCount));
    vputU16(data + 0x08, static_cast<uint32_t>(parameterCount));
    for (int32_t module = 0; module < moduleCount; ++module)
    {
        auto* entry = data + VDSPCastorinNetlist::headerSize + static_cast<size_t>(module) * 8;
        vputU16(entry, 1000);
        vputU16(entry + 2, static_cast<uint32_t>(module + 1));
    }
    for (int32_t index = 0; index < parameterCount; ++index)
    {
        auto* entry = data + VDSPCastorinNetlist::parameterIndexOffset + 6 * static_cast<size_t>(index);
        vputU16(entry, static_cast<uint32_t>(index / channelsPerModule + 1));
        entry[2] = 2;
        entry[3] = static_cast<uint8_t>(index % channelsPerModule);
        entry[4] = 0;
        entry[5] = 1;
    }
    netlist->VrebuildParameterIndex();
    netlist->VgenerateHash();
    return netlist->VwriteToCacheFile();
}

/** A current-value image in use with every value set to base + index. */
std::vector<uint8_t> vimage(int32_t base)
{
    std::vector<uint8_t> image(VCastorinDSPDeviceProxy::currentValueImageSize, 0);
    for (int32_t index = 0; index < parameterCount; ++index)
        vputU32(image.data() + VCastorinDSPDeviceProxy::currentValueOffset + 4 * static_cast<size_t>(index),
                static_cast<uint32_t>(base + index));
    return image;
}

std::unique_ptr<VCastorinDSPDeviceProxy> vmakeProcessor(VDSPProxyManager& manager)
{
    auto record = std::make_unique<VCastorinDeviceID>();
    record->VsetID(processorID);
    record->VsetName("Stage");
    record->VsetModelName("CASTORIN_C0204");
    auto proxy = std::make_unique<VCastorinDSPDeviceProxy>(std::move(record));
    proxy->VsetDSPProxyManager(&manager);
    return proxy;
}

struct VReadFixture
{
    VTestConfigHome home;
    bool ready = false;

    VReadFixture()
    {
        if (! home.isValid())
            return;
        VSystemSettings::getInstance().VinitSettings();
        ready = vwriteFullNetlist();
    }
};

void vreport(benchmark::State& state, int64_t locks, int64_t reads, int32_t proxies)
{
    state.counters["manager_locks_per_read"] = reads > 0 ? static_cast<double>(locks) / static_cast<double>(reads) : 0.0;
    state.counters["parameters"] = parameterCount;
    state.counters["proxies"] = proxies;
}

/** The first read of a design: every proxy is made. */
void BM_FirstFullCurrentValueRead(benchmark::State& state)
{
    VReadFixture fixture;
    if (! fixture.ready)
    {
        state.SkipWithError("no private config home or cache file");
        return;
    }
    const auto image = vimage(100);
    VFakeDSPProxyServices services(VClock::VgetSystemClock());
    int64_t locks = 0, reads = 0;
    int32_t proxies = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto manager = std::make_unique<VDSPProxyManager>(services, VClock::VgetSystemClock());
        auto processor = vmakeProcessor(*manager);
        const auto before = manager->VgetLockCount();
        state.ResumeTiming();

        if (! processor->vapplyDeviceCurrentValueToDSPProxy(image.data(), image.size()))
            state.SkipWithError("the read was refused");

        state.PauseTiming();
        locks += manager->VgetLockCount() - before;
        ++reads;
        proxies = manager->VgetProxyCount();
        processor.reset();
        manager.reset();
        state.ResumeTiming();
    }
    vreport(state, locks, reads, proxies);
}

/** The reads after the first: every proxy is found, every value is new. */
void BM_FullCurrentValueRead(benchmark::State& state)
{
    VReadFixture fixture;
    if (! fixture.ready)
    {
        state.SkipWithError("no private config home or cache file");
        return;
    }
    const std::vector<uint8_t> images[] = { vimage(100), vimage(20000) };
    VFakeDSPProxyServices services(VClock::VgetSystemClock());
    auto manager = std::make_unique<VDSPProxyManager>(services, VClock::VgetSystemClock());
    auto processor = vmakeProcessor(*manager);
    processor->vapplyDeviceCurrentValueToDSPProxy(images[1].data(), images[1].size());
    const auto before = manager->VgetLockCount();
    int64_t reads = 0;
    for (auto _ : state)
    {
        const auto& image = images[reads % 2];
        if (! processor->vapplyDeviceCurrentValueToDSPProxy(image.data(), image.size()))
            state.SkipWithError("the read was refused");
        ++reads;
        // The proxies' change messages go out between reads, as the message loop would send them.
        state.PauseTiming();
        juce::MessageManager::getInstance()->runDispatchLoopUntil(1);
        state.ResumeTiming();
    }
    const auto locks = manager->VgetLockCount() - before;
    vreport(state, locks, reads, manager->VgetProxyCount());
    processor.reset();
    manager.reset();
}
} // namespace

BENCHMARK(BM_FirstFullCurrentValueRead)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_FullCurrentValueRead)->Unit(benchmark::kMillisecond)->Iterations(200);

int main(int argc, char** argv)
{
    return vrunProxyBenchmarks(argc, argv);
}
