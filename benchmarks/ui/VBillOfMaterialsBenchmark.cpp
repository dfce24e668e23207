#include "../support/VBenchmarkDataFolder.h"
#include "../support/VCabledAmplifierSite.h"
#include "../support/VGUIBenchmarkSupport.h"
#include "../support/VLibraryBenchmarkMain.h"
#include "model/VProjectContainer.h"
#include "ui/dialogs/console/VConsoleBOMDialog.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The message thread's share of a bill of materials at the size of a large site: 2,000 eight-channel amplifiers,
// each cabled channel by channel to the next (about 16,000 cables). Measured: the screen's rebuild from the
// project (the dialog's opening) and the workbook's preparation when a file is chosen, both on the message
// thread; the export itself runs on a worker under the progress window (BM_BillOfMaterialsExport measures it).

namespace
{
void BM_BillOfMaterialsOnTheMessageThread(benchmark::State& state)
{
    vbenchmarkDataFolder();
    const auto project = vmakeCabledAmplifierSite(static_cast<int32_t>(state.range(0)), 8);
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
    return vrunGUIBenchmarksWithTheLibraries(argc, argv);
}
