#pragma once

class VObjectFactory;

/** Registers with the factory the creators of the document model's points, links, cables, blocks with points
    and I/O cards: VIO, VSystemIO and the eleven system-view point kinds, VLink, VSystemLink and the eleven cable
    kinds, VSystemComponent and VDeviceIOCard (whose subject is its I/O-board definition). Part of the model's
    registration; called once during start-up, before the first object is created. */
void vregisterModelPointClasses(VObjectFactory& factory);
