#include "ui/editors/VBaseEditor.h"

#include "boxes/VMessageBoxes.h"
#include "compiler/VDSPIOModuleComponent.h"
#include "compiler/VDSPModuleComponent.h"
#include "core/settings/VSystemSettings.h"
#include "core/text/VLocalisedText.h"
#include "devices/VDanteDevice.h"
#include "devices/VGenericDevice.h"
#include "devices/VTenoroDSPDevice.h"
#include "model/VConnectivityComponent.h"
#include "model/VDSPBaseDevice.h"
#include "model/VLink.h"
#include "model/VNamedContainer.h"
#include "model/VProjectContainer.h"
#include "model/VSizableComponent.h"
#include "model/VUndoableContainer.h"
#include "panels/VControlBaseComponent.h"
#include "ui/editors/VEditorClipboard.h"
#include "ui/editors/VEditorListener.h"
#include "ui/editors/VEditorSidePanels.h"
#include "ui/kit/VGUIRectangle.h"
#include "ui/kit/VGUISizableComponent.h"
#include "ui/kit/VMouseMoveEventFilter.h"
#include "ui/schematic/VGUIConnectivityComponent.h"
#include "ui/schematic/VGUIIO.h"
#include "ui/schematic/VGUILink.h"
#include "ui/schematic/VSchematicChildren.h"

#include <algorithm>
#include <vector>

namespace
{
constexpr int32_t vpasteItemID = 34;
constexpr int32_t vundoItemID = 35;
constexpr int32_t vpasteTextID = 88;
constexpr int32_t vundoTextID = 526;
constexpr int32_t vpasteRefusedMessageID = 159;
constexpr int32_t vpasteLinksFailedMessageID = 160;
constexpr int32_t vpresetNone = 70;
constexpr juce::uint32 veditorBackground = 0xFFEAEAEA;

// The container kinds (VBaseContainer::VisContainerKind) where an object of this kind may be placed: DSP
// modules in schematics, panel controls on every kind of panel page, the devices and system components of
// the system view in the project.
int32_t vplacementKinds(const VBaseObject& object)
{
    constexpr int32_t projectKind = 0x01;
    constexpr int32_t schematicKind = 0x02;
    constexpr int32_t panelPageKinds = 0x08 | 0x10 | 0x20 | 0x40 | 0x80;
    if (dynamic_cast<const VDSPModuleComponent*>(&object) != nullptr)
        return schematicKind;
    if (dynamic_cast<const VControlBaseComponent*>(&object) != nullptr)
        return panelPageKinds;
    return projectKind;
}

// Whether the view's model is moved, resized and deleted by the editor: a sizable model that is not
// NON_EDITABLE.
VSizableComponent* veditableModel(const VGUIComponent& view)
{
    auto* sizable = dynamic_cast<VSizableComponent*>(view.VgetDataModel());
    return sizable != nullptr && ! sizable->VisNonEditable() ? sizable : nullptr;
}

// Whether the model holds data for the preset: DSP modules and the DSP devices of both lines.
bool vholdsPreset(VComponent* model, int32_t presetId)
{
    const auto id = static_cast<uint16_t>(presetId);
    if (auto* module = dynamic_cast<VDSPModuleComponent*>(model))
        return module->VhasPreset(presetId);
    if (auto* device = dynamic_cast<VDSPBaseDevice*>(model))
        return device->VhasPreset(id);
    if (auto* tenoro = dynamic_cast<VTenoroDSPDevice*>(model))
        return tenoro->VhasPreset(id);
    return false;
}

// Whether the model is one that carries preset and 3rd-party marks at all.
bool vcarriesMarks(VComponent* model)
{
    return dynamic_cast<VDSPModuleComponent*>(model) != nullptr || dynamic_cast<VDSPBaseDevice*>(model) != nullptr
           || dynamic_cast<VTenoroDSPDevice*>(model) != nullptr;
}

bool vholdsThirdPartyControl(VComponent* model)
{
    if (auto* module = dynamic_cast<VDSPModuleComponent*>(model))
        return module->VgetThirdPartyConfigCount() > 0;
    if (auto* device = dynamic_cast<VDSPBaseDevice*>(model))
        return device->VhasThirdPartyControl();
    if (auto* tenoro = dynamic_cast<VTenoroDSPDevice*>(model))
        return tenoro->VhasThirdPartyControl();
    return false;
}

juce::Rectangle<int32_t> vmodelBounds(const VSizableComponent& sizable)
{
    return { sizable.VgetX(), sizable.VgetY(), sizable.VgetWidth(), sizable.VgetHeight() };
}
} // namespace

