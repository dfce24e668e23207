#include "../support/VGUIBenchmarkSupport.h"
#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/object/VObjectFactory.h"
#include "devices/VDevicesRegistration.h"
#include "model/VDanteConnectionDetailContainer.h"
#include "model/VModelRegistration.h"
#include "ui/VUIRegistration.h"
#include "ui/kit/VSharedGUIResources.h"
#include "ui/schematic/VGUISystemDanteConnectionDetailIO.h"
#include "ui/views/VDVDanteDetailGUIComponent.h"
#include "ui/views/VDanteConnectionViewPanel.h"
#include "ui/views/VDanteDetailConnectionEditor.h"
#include "ui/views/VOnlineFakeDanteSide.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

// The Dante view at the size of a large network: 64 devices with 128 channels each way and 4,096 subscriptions
// (every device's first 64 receive channels fed by the next device). What the grid costs to build and lay out,
// to repaint what is visible after a scroll, to show one new subscription, and to find the crosspoint under the
// mouse.

namespace
{
constexpr int32_t vdevices = 64;
constexpr int32_t vchannels = 128;
constexpr int32_t vsubscribedPerDevice = 64;

struct VLargeDanteView
{
    VLargeDanteView()
    {
        for (int32_t index = 0; index < vdevices; ++index)
        {
            sides.push_back(std::make_unique<VOnlineFakeDanteSide>("Device-" + juce::String(index), vchannels, vchannels));
            for (int32_t channel = 0; channel < vsubscribedPerDevice; ++channel)
                sides.back()->subscriptions.set(channel, juce::String(channel + 1).paddedLeft('0', 2) + "@Device-"
                                                             + juce::String((index + 1) % vdevices));
        }
        panel = std::make_unique<VDanteConnectionViewPanel>();
        panel->setSize(1600, 1000);
        for (auto& side : sides)
            panel->VphysicalDeviceAdded(side.get());
        panel->VgetGridEditor().VlayoutIfPending();
    }

    std::vector<std::unique_ptr<VOnlineFakeDanteSide>> sides;
    std::unique_ptr<VDanteConnectionViewPanel> panel;
};

void BM_BuildTheGridAndItsFirstLayout(benchmark::State& state)
{
    for (auto _ : state)
    {
        VLargeDanteView view;
        benchmark::DoNotOptimize(view.panel->VgetGridEditor().getWidth());
        state.PauseTiming();
        view.panel.reset();
        state.ResumeTiming();
    }
}

void BM_RepaintTheVisibleGridAfterAScroll(benchmark::State& state)
{
    VLargeDanteView view;
    auto& window = view.panel->VgetGridWindow();
    juce::Image image(juce::Image::ARGB, window.getWidth(), window.getHeight(), true);
    int32_t step = 0;
    for (auto _ : state)
    {
        step = (step + 1) % 50;
        window.setViewPosition(step * 997, step * 1013);
        juce::Graphics g(image);
        window.paintEntireComponent(g, false);
    }
}

void BM_ASubscriptionReportToItsRepaint(benchmark::State& state)
{
    VLargeDanteView view;
    auto& window = view.panel->VgetGridWindow();
    window.setViewPosition(0, 0);
    juce::Image image(juce::Image::ARGB, window.getWidth(), window.getHeight(), true);
    auto& receiver = *view.sides[0];
    int32_t round = 0;
    for (auto _ : state)
    {
        // Receive channel 100 of the first device, switched between two transmit channels of the second.
        receiver.vreportSubscription(100, juce::String(round++ % 2 == 0 ? "01" : "02") + "@Device-1", true);
        view.panel->VgetGridEditor().VlayoutIfPending();
        juce::Graphics g(image);
        window.paintEntireComponent(g, false);
    }
}

void BM_TheCrosspointUnderTheMouse(benchmark::State& state)
{
    VLargeDanteView view;
    auto& grid = view.panel->VgetGridEditor();
    auto* block = dynamic_cast<VDVDanteDetailGUIComponent*>(grid.getChildComponent(0));
    VGUIIO* row = nullptr;
    for (auto* child : grid.getChildren())
        if (auto* detail = dynamic_cast<VDVDanteDetailGUIComponent*>(child); detail != nullptr && row == nullptr)
            row = detail->VgetInputPoint(5);
    benchmark::DoNotOptimize(block);
    int32_t x = 0;
    for (auto _ : state)
    {
        x = (x + 37) % grid.getWidth();
        VGUIIO* found = nullptr;
        benchmark::DoNotOptimize(grid.VfindIOAtPosition(row, x, row->getY() + 3, found));
    }
}
} // namespace

BENCHMARK(BM_BuildTheGridAndItsFirstLayout)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RepaintTheVisibleGridAfterAScroll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ASubscriptionReportToItsRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TheCrosspointUnderTheMouse)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return vrunGUIBenchmarks(argc, argv, [] {
        VDefinitionLibraryManager::VgetInstance().VloadAllLibraries();
        auto& factory = VObjectFactory::VgetInstance();
        vregisterModelClasses(factory);
        vregisterDevicesClasses(factory);
        vregisterUIClasses(factory);
    });
}
