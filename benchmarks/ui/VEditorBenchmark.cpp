#include "../support/VGUIBenchmarkSupport.h"
#include "compiler/VCompilerRegistration.h"
#include "compiler/VDSPModuleComponent.h"
#include "compiler/VSchematicContainer.h"
#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/object/VObjectFactory.h"
#include "core/object/VObjectTypeIDs.h"
#include "core/settings/VSystemSettings.h"
#include "devices/VDevicesRegistration.h"
#include "model/VIO.h"
#include "model/VModelRegistration.h"
#include "model/VUndoableContainer.h"
#include "ui/VUIRegistration.h"
#include "ui/editors/VEditorClipboard.h"
#include "ui/editors/VSchematicEditor.h"
#include "ui/editors/VTestBlockViews.h"
#include "ui/kit/VGUISizableComponent.h"
#include "ui/kit/VSharedGUIResources.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// What an editor pays for its large gestures: pasting a thousand DSP modules joined by five hundred links into a
// schematic and taking the paste back with one undo (each under a second), and one step of a move of two
// thousand selected blocks, with the blocks moved and with outlines standing in for them (each under 10 ms).

namespace
{
constexpr int32_t vgainID = 5;

// A schematic of `modules` gains with one input and one output each, every even one wired to the next.
std::unique_ptr<VSchematicContainer> vmakeWiredSchematic(int32_t modules)
{
    auto schematic = vcreateObjectAs<VSchematicContainer>(VTypeID::schematic, nullptr);
    schematic->VdisableUndoRecording();
    schematic->VsetMinimumSize(6000, 4000);
    std::vector<VDSPModuleComponent*> made;
    for (int32_t index = 0; index < modules; ++index)
    {
        auto module = vcreateObjectAs<VDSPModuleComponent>(vgainID, schematic.get());
        module->VsetNumIn(1);
        module->VsetNumOut(1);
        module->VreConstructIOPointsFromDefinition();
        module->VsetBounds(20 + 140 * (index % 40), 20 + 90 * (index / 40), 100, 60);
        made.push_back(module.get());
        schematic->VaddChild(module.release());
    }
    for (size_t index = 0; index + 1 < made.size(); index += 2)
        made[index]->VgetOutputPoint(0)->VcreateNewOutputLink(made[index]->VgetCompID(), 0,
                                                              made[index + 1]->VgetCompID(), 0);
    schematic->VenableUndoRecording();
    return schematic;
}

// The schematic in its editor with every module copied.
struct VCopiedSchematic
{
    explicit VCopiedSchematic(int32_t modules) : schematic(vmakeWiredSchematic(modules))
    {
        editor = std::make_unique<VSchematicEditor>(schematic.get());
        editor->VsetDeviceModelName("CASTORIN_C1616");
        editor->VrebuildFromModel();
        for (int32_t index = 0; auto* child = editor->VgetNextChild(index);)
            editor->VaddComponentToSelection(dynamic_cast<VGUIComponent*>(child));
        editor->VcopySelection();
    }

