#pragma once

#include "core/util/VConversions.h"
#include "identities/VDeviceID.h"

#include <juce_core/juce_core.h>

/** The console's own identity on a test network, as the service announces it to the devices: a locally
    administered MAC (02-00-00-00-00-01) and the given address of the console's host. */
inline void vsetTestConsoleIdentity(VDeviceID& console, const juce::String& address)
{
    const uint8_t consoleMAC[6] = { 0x02, 0, 0, 0, 0, 0x01 };
    uint8_t consoleAddress[4];
    vtextToIP(address, consoleAddress);
    console.VsetMAC(consoleMAC);
    console.VsetIP(consoleAddress);
}
