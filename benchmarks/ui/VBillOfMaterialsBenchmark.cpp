#include "../support/VBenchmarkDataFolder.h"
#include "../support/VGUIBenchmarkSupport.h"
#include "app/VClassRegistration.h"
#include "core/definitions/VDefinitionLibraryManager.h"
#include "model/VIO.h"
#include "model/VProjectContainer.h"
#include "model/VSystemComponent.h"
#include "ui/dialogs/console/VConsoleBOMDialog.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

// The message thread's share of a bill of materials at the size of a large site: 2,000 eight-channel amplifiers,
// each cabled channel by channel to the next (about 16,000 cables). Measured: the screen's rebuild from the
// project (the dialog's opening) and the workbook's preparation when a file is chosen, both on the message
// thread; the export itself runs on a worker under the progress window (BM_BillOfMaterialsExport measures it).

namespace
{
constexpr int32_t vamplifierID = 70002; // one audio input and output per channel

std::unique_ptr<VProjectContainer> vmakeSite(int32_t blocks)
{
    auto project = vcreateObjectAs<VProjectContainer>(130001, nullptr);
    std::vector<VSystemComponent*> placed;
    for (int32_t index = 0; index < blocks; ++index)
    {
        auto block = vcreateObjectAs<VSystemComponent>(vamplifierID, project.get());
        if (block == nullptr)
            break;
        block->VsetNumIn(8);
        block->VsetNumOut(8);
        block->VreConstructIOPointsFromDefinition();
        block->VsetName("Amp " + juce::String(index + 1));
        block->VsetPosition(20 + 180 * (index % 25), 20 + 220 * (index / 25));
        placed.push_back(block.get());
        if (! project->VaddChild(block.release()))
            placed.pop_back();
    }
    for (size_t index = 0; index + 1 < placed.size(); ++index)
        for (int32_t channel = 0; channel < 8; ++channel)
            if (auto* point = placed[index]->VgetOutputPoint(channel))
                point->VcreateNewOutputLink(placed[index]->VgetCompID(), channel, placed[index + 1]->VgetCompID(),
                                            channel);
    return project;
}

void BM_BillOfMaterialsOnTheMessageThread(benchmark::State& state)
{
    vbenchmarkDataFolder();
    const auto project = vmakeSite(static_cast<int32_t>(state.range(0)));
    auto screen = std::make_unique<VConsoleBOMScreen>();
    screen->setSize(900, 500);
    const bool prepare = state.range(1) != 0;
    for (auto _ : state)
    {
        if (prepare)
        {
            state.PauseTiming();
            screen->VsetProject(project.get());
            state.ResumeTiming();
            if (! screen->VprepareWorkbook())
            {
                state.SkipWithError("the workbook could not be prepared");
                return;
            }
        }
        else
            screen->VsetProject(project.get());
    }
    state.counters["records"] = screen->VgetRecordCount();
    state.SetLabel(prepare ? "workbook preparation" : "rebuild from the project");
    state.SetComplexityN(state.range(0));
}
} // namespace

BENCHMARK(BM_BillOfMaterialsOnTheMessageThread)
    ->ArgNames({ "components", "prepare" })
    ->Args({ 500, 0 })
    ->Args({ 1000, 0 })
    ->Args({ 2000, 0 })
    ->Args({ 500, 1 })
    ->Args({ 1000, 1 })
    ->Args({ 2000, 1 })
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return vrunGUIBenchmarks(
        argc, argv,
        [] {
            vregisterAllClasses();
            VDefinitionLibraryManager::VgetInstance().VloadAllLibraries();
        },
        [] { VDefinitionLibraryManager::VgetInstance().VunloadAllLibraries(); });
}
