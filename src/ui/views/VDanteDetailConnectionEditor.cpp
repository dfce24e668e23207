#include "ui/views/VDanteDetailConnectionEditor.h"

#include "model/VIO.h"
#include "ui/kit/VSharedGUIResources.h"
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
    block->setVisible(false);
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
        block->setVisible(false); // painted by the grid
        block->VsetComponentPosition(0, 0);
        block->VsetComponentSize(gridLayout.width, gridLayout.height);
        block->resized();
    }
    VsetContainerSize(gridLayout.width, gridLayout.height);
    for (auto* block : orderedBlocks)
        block->VrefreshPointLinks();
    repaint();
}

// --- painting and the mouse ----------------------------------------------------------------------------------

juce::Range<int32_t> VDanteDetailConnectionEditor::vchannelsReaching(int32_t firstChannel, int32_t count, int32_t from,
                                                                     int32_t to)
{
    const auto begin = juce::jlimit(0, count, (from - firstChannel) / vdanteChannelPitch);
    const auto end = juce::jlimit(0, count, (to - firstChannel) / vdanteChannelPitch + 1);
    return { begin, std::max(begin, end) };
}

void VDanteDetailConnectionEditor::paint(juce::Graphics& g)
{
    VBaseEditor::paint(g);
    const auto clip = g.getClipBounds();
    const auto bandCount = std::min(orderedBlocks.size(), gridLayout.bands.size());
    // Each band's rows and columns that reach into the clip, found on the pitch: nothing out of view is visited.
    g.setColour(VSharedGUIResources::VgetInstance().VgetPalette().danteChannelRowFill);
    for (size_t band = 0; band < bandCount; ++band)
    {
        const auto& block = *orderedBlocks[band];
        const auto origin = gridLayout.bands[band].origin;
        const auto columns = vchannelsReaching(origin.x, block.VgetNumberOfOutputs(), clip.getX(), clip.getRight());
        for (auto channel = columns.getStart(); channel < columns.getEnd(); ++channel)
            if (const auto* column = block.VgetOutputPoint(channel))
                g.fillRect((column->getBounds() + block.getPosition()).getIntersection(clip));
        const auto rows = vchannelsReaching(origin.y, block.VgetNumberOfInputs(), clip.getY(), clip.getBottom());
        for (auto channel = rows.getStart(); channel < rows.getEnd(); ++channel)
            if (const auto* row = block.VgetInputPoint(channel))
                g.fillRect((row->getBounds() + block.getPosition()).getIntersection(clip));
    }
    // Over them the markers of the subscriptions asked for and the devices' notes, drawn by their own views.
    const auto paintChild = [&g](juce::Component& view, juce::Point<int32_t> at) {
        const juce::Graphics::ScopedSaveState saved(g);
        g.setOrigin(at);
        if (g.reduceClipRegion(view.getLocalBounds()))
            view.paintEntireComponent(g, false);
    };
    for (size_t band = 0; band < bandCount; ++band)
    {
        auto& block = *orderedBlocks[band];
        const auto rows =
            vchannelsReaching(gridLayout.bands[band].origin.y, block.VgetNumberOfInputs(), clip.getY(), clip.getBottom());
        for (auto channel = rows.getStart(); channel < rows.getEnd(); ++channel)
            if (auto* row = dynamic_cast<VGUISystemDanteConnectionDetailIO*>(block.VgetInputPoint(channel)))
                if (auto* marker = const_cast<juce::DrawablePath*>(row->VgetMarker()))
                    paintChild(*marker, block.getPosition() + row->getPosition() + marker->getPosition());
        if (auto* note = const_cast<juce::Label*>(block.VgetSameDeviceLabel());
            note != nullptr && (note->getBounds() + block.getPosition()).intersects(clip))
            paintChild(*note, block.getPosition() + note->getPosition());
    }
}

