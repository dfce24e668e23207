#include "ui/editors/VSelectableDisplay.h"

#include "compiler/VDSPModuleComponent.h"
#include "core/log/VDebugLog.h"
#include "devices/VTenoroDSPDevice.h"
#include "model/VDSPBaseDevice.h"
#include "model/VNamedComponent.h"
#include "model/VSizableComponent.h"
#include "model/VUndoableContainer.h"
#include "panels/VControlBaseComponent.h"
#include "ui/editors/VSelectableDisplayListener.h"
#include "ui/kit/VGUIRectangle.h"
#include "ui/kit/VGUISizableComponent.h"
#include "ui/kit/VMouseMoveEventFilter.h"
#include "ui/kit/VSharedGUIResources.h"
#include "ui/kit/VViewGeometry.h"
#include "ui/schematic/VGUIConnectivityComponent.h"
#include "ui/schematic/VGUIIO.h"
#include "ui/schematic/VGUILink.h"
#include "ui/schematic/VRoutingBlockIndex.h"

#include <algorithm>
#include <utility>
#include <vector>

struct VSelectableDisplay::RoutingBlocks
{
    std::vector<const VGUIConnectivityComponent*> blocks; // in the order of the display's children
    VRoutingBlockIndex index;                             // their places in that list
};

namespace
{
enum class VSelectionRule
{
    deselect,
    selectOnly,
    add,
    toggle
};

// One of the four rules on one selection list; true when the selection listeners are to be told. Select only
// on a member keeps the whole selection, so that a press on one of several selected views drags them all.
// Every view draws its selection itself from the flag it holds.
template <typename View, typename Key>
bool vapplySelectionRule(VSelectionList<View, Key>& list, View* view, VSelectionRule rule, VSelectableDisplay& display)
{
    if (view == nullptr)
        return false;
    const bool held = list.Vcontains(view);
    switch (rule)
    {
        case VSelectionRule::deselect:
            if (held)
            {
                view->VsetSelected(false);
                list.Vremove(view);
            }
            return false;
        case VSelectionRule::selectOnly:
            if (held)
                return false;
            display.VclearSelection();
            view->VsetSelected(true);
            list.Vadd(view);
            return true;
        case VSelectionRule::add:
            if (! held)
            {
                view->VsetSelected(true);
                list.Vadd(view);
            }
            return false;
        case VSelectionRule::toggle:
            view->VsetSelected(! held);
            if (held)
                list.Vremove(view);
            else
                list.Vadd(view);
            return true;
    }
    return false;
}

// The preset operations of the selected views, by what their models are: DSP modules and the DSP devices of
// both lines hold presets of their own; panel controls keep theirs in the modules they are bound to.
void vapplyPresetToModel(VComponent* model, int32_t presetId, bool store)
{
    if (auto* module = dynamic_cast<VDSPModuleComponent*>(model))
    {
        store ? module->VsetCurrentValueToPreset(presetId) : module->VdeletePreset(presetId);
        return;
    }
    if (auto* control = dynamic_cast<VControlBaseComponent*>(model))
    {
        const auto id = static_cast<uint16_t>(presetId);
        store ? control->VstoreInPreset(id) : control->VremoveFromPreset(id);
        return;
    }
    // Processors and the older consoles alike: both take presets through the one device interface.
    if (auto* device = dynamic_cast<VDSPBaseDevice*>(model))
    {
        store ? device->VsetCurrentValueToPreset(presetId) : device->VdeletePreset(static_cast<uint16_t>(presetId));
        return;
    }
    if (auto* tenoro = dynamic_cast<VTenoroDSPDevice*>(model))
        store ? tenoro->VsetCurrentValueToPreset(presetId) : tenoro->VdeletePreset(static_cast<uint16_t>(presetId));
}
} // namespace

VSelectableDisplay::VSelectableDisplay(VBaseContainer* container)
    : VSelectableDisplay(container, std::unique_ptr<VMouseFilterClock>())
{
}

