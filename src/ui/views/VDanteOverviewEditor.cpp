#include "ui/views/VDanteOverviewEditor.h"

#include "core/util/VTextHelpers.h"
#include "devices/VDiscoveredDevice.h"
#include "ui/views/VDVDanteOverviewGUIComponent.h"
#include "ui/views/VDanteConnectionPanelListener.h"
#include "ui/views/VDanteEditorSupport.h"
#include "ui/views/VDanteViewGeometry.h"

#include <algorithm>

namespace
{
juce::String vdanteNameOf(const VDanteConnectionDetailDeviceGUIComponent& block)
{
    const auto* side = block.VgetDanteSide();
    return side != nullptr ? side->VgetDanteDeviceName() : juce::String();
}

/** The device part of each of the block's receive subscriptions that names a device. */
template <typename Visit>
void vforEachSubscribedDevice(const VDanteConnectionDetailDeviceGUIComponent& block, Visit&& visit)
{
    const auto* side = block.VgetDanteSide();
    if (side == nullptr)
        return;
    const int32_t count = block.VgetReceiveChannelCount();
    for (int32_t channel = 0; channel < count; ++channel)
    {
        juce::String device;
        juce::String channelName;
        vsplitAtSign(side->VgetDanteReceiveConnectionName(channel), device, channelName);
        if (device.isNotEmpty() && visit(device))
            return;
    }
}
} // namespace

// --- position editor -----------------------------------------------------------------------------------------

VDanteDevicePositionEditor::VDanteDevicePositionEditor(VBaseContainer* model) : VBaseEditor(model)
{
    VconfigureDanteEditor(*this, true);
}

VDanteConnectionDetailDeviceGUIComponent*
VDanteDevicePositionEditor::VfindDeviceTileByDanteName(const juce::String& danteName) const
{
    for (int32_t index = 0; auto* child = VgetNextChild(index);)
        if (auto* block = dynamic_cast<VDanteConnectionDetailDeviceGUIComponent*>(child))
            if (vdanteNameOf(*block) == danteName)
                return block;
    return nullptr;
}

void VDanteDevicePositionEditor::resized()
{
    if (! layingOut)
        VrefreshConnectionLines();
}

// --- overview ------------------------------------------------------------------------------------------------

VDanteOverviewEditor::VDanteOverviewEditor(VBaseContainer* model) : VDanteDevicePositionEditor(model)
{
}

VDanteOverviewEditor::~VDanteOverviewEditor()
{
    VremoveConnectionLines();
    highlightedTile = nullptr;
}

VDVDanteOverviewGUIComponent* VDanteOverviewEditor::VgetHighlightedTile() const noexcept
{
    return highlightedTile.getComponent();
}

const juce::DrawablePath* VDanteOverviewEditor::VgetRouteLine(int32_t index) const
{
    return index >= 0 && index < VgetRouteLineCount() ? routeLines[static_cast<size_t>(index)].get() : nullptr;
}

void VDanteOverviewEditor::VaddDanteConnectionPanelListener(VDanteConnectionPanelListener* listener)
{
    if (listener != nullptr)
        panelListeners.add(listener);
}

void VDanteOverviewEditor::VremoveDanteConnectionPanelListener(VDanteConnectionPanelListener* listener)
{
    panelListeners.remove(listener);
}

void VDanteOverviewEditor::VcontainerChildAdded(VBaseObject* child)
{
    auto* tile = dynamic_cast<VGUISizableComponent*>(VaddDanteBlock(*this, child, danteOverviewTileTypeId));
    if (tile == nullptr)
        return;
    tile->VsetComponentSize(vdanteTileWidth, vdanteTileHeight);
    VrefreshConnectionLines();
}

void VDanteOverviewEditor::VcontainerChildRemoved(VBaseObject* child)
{
    VBaseEditor::VcontainerChildRemoved(child);
    VrefreshConnectionLines();
}

void VDanteOverviewEditor::VrepaintDisplay()
{
    VrefreshConnectionLines();
    repaint();
    panelListeners.call([](VDanteConnectionPanelListener& listener) { listener.VrefreshConnectionViews(); });
}

void VDanteOverviewEditor::VrefreshConnectionLines()
{
    {
        const juce::ScopedValueSetter<bool> guard(layingOut, true);
        int32_t top = 10;
        int32_t count = 0;
        for (auto* view : VgetDanteBlocksInDisplayOrder(*this))
            if (auto* tile = dynamic_cast<VGUISizableComponent*>(view))
            {
                tile->VsetComponentPosition(5, top);
                top += tile->VgetComponentHeight() + vdanteTileGap;
                ++count;
            }
        if (top != getHeight())
            VsetContainerSize(vdanteOverviewWidth, std::max(minimumHeight, top));
    }
    VdrawOverviewConnections();
}

