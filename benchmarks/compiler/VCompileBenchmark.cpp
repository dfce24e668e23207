#include "compiler/VCompilerRegistration.h"
#include "compiler/VDSPCastorinNetlist.h"
#include "compiler/VDSPCastorinPreset.h"
#include "compiler/VDSPModuleComponent.h"
#include "compiler/VSchematicContainer.h"
#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/definitions/VDeviceDefinitionFields.h"
#include "core/object/VObjectFactory.h"
#include "devices/VBaseDevice.h"
#include "devices/VDevicesRegistration.h"
#include "model/VDSPDownloadImages.h"
#include "model/VIO.h"
#include "model/VModelRegistration.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

// Compiling a schematic into its netlist, preset and 3rd-party images (pre-compile, budget, parameter index,
// buffers, all 70 preset slots filled and hashed), the schematic built once beforehand:
// - a synthetic design of 400 modules: 16 input channels, each through a strip of 24 modules (gain,
//   compressor, limiter, 10 ms delay), a 16 x 16 matrix, 13 meters on the inputs, 16 outputs;
// - the heaviest factory design by parameters: every processor model's design as placing the device gives it
//   (its template schematic, then the model's channel counts and budget), compiled once to count its
//   parameters; the one with the most is measured through the device's entry to the compiler.
// Each reports the time of one compile.

namespace
{
void vsetUp()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    auto& factory = VObjectFactory::VgetInstance();
    vregisterModelClasses(factory);
    vregisterDevicesClasses(factory);
    vregisterCompilerClasses(factory);
    VDefinitionLibraryManager::VgetInstance().VloadAllLibraries();
}

VDSPModuleComponent* vadd(VSchematicContainer& schematic, int32_t definitionID, int32_t numIn, int32_t numOut)
{
    auto module = vcreateObjectAs<VDSPModuleComponent>(definitionID, &schematic);
    if (module == nullptr)
        std::abort();
    module->VsetNumIn(numIn);
    module->VsetNumOut(numOut);
    if (! module->VreConstructIOPointsFromDefinition() || ! schematic.VaddChild(module.get()))
        std::abort();
    return module.release();
}

void vwire(VDSPModuleComponent& from, int32_t output, VDSPModuleComponent& to, int32_t input)
{
    if (from.VgetOutputPoint(output)->VcreateNewOutputLink(from.VgetCompID(), output, to.VgetCompID(), input) == nullptr)
        std::abort();
}

std::unique_ptr<VSchematicContainer> vmakeSyntheticDesign()
{
    auto schematic = vcreateObjectAs<VSchematicContainer>(130005, nullptr);
    schematic->VsetResourceLimits(100000000, 100000000, 100000000, 100000000, true, 32, 16);
    auto* input = vadd(*schematic, 3, 0, 16);
    auto* matrix = vadd(*schematic, 11, 16, 16);
    auto* output = vadd(*schematic, 4, 16, 0);
    constexpr int32_t strip[] = { 5, 9, 34, 1001 };
    for (int32_t channel = 0; channel < 16; ++channel)
    {
        VDSPModuleComponent* previous = input;
        int32_t previousOutput = channel;
        for (int32_t step = 0; step < 24; ++step)
        {
            auto* module = vadd(*schematic, strip[step % 4], 1, 1);
            vwire(*previous, previousOutput, *module, 0);
            previous = module;
            previousOutput = 0;
        }
        vwire(*previous, 0, *matrix, channel);
        vwire(*matrix, channel, *output, channel);
    }
    for (int32_t meter = 0; meter < 13; ++meter)
        vwire(*input, meter, *vadd(*schematic, 1, 1, 0), 0);
    if (schematic->VgetModules().size() != 400)
        std::abort();
    return schematic;
}

/** A processor of one model with the design that placing it gives, and what that design compiles to. */
struct VFactoryDesign
{
    std::unique_ptr<VBaseObject> device;
    VBaseDevice* container = nullptr;
    juce::String name;
    int32_t parameters = -1;

