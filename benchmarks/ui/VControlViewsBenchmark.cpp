#include "devices/identities/VDSPCastorinParameterID.h"
#include "ui/panels/VGUIControlDialComponent.h"
#include "ui/panels/model/VControlDialComponent.h"
#include "ui/schematic/VSharedGUIResources.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <memory>
#include <vector>

// What a page of bound dials costs when every control changes once: the new values reach the views, which move
// their thumbs and labels, and the page is painted again, offscreen. One round must fit in a 16 ms frame.

namespace
{
struct VDialPage
{
    explicit VDialPage(int32_t count)
    {
        page.setSize(1600, 1000);
        for (int32_t index = 0; index < count; ++index)
        {
            auto dial = std::make_unique<VControlDialComponent>();
            dial->VobjectInitialize();
            const auto element = juce::parseXML(
                "<COMPONENT X=\"" + juce::String(5 + 64 * (index % 25)) + "\" Y=\"" + juce::String(5 + 50 * (index / 25))
                + "\" WIDTH=\"60\" HEIGHT=\"46\" F_SIZE=\"10\" MAX=\"1000\" MIN=\"0\" STEP=\"1\" DIAL_TYPE=\""
                + juce::String(1 + index % 3) + "\"/>");
            dial->VloadXMLAttribute(element.get());
            auto identity = std::make_unique<VDSPCastorinParameterID>();
            identity->VsetDevicePhysicalID(index + 1);
            identity->VsetParam(1);
            dial->VappendParameterID(std::move(identity));
            auto view = std::make_unique<VGUIControlDialComponent>(dial.get());
            view->VobjectInitialize();
            page.addAndMakeVisible(view.get());
            view->VshowInDisplay();
            view->VsetDisplayMode(1, true);
            dials.push_back(std::move(dial));
            views.push_back(std::move(view));
        }
    }

    ~VDialPage()
    {
        views.clear();
        dials.clear();
    }

    juce::Component page;
    std::vector<std::unique_ptr<VControlDialComponent>> dials;
    std::vector<std::unique_ptr<VGUIControlDialComponent>> views;
};

void BM_ARoundOfChangesOnABoundPageIsShown(benchmark::State& state)
{
    VDialPage page(static_cast<int32_t>(state.range(0)));
    juce::Image frame(juce::Image::ARGB, 1600, 1000, true);
    int32_t round = 0;
    for (auto _ : state)
    {
        ++round;
        for (size_t index = 0; index < page.dials.size(); ++index)
        {
            page.dials[index]->VupdateNetworkDSPValue((round * 37 + static_cast<int32_t>(index) * 11) % 1001);
            page.views[index]->VcontrolValueChanged(page.dials[index].get());
        }
        juce::Graphics g(frame);
        page.page.paintEntireComponent(g, false);
        benchmark::DoNotOptimize(frame.getPixelAt(10, 10));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
} // namespace

BENCHMARK(BM_ARoundOfChangesOnABoundPageIsShown)
    ->Arg(500)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(10)
    ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });

int main(int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    vloadSharedGUIResources();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    vreleaseSharedGUIResources();
    return 0;
}
