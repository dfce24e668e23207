#include "../../tests/ui/schematic/VTestRoutingBlock.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>

// The wire router on a large schematic: 400 modules of 8 inputs and 8 outputs on a 20 x 20 field, and 1,000
// wires between random outputs and free inputs, in every direction, routed one after another as a loaded or
// pasted schematic routes them (each against the lanes of those before it). Also one wire routed again in the
// finished schematic, as a moved block does, and the wires of 50 moving blocks following one move step. The same
// 1,000 wires are also routed as a display routes them, kept out of the other 398 modules: the lane search first,
// and a way round the modules for each wire whose lanes run through one.

namespace
{
constexpr int32_t vmoduleColumns = 20;
constexpr int32_t vmoduleRows = 20;
constexpr int32_t vpinsPerSide = 8;
constexpr int32_t vwireCount = 1000;

struct Wire
{
    VTestRoutingBlock* source = nullptr;
    int32_t output = 0;
    VTestRoutingBlock* destination = nullptr;
    int32_t input = 0;
    std::unique_ptr<VLinkRoute> route;
    std::vector<juce::Rectangle<int32_t>> foreignBlocks; // filled by VcollectForeignBlocks
};

class VLargeSchematic
{
public:
    VLargeSchematic()
    {
        for (int32_t row = 0; row < vmoduleRows; ++row)
            for (int32_t column = 0; column < vmoduleColumns; ++column)
                blocks.push_back(std::make_unique<VTestRoutingBlock>(
                    juce::Rectangle<int32_t> { 100 + 250 * column, 100 + 200 * row, 120, 130 }, vpinsPerSide,
                    vpinsPerSide));

        std::mt19937 random(20261228);
        std::uniform_int_distribution<size_t> anyBlock(0, blocks.size() - 1);
        std::uniform_int_distribution<int32_t> anyPin(0, vpinsPerSide - 1);
        std::vector<bool> inputTaken(blocks.size() * vpinsPerSide, false);
        while (static_cast<int32_t>(wires.size()) < vwireCount)
        {
            const auto from = anyBlock(random);
            const auto to = anyBlock(random);
            const auto input = anyPin(random);
            const auto slot = to * vpinsPerSide + static_cast<size_t>(input);
            if (from == to || inputTaken[slot])
                continue;
            inputTaken[slot] = true;
            Wire wire { blocks[from].get(), anyPin(random), blocks[to].get(), input, std::make_unique<VLinkRoute>(), {} };
            VTestRoutingBlock::Vconnect(*wire.source, wire.output, *wire.destination, wire.input, *wire.route);
            wires.push_back(std::move(wire));
        }
    }

    void VforgetRoutes()
    {
        for (auto& wire : wires)
            wire.route->Vclear();
    }

    bool VrouteAll(bool aroundBlocks = false)
    {
        bool routed = true;
        for (auto& wire : wires)
            routed = wire.route->computeRoute(wire.source, wire.destination, 0, wire.output, wire.input,
                                              aroundBlocks ? VLinkRoute::Blocks(wire.foreignBlocks)
                                                           : VLinkRoute::Blocks())
                     && routed;
        return routed;
    }

    /** Each wire's list of the modules other than its own two, as its display gives it. */
    void VcollectForeignBlocks()
    {
        for (auto& wire : wires)
            for (const auto& block : blocks)
                if (block.get() != wire.source && block.get() != wire.destination)
                    wire.foreignBlocks.push_back(block->VgetRoutingBounds());
    }

    int32_t VwiresThroughBlocks() const
    {
        int32_t count = 0;
        for (const auto& wire : wires)
            count += wire.route->VcrossesBlocks(wire.foreignBlocks) ? 1 : 0;
        return count;
    }

    int64_t VlaneTests() const
    {
        int64_t tests = 0;
        for (const auto& block : blocks)
            tests += block->laneTests;
        return tests;
    }

