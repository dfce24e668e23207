#include "model/VBOMFilling.h"

#include "model/VModelDiagnostic.h"
#include "model/VNamedComponent.h"

void vfillComponentBOMRecord(VBOMData* record, bool include, bool& added, VBOMList& list, bool primary,
                             int32_t& itemCounter, int32_t& cableCounter)
{
    if (record == nullptr)
    {
        added = false;
        vformModelDiagnostic("VComponent::VfillBOMList: null bomData");
        return;
    }

    if (primary)
        ++itemCounter;
    else
        ++cableCounter;
    record->itemNumber = itemCounter;
    record->cableNumber = cableCounter;
    if (include)
    {
        added = true;
        if (! list.contains(record))
            list.add(record);
    }
}

void vfillNamedComponentBOMRecord(const VNamedComponent& component, VBOMData* record, bool include, bool& added,
                                  VBOMList& list, bool primary, int32_t& itemCounter, int32_t& cableCounter)
{
    if (record != nullptr)
        record->deviceName = &component.VgetName();
    vfillComponentBOMRecord(record, include, added, list, primary, itemCounter, cableCounter);
}
