#pragma once

class VObjectFactory;

/** Registers what the network transport and device protocols provide to the layers below them: the class of
    the generic protocol definitions, which the generic protocol library creates for each of its DEFINITION
    elements, and the creators of the subsystem's object classes with the factory (it has none yet). The
    application calls it once during start-up, before the definition libraries load; a test program calls it
    before its first test that loads the generic protocol library. */
void vregisterNetClasses(VObjectFactory& factory);
