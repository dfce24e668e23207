#include "../support/VGUIBenchmarkSupport.h"
#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/text/VLocalisedText.h"
#include "core/object/VObjectFactory.h"
#include "devices/VDevicesRegistration.h"
#include "model/VDanteConnectionDetailContainer.h"
#include "model/VModelRegistration.h"
#include "ui/VUIRegistration.h"
#include "ui/kit/VFontHeights.h"
#include "ui/kit/VLookAndFeel.h"
#include "ui/kit/VSharedGUIResources.h"
#include "ui/schematic/VGUISystemDanteConnectionDetailIO.h"
#include "ui/schematic/VGUISystemDanteConnectionDetailLink.h"
#include "ui/views/VDVDanteDetailGUIComponent.h"
#include "ui/views/VDanteConnectionViewPanel.h"
#include "ui/views/VDanteDetailConnectionEditor.h"
#include "ui/views/VOnlineFakeDanteSide.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <chrono>
#include <memory>
#include <vector>

// The Dante view at the size of a large network: 64 devices with 128 channels each way and 4,096 subscriptions
// (every device's first 64 receive channels fed by the next device). What the grid costs to build and lay out,
// to repaint what is visible after a scroll, to show one new subscription, and to find the crosspoint under the
// mouse. The repaint after a scroll runs over 8 to 64 devices, beside its floor: the same rows, columns, squares and
// labels of the visible area drawn straight into an image.

namespace
{
constexpr int32_t vdevices = 64;
constexpr int32_t vchannels = 128;
constexpr int32_t vsubscribedPerDevice = 64;

struct VLargeDanteView
{
    explicit VLargeDanteView(int32_t deviceCount = vdevices)
    {
        for (int32_t index = 0; index < deviceCount; ++index)
        {
            sides.push_back(std::make_unique<VOnlineFakeDanteSide>("Device-" + juce::String(index), vchannels, vchannels));
            for (int32_t channel = 0; channel < vsubscribedPerDevice; ++channel)
                sides.back()->subscriptions.set(channel, juce::String(channel + 1).paddedLeft('0', 2) + "@Device-"
                                                             + juce::String((index + 1) % deviceCount));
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

/** What the grid shows in the visible area at one scroll position, as plain primitives in the window's
    coordinates: the channel lines, the subscription squares and the same-device notes. */
struct VVisibleGridPrimitives
{
    std::vector<juce::Rectangle<int>> lines;
    std::vector<juce::Rectangle<float>> squares;
    std::vector<std::pair<juce::Rectangle<int>, juce::String>> notes;

    /** Read from the grid as it stands (rows, columns and squares where the grid has them as children, else from
        its layout through the channels' positions). */
    static VVisibleGridPrimitives Vread(VDanteDetailConnectionEditor& grid, juce::Rectangle<int> view)
    {
        VVisibleGridPrimitives shown;
        const auto& layout = grid.VgetGridLayout();
        for (size_t band = 0; band < layout.bands.size(); ++band)
        {
            const auto origin = layout.bands[band].origin;
            for (int32_t channel = 0; channel < vchannels; ++channel)
            {
                const juce::Rectangle<int> column(origin.x + channel * vdanteChannelPitch, 0, vdanteChannelPitch - 1,
                                                  layout.height);
                const juce::Rectangle<int> row(0, origin.y + channel * vdanteChannelPitch, layout.width,
                                               vdanteChannelPitch - 1);
                for (const auto& line : { column, row })
                    if (line.intersects(view))
                        shown.lines.push_back(line.getIntersection(view) - view.getPosition());
            }
            const juce::Rectangle<int> note(origin.x, origin.y, vchannels * vdanteChannelPitch,
                                            vchannels * vdanteChannelPitch);
            if (note.intersects(view))
                shown.notes.push_back({ note - view.getPosition(), vgetText(VDVDanteDetailGUIComponent::sameDeviceTextID) });
        }
        for (auto* child : grid.getChildren())
            if (auto* square = dynamic_cast<VGUISystemDanteConnectionDetailLink*>(child);
                square != nullptr && square->getBounds().intersects(view))
                shown.squares.push_back(square->VgetDisplayPath().getBounds() - view.getPosition().toFloat());
        return shown;
    }

    /** The floor: the primitives drawn straight into the image with the grid's colours. */
    void Vdraw(juce::Graphics& g) const
    {
        const auto& palette = VSharedGUIResources::VgetInstance().VgetPalette();
        g.setColour(palette.danteChannelRowFill);
        for (const auto& line : lines)
            g.fillRect(line);
        for (const auto& [box, text] : notes)
        {
            g.setColour(juce::Colour(0xFF555555));
            g.fillRect(box);
            VLookAndFeel::VdrawCaption(g, text, box.reduced(2), juce::Justification::centred,
                                       juce::Font(VFontHeight10()), juce::Colour(0xFF808080), juce::Colour(0xFF555555));
        }
        for (const auto& box : squares)
        {
            juce::Path square;
            square.addRoundedRectangle(box, VGUISystemDanteConnectionDetailLink::squareCornerRadius);
            g.setColour(palette.danteSubscriptionOk);
            g.fillPath(square);
            g.setColour(juce::Colour(0xFF202020));
            g.strokePath(square, juce::PathStrokeType(1.0f));
        }
    }
};

double vmillisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_RepaintTheVisibleGridAfterAScroll(benchmark::State& state)
{
    VLargeDanteView view(static_cast<int32_t>(state.range(0)));
    auto& window = view.panel->VgetGridWindow();
    auto& grid = view.panel->VgetGridEditor();
    juce::Image image(juce::Image::ARGB, window.getWidth(), window.getHeight(), true);
    juce::Image floorImage(juce::Image::ARGB, window.getWidth(), window.getHeight(), true);
    // The scroll positions of the rounds and what each shows, read before the timing starts.
    constexpr int32_t positions = 50;
    std::vector<VVisibleGridPrimitives> shown;
    for (int32_t step = 0; step < positions; ++step)
    {
        window.setViewPosition(step * 997, step * 1013);
        shown.push_back(VVisibleGridPrimitives::Vread(grid, window.getViewArea()));
    }
    int32_t step = 0;
    double viewMilliseconds = 0.0;
    double floorMilliseconds = 0.0;
    for (auto _ : state)
    {
        step = (step + 1) % positions;
        auto start = std::chrono::steady_clock::now();
        window.setViewPosition(step * 997, step * 1013);
        {
            juce::Graphics g(image);
            window.paintEntireComponent(g, false);
        }
        const auto viewTime = vmillisecondsSince(start);
        start = std::chrono::steady_clock::now();
        {
            juce::Graphics g(floorImage);
            shown[static_cast<size_t>(step)].Vdraw(g);
        }
        const auto floorTime = vmillisecondsSince(start);
        state.SetIterationTime(viewTime / 1000.0);
        viewMilliseconds += viewTime;
        floorMilliseconds += floorTime;
    }
    state.counters["floor_ms"] = benchmark::Counter(floorMilliseconds, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = floorMilliseconds > 0.0 ? viewMilliseconds / floorMilliseconds : 0.0;
    state.counters["devices"] = static_cast<double>(state.range(0));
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
BENCHMARK(BM_RepaintTheVisibleGridAfterAScroll)->Arg(8)->Arg(16)->Arg(32)->Arg(64)->UseManualTime()->Unit(benchmark::kMillisecond);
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