VBaseEditor::VBaseEditor(VBaseContainer* container) : VBaseEditor(container, std::unique_ptr<VMouseFilterClock>())
{
}

VBaseEditor::VBaseEditor(VBaseContainer* container, std::unique_ptr<VMouseFilterClock> filterClock)
    : VSelectableDisplay(container, std::move(filterClock))
{
    if (auto* component = dynamic_cast<VComponent*>(container))
        projectContainer = dynamic_cast<VProjectContainer*>(component->VgetProjectContainer());
    VsetGridShown(true);
    VsetBackgroundColour(juce::Colour(veditorBackground));
    setWantsKeyboardFocus(true);
}

VBaseEditor::~VBaseEditor()
{
    VEditorClipboard::VclearClipboard();
    vreleaseMovedViews();
}

void VBaseEditor::VsetEditingAllowed(bool allowed)
{
    editingAllowed = allowed;
    VsetGridShown(editingAllowed && VisDisplayEditable());
}

void VBaseEditor::VsetDisplayEditable(bool isEditable)
{
    VSelectableDisplay::VsetDisplayEditable(isEditable);
    VsetGridShown(editingAllowed && VisDisplayEditable());
}

bool VBaseEditor::VaddComponentChecked(VBaseObject* object)
{
    auto* container = VgetModelContainer();
    return container != nullptr && container->VaddChild(object);
}

void VBaseEditor::VaddEditorListener(VEditorListener* listener)
{
    if (listener != nullptr)
        editorListeners.add(listener);
}

void VBaseEditor::VremoveEditorListener(VEditorListener* listener)
{
    editorListeners.remove(listener);
}

bool VBaseEditor::vcanEdit() const
{
    return editingAllowed && VisDisplayEditable() && VgetModelContainer() != nullptr;
}

// --- side panels and marks -----------------------------------------------------------------------------------

void VBaseEditor::VupdateSidePanels(bool allowed)
{
    auto* undoable = dynamic_cast<VUndoableContainer*>(VgetModelContainer());
    const bool displayEditable = VisDisplayEditable();
    if (auto* propertyPanel = VEditorSidePanels::VgetPropertyPanel())
    {
        if (! VgetSelectedComponents().isEmpty())
            propertyPanel->VsetSelectedComponents(undoable, VgetSelectedComponents(), allowed, displayEditable);
        else if (! VgetSelectedLinks().isEmpty())
            propertyPanel->VsetSelectedLinks(undoable, VgetSelectedLinks(), allowed, displayEditable);
        else if (! VgetSelectedIOs().isEmpty())
            propertyPanel->VsetSelectedIOPoints(undoable, VgetSelectedIOs(), allowed, displayEditable);
        else
            propertyPanel->VsetContainer(undoable, this, allowed, displayEditable);
    }

    if (auto* library = VEditorSidePanels::VgetLibraryPanel(); library != nullptr && VgetModelContainer() != nullptr)
        library->VsetLibraryType(VgetModelContainer()->VgetContainerType());
}

void VBaseEditor::VmarkComponentsInPreset(int32_t presetId)
{
    for (int32_t index = 0; auto* child = VgetNextChild(index);)
    {
        auto* view = dynamic_cast<VGUIComponent*>(child);
        if (view == nullptr || ! vcarriesMarks(view->VgetDataModel()))
            continue;
        const bool marked = presetId >= 0 && presetId < vpresetNone && vholdsPreset(view->VgetDataModel(), presetId);
        view->VsetPresetHighlight(marked);
    }
}

