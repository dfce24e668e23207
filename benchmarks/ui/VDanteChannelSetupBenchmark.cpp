#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/object/VObjectFactory.h"
#include "devices/VDanteConnectionDetailDevice.h"
#include "devices/VDevicesRegistration.h"
#include "model/VModelRegistration.h"
#include "support/VFakeDanteSide.h"
#include "ui/dialogs/setup/VDanteDeviceSetupChannelScreen.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The Dante Channel Setup screen of a device with 128 receive and 128 transmit channels: the first attach with
// its paint of every row, and the attach of a second device with the same counts, which keeps the rows as they
// are ("rebuilds" counts the changes of the screen's children while it runs: 0 when nothing is rebuilt).

namespace
{
constexpr int vchannels = 128;

struct VCountingChannelScreen : VDanteDeviceSetupChannelScreen
{
    void childrenChanged() override { ++childChanges; }
    int64_t childChanges = 0;
};

std::unique_ptr<VDanteConnectionDetailDevice> vmakeObject(VFakeDanteSide& side)
{
    return vcreateObjectAs<VDanteConnectionDetailDevice>(702000, nullptr, static_cast<VDiscoveredDevice*>(&side));
}

void BM_AttachAndPaintA128By128Screen(benchmark::State& state)
{
    VFakeDanteSide side("Stagebox", vchannels, vchannels);
    auto object = vmakeObject(side);
    for (auto _ : state)
    {
        state.PauseTiming();
        auto screen = std::make_unique<VDanteDeviceSetupChannelScreen>();
        screen->setSize(576, 10);
        state.ResumeTiming();
        screen->VsetDanteDevice(object.get(), true);
        auto image = screen->createComponentSnapshot(screen->getLocalBounds());
        benchmark::DoNotOptimize(image.getWidth());
        state.PauseTiming();
        screen->VreleaseDanteDevice();
        screen.reset();
        state.ResumeTiming();
    }
}

void BM_ReattachWithEqualCounts(benchmark::State& state)
{
    VFakeDanteSide first("First", vchannels, vchannels);
    VFakeDanteSide second("Second", vchannels, vchannels);
    auto firstObject = vmakeObject(first);
    auto secondObject = vmakeObject(second);
    VCountingChannelScreen screen;
    screen.setSize(576, 10);
    screen.VsetDanteDevice(firstObject.get(), true);
    screen.childChanges = 0;
    bool toSecond = true;
    for (auto _ : state)
    {
        screen.VsetDanteDevice(toSecond ? secondObject.get() : firstObject.get(), true);
        toSecond = ! toSecond;
    }
    state.counters["rebuilds"] = static_cast<double>(screen.childChanges);
    screen.VreleaseDanteDevice();
}
} // namespace

BENCHMARK(BM_AttachAndPaintA128By128Screen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReattachWithEqualCounts)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    VDefinitionLibraryManager::VgetInstance().VloadAllLibraries();
    auto& factory = VObjectFactory::VgetInstance();
    vregisterModelClasses(factory);
    vregisterDevicesClasses(factory);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
