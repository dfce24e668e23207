#pragma once

class VObjectFactory;

/** Registers what the device and parameter identities provide to the layers below them: the console's own
    identity record, which the settings make at start-up (VSystemSettings::VsetupSystemDevice). None of the
    identity classes is built by the factory yet. The application calls it once during start-up, through
    vregisterAllClasses; a test program calls it before its first test that sets up the console identity. */
void vregisterIdentitiesClasses(VObjectFactory& factory);