void VBaseEditor::VmarkComponentsWith3rdPartyControl()
{
    for (int32_t index = 0; auto* child = VgetNextChild(index);)
        if (auto* view = dynamic_cast<VGUIComponent*>(child); view != nullptr && vcarriesMarks(view->VgetDataModel()))
            view->VsetThirdPartyHighlight(vholdsThirdPartyControl(view->VgetDataModel()));
}

// --- what the views report -----------------------------------------------------------------------------------

void VBaseEditor::VendSelectionChange()
{
    VupdateSidePanels(editingAllowed);
}

namespace
{
void vrequestComponentEditor(VGUIComponent* view, bool open, juce::ListenerList<VEditorListener>& listeners)
{
    auto* sizable = dynamic_cast<VGUISizableComponent*>(view);
    if (sizable == nullptr || sizable->VgetDataModel() == nullptr)
        return;
    auto* model = sizable->VgetDataModel();
    const auto viewID = sizable->VgetCompID();
    if (auto* container = dynamic_cast<VBaseContainer*>(model))
    {
        // A Dante or generic device is edited through its own control container, which the device is.
        if (dynamic_cast<VDanteDevice*>(model) != nullptr || dynamic_cast<VGenericDevice*>(model) != nullptr)
        {
            listeners.call([&](VEditorListener& l) {
                open ? l.VeditDeviceControlContainerRequest(viewID, container)
                     : l.VeditDeviceControlContainerCloseRequest(viewID, container);
            });
            return;
        }
        listeners.call([&](VEditorListener& l) {
            open ? l.VeditContainerRequest(viewID, container) : l.VeditContainerCloseRequest(viewID, container);
        });
        return;
    }
    if (auto* module = dynamic_cast<VDSPModuleComponent*>(model))
    {
        const auto moduleID = module->VgetCompID();
        listeners.call([&](VEditorListener& l) {
            open ? l.VeditDSPParameterRequest(moduleID, module) : l.VeditDSPParameterCloseRequest(moduleID, module);
        });
    }
}
} // namespace

void VBaseEditor::VopenComponentEditor(VGUIComponent* view)
{
    vrequestComponentEditor(view, true, editorListeners);
}

void VBaseEditor::VcloseComponentEditor(VGUIComponent* view)
{
    vrequestComponentEditor(view, false, editorListeners);
}

// --- move and resize -----------------------------------------------------------------------------------------

VGUIRectangle* VBaseEditor::vcreateOutline(VGUISizableComponent& view)
{
    auto* outline = outlines.add(std::make_unique<VGUIRectangle>());
    outline->VsetRectangle(view.VgetComponentX(), view.VgetComponentY(), view.VgetComponentWidth(),
                           view.VgetComponentHeight());
    outline->VrememberStartRectangle();
    outline->setInterceptsMouseClicks(false, false);
    VaddAndMakeVisibleBelowAlwaysOnTop(*outline);
    return outline;
}

void VBaseEditor::vreleaseMovedViews()
{
    for (auto* outline : outlines)
        removeChildComponent(outline);
    for (auto& moved : movedViews)
        if (moved.hidden && moved.view != nullptr)
            moved.view->setVisible(true);
    movedViews.clear();
    outlines.clear();
}

