#include "VDevicesTestSupport.h"

#include "compiler/VCompilerRegistration.h"
#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/object/VObjectFactory.h"
#include "devices/VDevicesRegistration.h"
#include "model/VModelRegistration.h"
#include "ui/panels/model/VPanelsRegistration.h"

void VProjectDevicesTest::SetUpTestSuite()
{
    auto& definitions = VDefinitionLibraryManager::VgetInstance();
    definitions.VunloadAllLibraries();
    definitions.VloadAllLibraries();
}

void VProjectDevicesTest::TearDownTestSuite()
{
    VDefinitionLibraryManager::VgetInstance().VunloadAllLibraries();
}

void VProjectDevicesTest::SetUp()
{
    auto& factory = VObjectFactory::VgetInstance();
    vregisterModelClasses(factory);
    vregisterDevicesClasses(factory);
    vregisterCompilerClasses(factory);
    vregisterPanelsClasses(factory);
}
