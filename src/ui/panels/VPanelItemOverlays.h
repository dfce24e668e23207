#pragma once

#include <cstdint>
#include <memory>

class VControlSelectThumb;
class VGUISizableComponent;

/** The two overlays every view of a panel item (control or drawing) lays over itself: the design handle, which
    covers it in design mode and takes its mouse there, and the selection frame, shown while it is selected.
    Each is made the first time it is shown and kept for the next time when it is taken away.

    A member of its view, whose children the overlays are; message thread only. */
class VPanelItemOverlays
{
public:
    explicit VPanelItemOverlays(VGUISizableComponent& owner);
    ~VPanelItemOverlays();

    /** Design mode (0) shows the design handle, run mode (1) takes it away; another mode changes nothing. */
    void VfollowDisplayMode(int32_t mode);
    /** The selection frame shown or taken away. */
    void VfollowSelection(bool selected);
    /** Both take the view's size. */
    void VsetSize(int32_t width, int32_t height);
    /** The handle in design mode and the frame while selected come to the front, over the view's widgets. */
    void VbringToFront(int32_t mode, bool selected);

    VControlSelectThumb* VgetDesignHandle() const noexcept { return designHandle.get(); }
    VControlSelectThumb* VgetSelectionFrame() const noexcept { return selectionFrame.get(); }

private:
    VGUISizableComponent& owner;
    std::unique_ptr<VControlSelectThumb> designHandle;
    std::unique_ptr<VControlSelectThumb> selectionFrame;
};