void VBaseEditor::VbeginMoveSelection()
{
    if (moveState == noMove)
        moveState = moveBegun;
    // A begin without an end leaves no outlines behind and no view hidden that no longer match the selection.
    vreleaseMovedViews();

    const auto& components = VgetSelectedComponents();
    const auto simplifyCount = VSystemSettings::getInstance().VgetEditingSimplifyCount();
    outlineMode = simplifyCount > 0 && components.size() > simplifyCount;

    const auto& highlighted = VgetHighlightedLinks();
    for (auto* wire : VgetSelectedLinks())
        wire->VbeginMove();
    for (auto* wire : highlighted)
        if (! VgetSelectedLinks().contains(wire))
            wire->VbeginMove();
    for (auto* pin : VgetSelectedIOs())
        pin->VbeginMove();

    movedViews.reserve(static_cast<size_t>(components.size()));
    for (auto* view : components)
    {
        auto& moved = movedViews.emplace_back();
        moved.view = view;
        if (outlineMode)
            moved.outline = vcreateOutline(*view);
        if (veditableModel(*view) == nullptr)
            continue;
        if (outlineMode)
        {
            view->setVisible(false);
            moved.hidden = true;
        }
        view->VbeginMove();
    }

    if (auto* container = VgetModelContainer())
    {
        moveLimits = vstartMoveLimits(container->VgetContainerWidth(), container->VgetContainerHeight());
        auto& b = moveLimits.bounds;
        for (auto* view : components)
            view->VgetSelectionBounds(b.minX, b.minY, b.maxRight, b.maxBottom, b.maxGrowWidth, b.maxGrowHeight,
                                      b.minGrowWidth, b.minGrowHeight);
        for (auto* wire : VgetSelectedLinks())
            wire->VgetSelectionBounds(b.minX, b.minY, b.maxRight, b.maxBottom, b.maxGrowWidth, b.maxGrowHeight,
                                      b.minGrowWidth, b.minGrowHeight);
    }
    handedOn = lastApplied;
    VsetInteractionState(movingSelection);
}

void VBaseEditor::VmoveSelectionBy(int32_t dx, int32_t dy, int32_t dw, int32_t dh)
{
    if (! editingAllowed || ! VisDisplayEditable())
        return;
    const auto delta = vclampMoveResizeDelta(moveLimits, { dx, dy, dw, dh });
    // Compared with the step handed on last, delivered or not: a drag back to where the last delivered step
    // stands still replaces a step that waits in the filter.
    if (delta == handedOn)
        return;
    handedOn = delta;
    VgetMouseFilter().VpostMouseEvent(delta.dx, delta.dy, delta.dw, delta.dh);
}

void VBaseEditor::VhandleMouseFilterEvent(int32_t value1, int32_t value2, int32_t value3, int32_t value4)
{
    if (VgetInteractionState() != movingSelection)
    {
        VSelectableDisplay::VhandleMouseFilterEvent(value1, value2, value3, value4);
        return;
    }

    const auto& wires = VgetSelectedLinks();
    const auto& highlighted = VgetHighlightedLinks();
    if (moveState == moveBegun)
    {
        moveState = moveApplied;
        // Taken at the first step, so that a click without a drag leaves no undo entry.
        if (auto* undoable = dynamic_cast<VUndoableContainer*>(VgetModelContainer()))
        {
            undoable->VbeginUndoGroup();
            for (auto* wire : wires)
                if (auto* link = wire->VgetLinkModel())
                    undoable->VpushUndoBuffer(VUndoEntry::modified, link);
            for (auto* wire : highlighted)
                if (auto* link = wire->VgetLinkModel(); link != nullptr && ! wires.contains(wire))
                    undoable->VpushUndoBuffer(VUndoEntry::modified, link);
            for (auto& moved : movedViews)
                if (auto* model = moved.view != nullptr ? moved.view->VgetDataModel() : nullptr)
                    undoable->VpushUndoBuffer(VUndoEntry::modified, model);
            undoable->VendUndoGroup();
        }
    }

    lastApplied = { value1, value2, value3, value4 };
    for (auto& moved : movedViews)
    {
        if (moved.view == nullptr)
            continue;
        if (outlineMode)
        {
            if (moved.outline != nullptr)
                moved.outline->VmoveBy(value1, value2, value3, value4);
        }
        else if (veditableModel(*moved.view) != nullptr)
        {
            moved.view->VapplyMove(value1, value2, value3, value4, true);
        }
    }
    for (auto* wire : wires)
        wire->VapplyMove(value1, value2, value3, value4, ! highlighted.contains(wire));
    for (auto* wire : highlighted)
        wire->VfollowMovedEndPoints();
}

