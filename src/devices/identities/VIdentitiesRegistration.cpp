#include "devices/identities/VIdentitiesRegistration.h"

#include "core/settings/VSystemSettings.h"
#include "devices/identities/VConsoleDeviceID.h"

void vregisterIdentitiesClasses(VObjectFactory&)
{
    VSystemSettings::getInstance().VregisterConsoleIdentityCreator(VConsoleDeviceID::VcreateIdentity);
}
