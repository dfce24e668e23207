// The generic module pages expanded for a module of 32 inputs, 32 outputs and 31 bands, the page freshly loaded
// from its embedded document each time (target 50 ms for the largest): the matrix mixer (two controls per
// crosspoint, 2,048 crosspoint controls), the loudspeaker manager (its per-channel strip of 18 parameters) and the
// graphic equaliser (its 31 bands). Measured: the expansion alone - removal of the last copies, the copies made
// through the factory, addressed, bound to the module in design mode and added through the page's undo, the page
// sized to its items. Runs in the panel benchmark program, whose main registers the classes and loads the
// libraries.

#include "compiler/VDSPModuleComponent.h"
#include "core/definitions/VDefinitionLibraryManager.h"
#include "model/VExpandableControlPanelContainer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace
{
constexpr int32_t channelCount = 32;
constexpr int32_t bandCount = 31;

void BM_ExpandModulePage(benchmark::State& state, const char* moduleName)
{
    const auto* definition = VDefinitionLibraryManager::VgetInstance().VgetDefinition(juce::String(moduleName));
    auto module = definition != nullptr ? vcreateObjectAs<VDSPModuleComponent>(definition->VgetID(), nullptr) : nullptr;
    if (module == nullptr)
    {
        state.SkipWithError("no module");
        return;
    }
    module->VsetCompID(1);
    module->VsetNumIn(channelCount);
    module->VsetNumOut(channelCount);
    module->VsetNumFrequency(bandCount);
    module->VreConstructIOPointsFromDefinition();
    module->VregenerateCurrentValues();

    int32_t items = 0;
    for (auto _ : state)
    {
        VExpandableControlPanelContainer page;
        if (! page.VloadContainerXMLFromResource(juce::String("Vorlan_") + moduleName + "_xml"))
        {
            state.SkipWithError("the page does not load");
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        page.VexpandMultiChannelControlElements(channelCount, channelCount, bandCount, nullptr, nullptr, channelCount,
                                                channelCount, { module.get() });
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        items = page.VgetChildCount();
    }
    state.counters["items"] = items;
}
BENCHMARK_CAPTURE(BM_ExpandModulePage, matrix_mixer, "MatrixM0")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExpandModulePage, loudspeaker_manager, "LSMGT__0")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExpandModulePage, graphic_equaliser, "GEQ____0")->UseManualTime()->Unit(benchmark::kMillisecond);
} // namespace