void VBaseEditor::VendMoveSelection()
{
    auto& filter = VgetMouseFilter();
    if (VgetInteractionState() == movingSelection && moveState != noMove && filter.VisPending())
    {
        filter.VcancelMouseEvent();
        if (handedOn != lastApplied)
            VhandleMouseFilterEvent(handedOn.dx, handedOn.dy, handedOn.dw, handedOn.dh);
    }

    VsetInteractionState(idle);
    moveState = noMove;
    for (auto& moved : movedViews)
    {
        auto* view = moved.view.getComponent();
        if (view == nullptr)
            continue;
        if (moved.hidden)
        {
            view->setVisible(true);
            moved.hidden = false;
        }
        if (veditableModel(*view) == nullptr)
            continue;
        if (outlineMode)
            view->VapplyMove(lastApplied.dx, lastApplied.dy, lastApplied.dw, lastApplied.dh, true);
        view->VendMove();
    }
    const auto& wires = VgetSelectedLinks();
    for (auto* wire : wires)
        wire->VendMove();
    for (auto* wire : VgetHighlightedLinks())
        if (! wires.contains(wire))
            wire->VendMove();
    for (auto& moved : movedViews)
        if (auto* block = dynamic_cast<VGUIConnectivityComponent*>(moved.view.getComponent()))
            VrouteWiresAgainAround(*block);

    vreleaseMovedViews();
    lastApplied = {};
    handedOn = {};
    outlineMode = false;
    VupdateSidePanels(editingAllowed);
}

void VBaseEditor::VrouteWiresAgainAround(const VGUIConnectivityComponent& block)
{
    for (auto* child : getChildren())
        if (auto* wire = dynamic_cast<VGUILink*>(child))
            wire->VrouteAgainAround(block);
}

void VBaseEditor::vstepSelection(int32_t dx, int32_t dy)
{
    VbeginMoveSelection();
    if (VgetModelContainer() != nullptr && varrowStepFits(moveLimits, dx, dy))
        VhandleMouseFilterEvent(dx, dy, 0, 0);
    VendMoveSelection();
}

// --- delete, reorder, undo -----------------------------------------------------------------------------------

void VBaseEditor::VdeleteSelection()
{
    if (! vcanEdit())
        return;
    auto* container = VgetModelContainer();
    auto* undoable = dynamic_cast<VUndoableContainer*>(container);
    if (undoable != nullptr)
        undoable->VbeginUndoGroup();

    // Each wire's pin deletes the wire's view as it deletes the link: nothing of a wire is touched afterwards.
    const auto wires = VgetSelectedLinks();
    for (auto* wire : wires)
    {
        VforgetLink(wire);
        wire->VdetachFromModelPoints();
    }

    const auto components = VgetSelectedComponents();
    std::vector<uint16_t> removable;
    for (auto* view : components)
        if (auto* model = veditableModel(*view); model != nullptr && model->VisDeletable())
            removable.push_back(model->VgetCompID());
    // The removal takes each view away (VcontainerChildRemoved).
    for (const auto removedID : removable)
    {
        container->VremoveChildByCompID(removedID);
        editorListeners.call([removedID](VEditorListener& l) { l.VeditComponentRemoveRequest(removedID); });
    }

    VclearSelection();
    if (undoable != nullptr)
        undoable->VendUndoGroup();
    VupdateSidePanels(editingAllowed);
}

void VBaseEditor::vrecordChildrenForReorder()
{
    auto* undoable = dynamic_cast<VUndoableContainer*>(VgetModelContainer());
    if (undoable == nullptr)
        return;
    undoable->VbeginUndoGroup();
    for (int32_t index = 0; auto* child = undoable->VgetNextChild(index);)
        undoable->VpushUndoBuffer(VUndoEntry::modified, child);
    undoable->VendUndoGroup();
}

void VBaseEditor::VmoveSelectionToTop()
{
    vreorderSelection(true);
}