void VDanteOverviewEditor::VremoveConnectionLines()
{
    for (auto& line : routeLines)
        removeChildComponent(line.get());
    routeLines.clear();
}

void VDanteOverviewEditor::VdrawOverviewConnections()
{
    VremoveConnectionLines();
    auto* highlighted = highlightedTile.getComponent();
    if (highlighted == nullptr)
        return;

    std::vector<VDVDanteOverviewGUIComponent*> related;
    const auto collect = [&related, highlighted](VDanteConnectionDetailDeviceGUIComponent* block) {
        auto* tile = dynamic_cast<VDVDanteOverviewGUIComponent*>(block);
        if (tile != nullptr && tile != highlighted && std::find(related.begin(), related.end(), tile) == related.end())
            related.push_back(tile);
    };
    // The devices the highlighted one receives from.
    vforEachSubscribedDevice(*highlighted, [&](const juce::String& device) {
        collect(VfindDeviceTileByDanteName(device));
        return false;
    });
    // The devices that receive from it.
    const auto ownName = vdanteNameOf(*highlighted);
    for (int32_t index = 0; auto* child = VgetNextChild(index);)
    {
        auto* tile = dynamic_cast<VDVDanteOverviewGUIComponent*>(child);
        if (tile == nullptr || tile == highlighted || std::find(related.begin(), related.end(), tile) != related.end())
            continue;
        tile->VsetRelatedMark(false);
        bool receives = false;
        vforEachSubscribedDevice(*tile, [&](const juce::String& device) { return receives = device == ownName; });
        if (receives)
            related.push_back(tile);
    }

    highlighted->VsetRelatedMark(true);
    const auto from = highlighted->getPosition().toFloat();
    for (auto* tile : related)
    {
        tile->VsetRelatedMark(true);
        const auto to = tile->getPosition().toFloat();
        juce::Path route;
        route.startNewSubPath(from.x + 266.0f, from.y + 50.0f);
        route.lineTo(from.x + 285.0f, from.y + 50.0f);
        route.lineTo(to.x + 285.0f, to.y + 50.0f);
        route.lineTo(to.x + 266.0f, to.y + 50.0f);
        auto line = std::make_unique<juce::DrawablePath>();
        line->setPath(route.createPathWithRoundedCorners(10.0f));
        line->setFill(juce::FillType(juce::Colours::transparentBlack));
        line->setStrokeFill(juce::FillType(juce::Colour(0xFF008000)));
        line->setStrokeThickness(1.0f);
        line->setInterceptsMouseClicks(false, false);
        addAndMakeVisible(*line);
        routeLines.push_back(std::move(line));
    }
}

void VDanteOverviewEditor::vunhighlight()
{
    auto* tile = highlightedTile.getComponent();
    highlightedTile = nullptr;
    if (tile == nullptr)
        return;
    tile->VsetSelected(false);
    tile->VsetRelatedMark(false);
    tile->repaint();
}

void VDanteOverviewEditor::VselectOnlyComponent(VGUIComponent* view)
{
    VBaseEditor::VselectOnlyComponent(view);
    if (view == VgetHighlightedTile() && view != nullptr)
        return;
    vunhighlight();
    auto* tile = dynamic_cast<VDVDanteOverviewGUIComponent*>(view);
    highlightedTile = tile;
    if (tile != nullptr)
        tile->VsetSelected(true);
    VdrawOverviewConnections();
}

void VDanteOverviewEditor::VdeselectComponent(VGUIComponent* view)
{
    VBaseEditor::VdeselectComponent(view);
    if (view != nullptr && view == VgetHighlightedTile())
        vunhighlight();
    VremoveConnectionLines();
}

void VDanteOverviewEditor::VtoggleComponentSelection(VGUIComponent* view)
{
    VBaseEditor::VtoggleComponentSelection(view);
    if (view != nullptr && view == VgetHighlightedTile())
    {
        vunhighlight();
        VremoveConnectionLines();
        return;
    }
    VselectOnlyComponent(view);
}

void VDanteOverviewEditor::VaddComponentToSelection(VGUIComponent*)
{
}

void VDanteOverviewEditor::mouseUp(const juce::MouseEvent& event)
{
    VBaseEditor::mouseUp(event);
    VupdateSidePanels(false);
    setMouseCursor(juce::MouseCursor::NormalCursor);
    if (event.mods.isLeftButtonDown() && highlightedTile != nullptr)
    {
        vunhighlight();
        VremoveConnectionLines();
    }
}
