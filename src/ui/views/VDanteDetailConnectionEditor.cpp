#include "ui/views/VDanteDetailConnectionEditor.h"

#include "model/VIO.h"
#include "ui/schematic/VGUISystemDanteConnectionDetailIO.h"
#include "ui/views/VDVDanteDetailGUIComponent.h"
#include "ui/views/VDanteEditorSupport.h"

#include <algorithm>

VDanteDetailConnectionEditor::VDanteDetailConnectionEditor(VBaseContainer* model) : VBaseEditor(model)
{
    VconfigureDanteEditor(*this, true);
}

VDanteDetailConnectionEditor::~VDanteDetailConnectionEditor()
{
    cancelPendingUpdate();
}

void VDanteDetailConnectionEditor::VcontainerChildAdded(VBaseObject* child)
{
    auto* block = dynamic_cast<VGUISizableComponent*>(VaddDanteBlock(*this, child, danteGridBlockTypeId));
    if (block == nullptr)
        return;
    block->VsetComponentPosition(0, 0);
    block->VsetComponentSize(vdanteTileWidth, vdanteTileHeight);
    triggerAsyncUpdate();
}

void VDanteDetailConnectionEditor::VcontainerChildRemoved(VBaseObject* child)
{
    // The lookup tables point at the blocks: they go before the block does.
    orderedBlocks.clear();
    channelCounts.clear();
    gridLayout = {};
    VBaseEditor::VcontainerChildRemoved(child);
    triggerAsyncUpdate();
}

void VDanteDetailConnectionEditor::VrepaintDisplay()
{
    triggerAsyncUpdate();
}

void VDanteDetailConnectionEditor::handleAsyncUpdate()
{
    VlayoutGrid();
}

void VDanteDetailConnectionEditor::resized()
{
    // The grid sizes itself; a resize it made is no reason to lay out again.
    if (! layingOut)
        triggerAsyncUpdate();
}

void VDanteDetailConnectionEditor::VlayoutGrid()
{
    cancelPendingUpdate();
    const juce::ScopedValueSetter<bool> guard(layingOut, true);
    orderedBlocks.clear();
    channelCounts.clear();
    for (auto* view : VgetDanteBlocksInDisplayOrder(*this))
        if (auto* block = dynamic_cast<VDVDanteDetailGUIComponent*>(view))
        {
            orderedBlocks.push_back(block);
            channelCounts.push_back({ block->VgetTransmitChannelCount(), block->VgetReceiveChannelCount() });
        }
    gridLayout = VlayoutDanteGrid(channelCounts);
    for (size_t index = 0; index < orderedBlocks.size(); ++index)
        orderedBlocks[index]->VsetPinOrigin(gridLayout.bands[index].origin);
    for (auto* block : orderedBlocks)
    {
        block->VsetComponentPosition(0, 0);
        block->VsetComponentSize(gridLayout.width, gridLayout.height);
        block->resized();
    }
    VsetContainerSize(gridLayout.width, gridLayout.height);
    for (auto* block : orderedBlocks)
        block->VrefreshPointLinks();
    repaint();
}

VGUIIO* VDanteDetailConnectionEditor::VfindIOAtPosition(VGUIIO* askingPin, int32_t x, int32_t y, VGUIIO*& foundPin)
{
    foundPin = nullptr;
    auto* pin = dynamic_cast<VGUISystemDanteConnectionDetailIO*>(askingPin);
    if (pin == nullptr)
        return nullptr;
    const auto direction = pin->VgetDirection();
    if (direction != VIO::input && direction != VIO::output)
        return nullptr;
    const auto own = std::find(orderedBlocks.begin(), orderedBlocks.end(), pin->VgetBlock());
    const auto ownBand = own == orderedBlocks.end() ? -1 : static_cast<int32_t>(own - orderedBlocks.begin());
    // An input (receive) row pairs with the transmit column under x, an output column with the row under y.
    const bool alongColumns = direction == VIO::input;
    const auto crosspoint =
        VfindDanteCrosspoint(gridLayout, channelCounts, alongColumns, alongColumns ? x : y, ownBand);
    if (crosspoint.band < 0)
        return nullptr;
    auto* block = orderedBlocks[static_cast<size_t>(crosspoint.band)];
    foundPin = alongColumns ? block->VgetOutputPoint(crosspoint.channel) : block->VgetInputPoint(crosspoint.channel);
    return foundPin;
}

void VDanteDetailConnectionEditor::VconnectDraggedIO(VGUIIO* pin, int32_t x, int32_t y)
{
    VGUIIO* partner = nullptr;
    if (VfindIOAtPosition(pin, x, y, partner) != nullptr)
        if (auto* dantePin = dynamic_cast<VGUISystemDanteConnectionDetailIO*>(pin))
            dantePin->VhandleDropItem(partner);
}