void VBaseEditor::VmoveSelectionToBack()
{
    vreorderSelection(false);
}

void VBaseEditor::vreorderSelection(bool toTop)
{
    if (! vcanEdit() || VgetSelectedComponents().isEmpty())
        return;
    auto* container = VgetModelContainer();
    vrecordChildrenForReorder();
    for (auto* view : VgetSelectedComponents())
    {
        if (view->VgetDataModel() == nullptr)
            continue;
        const auto childID = view->VgetDataModel()->VgetCompID();
        if (toTop)
        {
            container->VbringChildToFront(childID);
            view->toFront(false);
        }
        else
        {
            container->VsendChildToBack(childID);
            view->toBack();
        }
    }
    container->VnormalizeDisplayOrder();
    // The wires find the blocks in their new order.
    VSchematicChildren::VnoteBlockChange();
    if (auto* named = dynamic_cast<VNamedContainer*>(container))
        named->VsetModified(true);
}

void VBaseEditor::vundo()
{
    if (auto* undoable = dynamic_cast<VUndoableContainer*>(VgetModelContainer()))
        undoable->VperformUndoAction();
    VupdateSidePanels(editingAllowed);
}

void VBaseEditor::VcontainerUndoFinished()
{
    VSelectableDisplay::VcontainerUndoFinished();
    vrestackViewsInDisplayOrder();
}

void VBaseEditor::vrestackViewsInDisplayOrder()
{
    std::vector<VGUISizableComponent*> stacked;
    for (auto* component : getChildren())
        if (auto* view = dynamic_cast<VGUISizableComponent*>(component); view != nullptr && view->VgetDataModel() != nullptr)
            stacked.push_back(view);
    const auto byOrder = [](const VGUISizableComponent* left, const VGUISizableComponent* right) {
        return left->VgetDataModel()->VgetDisplayOrder() < right->VgetDataModel()->VgetDisplayOrder();
    };
    if (std::is_sorted(stacked.begin(), stacked.end(), byOrder))
        return;
    std::stable_sort(stacked.begin(), stacked.end(), byOrder);
    for (auto* view : stacked)
        view->toFront(false);
    VSchematicChildren::VnoteBlockChange();
}

// --- clipboard -----------------------------------------------------------------------------------------------

void VBaseEditor::VcopySelection()
{
    VcopySelectionToClipboard();
}

void VBaseEditor::VpasteClipboard()
{
    VpasteClipboardObjects();
}

void VBaseEditor::VcopySelectionToClipboard()
{
    VEditorClipboard::VclearClipboard();
    VEditorClipboard::VsetPasteCounter(1);
    for (auto* view : VgetSelectedComponents())
    {
        auto* model = dynamic_cast<VSizableComponent*>(view->VgetDataModel());
        // The fixed input and output modules of a schematic are never copied.
        if (model == nullptr || dynamic_cast<VDSPIOModuleComponent*>(model) != nullptr)
            continue;
        auto copy = vcreateObjectAs<VSizableComponent>(model->VgetDefinitionID(), nullptr);
        if (copy == nullptr)
            continue;
        model->VobjectClone(copy.get(), true);
        if (auto* copiedFrom = dynamic_cast<VBaseContainer*>(model))
            if (auto* copiedChildren = dynamic_cast<VBaseContainer*>(copy.get()))
                copiedFrom->VcloneChildren(copiedChildren);
        VEditorClipboard::VappendObject(std::move(copy));
    }
}

