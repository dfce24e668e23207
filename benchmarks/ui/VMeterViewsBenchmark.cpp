#include "../support/VGUIBenchmarkSupport.h"
#include "panels/VControlMeterComponent.h"
#include "support/VTestWindowSystem.h"
#include "ui/panels/VGUIControlMeterComponent.h"

#include <benchmark/benchmark.h>

#include <cmath>

// What 200 meters of a page cost when each shows a new level 20 times a second: the new values reach the views
// and the page is painted again. Offscreen the page is painted whole each tick, what the meters would cost if
// every tick repainted all of them. In a window (on a display, such as Xvfb's) a tick repaints only the spans
// that moved and the text strips whose value changed, as the screen does. "paint_s_per_s" is the share of each
// second spent so.

namespace
{
constexpr int32_t ticksPerSecond = 20;

using VMeterPage = VBoundControlPage<VControlMeterComponent, VGUIControlMeterComponent>;

juce::String vmeterElement(int32_t index)
{
    return "<COMPONENT X=\"" + juce::String(5 + 40 * (index % 40)) + "\" Y=\"" + juce::String(5 + 110 * (index / 40))
           + "\" WIDTH=\"36\" HEIGHT=\"105\" F_SIZE=\"10\" MAX=\"1000\" MIN=\"0\" STEP=\"1\" NUM_LED=\"16\" METER_TYPE=\""
           + juce::String(index % 2 == 0 ? 3 : 1) + "\"/>";
}

/** One tick: every meter takes a level that swings like programme material, each in its own phase. */
void vtick(VMeterPage& page, int32_t tick)
{
    page.VshowValues([tick](size_t index) {
        const double phase = 0.3 * tick + 0.7 * static_cast<double>(index);
        return static_cast<int32_t>(500.0 + 480.0 * std::sin(phase));
    });
}

void vreportShare(benchmark::State& state)
{
    state.counters["paint_s_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()) / ticksPerSecond,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_MetersAtTwentyTicksASecond(benchmark::State& state)
{
    VMeterPage page(static_cast<int32_t>(state.range(0)), vmeterElement);
    juce::Image frame(juce::Image::ARGB, 1600, 1000, true);
    int32_t tick = 0;
    for (auto _ : state)
    {
        vtick(page, ++tick);
        juce::Graphics g(frame);
        page.page.paintEntireComponent(g, false);
        benchmark::DoNotOptimize(frame.getPixelAt(10, 10));
    }
    vreportShare(state);
}

void BM_MetersAtTwentyTicksASecondInAWindow(benchmark::State& state)
{
    if (juce::SystemStats::getEnvironmentVariable("DISPLAY", {}).isEmpty())
    {
        state.SkipWithError("no display");
        return;
    }
    VMeterPage page(static_cast<int32_t>(state.range(0)), vmeterElement);
    page.page.setOpaque(true);
    auto* peer = vshowAsWindow(page.page, { 0, 0, 1600, 1000 }) ? page.page.getPeer() : nullptr;
    if (peer == nullptr)
    {
        state.SkipWithError("the window did not show");
        return;
    }
    page.page.repaint();
    peer->performAnyPendingRepaintsNow();
    int32_t tick = 0;
    for (auto _ : state)
    {
        vtick(page, ++tick);
        peer->performAnyPendingRepaintsNow();
    }
    vreportShare(state);
    page.page.removeFromDesktop();
}
} // namespace

BENCHMARK(BM_MetersAtTwentyTicksASecond)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(10)
    ->ComputeStatistics("max", vworstRepetition);
BENCHMARK(BM_MetersAtTwentyTicksASecondInAWindow)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(10)
    ->ComputeStatistics("max", vworstRepetition);

int main(int argc, char** argv)
{
    // The window system starts before anything reaches the display (the shared resources do), so that JUCE's X
    // error handlers are there when the first window appears.
    const juce::ScopedJuceInitialiser_GUI juce;
    if (juce::SystemStats::getEnvironmentVariable("DISPLAY", {}).isNotEmpty())
        vstartTestWindowSystem();
    return vrunGUIBenchmarks(argc, argv);
}