VSelectableDisplay::VSelectableDisplay(VBaseContainer* container, std::unique_ptr<VMouseFilterClock> filterClock)
    : modelContainer(container),
      mouseFilter(filterClock != nullptr ? std::make_unique<VMouseMoveEventFilter>(std::move(filterClock))
                                         : std::make_unique<VMouseMoveEventFilter>()),
      rubberBand(std::make_unique<VGUIRectangle>())
{
    setMouseCursor(juce::MouseCursor::CrosshairCursor);
    rubberBand->VsetStroke(juce::Colour(0xFF0000FF), 1.0f);
    rubberBand->setInterceptsMouseClicks(false, false);
    mouseFilter->VaddMouseFilterEventListener(this);

    if (modelContainer == nullptr)
        return;
    VstoreContainerSize(modelContainer->VgetContainerWidth(), modelContainer->VgetContainerHeight());
    setSize(modelContainer->VgetContainerWidth(), modelContainer->VgetContainerHeight());
    modelContainer->VaddContainerListener(this);
    modelContainer->VaddContainerRemovalListener(this);
    modelComponent = dynamic_cast<VComponent*>(modelContainer);
    if (modelComponent != nullptr)
        modelComponent->VaddComponentDestroyedListener(this);
}

VSelectableDisplay::~VSelectableDisplay()
{
    if (modelContainer != nullptr)
    {
        modelContainer->VremoveContainerListener(this);
        modelContainer->VremoveContainerRemovalListener(this);
    }
    if (modelComponent != nullptr)
        modelComponent->VremoveComponentDestroyedListener(this);
    mouseFilter->VremoveMouseFilterEventListener(this);
    removeChildComponent(rubberBand.get());

    // The views go while the display is still whole: they are its child components and it listens to them.
    selectedComponents.Vclear();
    selectedIOs.Vclear();
    selectedLinks.Vclear();
    highlightedLinks.Vclear();
    vremoveViewComponents();
    for (int32_t index = 0; auto* child = VgetNextChild(index);)
        if (auto* view = dynamic_cast<VGUISizableComponent*>(child))
            view->VremoveGUIComponentListener(this);
    VdeleteAllChildren();
}

void VSelectableDisplay::VsetContainerSize(int32_t width, int32_t height)
{
    VBaseContainer::VsetContainerSize(width, height);
    setSize(width, height);
}

bool VSelectableDisplay::VaddChild(VBaseObject* child)
{
    // A wire stays its pin's: the display shows it and listens to it, and it is no child of the container.
    if (auto* wire = dynamic_cast<VGUILink*>(child))
    {
        if (! showLinks)
            return false;
        // During a rebuild the wires join the component list only once every block is in: each block would
        // otherwise go in below all the wires shown before it, moving every one of them along the list.
        if (rebuilding)
            wiresAfterRebuild.push_back({ wire, wire });
        else
            addAndMakeVisible(wire, -1);
        wire->VaddGUIComponentListener(this);
        if (selectOnAdd)
        {
            wire->VsetCornerFlags(true);
            wire->VsetSourceMoving(true);
            wire->VsetDestinationMoving(true);
            VaddLinkToSelection(wire);
        }
        return true;
    }
    auto* view = dynamic_cast<VGUISizableComponent*>(child);
    if (view == nullptr || ! VBaseContainer::VaddChild(child))
        return false;
    VaddAndMakeVisibleBelowAlwaysOnTop(*view);
    view->VaddGUIComponentListener(this);
    if (selectOnAdd)
        VaddComponentToSelection(view);
    return true;
}

void VSelectableDisplay::VaddAndMakeVisibleBelowAlwaysOnTop(juce::Component& component)
{
    if (component.isAlwaysOnTop())
    {
        addAndMakeVisible(component, -1);
        return;
    }
    // JUCE keeps the always-on-top children after all others, so the first of them is a partition point.
    const auto& shown = getChildren();
    const auto firstOnTop = std::partition_point(shown.begin(), shown.end(),
                                                 [](const juce::Component* child) { return ! child->isAlwaysOnTop(); });
    addAndMakeVisible(component, static_cast<int>(firstOnTop - shown.begin()));
}

bool VSelectableDisplay::VremoveChild(VBaseObject* child)
{
    if (auto* wire = dynamic_cast<VGUILink*>(child))
    {
        if (! showLinks)
            return false;
        removeChildComponent(wire);
        std::erase_if(wiresAfterRebuild, [wire](const WaitingWire& waiting) { return waiting.wire == wire; });
        wire->VremoveGUIComponentListener(this);
        return true;
    }
    auto* view = dynamic_cast<VGUISizableComponent*>(child);
    if (view == nullptr || VgetChildByCompID(view->VgetCompID()) != child)
        return false;
    vforgetView(view);
    view->VremoveGUIComponentListener(this);
    removeChildComponent(view);
    return VBaseContainer::VremoveChild(child);
}

