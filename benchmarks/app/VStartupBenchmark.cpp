#include "support/VTestDisplay.h"
#include "support/VTestNetworkNamespace.h"

#include <benchmark/benchmark.h>
#include <juce_core/juce_core.h>

#include <X11/Xlib.h>

#include <chrono>
#include <memory>
#include <poll.h>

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

struct MapWatch
{
    double secondsToMainWindow = -1.0;
    int windowsMappedBefore = 0;
    int firstMappedWidth = 0;
    int firstMappedHeight = 0;
};

class StartupFixture
{
public:
    StartupFixture()
    {
        if (VTestNetworkNamespace::isAvailable())
            network = std::make_unique<VTestNetworkNamespace>("startup");
        display = XOpenDisplay(screen.getName().toRawUTF8());
        if (display != nullptr)
        {
            XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });  // windows come and go
            XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
            XSync(display, False);
        }
    }

    ~StartupFixture()
    {
        if (display != nullptr)
            XCloseDisplay(display);
    }

    bool isValid() const { return screen.isValid() && display != nullptr && (network == nullptr || network->isValid()); }

    MapWatch start(const juce::String& program)
    {
        auto configFolder = juce::File::createTempFile("tenoro-startup");
        configFolder.createDirectory();
        juce::StringArray command { "env", "DISPLAY=" + screen.getName(),
                                    "XDG_CONFIG_HOME=" + configFolder.getFullPathName(), program };
        if (network != nullptr)
            command = network->wrap(command);

        XSync(display, True);  // forget what earlier runs left
        juce::ChildProcess process;
        const auto started = std::chrono::steady_clock::now();
        MapWatch watch;
        if (process.start(command, 0))
        {
            watch = waitForMainWindow(started);
            process.kill();
            process.waitForProcessToFinish(5000);
        }
        configFolder.deleteRecursively();
        return watch;
    }

private:
    MapWatch waitForMainWindow(std::chrono::steady_clock::time_point started)
    {
        MapWatch watch;
        const auto deadline = started + std::chrono::milliseconds(timeoutMs);
        const auto noteMapped = [&](Window window)
        {
            XWindowAttributes attributes {};
            if (XGetWindowAttributes(display, window, &attributes) == 0 || attributes.map_state == IsUnmapped)
                return false;
            if (watch.firstMappedWidth == 0)
            {
                watch.firstMappedWidth = attributes.width;
                watch.firstMappedHeight = attributes.height;
            }
            if (attributes.width >= mainWindowMinimumWidth)
            {
                watch.secondsToMainWindow =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
                return true;
            }
            ++watch.windowsMappedBefore;
            return false;
        };

        while (std::chrono::steady_clock::now() < deadline)
        {
            if (XPending(display) == 0)
            {
                pollfd descriptor { ConnectionNumber(display), POLLIN, 0 };
                poll(&descriptor, 1, 10);
                continue;
            }
            XEvent event {};
            XNextEvent(display, &event);
            if (event.type == CreateNotify && event.xcreatewindow.parent == DefaultRootWindow(display)
                && ! event.xcreatewindow.override_redirect)
            {
                // Client windows are made on the root; the window manager then puts them into its frames.
                XSelectInput(display, event.xcreatewindow.window, StructureNotifyMask);
                XSync(display, False);
                if (noteMapped(event.xcreatewindow.window))
                    return watch;
            }
            else if (event.type == MapNotify && event.xmap.event == event.xmap.window)
            {
                if (noteMapped(event.xmap.window))
                    return watch;
            }
            else if (event.type == ConfigureNotify && event.xconfigure.event == event.xconfigure.window
                     && event.xconfigure.width >= mainWindowMinimumWidth)
            {
                if (noteMapped(event.xconfigure.window))
                    return watch;
            }
        }
        return watch;
    }

    VTestDisplay screen;
    std::unique_ptr<VTestNetworkNamespace> network;
    Display* display = nullptr;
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
    MapWatch last;
    for (auto _ : state)
    {
        last = fixture.start(program);
        if (last.secondsToMainWindow < 0)
        {
            state.SkipWithError("no main window appeared");
            break;
        }
        state.SetIterationTime(last.secondsToMainWindow);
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