    /** Through the device's entry to the compiler: model support checked, then its first schematic compiled. */
    bool Vcompile(VDSPCastorinNetlist& netlist, VDSPCastorinPreset& presets, VDSPCastorin3rdPartyControlConfig& controls,
                  int32_t& status, juce::String& text) const
    {
        return VSchematicContainer::VcompileDeviceSchematic(*container, name, netlist, presets, controls, status, text);
    }
};

VFactoryDesign vloadHeaviestFactoryDesign()
{
    VFactoryDesign heaviest;
    auto& definitions = VDefinitionLibraryManager::VgetInstance();
    for (const int32_t library : { VDefinitionLibraryManager::castorinDeviceLibrary, VDefinitionLibraryManager::tenoroDeviceLibrary })
        for (auto* definition : definitions.VgetDefinitionList(library))
        {
            const auto* fields = dynamic_cast<const VDeviceDefinitionFields*>(definition);
            if (fields == nullptr || ! fields->VgetChildContainerTemplate().endsWith("Schematic.xml"))
                continue;
            VFactoryDesign candidate;
            candidate.device = vcreateObjectAs<VBaseObject>(definition->VgetID(), nullptr);
            candidate.container = dynamic_cast<VBaseDevice*>(candidate.device.get());
            if (candidate.container == nullptr || candidate.container->VcreateDefaultChild() == nullptr)
                continue;
            candidate.name = definition->VgetName();
            VDSPCastorinNetlist netlist;
            VDSPCastorinPreset presets;
            VDSPCastorin3rdPartyControlConfig controls;
            int32_t status = 0;
            juce::String text;
            if (! candidate.Vcompile(netlist, presets, controls, status, text))
                continue;
            candidate.parameters = netlist.VgetParameterCount();
            if (candidate.parameters > heaviest.parameters)
                heaviest = std::move(candidate);
        }
    return heaviest;
}

template <typename Compile>
void vcompileLoop(benchmark::State& state, size_t modules, Compile&& compile)
{
    VDSPCastorinNetlist netlist;
    VDSPCastorinPreset presets;
    VDSPCastorin3rdPartyControlConfig controls;
    for (int32_t id = 0; id < VDSPCastorinPreset::slotCount; ++id)
        presets.VenablePreset(id, "Preset " + juce::String(id), false);
    for (auto _ : state)
    {
        int32_t status = 0;
        juce::String text;
        if (! compile(netlist, presets, controls, status, text))
        {
            state.SkipWithError(text.toRawUTF8());
            return;
        }
        benchmark::DoNotOptimize(netlist.VgetHash());
    }
    state.counters["modules"] = static_cast<double>(modules);
    state.counters["parameters"] = netlist.VgetParameterCount();
}

void BCompileSynthetic400(benchmark::State& state)
{
    vsetUp();
    auto schematic = vmakeSyntheticDesign();
    vcompileLoop(state, schematic->VgetModules().size(),
                 [&schematic](VDSPCastorinNetlist& netlist, VDSPCastorinPreset& presets,
                              VDSPCastorin3rdPartyControlConfig& controls, int32_t& status, juce::String& text) {
                     return schematic->VcompileSchematic(nullptr, netlist, presets, controls, status, text);
                 });
}

void BCompileHeaviestFactoryDesign(benchmark::State& state)
{
    vsetUp();
    const auto design = vloadHeaviestFactoryDesign();
    if (design.container == nullptr)
    {
        state.SkipWithError("no factory design among the resources compiles");
        return;
    }
    state.SetLabel(design.name.toStdString());
    vcompileLoop(state, VSchematicContainer::VfindFirstSchematic(*design.container)->VgetModules().size(),
                 [&design](VDSPCastorinNetlist& netlist, VDSPCastorinPreset& presets,
                           VDSPCastorin3rdPartyControlConfig& controls, int32_t& status, juce::String& text) {
                     return design.Vcompile(netlist, presets, controls, status, text);
                 });
}
} // namespace

BENCHMARK(BCompileSynthetic400)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BCompileHeaviestFactoryDesign)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