void VSelectableDisplay::VrebuildFromModel()
{
    if (modelContainer == nullptr)
        return;
    vdeleteAllViews();

    // Older files may hold gaps or repeats in their display orders; renumbered first, every child is found, and
    // one pass puts them in order.
    modelContainer->VnormalizeDisplayOrder();
    const auto count = static_cast<size_t>(modelContainer->VgetChildCount());
    std::vector<VBaseObject*> byOrder(count, nullptr);
    std::vector<VBaseObject*> repeated;
    for (int32_t index = 0; auto* child = modelContainer->VgetNextChild(index);)
    {
        const auto order = child->VgetDisplayOrder();
        if (order >= 0 && static_cast<size_t>(order) < count && byOrder[static_cast<size_t>(order)] == nullptr)
            byOrder[static_cast<size_t>(order)] = child;
        else
            repeated.push_back(child);
    }
    {
        const juce::ScopedValueSetter<bool> collectingWires(rebuilding, true);
        size_t made = 0;
        for (auto* child : byOrder)
            if (child != nullptr)
            {
                vaddViewOf(*child);
                vtellRebuildStep(++made, count, 0.0, 0.5);
            }
        for (auto* child : repeated)
        {
            vaddViewOf(*child);
            vtellRebuildStep(++made, count, 0.0, 0.5);
        }
        // A wire made with its pin before the far block's view existed reaches that block only now.
        const auto views = static_cast<size_t>(VgetChildCount());
        for (int32_t index = 0; auto* child = VgetNextChild(index);)
        {
            vreConnectLinksOf(child);
            vtellRebuildStep(static_cast<size_t>(index), views, 0.5, 0.5);
        }
    }
    // The wires go above all blocks, then each is shown (and routed when it never was): what a wire shows above
    // the wires (a cable label) joins the list after all of them.
    // Every wire of the display came in during the rebuild, so those that join are all of them, in their order.
    const auto joining = std::exchange(wiresAfterRebuild, {});
    std::vector<VGUILink*> wires;
    wires.reserve(joining.size());
    for (size_t joined = 0; joined < joining.size(); ++joined)
    {
        if (joining[joined].alive != nullptr)
        {
            addAndMakeVisible(joining[joined].wire, -1);
            wires.push_back(joining[joined].wire);
        }
        vtellRebuildStep(joined + 1, joining.size(), 0.5, 0.6);
    }
    // Each wire checks its route against the blocks near it, found in an index rather than by walking them all.
    const ScopedBlockIndex blocksStandStill(*this, true);
    for (size_t shown = 0; shown < wires.size(); ++shown)
    {
        wires[shown]->VshowInDisplay();
        vtellRebuildStep(shown + 1, wires.size(), 0.6, 1.0);
    }
}

VSelectableDisplay::ScopedBlockIndex::ScopedBlockIndex(VSelectableDisplay& displayToIndex, bool tellsRebuildSteps)
    : display(displayToIndex), wires(displayToIndex)
{
    if (display.routingBlocks != nullptr)
        return;
    made = true;
    display.routingBlocks = std::make_unique<RoutingBlocks>();
    auto& indexed = *display.routingBlocks;
    const auto components = static_cast<size_t>(display.getNumChildComponents());
    for (size_t done = 0; done < components; ++done)
    {
        const auto* component = display.getChildComponent(static_cast<int>(done));
        if (const auto* block = component->isAlwaysOnTop() ? nullptr : dynamic_cast<const VGUIConnectivityComponent*>(component))
        {
            indexed.index.VaddBlock(static_cast<int32_t>(indexed.blocks.size()),
                                    component->getBounds().expanded(1).getUnion(block->VgetRoutingBounds()));
            indexed.blocks.push_back(block);
        }
        if (tellsRebuildSteps)
            display.vtellRebuildStep(done + 1, components, 0.6, 0.6);
    }
}

VSelectableDisplay::ScopedBlockIndex::~ScopedBlockIndex()
{
    if (made)
        display.routingBlocks.reset();
}

