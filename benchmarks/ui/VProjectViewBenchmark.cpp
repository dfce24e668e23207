#include "../support/VGUIBenchmarkSupport.h"
#include "app/VClassRegistration.h"
#include "core/definitions/VDefinitionLibraryManager.h"
#include "model/VProjectContainer.h"
#include "model/VSizableComponent.h"
#include "ui/editors/VProjectEditor.h"
#include "ui/kit/VSharedGUIResources.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// What opening a project's system view costs: the project editor made over a project of many devices and every
// device block made by the factory with its pins, icon and status lines; beside it the same with one paint of
// the editor's visible area.

namespace
{
// Processors, Dante devices, Tenoro processors and control devices, site masters: the blocks of every family.
constexpr int32_t vdeviceKinds[] = { 700000, 700004, 900001, 701001, 701003, 700070, 950000, 701005 };

std::unique_ptr<VProjectContainer> vmakeProject(int32_t devices)
{
    auto project = vcreateObjectAs<VProjectContainer>(130001, nullptr);
    project->VsetMinimumSize(6000, 4000);
    for (int32_t index = 0; index < devices; ++index)
    {
        auto device = vcreateObjectAs<VSizableComponent>(vdeviceKinds[index % std::size(vdeviceKinds)], project.get());
        device->VsetPosition(20 + 280 * (index % 20), 20 + 200 * (index / 20));
        VProjectEditor placing(project.get()); // readies the device as a drop does
        placing.VaddComponentChecked(device.release());
    }
    return project;
}

void BM_OpenAProjectView(benchmark::State& state)
{
    const auto project = vmakeProject(static_cast<int32_t>(state.range(0)));
    for (auto _ : state)
    {
        auto editor = std::make_unique<VProjectEditor>(project.get());
        editor->setSize(1600, 1000);
        editor->VrebuildFromModel();
        benchmark::DoNotOptimize(editor->VgetChildCount());
        state.PauseTiming();
        editor.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_OpenAndPaintAProjectView(benchmark::State& state)
{
    const auto project = vmakeProject(static_cast<int32_t>(state.range(0)));
    for (auto _ : state)
    {
        auto editor = std::make_unique<VProjectEditor>(project.get());
        editor->setSize(1600, 1000);
        editor->VrebuildFromModel();
        const auto image = editor->createComponentSnapshot(editor->getLocalBounds(), true);
        benchmark::DoNotOptimize(image.getWidth());
        state.PauseTiming();
        editor.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
} // namespace

BENCHMARK(BM_OpenAProjectView)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAndPaintAProjectView)->Arg(200)->Unit(benchmark::kMillisecond);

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
