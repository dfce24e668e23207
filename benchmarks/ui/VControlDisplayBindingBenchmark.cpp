// A run-time page of 500 dial controls shown by the page display and bound to the mapped device at once
// (VControlDisplay::VsetControlBinding), against the recording services and virtual clock of the proxy tests.
// Every control points its identities at the device and obtains its proxies; between the repetitions the page
// goes back offline and the manager purges, so every repetition makes all 1,000 proxies again ("bind_fresh"),
// and once more with the proxies kept from the last binding ("bind_existing", the page shown again). Target
// 50 ms for the page.
//
// And a page of 200 dials on 500 parameters in a window, its device changing 1,000 of them a second for 3 s: the
// message thread's load and the time from a change to the first repaint of its dial that shows it, in the first
// 2 s and after, beside a floor: the same page and window taking the same changes directly, once per frame. The
// same again with 200 peak meters in place of the dials. The changes begin once the window is on the screen as a
// user first sees it: mapped, its expose from the X server taken and painted whole after it; the time that takes
// from the mapping is a counter of its own.

// The X headers with JUCE, for a round trip on JUCE's own connection to the X server.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "VProxyBenchmarkMain.h"
#include "support/VTestWindowSystem.h"

#include "core/util/VDocumentTextParser.h"
#include "model/VControlPanelContainer.h"
#include "net/VFakeClock.h"
#include "panels/VControlBaseComponent.h"
#include "panels/VControlComponentListener.h"
#include "proxy/VDSPProxyManager.h"
#include "proxy/VFakeDSPProxyServices.h"
#include "ui/VUIRegistration.h"
#include "ui/editors/VControlDisplay.h"
#include "ui/kit/VGUIComponent.h"
#include "ui/kit/VQueuedEventReader.h"
#include "ui/kit/VSharedGUIResources.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace
{
constexpr int controlCount = 500;
constexpr int identitiesPerControl = 2;
constexpr uint32_t deviceKeyLow = 0x0A000001;
constexpr int32_t dialID = 112000;
constexpr int32_t verticalPeakMeterID = 112007;
constexpr int32_t pcPageID = 130003;

/** A 2,000 x 1,000 page of 500 dials, each on two channels of its own Gain module, shown by a display (or of as
    many controls as asked, of the definition and the height asked, each on as many channels as the function
    gives). */
struct VRunTimePage
{
    explicit VRunTimePage(int count = controlCount, const std::function<int(int)>& identities = [](int) {
        return identitiesPerControl;
    }, const juce::String& extraAttributes = {}, int32_t controlID = dialID, int controlHeight = 40)
    {
        page = vcreateObjectAs<VControlPanelContainer>(pcPageID, nullptr);
        if (page == nullptr)
            return;
        page->VsetContainerSize(2000, 1000);
        for (int index = 0; index < count; ++index)
        {
            juce::String text = "<COMPONENT DEF_ID=\"" + juce::String(controlID) + "\" X=\"" + juce::String(80 * (index % 25)) + "\" Y=\""
                                + juce::String((controlHeight + 10) * (index / 25)) + "\" WIDTH=\"70\" HEIGHT=\""
                                + juce::String(controlHeight) + "\"" + extraAttributes + ">";
            for (int channel = 0; channel < identities(index); ++channel)
                text += "<DSP_CONTROL MN=\"Level__0\" MID=\"" + juce::String(index + 1)
                        + "\" DEVICE_PERM_ID=\"1\" DEVICE_PHYSICAL_ID=\"1\" MT=\"0\" C=\"" + juce::String(channel)
                        + "\" A=\"0\" P=\"0\"/>";
            text += "</COMPONENT>";
            const auto element = vparseDocumentText(text);
            auto control = vcreateObjectAs<VControlBaseComponent>(controlID, page.get());
            if (element == nullptr || control == nullptr || ! control->VloadXML(element.get()))
                continue;
            control->VsetDSPProxyManager(manager.get());
            if (page->VaddChild(control.get()))
                control.release();
        }
        display = std::make_unique<VControlDisplay>(page.get());
        display->VrebuildFromModel();
    }

    ~VRunTimePage()
    {
        if (display != nullptr)
            display->VremoveAllComponents();
        display.reset();
        page.reset();
        manager->VtimerTick();
        services.VjoinAll();
        manager.reset();
    }

    VFakeClock clock;
    VFakeDSPProxyServices services { clock };
    std::unique_ptr<VDSPProxyManager> manager = std::make_unique<VDSPProxyManager>(services, clock);
    std::unique_ptr<VControlPanelContainer> page;
    std::unique_ptr<VControlDisplay> display;
};

void BM_ARunTimePageOfFivehundredControlsIsBound(benchmark::State& state)
{
    const bool keepProxies = state.range(0) != 0;
    VRunTimePage page;
    if (page.display == nullptr || page.page->VgetChildCount() != controlCount
        || page.display->VgetChildCount() != controlCount)
    {
        state.SkipWithError("the page did not build");
        return;
    }
    if (keepProxies)
        page.display->VsetControlBinding(deviceKeyLow, 0, nullptr);
    for (auto _ : state)
    {
        if (! keepProxies)
        {
            page.display->VsetControlBinding(0, 0, nullptr);
            page.manager->VtimerTick(); // the purge of the proxies without users
        }
        const auto start = std::chrono::steady_clock::now();
        page.display->VsetControlBinding(deviceKeyLow, 0, nullptr);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["proxies"] = page.manager->VgetProxyCount();
}
BENCHMARK(BM_ARunTimePageOfFivehundredControlsIsBound)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Name("BM_ARunTimePageOfFivehundredControlsIsBound/bind_fresh");
BENCHMARK(BM_ARunTimePageOfFivehundredControlsIsBound)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Name("BM_ARunTimePageOfFivehundredControlsIsBound/bind_existing");

/** The dials' changes from a device thread to their repaints: per dial the time of the oldest change its
    control has not yet taken, and of the oldest it has taken but not yet shown; a paint over the dial that comes
    after takes a sample. Paints are seen by the window's paintOverChildren, on the message thread. */
class VChangeToRepaintProbe : public juce::Component, public VControlComponentListener
{
public:
    explicit VChangeToRepaintProbe(VRunTimePage& shownPage) : page(shownPage)
    {
        for (int32_t index = 0; auto* child = page.page->VgetNextChild(index);)
            if (auto* control = dynamic_cast<VControlBaseComponent*>(child))
            {
                controls.push_back(control);
                control->VaddControlListener(this);
            }
        pending = std::vector<std::atomic<int64_t>>(controls.size());
        taken.assign(controls.size(), 0);
        latest = std::vector<std::atomic<int32_t>>(controls.size());
        for (auto* control : controls)
        {
            bounds.emplace_back();
            for (auto* view : page.display->getChildren())
                if (auto* shown = dynamic_cast<VGUIComponent*>(view); shown != nullptr && shown->VgetDataModel() == control)
                    bounds.back() = view->getBounds();
        }
        addAndMakeVisible(*page.display);
    }

    ~VChangeToRepaintProbe() override
    {
        for (auto* control : controls)
            control->VremoveControlListener(this);
        removeChildComponent(page.display.get());
    }

    static int64_t vnow() noexcept
    {
        return std::chrono::duration_cast<std::chrono::microseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

    void resized() override { page.display->setBounds(getLocalBounds()); }

    /** From the device thread, after the value is where the control reads it. */
    void VchangeMade(size_t dial, int32_t value) noexcept
    {
        latest[dial].store(value);
        int64_t none = 0;
        pending[dial].compare_exchange_strong(none, vnow());
    }

    void VcontrolEnabledChanged(VControlBaseComponent*, bool) override {}
    void VcontrolValueChanged(VControlBaseComponent* control) override
    {
        const auto found = std::find(controls.begin(), controls.end(), control);
        if (found == controls.end())
            return;
        const auto dial = static_cast<size_t>(found - controls.begin());
        // The control read the newest value: every change made before is taken.
        if (const auto since = pending[dial].exchange(0); since != 0 && taken[dial] == 0)
            taken[dial] = since;
    }

    void paintOverChildren(juce::Graphics& g) override
    {
        const auto clip = g.getClipBounds();
        const auto now = vnow();
        const auto onScreen = juce::Desktop::getInstance().getDisplays().getTotalBounds(true) - getScreenPosition();
        if (clip.contains(getLocalBounds().getIntersection(onScreen)))
            ++wholePaints;
        for (size_t dial = 0; dial < taken.size() && dial < bounds.size(); ++dial)
            if (taken[dial] != 0 && clip.intersects(bounds[dial]))
            {
                (now - started < 2000000 ? early : later).push_back(static_cast<double>(now - taken[dial]) / 1000.0);
                taken[dial] = 0;
            }
    }

    static double vpercentile(std::vector<double> samples, double share)
    {
        if (samples.empty())
            return 0.0;
        std::sort(samples.begin(), samples.end());
        return samples[std::min(samples.size() - 1, static_cast<size_t>(share * static_cast<double>(samples.size())))];
    }

    VRunTimePage& page;
    std::vector<VControlBaseComponent*> controls;
    std::vector<std::atomic<int64_t>> pending;
    std::vector<int64_t> taken;
    std::vector<std::atomic<int32_t>> latest;
    std::vector<juce::Rectangle<int>> bounds;
    std::vector<double> early, later;
    int64_t started = 0;
    int wholePaints = 0;
};

/** Runs the message loop until the shown window has taken what the X server sent when it mapped the window (the
    expose of its area among it) and has been painted whole after that: the window as a user first sees it. A
    round trip on JUCE's connection brings every such event in, JUCE's loop handles them at once, and the next
    whole paint includes the exposed area. False when no whole paint came. */
bool vwaitUntilExposedAndPainted(VChangeToRepaintProbe& probe)
{
   #if JUCE_LINUX || JUCE_BSD
    if (auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating())
        if (auto* display = windowSystem->getDisplay())
        {
            juce::XWindowSystemUtilities::ScopedXLock lock;
            juce::X11Symbols::getInstance()->xSync(display, False);
        }
   #endif
    VQueuedEventReader::VreadQueuedEvents();
    const auto paintsBefore = probe.wholePaints;
    return vrunMessageLoopUntil([&] { return probe.wholePaints > paintsBefore; });
}

/** The floor's frames: the dials changed since the last frame take their newest value directly. */
class VFrameApplier : public juce::Timer
{
public:
    explicit VFrameApplier(VChangeToRepaintProbe& shownProbe) : probe(shownProbe) { startTimerHz(60); }
    ~VFrameApplier() override { stopTimer(); }

    void timerCallback() override
    {
        for (size_t dial = 0; dial < probe.controls.size(); ++dial)
            if (probe.pending[dial].load() != 0)
                probe.controls[dial]->VsetControlValue(juce::var(probe.latest[dial].load()));
    }

    VChangeToRepaintProbe& probe;
};

double vmessageThreadMilliseconds()
{
    timespec cpu {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
    return static_cast<double>(cpu.tv_sec) * 1000.0 + static_cast<double>(cpu.tv_nsec) / 1.0e6;
}

struct VChangeRun
{
    double loadPerSecond = 0.0;
    double earlyP99 = 0.0, laterP99 = 0.0, worst = 0.0;
    /** From the window on the screen to its first whole paint after the server's expose. */
    double exposedMs = 0.0;
    size_t samples = 0;
    bool shown = false;
};

/** 200 dials or peak meters (the even ones on 3 channels, the odd ones on 2: 500 parameters) in a window for 3 s
    of 1,000 changes a second, through the proxies (bound) or applied once per frame (the floor). */
VChangeRun vrunChanges(bool bound, int32_t controlID)
{
    constexpr int dialCount = 200;
    VChangeRun run;
    VRunTimePage page(dialCount, [](int index) { return index % 2 == 0 ? 3 : 2; },
                      controlID == dialID ? " F_SIZE=\"10\" MAX=\"1000\" MIN=\"0\" STEP=\"1\" DIAL_TYPE=\"1\""
                                          : " F_SIZE=\"10\" MAX=\"1000\" MIN=\"0\" STEP=\"1\" NUM_LED=\"16\" METER_TYPE=\"3\"",
                      controlID, controlID == dialID ? 40 : 110);
    if (page.display == nullptr || page.display->VgetChildCount() != dialCount)
        return run;
    page.display->VsetControlBinding(deviceKeyLow, 0, nullptr);
    std::vector<std::pair<VDSPProxy*, size_t>> parameters;
    for (int32_t index = 0; auto* child = page.page->VgetNextChild(index);)
        if (auto* control = dynamic_cast<VControlBaseComponent*>(child))
            for (auto* proxy : control->VgetDSPProxies())
            {
                proxy->VsetProxyOnline(true);
                proxy->VsetValueInitialised();
                parameters.push_back({ proxy, 0 });
            }
    VChangeToRepaintProbe probe(page);
    {
        size_t at = 0;
        for (size_t dial = 0; dial < probe.controls.size(); ++dial)
            for (int channel = 0; channel < probe.controls[dial]->VgetDSPProxies().size(); ++channel)
                parameters[at++].second = dial;
    }
    probe.setOpaque(true);
    if (! vshowAsWindow(probe, { 0, 0, 2000, 1000 }))
        return run;
    const auto mapped = VChangeToRepaintProbe::vnow();
    if (! vwaitUntilExposedAndPainted(probe))
        return run;
    run.exposedMs = static_cast<double>(VChangeToRepaintProbe::vnow() - mapped) / 1000.0;
    run.shown = true;
    std::unique_ptr<VFrameApplier> frames = bound ? nullptr : std::make_unique<VFrameApplier>(probe);

    std::atomic<bool> stop { false };
    const auto startCpu = vmessageThreadMilliseconds();
    const auto start = std::chrono::steady_clock::now();
    probe.started = VChangeToRepaintProbe::vnow();
    std::thread device([&] {
        auto next = std::chrono::steady_clock::now();
        std::vector<int32_t> meterSteps(probe.controls.size(), 0);
        for (int32_t change = 0; ! stop.load(); ++change)
        {
            next += std::chrono::milliseconds(1);
            std::this_thread::sleep_until(next);
            const auto& [proxy, dial] = parameters[static_cast<size_t>(change) % parameters.size()];
            // Every change a value its dial does not show yet, across the dial's range: each moves a thumb. A
            // meter's value text shows nothing without a definition, so each of its changes is the middle of a
            // segment 7 segments on (of 16) from its last: each lights or darkens segments.
            const auto* control = probe.controls[dial];
            const auto span = static_cast<int64_t>(control->VgetMax()) - control->VgetMin();
            const auto segment = (7 * meterSteps[dial]++) % 16;
            const auto value = static_cast<int32_t>(controlID == dialID ? control->VgetMin() + (change % 997) * span / 997
                                                                        : control->VgetMin() + (2 * segment + 1) * span / 32);
            if (bound)
                proxy->VvalueFromDevice(juce::var(value));
            probe.VchangeMade(dial, value);
        }
    });
    juce::MessageManager::getInstance()->runDispatchLoopUntil(3000);
    stop = true;
    device.join();
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.loadPerSecond = (vmessageThreadMilliseconds() - startCpu) / seconds;
    frames.reset();
    run.earlyP99 = VChangeToRepaintProbe::vpercentile(probe.early, 0.99);
    run.laterP99 = VChangeToRepaintProbe::vpercentile(probe.later, 0.99);
    run.worst = std::max(VChangeToRepaintProbe::vpercentile(probe.early, 1.0),
                         VChangeToRepaintProbe::vpercentile(probe.later, 1.0));
    run.samples = probe.early.size() + probe.later.size();
    probe.removeFromDesktop();
    return run;
}

void vfollowAThousandChangesASecond(benchmark::State& state, int32_t controlID)
{
    if (juce::SystemStats::getEnvironmentVariable("DISPLAY", {}).isEmpty())
    {
        state.SkipWithError("no display");
        return;
    }
    VChangeRun floorRun, boundRun;
    for (auto _ : state)
    {
        floorRun = vrunChanges(false, controlID);
        boundRun = vrunChanges(true, controlID);
        if (! floorRun.shown || ! boundRun.shown)
        {
            state.SkipWithError("the page did not show");
            return;
        }
    }
    state.counters["load_ms_per_s"] = boundRun.loadPerSecond;
    state.counters["floor_load_ms_per_s"] = floorRun.loadPerSecond;
    state.counters["load_ratio"] = floorRun.loadPerSecond > 0.0 ? boundRun.loadPerSecond / floorRun.loadPerSecond : 0.0;
    state.counters["p99_first_2s_ms"] = boundRun.earlyP99;
    state.counters["p99_after_ms"] = boundRun.laterP99;
    state.counters["worst_ms"] = boundRun.worst;
    state.counters["floor_p99_first_2s_ms"] = floorRun.earlyP99;
    state.counters["floor_worst_ms"] = floorRun.worst;
    state.counters["samples"] = static_cast<double>(boundRun.samples);
    state.counters["exposed_ms"] = boundRun.exposedMs;
    state.counters["floor_exposed_ms"] = floorRun.exposedMs;
}

void BM_TwoHundredDialsFollowAThousandChangesASecond(benchmark::State& state)
{
    vfollowAThousandChangesASecond(state, dialID);
}
BENCHMARK(BM_TwoHundredDialsFollowAThousandChangesASecond)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_TwoHundredPeakMetersFollowAThousandChangesASecond(benchmark::State& state)
{
    vfollowAThousandChangesASecond(state, verticalPeakMeterID);
}
BENCHMARK(BM_TwoHundredPeakMetersFollowAThousandChangesASecond)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    vregisterBoundPanelClasses();
    vregisterUIClasses(VObjectFactory::VgetInstance());
    const juce::ScopedJuceInitialiser_GUI juce;
    if (juce::SystemStats::getEnvironmentVariable("DISPLAY", {}).isNotEmpty())
        vstartTestWindowSystem();
    // The console has its fonts before any page: its menu bar makes the first typeface at start-up, and with it
    // JUCE scans every font file. Made here too, so that the first window (the floor's) does not pay for the scan.
    benchmark::DoNotOptimize(juce::Font(12.0f).getStringWidthFloat("0"));
    return vrunProxyBenchmarks(argc, argv, [] {});
}
