#include "support/VTestDisplay.h"
#include "support/VTestNetworkNamespace.h"
#include "support/VTestWindowMapWatch.h"

#include <benchmark/benchmark.h>
#include <juce_core/juce_core.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

// How long a program takes from its start until it is ready for use: the console until its main window shows
// the network view (the view buttons that come with it are on the screen), beside a bare JUCE
// window of the same shape until it is mapped, started in turn in every repetition so that both see the same
// load; the iteration time is the console's, the counters give the bare window's time (the floor), their ratio,
// for the network view also the floor with the start-up timer's own waits added and the ratio to that, the
// console's time until its main window was mapped, how many smaller windows were mapped before the main one
// and the size of the first one mapped. Each program starts on
// a private display with a window manager, inside a network namespace of its own with one interface to a peer
// namespace that answers nothing, where this machine allows one. The console starts either with a settings file
// that answers its start-up dialogs (not a first run, the start-up menu off) or with an empty config folder (a
// first run, whose region dialog comes up over the main window). A window counts as the main window once it is
// mapped at least mainWindowMinimumWidth wide (both programs maximise theirs on a 1280 x 1024 screen).

namespace
{
constexpr int mainWindowMinimumWidth = 1000;
// The waits of the console's start-up timer before it makes the network view, which it keeps on purpose: 50 ms
// from the main component's construction to the network check, 100 ms from there to the main initialisation.
constexpr double startupTimerWaitsSeconds = 0.050 + 0.100;
constexpr int timeoutMs = 20000;
// The view buttons come with the network view, at the right end of the menu bar (80 px each, 1 px from the end):
// the network view is on the screen once the point inside the network view button's face differs from the
// plain menu bar left of the buttons, on the same row.
constexpr int networkViewButtonFromRight = 121, plainMenuBarFromRight = 300, buttonFaceFromTop = 4;
constexpr int faceTolerance = 24;

class StartupFixture
{
public:
    StartupFixture()
    {
        if (! VTestNetworkNamespace::isAvailable())
            return;
        network = std::make_unique<VTestNetworkNamespace>("startup");
        peer = std::make_unique<VTestNetworkNamespace>("startupPeer");
        connected = network->isValid() && peer->isValid()
                    && network->connectTo(*peer, "192.0.2.1/24", "192.0.2.2/24");
    }

    bool isValid() const { return screen.isValid() && watch.isValid() && (network == nullptr || connected); }

    /** The program's main window as it was mapped; with untilNetworkView, seconds become those until the network
        view was shown (found stays false when it was not). */
    VTestWindowMapWatch::Result start(const juce::String& program, bool withSettings, bool untilNetworkView,
                                      double& mappedSeconds)
    {
        auto configFolder = juce::File::createTempFile("tenoro-startup");
        configFolder.createDirectory();
        if (withSettings)
            vwriteSettings(configFolder.getChildFile("Tenoro").getChildFile("Tenoro"));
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
            mappedSeconds = result.seconds;
            if (result.found && untilNetworkView)
            {
                result.seconds = watch.waitForDrawingAt(result.window, networkViewButtonFromRight,
                                                        plainMenuBarFromRight, buttonFaceFromTop, faceTolerance,
                                                        started, timeoutMs);
                result.found = result.seconds >= 0.0;
            }
            process.kill();
            process.waitForProcessToFinish(5000);
        }
        configFolder.deleteRecursively();
        return result;
    }

private:
    static void vwriteSettings(const juce::File& dataFolder)
    {
        dataFolder.createDirectory();
        dataFolder.getChildFile("Settings.xml").replaceWithText(
            "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<VORLAN>\n<VORLAN_HEADER XML_TYPE=\"4\" "
            "XML_CONSOLE_APP=\"TenoroConsole\" XML_APP_VERSION=\"1.5.0\" XML_OEM_ID=\"0\"></VORLAN_HEADER>\n"
            "<SYSTEM_SETTINGS LANGUAGE=\"0\" REGION=\"1\">\n</SYSTEM_SETTINGS>\n</VORLAN>");
    }

    VTestDisplay screen;
    VTestWindowMapWatch watch { screen.getName() };
    std::unique_ptr<VTestNetworkNamespace> network;
    std::unique_ptr<VTestNetworkNamespace> peer;
    bool connected = false;
};

void vmeasureStartup(benchmark::State& state, bool withSettings, bool untilNetworkView)
{
    if (! VTestDisplay::isAvailable())
    {
        state.SkipWithError("needs Xvfb and openbox");
        return;
    }
    StartupFixture fixture;
    if (! fixture.isValid())
    {
        state.SkipWithError("the private display or the network namespaces could not be made");
        return;
    }
    VTestWindowMapWatch::Result console;
    double floorSeconds = 0.0;
    double mappedSeconds = 0.0;
    for (auto _ : state)
    {
        double bareMapped = 0.0;
        const auto bare = fixture.start(TENORO_BARE_WINDOW_PATH, false, false, bareMapped);
        console = fixture.start(TENORO_CONSOLE_PATH, withSettings, untilNetworkView, mappedSeconds);
        if (! bare.found || ! console.found)
        {
            state.SkipWithError(bare.found && mappedSeconds > 0.0 ? "the network view was not shown"
                                                                   : "no main window appeared");
            break;
        }
        floorSeconds = bare.seconds;
        state.SetIterationTime(console.seconds);
    }
    state.counters["floor_ms"] = floorSeconds * 1000.0;
    state.counters["ratio"] = floorSeconds > 0.0 ? console.seconds / floorSeconds : 0.0;
    if (untilNetworkView)
    {
        state.counters["floor_with_waits_ms"] = (floorSeconds + startupTimerWaitsSeconds) * 1000.0;
        state.counters["ratio_with_waits"] = console.seconds / (floorSeconds + startupTimerWaitsSeconds);
    }
    state.counters["mapped_ms"] = mappedSeconds * 1000.0;
    state.counters["mapped_before_main"] = console.windowsMappedBefore;
    state.counters["first_mapped_width"] = console.firstMappedWidth;
    state.counters["first_mapped_height"] = console.firstMappedHeight;
}

void BM_ConsoleShowsItsNetworkViewBesideABareWindow(benchmark::State& state)
{
    vmeasureStartup(state, true, true);
}

void BM_ConsoleMapsItsMainWindowOnAFirstRun(benchmark::State& state)
{
    // The region dialog the first run asks comes over the main window: measured until that window is mapped.
    vmeasureStartup(state, false, false);
}

double vminimum(const std::vector<double>& values)
{
    return values.empty() ? 0.0 : *std::min_element(values.begin(), values.end());
}
} // namespace

BENCHMARK(BM_ConsoleShowsItsNetworkViewBesideABareWindow)->UseManualTime()->Iterations(1)->Repetitions(5)->ComputeStatistics("min", vminimum)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConsoleMapsItsMainWindowOnAFirstRun)->UseManualTime()->Iterations(1)->Repetitions(5)->ComputeStatistics("min", vminimum)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
