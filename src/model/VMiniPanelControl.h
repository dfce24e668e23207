#pragma once

#include "model/VDeviceMaps.h"

class VCastorinMiniPanelConfig;

/** A control of a mini (wall) panel page as the page's configuration image sees it: pointed at the devices of
    the push, it appends its records to the image. Implemented by the mini panel controls
    (VControlMiniControlComponent); the page casts its children to it. Message thread only. */
class VMiniPanelControl
{
public:
    virtual ~VMiniPanelControl() = default;

    /** Points the control's parameters at the devices of the maps, then appends its 64-byte records at the
        image's write position (over the devices it then addresses); false when the write position ends beyond
        the image. */
    virtual bool VappendMiniPanelRecords(const VDeviceIDMap& deviceIDs, const VDeviceIDMap& allDeviceIDs,
                                         const VDeviceAttributeListMap& attributeLists,
                                         VCastorinMiniPanelConfig& image) = 0;
};