void VSelectableDisplay::vtellRebuildStep(size_t done, size_t total, double from, double to) const
{
    constexpr size_t itemsPerStep = 50;
    if (rebuildStep != nullptr && total > 0 && (done % itemsPerStep == 0 || done == total))
        rebuildStep(from + (to - from) * static_cast<double>(done) / static_cast<double>(total));
}

bool VSelectableDisplay::VfindIndexedBlocksMeeting(juce::Rectangle<int32_t> area,
                                                   std::vector<const VGUIConnectivityComponent*>& blocks,
                                                   bool& every) const
{
    if (routingBlocks == nullptr)
        return false;
    blocks.clear();
    for (const auto block : routingBlocks->index.VgetBlocksMeeting(area))
        blocks.push_back(routingBlocks->blocks[static_cast<size_t>(block)]);
    every = routingBlocks->index.VholdsEveryBlock(area);
    return true;
}

void VSelectableDisplay::VreConnectGUIChildComponentLinks()
{
    for (int32_t index = 0; auto* child = VgetNextChild(index);)
        vreConnectLinksOf(child);
}

void VSelectableDisplay::vreConnectLinksOf(VBaseObject* child)
{
    auto* block = dynamic_cast<VGUIConnectivityComponent*>(child);
    if (block == nullptr || block->VreConnectGUIComponentLinks())
        return;
    const auto* named = dynamic_cast<VNamedComponent*>(block->VgetDataModel());
    VDEBUG_LOG(debug, "VSelectableDisplay::VreConnectGUIChildComponentLinks: Error connecting component ID:"
                          + juce::String(block->VgetCompID()) + " Component Name:"
                          + (named != nullptr ? named->VgetName() : juce::String()));
}

void VSelectableDisplay::VsetDisplayMode(int32_t mode)
{
    displayMode = mode;
    for (int32_t index = 0; auto* child = VgetNextChild(index);)
        if (auto* view = dynamic_cast<VGUIComponent*>(child))
            view->VsetDisplayMode(displayMode, editable);
    repaint();
}

void VSelectableDisplay::VsetDisplayEditable(bool isEditable)
{
    editable = isEditable;
}

bool VSelectableDisplay::VaddDisplayPopupItems(juce::PopupMenu&)
{
    return false;
}

void VSelectableDisplay::VperformDisplayPopupAction(int32_t itemId)
{
    if (itemId != 0)
        VDEBUG_LOG(debug, "VGUIComponent->VperformDisplayPopupAction : Invalid Popup menu action ID=" + juce::String(itemId));
}

void VSelectableDisplay::VclearSelection()
{
    // Emptied before any view is told: a block deselects its pins through the display as it goes.
    const auto components = selectedComponents.VgetViews();
    const auto pins = selectedIOs.VgetViews();
    const auto wires = selectedLinks.VgetViews();
    selectedComponents.Vclear();
    selectedIOs.Vclear();
    selectedLinks.Vclear();
    highlightedLinks.Vclear();
    for (auto* view : components)
        view->VsetSelected(false);
    for (auto* pin : pins)
        pin->VsetSelected(false);
    for (auto* wire : wires)
        wire->VsetSelected(false);
}

void VSelectableDisplay::VnotifySelectionChanged()
{
    selectionListeners.call([this](VSelectableDisplayListener& listener) { listener.VdisplaySelectionChanged(this); });
}

void VSelectableDisplay::VselectInRectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, bool enclosedOnly)
{
    for (int32_t index = 0; auto* child = VgetNextChild(index);)
        if (auto* view = dynamic_cast<VGUIComponent*>(child))
            view->VselectIfInRectangle(x1, y1, x2, y2, enclosedOnly);
}

void VSelectableDisplay::VaddSelectableDisplayListener(VSelectableDisplayListener* listener)
{
    if (listener != nullptr)
        selectionListeners.add(listener);
}

void VSelectableDisplay::VremoveSelectableDisplayListener(VSelectableDisplayListener* listener)
{
    selectionListeners.remove(listener);
}

void VSelectableDisplay::VsetAutoSelectNewComponent(bool selectNew)
{
    selectOnAdd = selectNew;
}

void VSelectableDisplay::VsetMultiObjectUndo(bool multiObjectUndo)
{
    auto* undoable = dynamic_cast<VUndoableContainer*>(modelContainer);
    if (undoable == nullptr)
        return;
    if (multiObjectUndo)
    {
        undoable->VpushUndoStart();
        undoable->VbeginUndoGroup();
    }
    else
    {
        undoable->VendUndoGroup();
    }
}

