#include "ui/kit/VFontCollections.h"

#include <benchmark/benchmark.h>

// What the look-and-feel pays to know whether a typeface is installed: a scan of every collection file (the
// list the preferences show needs it, beside JUCE's own scan of the single-font files) against one question
// to fontconfig's cache confirmed on the few files it names, as the start-up asks it.

namespace
{
void BM_ScanAllCollectionFiles(benchmark::State& state)
{
    for (auto _ : state)
    {
        VFontCollections collections;
        benchmark::DoNotOptimize(collections.VgetFamilyNames());
    }
}

void BM_AskWhetherOneTypefaceIsInstalled(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(VFontCollections::VisInstalled("Liberation Sans"));
}

void BM_AskForATypefaceThatIsMissing(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(VFontCollections::VisInstalled("Arial Unicode MS"));
}
} // namespace

BENCHMARK(BM_ScanAllCollectionFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AskWhetherOneTypefaceIsInstalled)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AskForATypefaceThatIsMissing)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
