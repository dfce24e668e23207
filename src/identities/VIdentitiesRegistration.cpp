#include "identities/VIdentitiesRegistration.h"

#include "core/settings/VSystemSettings.h"
#include "identities/VConsoleDeviceID.h"

void vregisterIdentitiesClasses(VObjectFactory&)
{
    VSystemSettings::getInstance().VregisterConsoleIdentityCreator(VConsoleDeviceID::VcreateIdentity);
}