void VSelectableDisplay::VbeginSelectionChange()
{
}

void VSelectableDisplay::VendSelectionChange()
{
}

namespace
{
// The rules for the views of the list's class only; the others are ignored.
bool vapplyComponentRule(VSelectionList<VGUISizableComponent, VGUIComponent>& list, VGUIComponent* view,
                         VSelectionRule rule, VSelectableDisplay& display)
{
    return vapplySelectionRule(list, dynamic_cast<VGUISizableComponent*>(view), rule, display);
}
} // namespace

void VSelectableDisplay::VdeselectComponent(VGUIComponent* view)
{
    vapplyComponentRule(selectedComponents, view, VSelectionRule::deselect, *this);
}

void VSelectableDisplay::VselectOnlyComponent(VGUIComponent* view)
{
    if (vapplyComponentRule(selectedComponents, view, VSelectionRule::selectOnly, *this))
        VnotifySelectionChanged();
}

void VSelectableDisplay::VaddComponentToSelection(VGUIComponent* view)
{
    vapplyComponentRule(selectedComponents, view, VSelectionRule::add, *this);
}

void VSelectableDisplay::VtoggleComponentSelection(VGUIComponent* view)
{
    if (vapplyComponentRule(selectedComponents, view, VSelectionRule::toggle, *this))
        VnotifySelectionChanged();
}

void VSelectableDisplay::VdeselectIO(VGUIIO* pin)
{
    vapplySelectionRule(selectedIOs, pin, VSelectionRule::deselect, *this);
}

void VSelectableDisplay::VselectOnlyIO(VGUIIO* pin)
{
    if (vapplySelectionRule(selectedIOs, pin, VSelectionRule::selectOnly, *this))
        VnotifySelectionChanged();
}

void VSelectableDisplay::VaddIOToSelection(VGUIIO* pin)
{
    vapplySelectionRule(selectedIOs, pin, VSelectionRule::add, *this);
}

void VSelectableDisplay::VtoggleIOSelection(VGUIIO* pin)
{
    if (vapplySelectionRule(selectedIOs, pin, VSelectionRule::toggle, *this))
        VnotifySelectionChanged();
}

void VSelectableDisplay::VdeselectLink(VGUILink* wire)
{
    vapplySelectionRule(selectedLinks, wire, VSelectionRule::deselect, *this);
}

void VSelectableDisplay::VselectOnlyLink(VGUILink* wire)
{
    if (vapplySelectionRule(selectedLinks, wire, VSelectionRule::selectOnly, *this))
        VnotifySelectionChanged();
}

void VSelectableDisplay::VaddLinkToSelection(VGUILink* wire)
{
    vapplySelectionRule(selectedLinks, wire, VSelectionRule::add, *this);
}

void VSelectableDisplay::VtoggleLinkSelection(VGUILink* wire)
{
    if (vapplySelectionRule(selectedLinks, wire, VSelectionRule::toggle, *this))
        VnotifySelectionChanged();
}

void VSelectableDisplay::VaddMovingLink(VGUILink* wire)
{
    if (wire != nullptr)
        highlightedLinks.Vadd(wire);
}

void VSelectableDisplay::VremoveMovingLink(VGUILink* wire)
{
    highlightedLinks.Vremove(wire);
}

void VSelectableDisplay::VopenComponentEditor(VGUIComponent*)
{
}

void VSelectableDisplay::VcloseComponentEditor(VGUIComponent*)
{
}

void VSelectableDisplay::VforgetComponent(VGUIComponent* view)
{
    vforgetView(view);
}

void VSelectableDisplay::VforgetIO(VGUIIO* pin)
{
    selectedIOs.Vremove(pin);
}

void VSelectableDisplay::VforgetLink(VGUILink* wire)
{
    selectedLinks.Vremove(wire);
    highlightedLinks.Vremove(wire);
}

void VSelectableDisplay::VconnectDraggedIO(VGUIIO*, int32_t, int32_t)
{
}

VGUIIO* VSelectableDisplay::VfindIOAtPosition(VGUIIO*, int32_t, int32_t, VGUIIO*& foundPin)
{
    foundPin = nullptr;
    return foundPin;
}

