#pragma once

#include <cstdint>

class VBaseObject;

/** Told by the page list (VPageSelectionDisplay) what the user asks of the pages of a multi-page panel: the page
    list decides nothing itself. Implemented by the multi-page editor panel, which carries the commands out
    (through the page container's undo where it keeps one) and fills the list again. Each listener is called
    the last registered first. Message thread only. */
class VPageSelectionDisplayListener
{
public:
    virtual ~VPageSelectionDisplayListener() = default;

    /** A page became selected: its index in the list and the page. */
    virtual void VpageSelected(int32_t index, VBaseObject* page) = 0;
    /** Add, Rename, Delete and Resize Panel, clicked in design mode. */
    virtual void VaddPageRequested() = 0;
    virtual void VrenamePageRequested() = 0;
    virtual void VdeletePageRequested() = 0;
    virtual void VresizePanelRequested() = 0;
    /** A page was dragged to the insertion index of the list; the list itself moves nothing. */
    virtual void VpageDropped(int32_t insertIndex, VBaseObject* page) = 0;
};
