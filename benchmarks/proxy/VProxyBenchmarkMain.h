#pragma once

#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/object/VObjectFactory.h"
#include "proxy/VProxyProcessorPool.h"
#include "proxy/VProxyRegistration.h"

#include <benchmark/benchmark.h>

#include <juce_events/juce_events.h>

#include <functional>

/** The main of the proxy benchmark programs: JUCE's GUI side up (the proxies' timers and announcements run on the
    message loop), the proxy classes registered and the definition libraries loaded, the benchmarks run. Then
    deleteSingletons removes what the program's benchmarks made (managers, services, networks) before the
    processor pool goes (it waits for its workers) and the libraries are unloaded, so that the leak detector
    finds nothing left at exit. */
inline int vrunProxyBenchmarks(int argc, char** argv, const std::function<void()>& deleteSingletons = {})
{
    juce::ScopedJuceInitialiser_GUI juce;
    vregisterProxyClasses(VObjectFactory::VgetInstance());
    VDefinitionLibraryManager::VgetInstance().VloadAllLibraries();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (deleteSingletons)
        deleteSingletons();
    VProxyProcessorPool::VdeleteInstance();
    VDefinitionLibraryManager::VgetInstance().VunloadAllLibraries();
    return 0;
}