void VSelectableDisplay::VrepaintDisplay()
{
    repaint();
}

void VSelectableDisplay::VcollectSelection(juce::Array<VGUIComponent*>& views)
{
    for (auto* view : selectedComponents)
        views.addIfNotAlreadyThere(view);
}

void VSelectableDisplay::VbeginMoveSelection()
{
}

void VSelectableDisplay::VendMoveSelection()
{
}

void VSelectableDisplay::VmoveSelectionBy(int32_t, int32_t, int32_t, int32_t)
{
}

void VSelectableDisplay::VdeleteSelection()
{
}

void VSelectableDisplay::VcopySelection()
{
}

void VSelectableDisplay::VpasteClipboard()
{
}

void VSelectableDisplay::VmoveSelectionToTop()
{
}

void VSelectableDisplay::VmoveSelectionToBack()
{
}

void VSelectableDisplay::VstoreSelectionInPreset(int32_t presetId)
{
    for (auto* view : selectedComponents)
        vapplyPresetToModel(view->VgetDataModel(), presetId, true);
    selectionListeners.call([presetId](VSelectableDisplayListener& listener) { listener.VdisplayPresetChanged(presetId); });
}

void VSelectableDisplay::VdeletePresetFromSelection(int32_t presetId)
{
    for (auto* view : selectedComponents)
        vapplyPresetToModel(view->VgetDataModel(), presetId, false);
    selectionListeners.call([presetId](VSelectableDisplayListener& listener) { listener.VdisplayPresetChanged(presetId); });
}

void VSelectableDisplay::VcontainerChildAdded(VBaseObject* child)
{
    if (dynamic_cast<VSizableComponent*>(child) != nullptr)
        vaddViewOf(*child);
}

void VSelectableDisplay::VcontainerChildRemoved(VBaseObject* child)
{
    if (dynamic_cast<VComponent*>(child) == nullptr)
        return;
    auto* view = vfindViewOf(*child);
    if (view == nullptr)
        return;
    VdeselectComponent(view);
    view->VremoveFromDisplay();
    view->VdisconnectGUILinks();
    VremoveChild(view);
}

void VSelectableDisplay::VcontainerSizeChanged(int32_t width, int32_t height)
{
    setBounds(0, 0, width, height);
}

void VSelectableDisplay::VcontainerUndoStarted()
{
    VclearSelection();
    selectOnAdd = true;
}

void VSelectableDisplay::VcontainerUndoFinished()
{
    selectOnAdd = false;
}

void VSelectableDisplay::VcomponentDestroyed(VComponent* component)
{
    // The container is inside its destructor: its lists go with it.
    if (component != nullptr && component == modelComponent)
    {
        modelComponent = nullptr;
        modelContainer = nullptr;
    }
}

void VSelectableDisplay::VhandleMouseFilterEvent(int32_t value1, int32_t value2, int32_t value3, int32_t value4)
{
    if (interactionState == rubberBandRunning)
        rubberBand->VsetRectangle(value1, value2, value3, value4);
}

VGUIComponent* VSelectableDisplay::VgetNextComponentInDisplayOrder(int32_t& order) const
{
    const auto wanted = order++;
    for (int32_t index = 0; auto* child = VgetNextChild(index);)
    {
        auto* view = dynamic_cast<VGUIComponent*>(child);
        if (view != nullptr && view->VgetDataModel() != nullptr && view->VgetDataModel()->VgetDisplayOrder() == wanted)
            return view;
    }
    return nullptr;
}

void VSelectableDisplay::VmoveComponentToDisplayOrder(VGUIComponent* moved, int32_t order)
{
    bool held = false;
    for (int32_t index = 0; auto* child = VgetNextChild(index);)
    {
        auto* view = dynamic_cast<VGUIComponent*>(child);
        if (view == nullptr)
            continue;
        if (view == moved)
        {
            held = true;
            continue;
        }
        auto* model = view->VgetDataModel();
        if (model != nullptr && model->VgetDisplayOrder() >= order)
        {
            model->VsetDisplayOrder(model->VgetDisplayOrder() + 1);
            view->VsetDisplayOrder(model->VgetDisplayOrder());
        }
    }
    if (held && moved->VgetDataModel() != nullptr)
    {
        moved->VgetDataModel()->VsetDisplayOrder(order);
        moved->VsetDisplayOrder(order);
    }
}

