#include "core/app/VClassRegistration.h"
#include "core/definitions/VDefinitionLibraryManager.h"

#include <gtest/gtest.h>

// What the console registers at start-up must be enough for every embedded definition library to load,
// the generic protocols (whose definition class sits above the core) included.
TEST(VClassRegistration, EveryEmbeddedLibraryLoadsAfterTheConsoleRegisteredItsClasses)
{
    vregisterAllClasses();
    vregisterAllClasses(); // a second call changes nothing

    auto& libraries = VDefinitionLibraryManager::VgetInstance();
    EXPECT_TRUE(libraries.VloadAllLibraries());
    libraries.VunloadAllLibraries();
}
