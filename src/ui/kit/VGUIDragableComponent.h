#pragma once

#include "ui/kit/VGUIExpandableComponent.h"
#include "ui/kit/VDragAndDropContainer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

/** The base of every panel control and drawing view. In design mode (display mode 0) it behaves like any
    movable view; in run mode (1) it hands the mouse to the control hooks (vcontrolMouseDown and the others)
    that the controls override, unless ctrl is held. A drag that is not a move, in run mode with ctrl for
    instance, starts one drag and drop of the selected views per press (kind 6, the dragged-views list as
    payload), inside the program's own windows.

    The dragged-views list and the drag-started flag are shared by all dragable views. Owned by the display
    that holds it; message thread only. */
class VGUIDragableComponent : public VGUIExpandableComponent,
                              public VDragAndDropContainer
{
public:
    // The editing items of a panel item's context menu in design mode.
    static constexpr int32_t deleteItem = 30;
    static constexpr int32_t copyItem = 31;
    static constexpr int32_t moveToTopItem = 32;
    static constexpr int32_t moveToBackItem = 33;

    explicit VGUIDragableComponent(VComponent* modelToShow);
    ~VGUIDragableComponent() override;

    /** Child widgets forward their mouse here: 0 up, 1 down, 2 double click, 3 drag. */
    void VhandleChildMouseEvent(int32_t code, const juce::MouseEvent& event) override;

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void mouseDoubleClick(const juce::MouseEvent& event) override;

    // The control hooks of run mode and the design-mode double click; nothing here.
    virtual void vcontrolMouseDown(const juce::MouseEvent& event);
    virtual void vcontrolMouseUp(const juce::MouseEvent& event);
    virtual void vcontrolMouseDoubleClick(const juce::MouseEvent& event);
    virtual void vcontrolMouseDrag(const juce::MouseEvent& event);
    virtual void VdesignMouseDoubleClick(const juce::MouseEvent& event);

    /** Starts the drag of the selection, once per press: this view first, then what the listeners add
        (VcollectSelection). */
    void VstartDragOfSelection();

    /** The views of the last drag started, this view first; valid until the next drag starts, and read by
        drop targets during the drop. */
    static const juce::Array<VGUIComponent*>& VgetDraggedViews() noexcept;
    static bool VisDragStarted() noexcept;

protected:
    /** A separator, Copy and Delete, a separator, Move to Top and Move to Back, all enabled. */
    void VaddEditingItems(juce::PopupMenu& menu) const;
    /** One of the editing items sent to every listener as the selection's delete, copy or restacking; false for
        any other id. */
    bool VperformEditingAction(int32_t itemId);

    /** Hands the description to JUCE's drag and drop, with a snapshot of this view as the image and other
        windows of the program allowed as targets. */
    virtual void VlaunchDrag(const juce::var& description);

private:
    bool visRunMode() const noexcept { return VgetDisplayMode() == 1; }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VGUIDragableComponent)
};