void VSelectableDisplay::VrenumberDisplayOrder()
{
    std::vector<VGUIComponent*> shown;
    for (int32_t index = 0; auto* child = VgetNextChild(index);)
        if (auto* view = dynamic_cast<VGUIComponent*>(child); view != nullptr && view->VgetDataModel() != nullptr)
            shown.push_back(view);
    std::stable_sort(shown.begin(), shown.end(), [](const VGUIComponent* left, const VGUIComponent* right) {
        return left->VgetDataModel()->VgetDisplayOrder() < right->VgetDataModel()->VgetDisplayOrder();
    });
    for (size_t rank = 0; rank < shown.size(); ++rank)
    {
        shown[rank]->VgetDataModel()->VsetDisplayOrder(static_cast<int32_t>(rank));
        shown[rank]->VsetDisplayOrder(static_cast<int32_t>(rank));
    }
    // The next child added takes the order after the last, leaving no gap. The model's children without a view
    // keep their orders, so its highest order is only known when every child is shown.
    const auto highest = static_cast<int32_t>(shown.size()) - 1;
    VsetHighestDisplayOrder(highest);
    if (modelContainer != nullptr && modelContainer->VgetChildCount() == static_cast<int32_t>(shown.size()))
        modelContainer->VsetHighestDisplayOrder(highest);
}

void VSelectableDisplay::VremoveAllComponents()
{
    if (modelContainer == nullptr)
        return;
    VclearSelection();
    juce::Array<VComponent*> models;
    for (int32_t index = 0; auto* child = VgetNextChild(index);)
        if (auto* view = dynamic_cast<VGUISizableComponent*>(child); view != nullptr && view->VgetDataModel() != nullptr)
            models.add(view->VgetDataModel());
    // Each removal comes back through VcontainerChildRemoved, which takes the view away.
    for (auto* model : models)
        if (modelContainer != nullptr && modelContainer->VgetChildByCompID(model->VgetCompID()) == model)
            modelContainer->VremoveChild(model);
}

void VSelectableDisplay::VsetZoom(float scale)
{
    setTransform(juce::AffineTransform::scale(scale));
}

void VSelectableDisplay::VsetGridShown(bool shown)
{
    gridShown = shown;
    repaint();
}

void VSelectableDisplay::VsetTransparentTile(bool transparent)
{
    transparentTile = transparent;
    repaint();
}

void VSelectableDisplay::VsetBackgroundColour(juce::Colour colour)
{
    backgroundColour = colour;
    backgroundColourValid = true;
    repaint();
}

void VSelectableDisplay::VclearBackgroundColour()
{
    backgroundColourValid = false;
    repaint();
}

void VSelectableDisplay::mouseDown(const juce::MouseEvent& event)
{
    if (event.mods.isRightButtonDown())
    {
        juce::PopupMenu menu;
        if (! VaddDisplayPopupItems(menu))
            return;
        juce::Component::SafePointer<VSelectableDisplay> display(this);
        menu.showMenuAsync(juce::PopupMenu::Options(), [display](int result) {
            if (display != nullptr)
                display->VperformDisplayPopupAction(result);
        });
        return;
    }
    if (! event.mods.isLeftButtonDown())
        return;

    const auto anchor = event.mouseDownPosition.roundToInt();
    rubberBandAnchorX = anchor.x;
    rubberBandAnchorY = anchor.y;
    rubberBand->VsetRectangle(rubberBandAnchorX, rubberBandAnchorY, 1, 1);
    VaddAndMakeVisibleBelowAlwaysOnTop(*rubberBand);
    interactionState = rubberBandRunning;
}

void VSelectableDisplay::mouseDrag(const juce::MouseEvent& event)
{
    if (! event.mods.isLeftButtonDown())
        return;
    const auto offset = vdragOffset(event.position, event.mouseDownPosition);
    mouseFilter->VpostMouseEvent(rubberBandAnchorX, rubberBandAnchorY, offset.x, offset.y);
}

