#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/object/VObjectFactory.h"
#include "net/VNetRegistration.h"
#include "ui/editors/VComponentSelectionDisplay.h"

#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The component library over the embedded definition libraries: building the browser, which fills and sorts
// every tree (the project's two orders, the DSP modules, the panel controls) and their search lists, and one
// keystroke in its search box, in the project library (the longest search list) and in the DSP modules. Both
// run on the message thread and are meant to take well under a frame (16 ms).

namespace
{
/** The embedded libraries, loaded once for the program (whose main runs JUCE's GUI side and unloads them). */
void vprepareLibraries()
{
    static const bool prepared = [] {
        vregisterNetClasses(VObjectFactory::VgetInstance());
        return VDefinitionLibraryManager::VgetInstance().VloadAllLibraries();
    }();
    if (! prepared)
        std::abort();
}

void BM_BuildEveryLibraryTree(benchmark::State& state)
{
    vprepareLibraries();
    for (auto _ : state)
    {
        VComponentSelectionDisplay browser;
        benchmark::DoNotOptimize(&browser);
    }
}

void BM_OneSearchKeystroke(benchmark::State& state)
{
    vprepareLibraries();
    VComponentSelectionDisplay browser;
    browser.setSize(280, 600);
    browser.VsetLibraryType(static_cast<int32_t>(state.range(0)));
    auto* searchBox = dynamic_cast<juce::TextEditor*>(browser.findChildWithID("searchBox"));
    // Typing a letter and taking it back: a wide result ("a", most entries) and a narrow one ("am").
    const juce::String texts[] { "a", "am" };
    int keystroke = 0;
    for (auto _ : state)
    {
        searchBox->setText(texts[keystroke++ % 2], false);
        browser.textEditorTextChanged(*searchBox);
    }
    state.SetItemsProcessed(state.iterations());
}
} // namespace

BENCHMARK(BM_BuildEveryLibraryTree)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneSearchKeystroke)
    ->Arg(VComponentSelectionDisplay::projectLibrary)
    ->Arg(VComponentSelectionDisplay::schematicLibrary)
    ->Arg(VComponentSelectionDisplay::controlPanelLibrary)
    ->Unit(benchmark::kMicrosecond);
