#include "compiler/VPresetDetailRow.h"
#include "core/object/VObjectFactory.h"
#include "model/VModelRegistration.h"
#include "model/VProjectContainer.h"
#include "model/VProjectPresetContainer.h"
#include "ui/dialogs/console/VConsolePresetDetailDialog.h"
#include "ui/dialogs/console/VConsolePresetManagerDialog.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
// The manager made and its 70 rows filled from a full list, as the first opening does.
void BM_PresetManagerOpensWithSeventyPresets(benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI gui;
    vregisterModelClasses(VObjectFactory::VgetInstance());
    VProjectContainer project;
    project.VobjectInitialize();
    for (uint16_t number = 0; number < 70; ++number)
        project.VgetPresetList()->VaddProjectPresetData(number, "Preset " + juce::String(number + 1), true);
    for (auto _ : state)
    {
        VConsolePresetManagerDialog::VdeleteInstance();
        auto& dialog = VConsolePresetManagerDialog::getInstance();
        dialog.VsetProject(&project, project.VgetPresetList());
        dialog.VupdateScreen();
        benchmark::DoNotOptimize(&dialog);
    }
    VConsolePresetManagerDialog::VdeleteInstance();
}
BENCHMARK(BM_PresetManagerOpensWithSeventyPresets)->Unit(benchmark::kMillisecond);

// 400 modules of 8 devices, 6 values each, arriving device by device in reverse order.
void BM_PresetDetailRowsOfFourHundredModules(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        std::vector<std::unique_ptr<VPresetDetailRow>> rows;
        for (int32_t module = 399; module >= 0; --module)
            for (uint32_t parameter = 6; parameter > 0; --parameter)
            {
                auto row = std::make_unique<VPresetDetailRow>();
                row->deviceName = "Device " + juce::String(module % 8);
                row->moduleName = "Module " + juce::String(module);
                row->parameterKey = parameter;
                rows.push_back(std::move(row));
            }
        state.ResumeTiming();
        vsortPresetDetailRows(rows);
        benchmark::DoNotOptimize(rows.data());
    }
}
BENCHMARK(BM_PresetDetailRowsOfFourHundredModules)->Unit(benchmark::kMillisecond);
} // namespace

