#pragma once

class VObjectFactory;

/** Registers with the factory what the views need of it: the test that tells a view (a VGUIComponent) from any
    other object, which VcreateGUIComponent asks before it hands a created view out, and, as the view classes of
    the type table are built, their creators. Called once during start-up by vregisterAllClasses; a test program calls it
    before its first test that creates views through the factory. */
void vregisterUIClasses(VObjectFactory& factory);
