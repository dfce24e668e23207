#include "ui/panels/VControlSelectThumb.h"

#include "ui/kit/VDragAndDropData.h"
#include "ui/kit/VGUISizableComponent.h"
#include "ui/kit/VSharedGUIResources.h"
#include "ui/panels/VGUIControlComponent.h"

VControlSelectThumb::VControlSelectThumb(int32_t thumbKind, VGUISizableComponent* owningView)
    : kind(thumbKind), owner(owningView)
{
    setCornerSize({ 0.0f, 0.0f });
    // A drawable lets the mouse through by default; the thumb exists to catch it.
    setInterceptsMouseClicks(true, false);
    setMouseCursor(juce::MouseCursor::UpDownLeftRightResizeCursor);
}

VControlSelectThumb::~VControlSelectThumb() = default;

void VControlSelectThumb::VshowOverlay(std::unique_ptr<VControlSelectThumb>& overlay, int32_t overlayKind,
                                       VGUISizableComponent& owningView)
{
    if (overlay == nullptr)
    {
        overlay = std::make_unique<VControlSelectThumb>(overlayKind, &owningView);
        overlay->VsetThumbSize(owningView.getWidth(), owningView.getHeight());
    }
    overlay->setVisible(true);
    if (overlay->getParentComponent() != &owningView)
        owningView.addChildComponent(overlay.get());
    overlay->toFront(false);
}

void VControlSelectThumb::VhideOverlay(VControlSelectThumb* overlay)
{
    if (overlay == nullptr || overlay->owner == nullptr || overlay->getParentComponent() != overlay->owner)
        return;
    // Hidden first: that repaints where it was, and a child that is not visible is taken out without JUCE asking
    // whether it is showing, which on X11 asks the window system whether the window is minimised, a round trip
    // for every control of a page that comes online.
    overlay->setVisible(false);
    overlay->owner->removeChildComponent(overlay);
}

void VControlSelectThumb::VsetThumbSize(int32_t newWidth, int32_t newHeight)
{
    width = newWidth;
    height = newHeight;
    const juce::Parallelogram<float> area({ 0.0f, 0.0f }, { static_cast<float>(newWidth), 0.0f },
                                          { 0.0f, static_cast<float>(newHeight) });
    if (area != getRectangle())
    {
        setRectangle(area);
        repaint();
    }
}

void VControlSelectThumb::VsetHighlighted(bool highlight)
{
    if (highlight == highlighted)
        return;
    highlighted = highlight;
    repaint();
}

juce::Colour VControlSelectThumb::VgetFillColour() const noexcept
{
    const auto& palette = VSharedGUIResources::VgetInstance().VgetPalette();
    switch (kind)
    {
        case vofflineCover:
            return palette.controlSelectHandle;
        case vselectionFrame:
            return palette.controlSelectHandleHover;
        case vdesignHandle:
            return highlighted ? palette.controlSelectHandleActive : palette.controlSelectHandleNone;
        default:
            return {};
    }
}

void VControlSelectThumb::paint(juce::Graphics& g)
{
    if (kind >= vofflineCover && kind <= vdesignHandle)
        g.setColour(VgetFillColour());
    g.fillRect(0, 0, width, height);
    // The wash reads as disabled; the values under it stay legible on top of it.
    if (auto* control = dynamic_cast<VGUIControlComponent*>(owner); control != nullptr && kind == vofflineCover)
        control->VpaintValueTextsOverCover(g, VgetFillColour());
}

bool VControlSelectThumb::hitTest(int, int)
{
    return true;
}

void VControlSelectThumb::vforward(int32_t code, const juce::MouseEvent& event)
{
    if (owner == nullptr || (kind != vselectionFrame && kind != vdesignHandle))
        return;
    owner->VhandleChildMouseEvent(code, event.getEventRelativeTo(owner));
}

void VControlSelectThumb::mouseDown(const juce::MouseEvent& event)
{
    vforward(1, event);
}

void VControlSelectThumb::mouseDrag(const juce::MouseEvent& event)
{
    vforward(3, event);
}

void VControlSelectThumb::mouseUp(const juce::MouseEvent& event)
{
    vforward(0, event);
}

void VControlSelectThumb::mouseDoubleClick(const juce::MouseEvent& event)
{
    vforward(2, event);
}

bool VControlSelectThumb::isInterestedInDragSource(const SourceDetails& details)
{
    if (kind != vdesignHandle)
        return false;
    auto* control = dynamic_cast<VGUIControlComponent*>(owner);
    auto* data = VDragAndDropData::VfromDescription(details.description);
    if (control == nullptr || data == nullptr || ! control->VisInterestedInControlDrop(data))
        return false;
    VsetHighlighted(true);
    return true;
}

void VControlSelectThumb::itemDragExit(const SourceDetails&)
{
    VsetHighlighted(false);
}

void VControlSelectThumb::itemDropped(const SourceDetails& details)
{
    auto* control = kind == vdesignHandle ? dynamic_cast<VGUIControlComponent*>(owner) : nullptr;
    auto* data = VDragAndDropData::VfromDescription(details.description);
    if (control != nullptr && data != nullptr && control->VisInterestedInControlDrop(data)
        && control->VaddDroppedControls(data) && data->VgetKind() == VDragAndDropData::draggedViewsKind)
    {
        // The list may change while the dragged views deselect themselves: walk a copy.
        const auto dragged = *static_cast<const juce::Array<VGUIComponent*>*>(data->VgetPayload());
        for (auto* view : dragged)
            if (auto* draggedControl = dynamic_cast<VGUIControlComponent*>(view))
                draggedControl->VtriggerContainerDeselect();
    }
    highlighted = false;
    repaint();
}
