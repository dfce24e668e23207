#include "../../tests/ui/kit/VViewTestSupport.h"
#include "core/object/VObjectFactory.h"
#include "core/object/VObjectTypeIDs.h"
#include "model/VConnectivityComponent.h"
#include "model/VDocumentContainer.h"
#include "model/VIO.h"
#include "model/VLink.h"
#include "model/VModelPointRegistration.h"
#include "model/VModelRegistration.h"
#include "ui/VUIRegistration.h"
#include "ui/kit/VSharedGUIResources.h"
#include "ui/schematic/VGUIIO.h"
#include "ui/schematic/VGUILink.h"
#include "ui/schematic/VGUIModuleConnectivityComponent.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <vector>

// The schematic views at the size of a large design: 400 blocks of 8 inputs and 8 outputs on a 20 x 20 field
// (5,100 x 4,100 px) and 1,600 wires between random outputs and free inputs, made the way the editor makes them
// (the model link reported to its pin, which makes, attaches, routes and shows the wire view). Measured: a
// repaint of the visible 1920 x 1080 area offscreen after a pan step and after a zoom step (each beside a full
// repaint of the visible area at 100 % with nothing changed, and their ratio), one step of a
// move of 50 blocks with the wires they carry following, and every wire shown again as a display's rebuild shows
// it (its stored route read and checked against the other blocks).

namespace
{
constexpr int32_t vcolumns = 20;
constexpr int32_t vrows = 20;
constexpr int32_t vpins = 8;
constexpr int32_t vwires = 1600;

/** A block with plain points, as a schematic's blocks are for the views. */
class VBenchmarkBlock : public VConnectivityComponent
{
public:
    void VaddPoints(int32_t count)
    {
        for (int32_t index = 0; index < count; ++index)
        {
            VgetInputArray().push_back(vmakePoint(VIO::input, index));
            VgetOutputArray().push_back(vmakePoint(VIO::output, index));
        }
    }

private:
    std::unique_ptr<VIO> vmakePoint(int32_t direction, int32_t index)
    {
        auto point = vcreateObjectAs<VIO>(VTypeID::genericPoint, this);
        point->VsetDirection(direction);
        point->VsetIndex(index);
        point->VsetBaseLabel((direction == VIO::input ? "In " : "Out ") + juce::String(index + 1));
        return point;
    }
};

/** Made on first use and deleted with JUCE's GUI side at the end of the program's main, before the images and
    typefaces its views hold: a static of its own would outlive them. */
class VLargeSchematicViews : private juce::DeletedAtShutdown
{
public:
    VLargeSchematicViews()
    {
        auto& factory = VObjectFactory::VgetInstance();
        vregisterModelClasses(factory);
        vregisterModelPointClasses(factory);
        vregisterUIClasses(factory);
        vloadSharedGUIResources();

        editor.setBounds(0, 0, 100 + 250 * vcolumns, 100 + 200 * vrows);
        for (int32_t row = 0; row < vrows; ++row)
            for (int32_t column = 0; column < vcolumns; ++column)
            {
                auto* block = new VBenchmarkBlock();
                block->VobjectInitialize();
                block->VsetName("Block " + juce::String(row * vcolumns + column + 1));
                block->VaddPoints(vpins);
                block->VsetBounds(100 + 250 * column, 100 + 200 * row, 120, 130);
                document.VaddChild(block);
                models.push_back(block);
                // The editor holds the block views, as a display does: a new wire finds its blocks through it.
                auto view = std::make_unique<VGUIModuleConnectivityComponent>(block);
                view->VsetOwner(&editor);
                view->VobjectInitialize();
                view->VsetFillColour(juce::Colour(0xFF2F4F4F));
                if (! editor.VaddChild(view.get()))
                    continue;
                view->VshowInDisplay();
                views.push_back(view.release());
            }

        // The blocks find the far ends of new links through their container.
        VConnectivityComponent::VupdateContainerReferences(document);

        const auto makingStarts = std::chrono::steady_clock::now();
        std::mt19937 random(20261228);
        std::uniform_int_distribution<size_t> anyBlock(0, models.size() - 1);
        std::uniform_int_distribution<int32_t> anyPin(0, vpins - 1);
        int32_t made = 0;
        while (made < vwires)
        {
            auto* from = models[anyBlock(random)];
            auto* to = models[anyBlock(random)];
            const auto input = anyPin(random);
            const auto output = anyPin(random);
            if (from == to || to->VgetInputPoint(input)->VisConnected())
                continue;
            if (from->VgetOutputPoint(output)->VcreateNewOutputLink(from->VgetCompID(), output, to->VgetCompID(), input)
                != nullptr)
                ++made;
        }
        wireMakingMilliseconds =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - makingStarts).count();

