#pragma once

class VObjectFactory;

/** Registers with the factory the panel item classes of the control panels (the mini-panel controls so far).
    Called once during start-up by vregisterAllClasses; a test program calls it before its first test that
    creates panel items. */
void vregisterPanelsClasses(VObjectFactory& factory);
