#include "model/VDocumentContainer.h"
#include "model/VNamedComponent.h"
#include "model/VUndoableContainer.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

// The cost of a document's edit history at scale: n children are added one by one, every second one is removed
// one by one, and then every step is undone. A removal and an undo step must cost the container about the same
// at any size (finding the child, closing the list, the owed renumbering of the display order, the children's
// extent), so that the whole run grows about linearly. Measured for the bare undoable container and for the
// document, which also refits its canvas after every addition and removal.

namespace
{
template <typename ContainerClass>
void vrunAddRemoveUndo(benchmark::State& state)
{
    const auto childCount = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        ContainerClass container;
        container.VobjectInitialize();
        for (int index = 0; index < childCount; ++index)
        {
            auto* child = new VNamedComponent();
            child->VobjectInitialize();
            child->VsetBounds((index % 100) * 20, (index / 100) * 20, 10, 10);
            container.VaddChild(child);
        }
        for (int compID = 1; compID <= childCount; compID += 2)
            container.VremoveChildByCompID(static_cast<uint16_t>(compID));

        int undoSteps = 0;
        while (! container.VisUndoBufferEmpty())
        {
            container.VperformUndoAction();
            ++undoSteps;
        }
        if (container.VgetChildCount() != 0)
            state.SkipWithError("the undo did not take every addition back");
        benchmark::DoNotOptimize(undoSteps);
    }
    state.SetComplexityN(state.range(0));
}

void VUndoableContainerAddRemoveUndo(benchmark::State& state)
{
    vrunAddRemoveUndo<VUndoableContainer>(state);
}

void VDocumentContainerAddRemoveUndo(benchmark::State& state)
{
    vrunAddRemoveUndo<VDocumentContainer>(state);
}

// Adding n children one by one to a document, which refits its canvas after each: linear in n.
void VDocumentContainerAdd(benchmark::State& state)
{
    const auto childCount = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        VDocumentContainer document;
        document.VobjectInitialize();
        document.VdisableUndoRecording();
        for (int index = 0; index < childCount; ++index)
        {
            auto* child = new VNamedComponent();
            child->VobjectInitialize();
            child->VsetBounds((index % 100) * 20, (index / 100) * 20, 10, 10);
            document.VaddChild(child);
        }
        benchmark::DoNotOptimize(document.VgetContainerWidth());
    }
    state.SetComplexityN(state.range(0));
}
} // namespace

BENCHMARK(VUndoableContainerAddRemoveUndo)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(VDocumentContainerAddRemoveUndo)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(VDocumentContainerAdd)->Arg(2000)->Arg(8000)->Arg(32000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

int main(int argc, char** argv)
{
    // Change messages are posted as in the console, to a running message manager.
    juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
