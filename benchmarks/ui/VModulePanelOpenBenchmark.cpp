// A DSP module's parameter panel opened by the editor panel for a module of 32 inputs, 32 outputs and 31 bands,
// as a double click on the block asks for it: the page loaded from its embedded template, expanded for the
// module, its run-time display made and rebuilt, the panel placed, zoomed and bound. The largest pages are the
// matrix mixer's and the loudspeaker manager's; target 100 ms. The close after each open is not timed.

#include "VProxyBenchmarkMain.h"

#include "compiler/VDSPModuleComponent.h"
#include "model/VUndoableContainer.h"
#include "ui/VUIRegistration.h"
#include "ui/editors/VBaseEditor.h"
#include "ui/editors/VControlDisplay.h"
#include "ui/kit/VSharedGUIResources.h"
#include "ui/views/VControlPanel.h"
#include "ui/views/VEditorPanel.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace
{
constexpr int32_t channelCount = 32;
constexpr int32_t bandCount = 31;
constexpr uint16_t moduleID = 21;

void BM_OpenModuleParameterPanel(benchmark::State& state, const char* moduleName)
{
    vloadSharedGUIResources();
    const auto* definition = VDefinitionLibraryManager::VgetInstance().VgetDefinition(juce::String(moduleName));
    auto module = definition != nullptr ? vcreateObjectAs<VDSPModuleComponent>(definition->VgetID(), nullptr) : nullptr;
    if (module == nullptr)
    {
        state.SkipWithError("no module");
        return;
    }
    module->VsetCompID(moduleID);
    module->VsetNumIn(channelCount);
    module->VsetNumOut(channelCount);
    module->VsetNumFrequency(bandCount);
    module->VreConstructIOPointsFromDefinition();
    module->VregenerateCurrentValues();

    VUndoableContainer schematic;
    schematic.VstoreContainerSize(2000, 1500);
    juce::Component host;
    host.setSize(1604, 1200);
    VEditorPanel panel(nullptr, 0);
    host.addAndMakeVisible(panel);
    panel.VsetPanelBounds(0, 0, 1600, 1200);
    panel.VsetEditor(std::make_unique<VBaseEditor>(&schematic));

    int32_t items = 0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        panel.VeditDSPParameterRequest(moduleID, module.get());
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        auto* opened = panel.VgetModuleParameterPanel(moduleID);
        if (opened == nullptr || opened->VgetDisplay() == nullptr)
        {
            state.SkipWithError("no panel");
            return;
        }
        items = opened->VgetDisplay()->VgetChildCount();
        panel.VeditDSPParameterCloseRequest(moduleID, module.get());
    }
    state.counters["views"] = items;
}
BENCHMARK_CAPTURE(BM_OpenModuleParameterPanel, matrix_mixer, "MatrixM0")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenModuleParameterPanel, loudspeaker_manager, "LSMGT__0")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenModuleParameterPanel, graphic_equaliser, "GEQ____0")->UseManualTime()->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    vregisterBoundPanelClasses();
    vregisterUIClasses(VObjectFactory::VgetInstance());
    return vrunProxyBenchmarks(argc, argv);
}