void VBaseEditor::VpasteClipboardObjects()
{
    const auto& clipboard = VEditorClipboard::VgetObjects();
    if (clipboard.empty())
        return;
    auto* container = VgetModelContainer();
    auto* undoable = dynamic_cast<VUndoableContainer*>(container);
    VclearSelection();
    VsetAutoSelectNewComponent(true);
    if (undoable != nullptr)
        undoable->VbeginUndoGroup();
    VpasteStarted();

    std::vector<juce::Rectangle<int32_t>> copiedBounds;
    copiedBounds.reserve(clipboard.size());
    for (const auto& object : clipboard)
        copiedBounds.push_back(vmodelBounds(*object));
    const auto offset = container != nullptr ? vpasteOffset(copiedBounds, VEditorClipboard::VgetPasteCounter(),
                                                            container->VgetContainerWidth(),
                                                            container->VgetContainerHeight())
                                             : juce::Point<int32_t>();

    bool refused = false;
    std::vector<std::pair<VConnectivityComponent*, const VConnectivityComponent*>> pastedBlocks;
    juce::Array<uint16_t> copiedIDs;
    juce::Array<uint16_t> pastedIDs;
    auto* containerObject = dynamic_cast<VBaseObject*>(container);
    for (const auto& object : clipboard)
    {
        if (object->VisNonEditable() || container == nullptr
            || ! container->VisContainerKind(vplacementKinds(*object)))
        {
            refused = true;
            continue;
        }
        auto clone = vcreateObjectAs<VSizableComponent>(object->VgetDefinitionID(), containerObject);
        if (clone == nullptr)
        {
            refused = true;
            continue;
        }
        object->VobjectClone(clone.get(), true);
        // The copied links reached blocks of the copy's source; the ones among the pasted blocks come back below.
        if (auto* block = dynamic_cast<VConnectivityComponent*>(clone.get()))
            block->VdetachBeforeRemoval();
        if (auto* copiedFrom = dynamic_cast<const VBaseContainer*>(object.get()))
            if (auto* clonedChildren = dynamic_cast<VBaseContainer*>(clone.get()))
                copiedFrom->VcloneChildren(clonedChildren);
        clone->VsetCompID(0);
        clone->VsetDisplayOrder(-1); // above everything there, as its view is
        clone->VsetPosition(object->VgetX() + offset.x, object->VgetY() + offset.y);

        auto* placed = clone.get();
        if (! VaddComponentChecked(placed))
        {
            refused = true;
            continue;
        }
        clone.release();
        auto* pastedBlock = dynamic_cast<VConnectivityComponent*>(placed);
        auto* copiedBlock = dynamic_cast<const VConnectivityComponent*>(object.get());
        if (pastedBlock != nullptr && copiedBlock != nullptr)
        {
            pastedBlocks.emplace_back(pastedBlock, copiedBlock);
            copiedIDs.add(copiedBlock->VgetCompID());
            pastedIDs.add(pastedBlock->VgetCompID());
        }
    }

    // Every block is in and none moves while the links come back: each new wire finds the blocks near its route
    // in an index rather than walking them all.
    bool linksFailed = false;
    {
        const ScopedBlockIndex blocksStandStill(*this);
        for (auto& [pasted, copied] : pastedBlocks)
            if (! pasted->VreConnectComponentLinksFromPastedObjects(copied, copiedIDs, pastedIDs, offset.x, offset.y))
                linksFailed = true;
    }

    VEditorClipboard::VsetPasteCounter(VEditorClipboard::VgetPasteCounter() + 1);
    if (container != nullptr)
        container->VnormalizeDisplayOrder();

    if (undoable != nullptr)
        undoable->VendUndoGroup();
    VsetAutoSelectNewComponent(false);
    VupdateSidePanels(editingAllowed);

    // The notices come last: a box waits for its answer, so the paste's undo group is closed before it and
    // nothing of the editor is touched after it.
    VpasteFinished();
    if (refused)
        vshowWarningBox(vgetMessage(vpasteRefusedMessageID));
    else if (linksFailed)
        vshowWarningBox(vgetMessage(vpasteLinksFailedMessageID));
}

// --- container, rebuild, popup, properties -------------------------------------------------------------------

void VBaseEditor::VcontainerSizeChanged(int32_t width, int32_t height)
{
    setBounds(0, 0, width, height);
    editorListeners.call([width, height](VEditorListener& l) { l.VeditorSizeChanged(width, height); });
}