void VSelectableDisplay::mouseUp(const juce::MouseEvent& event)
{
    if (! event.mods.isLeftButtonDown())
        return;
    interactionState = idle;
    removeChildComponent(rubberBand.get());
    VclearSelection();

    // A short drag in either direction is a click, which only clears the selection.
    const auto offset = vdragOffset(event.position, event.mouseDownPosition);
    const auto isClick = [](int32_t distance) { return distance > -10 && distance < 10; };
    if (! isClick(offset.x) && ! isClick(offset.y))
    {
        const bool enclosedOnly = ! directionalRubberBand || offset.y > 0;
        const auto endX = rubberBandAnchorX + offset.x;
        const auto endY = rubberBandAnchorY + offset.y;
        VselectInRectangle(std::min(rubberBandAnchorX, endX), std::min(rubberBandAnchorY, endY),
                           std::max(rubberBandAnchorX, endX), std::max(rubberBandAnchorY, endY), enclosedOnly);
    }
    VnotifySelectionChanged();
}

void VSelectableDisplay::paint(juce::Graphics& g)
{
    const auto clip = g.getClipBounds();
    if (displayMode == 0 && gridShown && ! printMode)
    {
        const auto& tile = VSharedGUIResources::VgetInstance()
                               .VgetImage(transparentTile ? VSharedImageId::transparentTileBlack : VSharedImageId::tile)
                               .image;
        if (tile.isValid())
        {
            const juce::Graphics::ScopedSaveState saved(g);
            g.setImageResamplingQuality(juce::Graphics::lowResamplingQuality);
            g.setTiledImageFill(tile, 0, 0, 1.0f);
            g.fillRect(clip);
        }
    }
    else if (backgroundColourValid && ! printMode && ! backgroundColour.isTransparent())
    {
        // a see-through background draws nothing: skipping it spares blending every pixel of the clip
        g.setColour(backgroundColour);
        g.fillRect(clip);
    }

    if (printMode && modelContainer != nullptr)
    {
        g.setColour(juce::Colours::white);
        g.fillRect(clip);
        g.setColour(juce::Colour(0xFF808080));
        g.drawRect(juce::Rectangle<int32_t>(0, 0, modelContainer->VgetContainerWidth(), modelContainer->VgetContainerHeight())
                       .toFloat(),
                   5.0f);
    }
}

void VSelectableDisplay::vdeleteAllViews()
{
    VclearSelection();
    // One at a time, each removal would search the component list and renumber the orders of all the others.
    vremoveViewComponents();
    VremoveAllChildrenAtOnce();
    // Anything VremoveChild refused is no view; it goes all the same.
    while (VgetChildCount() > 0)
    {
        int32_t last = VgetChildCount() - 1;
        VBaseContainer::VremoveChild(VgetNextChild(last));
    }
}

void VSelectableDisplay::vremoveViewComponents()
{
    // What is always on top goes as well (the wires' cable labels and bend handles, which their wires delete
    // next): left in the list, every view taken out below them would move them all along it.
    for (int32_t index = getNumChildComponents(); --index >= 0;)
        if (auto* child = getChildComponent(index); child->isAlwaysOnTop() || dynamic_cast<VGUIComponent*>(child) != nullptr)
            removeChildComponent(index);
}

VGUIComponent* VSelectableDisplay::vaddViewOf(VBaseObject& child)
{
    auto view = vtakeObjectAs<VGUIComponent>(
        std::unique_ptr<VBaseObject>(child.VcreateGUIComponent(static_cast<VComponent*>(this))));
    if (view == nullptr)
        return nullptr;
    // The view keeps a copy of its model's place in the order.
    view->VsetDisplayOrder(child.VgetDisplayOrder());
    if (! VaddChild(view.get()))
        return nullptr;
    auto* added = view.release();
    added->VsetDisplayMode(displayMode, editable);
    added->VshowInDisplay();
    return added;
}

VGUIComponent* VSelectableDisplay::vfindViewOf(const VBaseObject& model) const
{
    // Views carry their models' COMP_ID; a view that had to take another id is found by its model.
    if (auto* view = dynamic_cast<VGUIComponent*>(VgetChildByCompID(model.VgetCompID()));
        view != nullptr && view->VgetDataModel() == &model)
        return view;
    for (int32_t index = 0; auto* child = VgetNextChild(index);)
        if (auto* view = dynamic_cast<VGUIComponent*>(child); view != nullptr && view->VgetDataModel() == &model)
            return view;
    return nullptr;
}

void VSelectableDisplay::vforgetView(VGUIComponent* view)
{
    // Compared as pointers only: a view in its destructor is no longer of its own class.
    selectedComponents.Vremove(view);
}
