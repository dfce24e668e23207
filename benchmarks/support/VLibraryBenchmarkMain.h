#pragma once

#include "VGUIBenchmarkSupport.h"
#include "app/VClassRegistration.h"
#include "core/definitions/VDefinitionLibraryManager.h"

/** The main of a views benchmark program that needs every class and definition library the console loads:
    registered and loaded before the benchmarks, the libraries unloaded after them. */
inline int vrunGUIBenchmarksWithTheLibraries(int argc, char** argv)
{
    return vrunGUIBenchmarks(
        argc, argv,
        [] {
            vregisterAllClasses();
            VDefinitionLibraryManager::VgetInstance().VloadAllLibraries();
        },
        [] { VDefinitionLibraryManager::VgetInstance().VunloadAllLibraries(); });
}
