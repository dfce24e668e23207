#include "core/settings/VSystemSettings.h"
#include "ui/kit/VFontCollections.h"
#include "ui/kit/VLookAndFeel.h"

#include <benchmark/benchmark.h>

#include <iterator>

// What the look-and-feel pays to know whether a typeface is installed: a scan of every collection file (the
// list the preferences show needs it, beside JUCE's own scan of the single-font files) against one question
// to fontconfig's cache confirmed on the few files it names, as the start-up asks it; and what the look-and-feel
// pays for the typeface of a font.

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

// The typeface behind a font of the default family, as every text asks for it once JUCE's small typeface cache
// has let it go (and every thread that draws, exports among them): in a Chinese interface a CJK typeface with
// its Latin partner, in a Latin one a Latin typeface with its CJK partner. Plain, bold and italic in turn.
void vlookUpDefaultTypefaces(benchmark::State& state, int32_t language)
{
    juce::ScopedJuceInitialiser_GUI gui;
    auto& settings = VSystemSettings::getInstance();
    settings.VinitDefaults();
    settings.VsetLanguage(language);
    VLookAndFeel lookAndFeel;
    const juce::Font fonts[] = { juce::Font(15.0f), juce::Font(12.0f, juce::Font::bold), juce::Font(13.5f, juce::Font::italic) };
    size_t index = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(lookAndFeel.getTypefaceForFont(fonts[index]));
        index = (index + 1) % std::size(fonts);
    }
    settings.VinitDefaults();
}

void BM_DefaultTypefaceOfAChineseInterface(benchmark::State& state)
{
    vlookUpDefaultTypefaces(state, 1);
}

void BM_DefaultTypefaceOfAnEnglishInterface(benchmark::State& state)
{
    vlookUpDefaultTypefaces(state, 0);
}
} // namespace

BENCHMARK(BM_ScanAllCollectionFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AskWhetherOneTypefaceIsInstalled)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AskForATypefaceThatIsMissing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DefaultTypefaceOfAChineseInterface)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DefaultTypefaceOfAnEnglishInterface)->Unit(benchmark::kMicrosecond);
