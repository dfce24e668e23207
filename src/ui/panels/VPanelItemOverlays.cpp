#include "ui/panels/VPanelItemOverlays.h"

#include "ui/kit/VGUISizableComponent.h"
#include "ui/panels/VControlSelectThumb.h"

VPanelItemOverlays::VPanelItemOverlays(VGUISizableComponent& owningView) : owner(owningView)
{
}

VPanelItemOverlays::~VPanelItemOverlays()
{
    selectionFrame.reset();
    designHandle.reset();
}

void VPanelItemOverlays::VfollowDisplayMode(int32_t mode)
{
    if (mode == 1)
        VControlSelectThumb::VhideOverlay(designHandle.get());
    else if (mode == 0)
        VControlSelectThumb::VshowOverlay(designHandle, VControlSelectThumb::vdesignHandle, owner);
}

void VPanelItemOverlays::VfollowSelection(bool selected)
{
    if (selected)
        VControlSelectThumb::VshowOverlay(selectionFrame, VControlSelectThumb::vselectionFrame, owner);
    else
        VControlSelectThumb::VhideOverlay(selectionFrame.get());
}

void VPanelItemOverlays::VsetSize(int32_t width, int32_t height)
{
    for (auto* overlay : { designHandle.get(), selectionFrame.get() })
        if (overlay != nullptr)
            overlay->VsetThumbSize(width, height);
}

void VPanelItemOverlays::VbringToFront(int32_t mode, bool selected)
{
    if (mode == 0 && designHandle != nullptr)
        designHandle->toFront(false);
    if (selected && selectionFrame != nullptr)
        selectionFrame->toFront(false);
}
