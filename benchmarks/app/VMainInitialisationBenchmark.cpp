#include "app/MainWindow.h"
#include "support/VTestConfigHome.h"
#include "support/VTestNetworkNamespace.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <chrono>
#include <memory>

// How long the console takes from the main component's construction (its window made) to the end of the main
// initialisation, OFFLINE on a host with loopback only (the OFFLINE question answered at once) and with one
// interface (every device service, manager and the Dante threads started); and how long the shutdown of the
// one-interface console takes with its services idle (the window deleted: the ordered engine shutdown, dialogs,
// libraries). Each repetition starts from a settings file that is not a first run and has the start-up menu
// off. Needs a display (xvfb-run) and network namespaces.

namespace
{
class RecordingApplication : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override { return "Recorder"; }
    const juce::String getApplicationVersion() override { return "0"; }
    void initialise(const juce::String&) override {}
    void shutdown() override {}
    void systemRequestedQuit() override {}
};
juce::JUCEApplicationBase* createRecordingApplication() { return new RecordingApplication(); }

/** Answers every box that comes up with its first button (Yes to the OFFLINE question, Ok to a warning). */
class BoxAnswerer : private juce::Timer
{
public:
    BoxAnswerer() { startTimer(1); }

private:
    void timerCallback() override
    {
        if (auto* box = dynamic_cast<juce::AlertWindow*>(juce::Component::getCurrentlyModalComponent()))
            box->exitModalState(1);
    }
};

bool vturnUntil(const std::function<bool()>& done, int timeoutMs)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32>(timeoutMs);
    while (!done())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;
        juce::MessageManager::getInstance()->runDispatchLoopUntil(1);
    }
    return true;
}

void vwriteSettings(const VTestConfigHome& home)
{
    home.getDataFolder().createDirectory();
    home.getDataFolder().getChildFile("Settings.xml").replaceWithText(
        "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<VORLAN>\n<VORLAN_HEADER XML_TYPE=\"4\" "
        "XML_CONSOLE_APP=\"TenoroConsole\" XML_APP_VERSION=\"1.5.0\" XML_OEM_ID=\"0\"></VORLAN_HEADER>\n"
        "<SYSTEM_SETTINGS LANGUAGE=\"0\" REGION=\"1\">\n</SYSTEM_SETTINGS>\n</VORLAN>");
}

void vmeasure(benchmark::State& state, int interfaces, bool measureShutdown)
{
    if (!VTestNetworkNamespace::isAvailable())
    {
        state.SkipWithError("needs network namespaces");
        return;
    }
    VTestNetworkNamespace host("mainInit");
    std::unique_ptr<VTestNetworkNamespace> peer;
    if (interfaces > 0)
    {
        peer = std::make_unique<VTestNetworkNamespace>("mainInitPeer");
        if (!host.connectTo(*peer, "192.0.2.1/24", "192.0.2.2/24"))
        {
            state.SkipWithError("the test network could not be made");
            return;
        }
    }
    VScopedNetworkNamespaceEntry entry(host);
    if (!entry.isEntered())
    {
        state.SkipWithError("the namespace could not be entered");
        return;
    }
    juce::JUCEApplicationBase::createInstance = &createRecordingApplication;
    RecordingApplication application;
    BoxAnswerer answerer;
    for (auto _ : state)
    {
        VTestConfigHome home;
        vwriteSettings(home);
        const auto started = std::chrono::steady_clock::now();
        auto window = std::make_unique<MainWindow>(application);
        auto& console = *window->getMainComponent();
        const bool initialised = vturnUntil([&] {
            return console.VgetNetworkViewPanel() != nullptr && !console.VisMainInitialisationRunning();
        }, 20000);
        const auto initialisedAt = std::chrono::steady_clock::now();
        if (!initialised)
        {
            state.SkipWithError("the main initialisation did not end");
            break;
        }
        // Services idle: what they were sent at start has been answered (or not) for a moment.
        juce::MessageManager::getInstance()->runDispatchLoopUntil(300);
        const auto shutdownStarted = std::chrono::steady_clock::now();
        window.reset();
        const auto shutdownEnded = std::chrono::steady_clock::now();
        state.SetIterationTime(measureShutdown ? std::chrono::duration<double>(shutdownEnded - shutdownStarted).count()
                                               : std::chrono::duration<double>(initialisedAt - started).count());
    }
    juce::JUCEApplicationBase::createInstance = nullptr;
}

void BM_StartToMainInitialisationEndOffline(benchmark::State& state) { vmeasure(state, 0, false); }
void BM_StartToMainInitialisationEndOneInterface(benchmark::State& state) { vmeasure(state, 1, false); }
void BM_ShutdownWithIdleServices(benchmark::State& state) { vmeasure(state, 1, true); }
} // namespace

BENCHMARK(BM_StartToMainInitialisationEndOffline)->UseManualTime()->Iterations(1)->Repetitions(10)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartToMainInitialisationEndOneInterface)->UseManualTime()->Iterations(1)->Repetitions(10)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShutdownWithIdleServices)->UseManualTime()->Iterations(1)->Repetitions(10)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
