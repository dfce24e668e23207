#pragma once

/** Registers every subsystem's classes with the object factory: the creators of their objects and the hooks
    the core calls upwards through (container policy, property rows, the protocol definitions of the generic
    protocol library). Runs once, before the definition libraries load; later calls do nothing. Message thread. */
void vregisterAllClasses();
