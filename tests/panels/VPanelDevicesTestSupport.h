#pragma once

#include "compiler/VCompilerTestSupport.h"
#include "core/object/VObjectFactory.h"
#include "panels/VPanelsRegistration.h"

/** The project devices' fixture with the compiler's classes and the panel items' as well, for the devices whose
    pages hold controls. */
class VPanelDevicesTest : public VSchematicDevicesTest
{
protected:
    void SetUp() override
    {
        VSchematicDevicesTest::SetUp();
        vregisterPanelsClasses(VObjectFactory::VgetInstance());
    }
};