void VBaseEditor::VrebuildFromModel()
{
    VSelectableDisplay::VrebuildFromModel();
    VupdateSidePanels(editingAllowed);
}

bool VBaseEditor::VaddDisplayPopupItems(juce::PopupMenu& menu)
{
    if (! editingAllowed)
        return false;
    auto* undoable = dynamic_cast<VUndoableContainer*>(VgetModelContainer());
    menu.addItem(vpasteItemID, vgetText(vpasteTextID), ! VEditorClipboard::VisEmpty());
    menu.addSeparator();
    menu.addItem(vundoItemID, vgetText(vundoTextID), undoable != nullptr && ! undoable->VisUndoBufferEmpty());
    return true;
}

void VBaseEditor::VperformDisplayPopupAction(int32_t itemId)
{
    if (itemId == vpasteItemID)
        VpasteClipboard();
    else if (itemId == vundoItemID)
        vundo();
    else
        VSelectableDisplay::VperformDisplayPopupAction(itemId);
}

bool VBaseEditor::VfillPropertySet(VPropertySet* set, bool allowed, bool displayEditable) const
{
    auto* named = dynamic_cast<VNamedContainer*>(VgetModelContainer());
    return named == nullptr || named->VfillPropertySet(set, allowed, displayEditable);
}

bool VBaseEditor::VsetPropertyValue(int32_t propertyID, const juce::var& value)
{
    auto* named = dynamic_cast<VNamedContainer*>(VgetModelContainer());
    return named != nullptr && named->VsetPropertyValue(propertyID, value);
}

// --- mouse, keys, drops --------------------------------------------------------------------------------------

void VBaseEditor::mouseUp(const juce::MouseEvent& event)
{
    VSelectableDisplay::mouseUp(event);
    VupdateSidePanels(editingAllowed);
    VtakeKeyboardFocus();
}

void VBaseEditor::VtakeKeyboardFocus()
{
    if (isShowing())
        grabKeyboardFocus();
}

bool VBaseEditor::keyPressed(const juce::KeyPress& key)
{
    const auto code = key.getKeyCode();
    if (code == juce::KeyPress::escapeKey)
    {
        VclearSelection();
        return true;
    }

    const auto modifiers = key.getModifiers().withoutMouseButtons();
    const bool plain = modifiers.getRawFlags() == 0;
    if (plain && (code == juce::KeyPress::deleteKey || code == juce::KeyPress::backspaceKey))
    {
        if (editingAllowed)
            VdeleteSelection();
        return true;
    }

    const std::pair<int, juce::Point<int32_t>> arrows[] = { { juce::KeyPress::upKey, { 0, -10 } },
                                                           { juce::KeyPress::downKey, { 0, 10 } },
                                                           { juce::KeyPress::leftKey, { -10, 0 } },
                                                           { juce::KeyPress::rightKey, { 10, 0 } } };
    for (const auto& [arrowKey, step] : arrows)
    {
        if (code != arrowKey || ! plain)
            continue;
        if (vcanEdit())
            vstepSelection(step.x, step.y);
        return true;
    }

    // Exactly Ctrl: with Shift or Alt added these keys are not the editor's.
    if (modifiers.getRawFlags() != juce::ModifierKeys::ctrlModifier)
        return false;
    const auto letter = juce::CharacterFunctions::toUpperCase(static_cast<juce::juce_wchar>(code));
    if (letter != 'C' && letter != 'V' && letter != 'X' && letter != 'Z')
        return false;
    if (! editingAllowed || (letter != 'C' && ! vcanEdit()))
        return true;
    switch (letter)
    {
        case 'C':
            VcopySelection();
            break;
        case 'V':
            VpasteClipboard();
            break;
        case 'X':
            VcopySelection();
            VdeleteSelection();
            break;
        default:
            vundo();
            break;
    }
    return true;
}

bool VBaseEditor::isInterestedInDragSource(const SourceDetails&)
{
    return false;
}

void VBaseEditor::itemDropped(const SourceDetails&)
{
}
