#include "devices/VDevicesRegistration.h"

#include "core/object/VObjectFactory.h"
#include "core/settings/VSystemSettings.h"
#include "devices/VConsoleDeviceID.h"

void vregisterDevicesClasses(VObjectFactory& factory)
{
    VSystemSettings::getInstance().VregisterConsoleIdentityCreator(VConsoleDeviceID::VcreateIdentity);

    // The identity records are plain values, not factory objects; the project devices come later.
    juce::ignoreUnused(factory);
}