juce::Component* VDanteDetailConnectionEditor::VgetPointerTargetAt(juce::Point<int32_t> position) const
{
    const auto contains = [position](const VDVDanteDetailGUIComponent& block, const juce::Component* view) {
        return view != nullptr && (view->getBounds() + block.getPosition()).contains(position);
    };
    const auto bandCount = std::min(orderedBlocks.size(), gridLayout.bands.size());
    for (size_t band = 0; band < bandCount; ++band)
    {
        auto& block = *orderedBlocks[band];
        const auto origin = gridLayout.bands[band].origin;
        // A device's own crosspoints are under its note.
        auto* note = const_cast<juce::Label*>(block.VgetSameDeviceLabel());
        if (contains(block, note))
            return note;
        const auto channel = VgetDanteChannelAtPosition(position.y, origin.y, block.VgetNumberOfInputs());
        auto* row = dynamic_cast<VGUISystemDanteConnectionDetailIO*>(channel >= 0 ? block.VgetInputPoint(channel) : nullptr);
        if (row == nullptr || ! contains(block, row))
            continue;
        if (auto* marker = const_cast<juce::DrawablePath*>(row->VgetMarker());
            marker != nullptr && (marker->getBounds() + row->getPosition()).contains(position - block.getPosition()))
            return marker;
        return row;
    }
    for (size_t band = 0; band < bandCount; ++band)
    {
        auto& block = *orderedBlocks[band];
        const auto channel =
            VgetDanteChannelAtPosition(position.x, gridLayout.bands[band].origin.x, block.VgetNumberOfOutputs());
        if (auto* column = channel >= 0 ? block.VgetOutputPoint(channel) : nullptr; contains(block, column))
            return column;
    }
    return nullptr;
}

juce::Component* VDanteDetailConnectionEditor::vfollowPointer(const juce::MouseEvent& event)
{
    auto* found = VgetPointerTargetAt(event.getPosition());
    if (found == pointerTarget.getComponent())
        return found;
    if (auto* left = pointerTarget.getComponent())
        left->mouseExit(event.getEventRelativeTo(left));
    pointerTarget = found;
    setMouseCursor(found != nullptr ? found->getMouseCursor() : juce::MouseCursor::NormalCursor);
    if (found != nullptr)
        found->mouseEnter(event.getEventRelativeTo(found));
    return found;
}

void VDanteDetailConnectionEditor::mouseEnter(const juce::MouseEvent& event)
{
    vfollowPointer(event);
}

void VDanteDetailConnectionEditor::mouseMove(const juce::MouseEvent& event)
{
    if (auto* target = vfollowPointer(event))
        target->mouseMove(event.getEventRelativeTo(target));
}

void VDanteDetailConnectionEditor::mouseExit(const juce::MouseEvent& event)
{
    if (auto* left = pointerTarget.getComponent())
        left->mouseExit(event.getEventRelativeTo(left));
    pointerTarget = nullptr;
}

void VDanteDetailConnectionEditor::mouseDown(const juce::MouseEvent& event)
{
    // As with shown views, the press, its drags and its release go to the view pressed; the empty area is the
    // display's.
    pressedTarget = vfollowPointer(event);
    pressOnEmptyArea = pressedTarget == nullptr;
    if (auto* target = pressedTarget.getComponent())
        target->mouseDown(event.getEventRelativeTo(target));
    else
        VBaseEditor::mouseDown(event);
}

void VDanteDetailConnectionEditor::mouseDrag(const juce::MouseEvent& event)
{
    if (auto* target = pressedTarget.getComponent())
        target->mouseDrag(event.getEventRelativeTo(target));
    else if (pressOnEmptyArea)
        VBaseEditor::mouseDrag(event);
}

void VDanteDetailConnectionEditor::mouseUp(const juce::MouseEvent& event)
{
    if (auto* target = pressedTarget.getComponent())
        target->mouseUp(event.getEventRelativeTo(target));
    else if (pressOnEmptyArea)
        VBaseEditor::mouseUp(event);
    pressedTarget = nullptr;
    pressOnEmptyArea = false;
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
