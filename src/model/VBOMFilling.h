#pragma once

#include "devices/VBOMData.h"

#include <cstdint>

class VNamedComponent;

/** The part of a component's bill-of-materials operation that every component shares: without a record the
    added flag becomes false and nothing else happens; otherwise the item counter is raised when the record is
    an item (primary), else the cable counter, both counters are stored in the record, and with include the
    record is appended to the list (which then owns it) and the added flag set.

    Components with connection points, their points and their links build their rows on it. Message thread
    only. */
void vfillComponentBOMRecord(VBOMData* record, bool include, bool& added, VBOMList& list, bool primary,
                             int32_t& itemCounter, int32_t& cableCounter);

/** The same for a named component: the record's device name first refers to the component's NAME. */
void vfillNamedComponentBOMRecord(const VNamedComponent& component, VBOMData* record, bool include, bool& added,
                                  VBOMList& list, bool primary, int32_t& itemCounter, int32_t& cableCounter);
