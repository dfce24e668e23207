#pragma once

#include "compiler/VCompilerRegistration.h"
#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/lifetime/VSingletonRegistry.h"
#include "core/object/VObjectFactory.h"
#include "model/VModelRegistration.h"
#include "net/VNetRegistration.h"
#include "panels/VPanelsRegistration.h"
#include "proxy/VProxyRegistration.h"

#include <benchmark/benchmark.h>

#include <juce_events/juce_events.h>

#include <functional>

/** The main of the proxy benchmark programs: JUCE's GUI side up (the proxies' timers and announcements run on the
    message loop), the proxy classes registered and the definition libraries loaded, the benchmarks run. Then
    what the benchmarks made goes as at the console's shutdown (the pool waits for its workers), afterShutdown
    removes what else they made (networks) and the libraries are unloaded, so that the leak detector finds
    nothing left at exit. */
inline int vrunProxyBenchmarks(int argc, char** argv, const std::function<void()>& afterShutdown = {})
{
    juce::ScopedJuceInitialiser_GUI juce;
    vregisterProxyClasses(VObjectFactory::VgetInstance());
    VDefinitionLibraryManager::VgetInstance().VloadAllLibraries();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    VSingletonRegistry::VdeleteAllInstances();
    if (afterShutdown)
        afterShutdown();
    VDefinitionLibraryManager::VgetInstance().VunloadAllLibraries();
    return 0;
}

/** The classes of a project whose panel controls bind to the proxies: the model, the network services, the
    compiler's and the panel items. Called before vrunProxyBenchmarks by the programs that bind controls. */
inline void vregisterBoundPanelClasses()
{
    auto& factory = VObjectFactory::VgetInstance();
    vregisterModelClasses(factory);
    vregisterNetClasses(factory);
    vregisterCompilerClasses(factory);
    vregisterPanelsClasses(factory);
}