        // The whole field painted once, as a display is before anyone pans or zooms it: the process loads its
        // fonts and the views lay out their labels on their first paint, which is not what a step costs.
        juce::Image whole(juce::Image::ARGB, editor.getWidth(), editor.getHeight(), false);
        VpaintVisible(whole, {}, 1.0f);
    }

    /** Paints the display area of the visible size at the origin, at the zoom, as the viewport's repaint does. */
    void VpaintVisible(juce::Image& target, juce::Point<int> origin, float zoom)
    {
        juce::Graphics g(target);
        g.fillAll(juce::Colour(0xFFEDEDED));
        g.addTransform(juce::AffineTransform::translation(static_cast<float>(-origin.x), static_cast<float>(-origin.y))
                           .scaled(zoom));
        editor.paintEntireComponent(g, false);
    }

    /** The wire views in the display, and those of them attached at both ends. */
    int32_t VcountWires(bool attachedOnly) const
    {
        int32_t count = 0;
        for (auto* child : editor.getChildren())
            if (auto* wire = dynamic_cast<VGUILink*>(child))
                count += ! attachedOnly || (wire->VgetSourceBlock() != nullptr && wire->VgetDestinationBlock() != nullptr) ? 1 : 0;
        return count;
    }

    // The document outlives the editor, whose block views show its blocks.
    VDocumentContainer document;
    VRecordingEditor editor;
    std::vector<VBenchmarkBlock*> models; // owned by the document
    std::vector<VGUIModuleConnectivityComponent*> views; // owned by the editor
    double wireMakingMilliseconds = 0.0; // once, in the set-up: the 1,600 wires made, attached and routed
};

VLargeSchematicViews& vschematic()
{
    static auto* schematic = new VLargeSchematicViews();
    return *schematic;
}

/** A full repaint, the reference of the steps: the visible area at 100 % over the middle of the field, painted
    again with nothing changed. Each step benchmark paints it beside every step, so that the ratio is of one run. */
struct VFullRepaintReference
{
    void VpaintBeside(VLargeSchematicViews& schematic)
    {
        const auto start = std::chrono::steady_clock::now();
        schematic.VpaintVisible(image, { 1200, 1200 }, 1.0f);
        milliseconds += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }

    void Vreport(benchmark::State& state, double stepMilliseconds) const
    {
        state.counters["full_repaint_ms"] = benchmark::Counter(milliseconds, benchmark::Counter::kAvgIterations);
        state.counters["ratio"] = milliseconds > 0.0 ? stepMilliseconds / milliseconds : 0.0;
    }

    juce::Image image { juce::Image::ARGB, 1920, 1080, false };
    double milliseconds = 0.0;
};

/** Times one step (manual time) and the full repaint beside it. */
template <typename Step>
void vtimeSteps(benchmark::State& state, Step&& step)
{
    auto& schematic = vschematic();
    VFullRepaintReference reference;
    double stepMilliseconds = 0.0;
    int index = 0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        step(schematic, index++);
        const auto elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(elapsed / 1000.0);
        stepMilliseconds += elapsed;
        reference.VpaintBeside(schematic);
    }
    reference.Vreport(state, stepMilliseconds);
}

void vpanStep(benchmark::State& state)
{
    juce::Image visible(juce::Image::ARGB, 1920, 1080, false);
    vtimeSteps(state, [&visible](VLargeSchematicViews& schematic, int step) {
        // Panning by 120 px steps across the middle of the field.
        const juce::Point<int> origin { 1200 + 120 * (step % 10), 1200 + 60 * (step % 10) };
        schematic.VpaintVisible(visible, origin, 1.0f);
    });
    state.counters["wires"] = vschematic().VcountWires(false);
    state.counters["attached"] = vschematic().VcountWires(true);
}
BENCHMARK(vpanStep)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(5)->ComputeStatistics("max", [](const std::vector<double>& v) {
    return *std::max_element(v.begin(), v.end());
});

