#pragma once

class VObjectFactory;

/** Registers with the factory what the document model provides: the creators of its classes, the container
    policy that gives new containers their name and id registries, and the writer through which the object base
    fills property rows. The application calls it once during start-up, before the first object is created; a
    test program calls it before its first test that creates model objects. */
void vregisterModelClasses(VObjectFactory& factory);
