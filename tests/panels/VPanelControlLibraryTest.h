#pragma once

#include "VControlFixtureLibrary.h"
#include "VPanelControlTestSupport.h"

#include "compiler/VCompilerRegistration.h"
#include "net/VNetRegistration.h"
#include "proxy/VProxyRegistration.h"

/** The panel control tests that need the definition libraries (with the fixture module), the DSP modules and the
    proxies' classes: loaded once for the suite. */
class VPanelControlLibraryTest : public VPanelControlTest
{
protected:
    static void SetUpTestSuite()
    {
        auto& factory = VObjectFactory::VgetInstance();
        vregisterNetClasses(factory);
        vregisterCompilerClasses(factory);
        vregisterProxyClasses(factory);
        ASSERT_TRUE(vloadLibrariesWithFixtureModule());
    }
    static void TearDownTestSuite() { VDefinitionLibraryManager::VgetInstance().VunloadAllLibraries(); }
};