    std::unique_ptr<VSchematicContainer> schematic;
    std::unique_ptr<VSchematicEditor> editor;
};

void BM_PasteAThousandModulesWithFiveHundredLinks(benchmark::State& state)
{
    VCopiedSchematic copied(static_cast<int32_t>(state.range(0)));
    const auto before = copied.schematic->VgetChildCount();
    for (auto _ : state)
    {
        copied.editor->VpasteClipboard();
        benchmark::DoNotOptimize(copied.schematic->VgetChildCount());
        state.PauseTiming();
        state.counters["pasted"] = copied.schematic->VgetChildCount() - before;
        state.counters["wires"] = static_cast<double>(copied.editor->VgetSelectedLinks().size());
        copied.schematic->VperformUndoAction();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}

void BM_UndoAPasteOfAThousandModules(benchmark::State& state)
{
    VCopiedSchematic copied(static_cast<int32_t>(state.range(0)));
    for (auto _ : state)
    {
        state.PauseTiming();
        copied.editor->VpasteClipboard();
        state.ResumeTiming();
        copied.schematic->VperformUndoAction();
        benchmark::DoNotOptimize(copied.schematic->VgetChildCount());
    }
}

// A page of 2,000 small blocks, all selected in an editor.
struct VSelectedPage
{
    explicit VSelectedPage(bool outlines)
    {
        VSystemSettings::getInstance().VsetEditingSimplifyCount(outlines ? 5 : 0);
        page.VstoreContainerSize(6000, 4000);
        for (int32_t index = 0; index < 2000; ++index)
        {
            auto block = vcreateObjectAs<VNamedComponent>(vtestViewedBlockID, nullptr);
            block->VsetBounds(100 + 60 * (index % 80), 100 + 60 * (index / 80), 40, 40);
            page.VaddChild(block.release());
        }
        editor = std::make_unique<VBaseEditor>(&page);
        editor->VrebuildFromModel();
        VselectAll();
    }
    ~VSelectedPage()
    {
        editor.reset();
        VSystemSettings::getInstance().VsetEditingSimplifyCount(0);
    }

    void VselectAll()
    {
        for (int32_t index = 0; auto* child = editor->VgetNextChild(index);)
            editor->VaddComponentToSelection(dynamic_cast<VGUIComponent*>(child));
    }

    VUndoableContainer page;
    std::unique_ptr<VBaseEditor> editor;
};

// One move begun and its first step taken (the undo copies are made then); each iteration is one more delivery
// of the filter.
void BM_OneStepOfAMoveOfTwoThousandBlocks(benchmark::State& state)
{
    VSelectedPage selected(state.range(0) != 0);
    auto& editor = *selected.editor;
    editor.VbeginMoveSelection();
    editor.VhandleMouseFilterEvent(10, 10, 0, 0);
    int32_t step = 0;
    for (auto _ : state)
    {
        step = (step + 1) % 8;
        editor.VhandleMouseFilterEvent(10 * step, 10 * step, 0, 0);
    }
    editor.VendMoveSelection();
}

// The first delivery of a move, which also takes the undo copies of every selected block.
void BM_FirstStepOfAMoveOfTwoThousandBlocks(benchmark::State& state)
{
    VSelectedPage selected(state.range(0) != 0);
    auto& editor = *selected.editor;
    for (auto _ : state)
    {
        state.PauseTiming();
        benchmark::DoNotOptimize(editor.VgetSelectedComponents().size());
        editor.VbeginMoveSelection();
        state.ResumeTiming();
        editor.VhandleMouseFilterEvent(10, 10, 0, 0);
        state.PauseTiming();
        editor.VendMoveSelection();
        selected.page.VperformUndoAction(); // which clears the selection
        selected.VselectAll();
        state.ResumeTiming();
    }
}
} // namespace

// Beside the thousand, half, twice and four times as many: the growth shows whether the unique names and the
// routing of the pasted links stay linear.
BENCHMARK(BM_PasteAThousandModulesWithFiveHundredLinks)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Complexity();
BENCHMARK(BM_UndoAPasteOfAThousandModules)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OneStepOfAMoveOfTwoThousandBlocks)->ArgName("outlines")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstStepOfAMoveOfTwoThousandBlocks)->ArgName("outlines")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return vrunGUIBenchmarks(
        argc, argv,
        [] {
            VDefinitionLibraryManager::VgetInstance().VloadAllLibraries();
            auto& factory = VObjectFactory::VgetInstance();
            vregisterModelClasses(factory);
            vregisterDevicesClasses(factory);
            vregisterCompilerClasses(factory);
            vregisterTestBlockClasses(factory, true);
        },
        [] {
            VEditorClipboard::VclearClipboard();
            VDefinitionLibraryManager::VgetInstance().VunloadAllLibraries();
        });
}
