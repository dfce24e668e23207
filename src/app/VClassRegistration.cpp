#include "app/VClassRegistration.h"

#include "compiler/VCompilerRegistration.h"
#include "core/object/VObjectFactory.h"
#include "devices/VDevicesRegistration.h"
#include "identities/VIdentitiesRegistration.h"
#include "model/VModelRegistration.h"
#include "net/VNetRegistration.h"
#include "panels/VPanelsRegistration.h"
#include "proxy/VProxyRegistration.h"
#include "ui/VUIRegistration.h"

void vregisterAllClasses()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;

    // In the order of the subsystems, so that a later one may refine what an earlier one registered.
    auto& factory = VObjectFactory::VgetInstance();
    vregisterModelClasses(factory);
    vregisterIdentitiesClasses(factory);
    vregisterDevicesClasses(factory);
    vregisterCompilerClasses(factory);
    vregisterNetClasses(factory);
    vregisterProxyClasses(factory);
    vregisterPanelsClasses(factory);
    vregisterUIClasses(factory);
}
