#pragma once

class VObjectFactory;

/** Registers the creators of the schematic, its modules, points, wires, presets, 3rd-party lists and editing
    attributes with the factory; called once by vregisterAllClasses (and by the tests). */
void vregisterCompilerClasses(VObjectFactory& factory);
