#include "ui/kit/VGUIDragableComponent.h"

#include "core/text/VLocalisedText.h"
#include "ui/kit/VDragAndDropData.h"

namespace
{
// One drag at a time in the whole program: the flag holds from the first drag step of a press to the next
// release of any dragable view, and the list from one drag start to the next.
struct VSharedDragState
{
    bool dragStarted = false;
    juce::Array<VGUIComponent*> draggedViews;
};

VSharedDragState& vdragState()
{
    static VSharedDragState state;
    return state;
}
} // namespace

VGUIDragableComponent::VGUIDragableComponent(VComponent* modelToShow) : VGUIExpandableComponent(modelToShow)
{
}

VGUIDragableComponent::~VGUIDragableComponent()
{
    // A drop that reads the list after this view has gone must not find it there.
    vdragState().draggedViews.removeAllInstancesOf(this);
}

void VGUIDragableComponent::VhandleChildMouseEvent(int32_t code, const juce::MouseEvent& event)
{
    switch (code)
    {
        case 0:
            vdragState().dragStarted = false;
            VGUISizableComponent::mouseUp(event);
            break;
        case 1:
            VGUISizableComponent::mouseDown(event);
            break;
        case 2:
            if (VgetDisplayMode() == 0)
                VdesignMouseDoubleClick(event);
            else
                VGUISizableComponent::mouseDoubleClick(event);
            break;
        case 3:
            if (VgetDisplayMode() == 0)
                VGUISizableComponent::mouseDrag(event);
            else
                VstartDragOfSelection();
            break;
        default:
            break;
    }
}

void VGUIDragableComponent::mouseDown(const juce::MouseEvent& event)
{
    if (VisSelected() && (! visRunMode() || event.mods.isRightButtonDown()))
        VGUISizableComponent::mouseDown(event);
    else if (visRunMode() && ! event.mods.isCtrlDown())
        vcontrolMouseDown(event);
    else
        VGUISizableComponent::mouseDown(event);
}

void VGUIDragableComponent::mouseUp(const juce::MouseEvent& event)
{
    vdragState().dragStarted = false;
    // A selected control shows its popup on the release of the right button in run mode.
    if (VisSelected() && visRunMode() && event.mods.isRightButtonDown())
        VGUISizableComponent::mouseDown(event);
    else if (visRunMode() && ! event.mods.isCtrlDown())
        vcontrolMouseUp(event);
    else
        VGUISizableComponent::mouseUp(event);
}

void VGUIDragableComponent::mouseDrag(const juce::MouseEvent& event)
{
    if (visRunMode() && ! event.mods.isCtrlDown())
    {
        vcontrolMouseDrag(event);
        return;
    }
    if (VgetDisplayMode() == 0)
    {
        VGUISizableComponent::mouseDrag(event);
        return;
    }
    VstartDragOfSelection();
}

void VGUIDragableComponent::mouseDoubleClick(const juce::MouseEvent& event)
{
    if (visRunMode() && ! event.mods.isCtrlDown())
        vcontrolMouseDoubleClick(event);
    else
        VGUISizableComponent::mouseDoubleClick(event);
}

void VGUIDragableComponent::vcontrolMouseDown(const juce::MouseEvent&)
{
}

void VGUIDragableComponent::vcontrolMouseUp(const juce::MouseEvent&)
{
}

void VGUIDragableComponent::vcontrolMouseDoubleClick(const juce::MouseEvent&)
{
}

void VGUIDragableComponent::vcontrolMouseDrag(const juce::MouseEvent&)
{
}

void VGUIDragableComponent::VdesignMouseDoubleClick(const juce::MouseEvent&)
{
}

void VGUIDragableComponent::VstartDragOfSelection()
{
    auto& state = vdragState();
    if (state.dragStarted)
        return;
    state.dragStarted = true;

    state.draggedViews.clear();
    state.draggedViews.minimiseStorageOverheads();
    state.draggedViews.add(this);
    VcallListeners([&state](VGUIComponentListener& l) { l.VcollectSelection(state.draggedViews); });

    VDragAndDropData::Ptr data(new VDragAndDropData(VDragAndDropData::draggedViewsKind));
    data->VsetPayload(&state.draggedViews);
    VlaunchDrag(juce::var(data.get()));
}

const juce::Array<VGUIComponent*>& VGUIDragableComponent::VgetDraggedViews() noexcept
{
    return vdragState().draggedViews;
}

bool VGUIDragableComponent::VisDragStarted() noexcept
{
    return vdragState().dragStarted;
}

void VGUIDragableComponent::VaddEditingItems(juce::PopupMenu& menu) const
{
    menu.addSeparator();
    menu.addItem(copyItem, vgetText(87));
    menu.addItem(deleteItem, vgetText(89));
    menu.addSeparator();
    menu.addItem(moveToTopItem, vgetText(438));
    menu.addItem(moveToBackItem, vgetText(439));
}

bool VGUIDragableComponent::VperformEditingAction(int32_t itemId)
{
    switch (itemId)
    {
        case deleteItem:
            VcallListeners([](VGUIComponentListener& l) { l.VdeleteSelection(); });
            return true;
        case copyItem:
            VcallListeners([](VGUIComponentListener& l) { l.VcopySelection(); });
            return true;
        case moveToTopItem:
            VcallListeners([](VGUIComponentListener& l) { l.VmoveSelectionToTop(); });
            return true;
        case moveToBackItem:
            VcallListeners([](VGUIComponentListener& l) { l.VmoveSelectionToBack(); });
            return true;
        default:
            return false;
    }
}

void VGUIDragableComponent::VlaunchDrag(const juce::var& description)
{
    startDragging(description, this, juce::ScaledImage(), true);
}
