#include "support/VTestDisplay.h"
#include "support/VTestNetworkNamespace.h"
#include "support/VTestWindowMapWatch.h"

#include <benchmark/benchmark.h>
#include <juce_core/juce_core.h>

#include <chrono>
#include <memory>

// How long a program takes from its start until its main window is on the screen: the console beside a bare
// JUCE window of the same shape. Each program starts on a private display with a window manager, inside a
// network namespace of its own where this machine allows one, with an empty config folder (a first run). A
// window counts as the main window once it is mapped at least mainWindowMinimumWidth wide (both programs
// maximise theirs on a 1280 x 1024 screen); the counters tell how many smaller windows were mapped before
// and the size of the first one mapped.

namespace
{
constexpr int mainWindowMinimumWidth = 1000;
constexpr int timeoutMs = 20000;

class StartupFixture
{
public:
    StartupFixture()
    {
        if (VTestNetworkNamespace::isAvailable())
            network = std::make_unique<VTestNetworkNamespace>("startup");
    }

    bool isValid() const { return screen.isValid() && watch.isValid() && (network == nullptr || network->isValid()); }

    VTestWindowMapWatch::Result start(const juce::String& program)
    {
        auto configFolder = juce::File::createTempFile("tenoro-startup");
        configFolder.createDirectory();
        juce::StringArray command { "env", "DISPLAY=" + screen.getName(),
                                    "XDG_CONFIG_HOME=" + configFolder.getFullPathName(), program };
        if (network != nullptr)
            command = network->wrap(command);

        watch.reset();
        juce::ChildProcess process;
        const auto started = std::chrono::steady_clock::now();
        VTestWindowMapWatch::Result result;
        if (process.start(command, 0))
        {
            result = watch.waitForWindowAtLeast(mainWindowMinimumWidth, started, timeoutMs);
            process.kill();
            process.waitForProcessToFinish(5000);
        }
        configFolder.deleteRecursively();
        return result;
    }

private:
    VTestDisplay screen;
    VTestWindowMapWatch watch { screen.getName() };
    std::unique_ptr<VTestNetworkNamespace> network;
};

void vmeasureStartup(benchmark::State& state, const char* program)
{
    if (! VTestDisplay::isAvailable())
    {
        state.SkipWithError("needs Xvfb and openbox");
        return;
    }
    StartupFixture fixture;
    if (! fixture.isValid())
    {
        state.SkipWithError("the private display or the network namespace could not be made");
        return;
    }
    VTestWindowMapWatch::Result last;
    for (auto _ : state)
    {
        last = fixture.start(program);
        if (! last.found)
        {
            state.SkipWithError("no main window appeared");
            break;
        }
        state.SetIterationTime(last.seconds);
    }
    state.counters["mapped_before_main"] = last.windowsMappedBefore;
    state.counters["first_mapped_width"] = last.firstMappedWidth;
    state.counters["first_mapped_height"] = last.firstMappedHeight;
}

void BM_ConsoleMapsItsMainWindow(benchmark::State& state)
{
    vmeasureStartup(state, TENORO_CONSOLE_PATH);
}

void BM_BareJuceWindowMaps(benchmark::State& state)
{
    vmeasureStartup(state, TENORO_BARE_WINDOW_PATH);
}
} // namespace

BENCHMARK(BM_ConsoleMapsItsMainWindow)->UseManualTime()->Iterations(1)->Repetitions(15)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareJuceWindowMaps)->UseManualTime()->Iterations(1)->Repetitions(15)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
