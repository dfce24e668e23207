#include "../support/VGUIBenchmarkSupport.h"
#include "panels/VControlDialComponent.h"
#include "ui/panels/VGUIControlDialComponent.h"

#include <benchmark/benchmark.h>

// What a page of bound dials costs when every control changes once: the new values reach the views, which move
// their thumbs and labels, and the page is painted again, offscreen. One round must fit in a 16 ms frame, the
// median and the worst round ("worst_round_ms" of the "max" row) alike. The page is painted once before the
// rounds, as it is on the screen before its values change: that first paint draws every view's pictures, which
// is the cost of opening a page, not of a round.

namespace
{
using VDialPage = VBoundControlPage<VControlDialComponent, VGUIControlDialComponent>;

juce::String vdialElement(int32_t index)
{
    return "<COMPONENT X=\"" + juce::String(5 + 64 * (index % 25)) + "\" Y=\"" + juce::String(5 + 50 * (index / 25))
           + "\" WIDTH=\"60\" HEIGHT=\"46\" F_SIZE=\"10\" MAX=\"1000\" MIN=\"0\" STEP=\"1\" DIAL_TYPE=\""
           + juce::String(1 + index % 3) + "\"/>";
}

void BM_ARoundOfChangesOnABoundPageIsShown(benchmark::State& state)
{
    VDialPage page(static_cast<int32_t>(state.range(0)), vdialElement);
    juce::Image frame(juce::Image::ARGB, 1600, 1000, true);
    int32_t round = 0;
    const auto showRound = [&] {
        ++round;
        page.VshowValues([round](size_t index) { return (round * 37 + static_cast<int32_t>(index) * 11) % 1001; });
        juce::Graphics g(frame);
        page.page.paintEntireComponent(g, false);
        benchmark::DoNotOptimize(frame.getPixelAt(10, 10));
    };
    showRound();
    VRoundTimer rounds;
    for (auto _ : state)
    {
        rounds.VstartRound();
        showRound();
        rounds.VendRound();
    }
    rounds.Vreport(state);
}
} // namespace

BENCHMARK(BM_ARoundOfChangesOnABoundPageIsShown)
    ->Arg(500)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(10)
    ->ComputeStatistics("max", vworstRepetition);

int main(int argc, char** argv)
{
    return vrunGUIBenchmarks(argc, argv);
}
