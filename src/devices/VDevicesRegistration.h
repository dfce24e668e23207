#pragma once

class VObjectFactory;

/** Registers what the project devices and identities provide to the layers below them: the console's own
    identity record, which the settings make at start-up (VSystemSettings::VinitConsoleDeviceID), and the
    creators of the subsystem's object classes with the factory (none of its classes is built by the factory
    yet). The application calls it once during start-up; a test program calls it before its first test that
    sets up the console identity. */
void vregisterDevicesClasses(VObjectFactory& factory);