    std::vector<std::unique_ptr<VTestRoutingBlock>> blocks;
    std::vector<Wire> wires;
};

void BM_Route1000WiresAmong400Modules(benchmark::State& state)
{
    VLargeSchematic schematic;
    const auto testsBefore = schematic.VlaneTests();
    int64_t kinds[5] = {};
    for (auto _ : state)
    {
        state.PauseTiming();
        schematic.VforgetRoutes();
        state.ResumeTiming();
        if (! schematic.VrouteAll())
            state.SkipWithError("a wire could not be routed");
    }
    for (const auto& wire : schematic.wires)
        ++kinds[wire.route->VgetKind()];
    state.SetItemsProcessed(state.iterations() * vwireCount);
    state.counters["lane_tests_per_wire"] = static_cast<double>(schematic.VlaneTests() - testsBefore)
                                            / static_cast<double>(state.iterations() * vwireCount);
    state.counters["straight"] = static_cast<double>(kinds[1]);
    state.counters["two_corners"] = static_cast<double>(kinds[2]);
    state.counters["four_corners"] = static_cast<double>(kinds[3]);
}

void BM_Route1000WiresAroundTheOtherModules(benchmark::State& state)
{
    VLargeSchematic schematic;
    schematic.VcollectForeignBlocks();
    schematic.VrouteAll();
    const auto throughBlocksByLanes = schematic.VwiresThroughBlocks();
    for (auto _ : state)
    {
        state.PauseTiming();
        schematic.VforgetRoutes();
        state.ResumeTiming();
        if (! schematic.VrouteAll(true))
            state.SkipWithError("a wire could not be routed");
    }
    state.SetItemsProcessed(state.iterations() * vwireCount);
    state.counters["through_blocks_by_lanes"] = static_cast<double>(throughBlocksByLanes);
    state.counters["through_blocks"] = static_cast<double>(schematic.VwiresThroughBlocks());
}

void BM_RouteOneWireAgainInTheFullSchematic(benchmark::State& state)
{
    VLargeSchematic schematic;
    schematic.VrouteAll();
    size_t next = 0;
    for (auto _ : state)
    {
        auto& wire = schematic.wires[next];
        next = (next + 1) % schematic.wires.size();
        wire.route->Vclear();
        benchmark::DoNotOptimize(wire.route->computeRoute(wire.source, wire.destination, 0, wire.output, wire.input));
    }
    state.SetItemsProcessed(state.iterations());
}
/** The geometry share of one move step: 50 blocks of the routed schematic move by 10 px, and every wire at one of
    them follows its moving ends (routing again where it must) and builds its drawn path. */
void BM_MoveStepOf50BlocksWithTheirWires(benchmark::State& state)
{
    VLargeSchematic schematic;
    schematic.VrouteAll();
    std::vector<VTestRoutingBlock*> moving;
    for (size_t index = 0; index < 50; ++index)
        moving.push_back(schematic.blocks[index * 8].get());
    const auto isMoving = [&moving](const VTestRoutingBlock* block) {
        return std::find(moving.begin(), moving.end(), block) != moving.end();
    };
    std::vector<Wire*> followers;
    for (auto& wire : schematic.wires)
        if (isMoving(wire.source) || isMoving(wire.destination))
            followers.push_back(&wire);
    int32_t step = 0;
    for (auto _ : state)
    {
        step = step == 0 ? 10 : 0; // back and forth, so the schematic stays as it was
        for (auto* block : moving)
        {
            const auto bounds = block->VgetRoutingBounds();
            block->VmoveTo({ bounds.getX() + (step != 0 ? 10 : -10), bounds.getY() + (step != 0 ? 10 : -10) });
        }
        for (auto* wire : followers)
        {
            wire->route->VfollowMovedEndPoints(wire->source, wire->destination, isMoving(wire->source),
                                               isMoving(wire->destination), 0, wire->output, wire->input);
            benchmark::DoNotOptimize(wire->route->VcreatePath());
        }
    }
    state.counters["wires"] = static_cast<double>(followers.size());
}
} // namespace

BENCHMARK(BM_MoveStepOf50BlocksWithTheirWires)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Route1000WiresAmong400Modules)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Route1000WiresAroundTheOtherModules)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RouteOneWireAgainInTheFullSchematic)->Unit(benchmark::kMicrosecond);