void vzoomStep(benchmark::State& state)
{
    // The repaint after a zoom step to the argument's percent, about the centre of the field: at 30 % the whole
    // field is in view.
    juce::Image visible(juce::Image::ARGB, 1920, 1080, false);
    const float zoom = static_cast<float>(state.range(0)) / 100.0f;
    const auto centre = juce::Point<float>(2550.0f, 2050.0f) * zoom;
    vtimeSteps(state, [&](VLargeSchematicViews& schematic, int) {
        schematic.VpaintVisible(visible, { juce::roundToInt(centre.x) - 960, juce::roundToInt(centre.y) - 540 }, zoom);
    });
}
BENCHMARK(vzoomStep)->Arg(90)->Arg(70)->Arg(50)->Arg(30)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(5)->ComputeStatistics("max", [](const std::vector<double>& v) {
    return *std::max_element(v.begin(), v.end());
});

void vmoveStep(benchmark::State& state)
{
    auto& schematic = vschematic();
    // 50 blocks of one region, with the wires of their pins following as the editor drives them.
    std::vector<VGUIConnectivityComponent*> moving;
    std::vector<VGUILink*> wires;
    for (int32_t index = 0; index < 50; ++index)
        moving.push_back(schematic.views[static_cast<size_t>((index / 10) * vcolumns + index % 10)]);
    for (auto* block : moving)
        for (int32_t side = 0; side < 2; ++side)
            for (int32_t index = 0; index < vpins; ++index)
            {
                auto* pin = side == 0 ? block->VgetInputPoint(index) : block->VgetOutputPoint(index);
                if (pin == nullptr)
                    continue;
                for (int32_t wire = 0; wire < pin->VgetNumOutputLinks(); ++wire)
                    wires.push_back(pin->VgetOutputLinkView(wire));
                if (pin->VgetInputLinkView() != nullptr)
                    wires.push_back(pin->VgetInputLinkView());
                pin->VsetSelected(true); // the wires follow the selection
            }
    std::sort(wires.begin(), wires.end());
    wires.erase(std::unique(wires.begin(), wires.end()), wires.end());
    for (auto* block : moving)
        block->VbeginMove();
    for (auto* wire : wires)
        wire->VbeginMove();
    int step = 0;
    for (auto _ : state)
    {
        const int32_t offset = 10 * (1 + step % 8);
        for (auto* block : moving)
            block->VapplyMove(offset, offset, 0, 0, true);
        for (auto* wire : wires)
            wire->VfollowMovedEndPoints();
        ++step;
    }
    for (auto* block : moving)
        block->VapplyMove(0, 0, 0, 0, true);
    for (auto* wire : wires)
        wire->VfollowMovedEndPoints();
    state.counters["wires"] = static_cast<double>(wires.size());
}
BENCHMARK(vmoveStep)->Unit(benchmark::kMillisecond)->Repetitions(5)->ComputeStatistics("max", [](const std::vector<double>& v) {
    return *std::max_element(v.begin(), v.end());
});

void vshowEveryWireAgain(benchmark::State& state)
{
    auto& schematic = vschematic();
    std::vector<VGUILink*> wires;
    for (auto* child : schematic.editor.getChildren())
        if (auto* wire = dynamic_cast<VGUILink*>(child))
            wires.push_back(wire);
    for (auto _ : state)
        for (auto* wire : wires)
            wire->VshowInDisplay();
    // Routes kept out of the blocks stay as they are when shown again; only those with no way round are searched
    // each time.
    int32_t throughBlocks = 0;
    for (const auto* wire : wires)
    {
        std::vector<juce::Rectangle<int32_t>> others;
        for (const auto* block : schematic.views)
            if (block != wire->VgetSourceBlock() && block != wire->VgetDestinationBlock())
                others.push_back(block->VgetRoutingBounds());
        throughBlocks += wire->VgetRoute().VcrossesBlocks(others)
                                 || wire->VgetRoute().VrunsAlongOwnBlocks(wire->VgetSourceBlock()->VgetRoutingBounds(),
                                                                          wire->VgetDestinationBlock()->VgetRoutingBounds())
                             ? 1
                             : 0;
    }
    state.counters["wires"] = static_cast<double>(wires.size());
    state.counters["through_blocks"] = static_cast<double>(throughBlocks);
    state.counters["making_ms"] = schematic.wireMakingMilliseconds;
}
BENCHMARK(vshowEveryWireAgain)->Unit(benchmark::kMillisecond)->Repetitions(5)->ComputeStatistics("max", [](const std::vector<double>& v) {
    return *std::max_element(v.begin(), v.end());
});
} // namespace
