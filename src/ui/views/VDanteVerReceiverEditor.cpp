#include "ui/views/VDanteVerReceiverEditor.h"

#include "ui/kit/VGUISizableComponent.h"
#include "ui/views/VDanteEditorSupport.h"
#include "ui/views/VDanteViewGeometry.h"

#include <algorithm>

VDanteVerReceiverEditor::VDanteVerReceiverEditor(VBaseContainer* model) : VBaseEditor(model)
{
    VconfigureDanteEditor(*this, false);
}

void VDanteVerReceiverEditor::VcontainerChildAdded(VBaseObject* child)
{
    if (VaddDanteBlock(*this, child, danteReceiverHeaderTypeId) != nullptr)
        VlayoutReceivers();
}

void VDanteVerReceiverEditor::VrepaintDisplay()
{
    VlayoutReceivers();
    repaint();
}

void VDanteVerReceiverEditor::resized()
{
    if (! layingOut)
        VlayoutReceivers();
}

void VDanteVerReceiverEditor::VlayoutReceivers()
{
    const juce::ScopedValueSetter<bool> guard(layingOut, true);
    const int32_t columnWidth = VclampDanteStripExtent(getWidth());
    int32_t top = 0;
    for (auto* view : VgetDanteBlocksInDisplayOrder(*this))
        if (auto* block = dynamic_cast<VGUISizableComponent*>(view))
        {
            // The header's extent along its channels is the device's band in the grid, so that a changed channel
            // count keeps the rows level with the grid's.
            const int32_t height = block->VgetMinHeight();
            block->VsetComponentPosition(0, top);
            block->VsetComponentSize(std::max(columnWidth, block->VgetMinWidth()), height);
            top += block->VgetComponentHeight();
        }
    if (top + 20 != getHeight())
        VsetContainerSize(columnWidth, top + 20);
}

VDanteHorTransmitterEditor::VDanteHorTransmitterEditor(VBaseContainer* model) : VBaseEditor(model)
{
    VconfigureDanteEditor(*this, false);
}

void VDanteHorTransmitterEditor::VcontainerChildAdded(VBaseObject* child)
{
    if (VaddDanteBlock(*this, child, danteTransmitterHeaderTypeId) != nullptr)
        VlayoutTransmitters();
}

void VDanteHorTransmitterEditor::VrepaintDisplay()
{
    VlayoutTransmitters();
    repaint();
}

void VDanteHorTransmitterEditor::resized()
{
    if (! layingOut)
        VlayoutTransmitters();
}

void VDanteHorTransmitterEditor::VlayoutTransmitters()
{
    const juce::ScopedValueSetter<bool> guard(layingOut, true);
    const int32_t stripHeight = VclampDanteStripExtent(getHeight());
    int32_t left = 0;
    for (auto* view : VgetDanteBlocksInDisplayOrder(*this))
        if (auto* block = dynamic_cast<VGUISizableComponent*>(view))
        {
            const int32_t width = block->VgetMinWidth();
            block->VsetComponentPosition(left, 0);
            block->VsetComponentSize(width, std::max(stripHeight, block->VgetMinHeight()));
            left += block->VgetComponentWidth();
        }
    if (left + 20 != getWidth())
        VsetContainerSize(left + 20, stripHeight);
}
