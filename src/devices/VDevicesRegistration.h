#pragma once

class VObjectFactory;

/** Registers the creators of the project devices with the factory, each created around the physical device
    given as the subject. The application calls it once during start-up, through vregisterAllClasses; a test
    program calls it before its first test that creates a project device. */
void vregisterDevicesClasses(VObjectFactory& factory);
