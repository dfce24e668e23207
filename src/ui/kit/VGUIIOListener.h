#pragma once

#include <cstdint>

class VGUIIO;
class VGUILink;

/** What a pin view reports to the block view that owns it. The block forwards each call to its own
    VGUIComponentListeners: the selection calls to their pin counterparts, VIOLinkDestroyed to VforgetLink,
    VIOConnectDragged to VconnectDraggedIO and VIOFindAtPosition to VfindIOAtPosition with its arguments
    unchanged.

    Implemented by the block views; message thread only. */
class VGUIIOListener
{
public:
    virtual ~VGUIIOListener() = default;

    virtual void VIOBeginSelectionChange() = 0;
    virtual void VIOEndSelectionChange() = 0;
    virtual void VIODeselect(VGUIIO* pin) = 0;
    virtual void VIOSelectOnly(VGUIIO* pin) = 0;
    virtual void VIOAddToSelection(VGUIIO* pin) = 0;
    virtual void VIOToggleSelection(VGUIIO* pin) = 0;
    virtual void VIOLinkDestroyed(VGUILink* wire) = 0;
    virtual void VIOConnectDragged(VGUIIO* pin, int32_t x, int32_t y) = 0;
    virtual VGUIIO* VIOFindAtPosition(VGUIIO* askingPin, int32_t x, int32_t y, VGUIIO*& foundPin) = 0;
};
