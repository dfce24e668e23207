#pragma once

#include "model/VDeviceMaps.h"

/** A control of a panel page whose parameters address devices of the project: before a save or a push the page
    points every such control at the project's devices through the maps over them. Implemented by the panel
    controls (VControlBaseComponent); the page casts its children to it. Message thread only. */
class VParameterTargetControl
{
public:
    virtual ~VParameterTargetControl() = default;

    /** Points every parameter identity of the control at the devices of the maps. */
    virtual void VmapParameterDevices(const VDeviceIDMap& deviceIDs, const VDeviceIDMap& allDeviceIDs,
                                      const VDeviceAttributeListMap& attributeLists) = 0;
};
