#include "../support/VGUIBenchmarkSupport.h"
#include "model/VUndoableContainer.h"
#include "ui/editors/VSelectableDisplay.h"
#include "ui/editors/VTestBlockViews.h"
#include "ui/kit/VSharedGUIResources.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// What a display pays to show a page: a view made by the factory for every child, in display order, as an editor
// does when it opens a large schematic or panel page. Beside it, the container's lookup one order at a time,
// which finding the children by order would cost without the display's single pass.

namespace
{
// A page of blocks in a grid, their orders stored from the last to the first so that list order and display
// order differ, as they do after reordering.
std::unique_ptr<VUndoableContainer> vmakePage(int32_t children)
{
    auto page = std::make_unique<VUndoableContainer>();
    page->VdisableUndoRecording();
    for (int32_t index = 0; index < children; ++index)
    {
        auto block = vcreateObjectAs<VNamedComponent>(vtestViewedBlockID, nullptr);
        block->VsetBounds(10 + 50 * (index % 60), 10 + 50 * (index / 60), 40, 40);
        block->VsetDisplayOrder(children - 1 - index);
        page->VaddChild(block.release());
    }
    return page;
}

void BM_RebuildAFreshDisplay(benchmark::State& state)
{
    const auto page = vmakePage(static_cast<int32_t>(state.range(0)));
    for (auto _ : state)
    {
        auto display = std::make_unique<VSelectableDisplay>(page.get());
        display->VrebuildFromModel();
        benchmark::DoNotOptimize(display->VgetChildCount());
        state.PauseTiming();
        display.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The views held are given up first, then made again.
void BM_RebuildADisplayThatShowsThePage(benchmark::State& state)
{
    const auto page = vmakePage(static_cast<int32_t>(state.range(0)));
    VSelectableDisplay display(page.get());
    display.VrebuildFromModel();
    for (auto _ : state)
    {
        display.VrebuildFromModel();
        benchmark::DoNotOptimize(display.VgetChildCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_DeleteADisplayThatShowsThePage(benchmark::State& state)
{
    const auto page = vmakePage(static_cast<int32_t>(state.range(0)));
    for (auto _ : state)
    {
        state.PauseTiming();
        auto display = std::make_unique<VSelectableDisplay>(page.get());
        display->VrebuildFromModel();
        state.ResumeTiming();
        display.reset();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_FindEveryChildOneOrderAtATime(benchmark::State& state)
{
    const auto page = vmakePage(static_cast<int32_t>(state.range(0)));
    for (auto _ : state)
    {
        int32_t found = 0;
        for (int32_t order = 0; page->VgetChildByDisplayOrder(order) != nullptr;)
            ++found;
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
} // namespace

BENCHMARK(BM_RebuildAFreshDisplay)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RebuildADisplayThatShowsThePage)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteADisplayThatShowsThePage)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindEveryChildOneOrderAtATime)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return vrunGUIBenchmarks(argc, argv, [] { vregisterTestBlockClasses(VObjectFactory::VgetInstance(), true); });
}
