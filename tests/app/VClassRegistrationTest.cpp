#include "app/VClassRegistration.h"
#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/object/VBaseObject.h"
#include "devices/VBaseDevice.h"
#include "panels/VControlMiniControlComponent.h"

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

// The console's own classes are enough for a wall panel's page: its template's keys and knobs are real controls.
TEST(VClassRegistration, AWallPanelDeviceGetsItsTemplatePageWithTheConsolesOwnControls)
{
    vregisterAllClasses();
    auto& libraries = VDefinitionLibraryManager::VgetInstance();
    ASSERT_TRUE(libraries.VloadAllLibraries());
    {
        auto device = vcreateObjectAs<VBaseObject>(700112, nullptr); // a wall panel with switches and a knob
        auto* container = dynamic_cast<VBaseDevice*>(device.get());
        ASSERT_NE(container, nullptr);
        auto* page = dynamic_cast<VBaseContainer*>(container->VcreateDefaultChild());
        ASSERT_NE(page, nullptr);
        EXPECT_GT(page->VgetChildCount(), 0);
        for (int32_t index = 0; auto* child = page->VgetNextChild(index);)
            EXPECT_NE(dynamic_cast<VControlMiniControlComponent*>(child), nullptr);
    }
    libraries.VunloadAllLibraries();
}
