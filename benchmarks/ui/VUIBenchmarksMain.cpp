#include "../support/VGUIBenchmarkSupport.h"
#include "core/definitions/VDefinitionLibraryManager.h"

// The main of the views' shared benchmark program. JUCE's GUI side lives inside it, so that what the benchmarks
// keep for the whole program (the libraries, the large schematic) goes before JUCE's own singletons do; a JUCE
// initialiser held in a static would be torn down after them, freeing their list twice.
int main(int argc, char** argv)
{
    return vrunGUIBenchmarks(argc, argv, {}, [] { VDefinitionLibraryManager::VgetInstance().VunloadAllLibraries(); });
}
