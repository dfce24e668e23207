#pragma once

#include "model/VBaseContainer.h"
#include "model/VComponent.h"
#include "model/VComponentDestroyedListener.h"
#include "model/VContainerListener.h"
#include "ui/kit/VGUIComponentListener.h"
#include "ui/kit/VMouseFilterEventListener.h"
#include "ui/kit/VSelectionDisplay.h"
#include "ui/schematic/VSchematicChildren.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

class VGUIComponent;
class VGUIConnectivityComponent;
class VGUIRectangle;
class VGUISizableComponent;
class VMouseFilterClock;
class VMouseMoveEventFilter;
class VSelectableDisplayListener;

/** One of a display's selection lists: the views in the order they were selected, each once, and a set of them,
    so that a view of a large selection is found without walking it. A view is known by its pointer as a `Key`
    (a base of `View`), which stays the same while the view is being deleted. Message thread only. */
template <typename View, typename Key = View>
class VSelectionList
{
public:
    const juce::Array<View*>& VgetViews() const noexcept { return views; }
    int32_t size() const noexcept { return views.size(); }
    auto begin() const noexcept { return views.begin(); }
    auto end() const noexcept { return views.end(); }

    bool Vcontains(const Key* view) const { return members.count(view) != 0; }
    /** Adds the view at the end; false when it was held already. */
    bool Vadd(View* view)
    {
        if (! members.insert(static_cast<const Key*>(view)).second)
            return false;
        views.add(view);
        return true;
    }
    void Vremove(const Key* view)
    {
        if (members.erase(view) == 0)
            return;
        for (int32_t index = views.size(); --index >= 0;)
            if (static_cast<const Key*>(views.getUnchecked(index)) == view)
                views.remove(index);
    }
    void Vclear() noexcept
    {
        views.clearQuick();
        members.clear();
    }

private:
    juce::Array<View*> views;
    std::unordered_set<const Key*> members;
};

/** The on-screen view of one model container (a schematic, the project's system view, a control-panel page):
    one view for every child of the container, made by the object factory from the child's view type and kept
    in the container's display order, following the container as children come and go. It pushes the display
    mode (0 design, 1 run) and the editable flag to its views, answers what they report (VGUIComponentListener)
    and owns the selection: the selected views, pins and wires and the wires that follow moving blocks, changed
    by clicks on the views and by the rubber band drawn on its empty area. It stores the selection into project
    presets and deletes presets from it. It does not edit: the editing operations the views ask for belong to
    VBaseEditor.

    The display is itself a container whose children are its views: it owns them and they are its child
    components. It observes its model container, which may go first (the display then shows what it had, and
    its views forget their models). Hosted by a panel, which registers as its VSelectableDisplayListener.
    Message thread only. */
class VSelectableDisplay : public VBaseContainer,
                           public VComponent,
                           public VGUIComponentListener,
                           public VMouseFilterEventListener,
                           public VContainerListener,
                           public VComponentDestroyedListener,
                           public VSelectionDisplay,
                           public juce::Component
{
public:
    /** The interaction states: nothing running, the editor moving or resizing the selection, a rubber band. */
    enum InteractionState : int32_t
    {
        idle = 0,
        movingSelection = 1,
        rubberBandRunning = 2
    };

    /** Copies the container's size, and registers on both its listener lists; no views yet (the owner calls
        VrebuildFromModel). The container may be null. */
    explicit VSelectableDisplay(VBaseContainer* modelContainer = nullptr);
    /** The same with the clock of the mouse-move filter given (tests). */
    VSelectableDisplay(VBaseContainer* modelContainer, std::unique_ptr<VMouseFilterClock> filterClock);

    /** Leaves the model container's lists and deletes the views. */
    ~VSelectableDisplay() override;

    /** The container size and the component's size; the position stays. */
    void VsetContainerSize(int32_t width, int32_t height) override;

    /** Takes a movable view (VGUISizableComponent) as a child, owned, shown on top and listened to, selected
        at once while select-on-add is set. While links are shown, a wire view (VGUILink) is shown on top and
        listened to as well, but stays its pin's; select-on-add selects it whole with both ends following.
        Refuses anything else (false: the caller keeps it). */
    bool VaddChild(VBaseObject* child) override;

    /** Gives a view up: out of the selection, no longer a child component nor listened to, deleted. A wire view
        (while links are shown) is only hidden from the display and no longer listened to. */
    bool VremoveChild(VBaseObject* child) override;

    /** Whether wire views are taken as children (on by default). */
    void VsetShowLinks(bool show) noexcept { showLinks = show; }
    bool VisShowLinks() const noexcept { return showLinks; }

    /** Every block view re-attaches its wires to the pins of the blocks shown now; a block that fails leaves a
        diagnostic and the others go on. */
    void VreConnectGUIChildComponentLinks();

    /** Makes the views afresh: the views held are deleted, the container's display order is renumbered (a gap
        left by an older file no longer hides the children after it), every child with a view type gets its
        view in display order, and the wires are attached to the new blocks' pins. */
    virtual void VrebuildFromModel();
    /** Called now and then while a rebuild makes its views and shows its wires, with the share of the rebuild
        done (0 to 1), so that a long rebuild lets the screen repaint; empty: none. It must change neither the
        display nor its model. */
    void VsetRebuildStepCallback(std::function<void(double)> onStep) { rebuildStep = std::move(onStep); }

    /** Stores the mode and pushes it with the editable flag to every view. */
    virtual void VsetDisplayMode(int32_t mode);
    virtual void VsetDisplayEditable(bool editable);

    /** The items of the empty area's menu; none here (false: no menu is shown). */
    virtual bool VaddDisplayPopupItems(juce::PopupMenu& menu);
    /** Carries out an item of that menu (0 when it was dismissed); the display knows none. */
    virtual void VperformDisplayPopupAction(int32_t itemId);

    // Selection

    /** Every selected view, pin and wire is shown unselected; the lists, the followers' one included, are
        emptied. No one is told. */
    void VclearSelection();
    /** VdisplaySelectionChanged on every selection listener, the last registered first. */
    void VnotifySelectionChanged();
    /** The rubber-band test of every view with this band. */
    void VselectInRectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, bool enclosedOnly);
    /** Null and a listener held already are ignored. */
    void VaddSelectableDisplayListener(VSelectableDisplayListener* listener);
    void VremoveSelectableDisplayListener(VSelectableDisplayListener* listener);

    const juce::Array<VGUISizableComponent*>& VgetSelectedComponents() const noexcept { return selectedComponents.VgetViews(); }
    const juce::Array<VGUIIO*>& VgetSelectedIOs() const noexcept { return selectedIOs.VgetViews(); }
    const juce::Array<VGUILink*>& VgetSelectedLinks() const noexcept { return selectedLinks.VgetViews(); }
    // VSelectionDisplay
    int32_t VgetSelectedComponentCount() const override { return selectedComponents.size(); }
    const juce::Array<VGUILink*>& VgetHighlightedLinks() const noexcept { return highlightedLinks.VgetViews(); }

    // What the views report
    void VsetAutoSelectNewComponent(bool selectNew) override;
    /** On an undoable model container: true opens one undo group for a change of several objects, false closes
        it. */
    void VsetMultiObjectUndo(bool multiObjectUndo) override;
    void VbeginSelectionChange() override;
    void VendSelectionChange() override;

    void VdeselectComponent(VGUIComponent* view) override;
    void VselectOnlyComponent(VGUIComponent* view) override;
    void VaddComponentToSelection(VGUIComponent* view) override;
    void VtoggleComponentSelection(VGUIComponent* view) override;
    void VdeselectIO(VGUIIO* pin) override;
    void VselectOnlyIO(VGUIIO* pin) override;
    void VaddIOToSelection(VGUIIO* pin) override;
    void VtoggleIOSelection(VGUIIO* pin) override;
    void VdeselectLink(VGUILink* wire) override;
    void VselectOnlyLink(VGUILink* wire) override;
    void VaddLinkToSelection(VGUILink* wire) override;
    void VtoggleLinkSelection(VGUILink* wire) override;
    void VaddMovingLink(VGUILink* wire) override;
    void VremoveMovingLink(VGUILink* wire) override;

    void VopenComponentEditor(VGUIComponent* view) override;
    void VcloseComponentEditor(VGUIComponent* view) override;

    void VforgetComponent(VGUIComponent* view) override;
    void VforgetIO(VGUIIO* pin) override;
    void VforgetLink(VGUILink* wire) override;

    void VconnectDraggedIO(VGUIIO* pin, int32_t x, int32_t y) override;
    VGUIIO* VfindIOAtPosition(VGUIIO* askingPin, int32_t x, int32_t y, VGUIIO*& foundPin) override;

    void VrepaintDisplay() override;
    void VcollectSelection(juce::Array<VGUIComponent*>& views) override;

    void VbeginMoveSelection() override;
    void VendMoveSelection() override;
    void VmoveSelectionBy(int32_t dx, int32_t dy, int32_t dw, int32_t dh) override;
    void VdeleteSelection() override;
    void VcopySelection() override;
    void VpasteClipboard() override;
    void VmoveSelectionToTop() override;
    void VmoveSelectionToBack() override;

    /** Every selected DSP module, panel control and DSP device stores its current values into the preset;
        then the selection listeners are told, even when nothing was selected. */
    void VstoreSelectionInPreset(int32_t presetId) override;
    /** The same, deleting the preset from them. */
    void VdeletePresetFromSelection(int32_t presetId) override;

    // What the model container reports
    void VcontainerChildAdded(VBaseObject* child) override;
    void VcontainerChildRemoved(VBaseObject* child) override;
    void VcontainerSizeChanged(int32_t width, int32_t height) override;
    /** Whatever an undo step puts back ends up selected, and nothing else. */
    void VcontainerUndoStarted() override;
    void VcontainerUndoFinished() override;

    /** The model container is going away: it is no longer touched. */
    void VcomponentDestroyed(VComponent* component) override;

    /** The rubber band's corner and signed extent, thinned out by the mouse-move filter. */
    void VhandleMouseFilterEvent(int32_t value1, int32_t value2, int32_t value3, int32_t value4) override;

    // Display order

    /** The first view whose model's DISPLAY_ORDER is the counter, or null; the counter moves on in either case. */
    VGUIComponent* VgetNextComponentInDisplayOrder(int32_t& order) const;
    /** Every other view's model at the order or above moves up by one; the view's model takes the order. The
        views keep copies of their models' orders. */
    void VmoveComponentToDisplayOrder(VGUIComponent* view, int32_t order);
    /** The views' models take the orders 0 to n - 1 in their current order, ties in child order; the display's
        highest order becomes n - 1, and so does the model container's when every child of it is shown. */
    void VrenumberDisplayOrder();

    /** Removes every child with a view from the model container, which takes the views away as it tells the
        display; a display that owns its page calls it before deleting it. */
    void VremoveAllComponents();

    VBaseContainer* VgetModelContainer() const noexcept { return modelContainer; }
    int32_t VgetDisplayMode() const noexcept { return displayMode; }
    bool VisDisplayEditable() const noexcept { return editable; }
    bool VisSelectOnAdd() const noexcept { return selectOnAdd; }
    int32_t VgetInteractionState() const noexcept { return interactionState; }

    /** The display paints as a sheet for the design-drawing export from then on. */
    void VsetPrintMode() noexcept { printMode = true; }
    bool VisPrintMode() const noexcept { return printMode; }
    /** A uniform scale of the whole display (run-time panels fit their page to the window). */
    void VsetZoom(float scale);

    void VsetGridShown(bool shown);
    bool VisGridShown() const noexcept { return gridShown; }
    /** The grid drawn with the dark transparent tile, for pages with a colour or image of their own. */
    void VsetTransparentTile(bool transparent);
    void VsetBackgroundColour(juce::Colour colour);
    /** No background colour: outside the design grid the display paints nothing of its own. */
    void VclearBackgroundColour();
    bool VisBackgroundColourValid() const noexcept { return backgroundColourValid; }
    juce::Colour VgetBackgroundColour() const noexcept { return backgroundColour; }
    bool VisTransparentTile() const noexcept { return transparentTile; }
    /** On (the default): a band dragged downwards selects what it encloses, upwards also what it touches. Off:
        enclosed views only. */
    void VsetDirectionalRubberBand(bool directional) noexcept { directionalRubberBand = directional; }
    bool VisDirectionalRubberBand() const noexcept { return directionalRubberBand; }
    /** The band's outline; a child component only while a band runs. */
    const VGUIRectangle& VgetRubberBand() const noexcept { return *rubberBand; }

    // juce::Component
    /** On the empty area: a right press opens the area's menu, a left press starts a rubber band. */
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    /** Ends the band: the selection becomes what it takes (nothing for a click) and the listeners are told. */
    void mouseUp(const juce::MouseEvent& event) override;
    /** The design grid, else the background colour; the sheet and its outline in print mode. */
    void paint(juce::Graphics& g) override;

protected:
    /** While a ScopedBlockIndex lives, the blocks that may meet the area (VEditingDisplay::VfindBlocksMeeting);
        false at any other time. */
    bool VfindIndexedBlocksMeeting(juce::Rectangle<int32_t> area, std::vector<const VGUIConnectivityComponent*>& blocks,
                                   bool& every) const;

    /** While it lives, the display's blocks stand in an index that the wires shown meanwhile ask for the blocks
        near their routes, and its wires in one that a way round asks for the wires near it, instead of each
        walking them all: made where many wires are shown while no block moves and no other wire changes its route
        (a rebuild, a paste's links). One made while another lives changes nothing. A rebuild's tells its steps
        while it indexes the blocks. */
    class ScopedBlockIndex
    {
    public:
        explicit ScopedBlockIndex(VSelectableDisplay& display, bool tellsRebuildSteps = false);
        ~ScopedBlockIndex();

    private:
        VSelectableDisplay& display;
        bool made = false;
        VSchematicChildren::ScopedWireIndex wires;

        JUCE_DECLARE_NON_COPYABLE(ScopedBlockIndex)
    };

public:
    /** Shows the component above every other one that is not always on top and below those that are (the
        wires, their labels and thumbs), finding that place by bisection: JUCE's own search for it walks over
        every always-on-top child, which made an open of a wired page cost the square of its size. A component
        that is always on top itself goes above all. */
    void VaddAndMakeVisibleBelowAlwaysOnTop(juce::Component& component);

protected:

    void VsetInteractionState(int32_t state) noexcept { interactionState = state; }
    VMouseMoveEventFilter& VgetMouseFilter() noexcept { return *mouseFilter; }

private:
    /** Every view goes, in time linear in their number. */
    void vdeleteAllViews();
    /** Takes every view, wire and whatever is always on top out of the component list from its end, where each
        removal costs nothing. */
    void vremoveViewComponents();
    /** The view made for the model child and taken as a child, or null when it has none. */
    VGUIComponent* vaddViewOf(VBaseObject& child);
    VGUIComponent* vfindViewOf(const VBaseObject& model) const;
    void vforgetView(VGUIComponent* view);

    VBaseContainer* modelContainer = nullptr;
    VComponent* modelComponent = nullptr; // the model container's component side, watched for its destruction
    int32_t displayMode = 0;
    bool printMode = false;
    bool editable = true;
    bool selectOnAdd = false;
    bool showLinks = true;
    bool rebuilding = false;
    struct RoutingBlocks;
    // The blocks in an index while a ScopedBlockIndex lives.
    std::unique_ptr<RoutingBlocks> routingBlocks;
    std::function<void(double)> rebuildStep;
    /** Calls the step callback every so many items of a rebuild's part that runs from `from` to `to` of it. */
    void vtellRebuildStep(size_t done, size_t total, double from, double to) const;
    /** One block view's part of VreConnectGUIChildComponentLinks. */
    void vreConnectLinksOf(VBaseObject* child);
    /** A wire taken by VaddChild while a rebuild runs, shown at its end unless it was deleted meanwhile. The
        wire is kept with its type: a safe pointer of the wire's own class would cast it at every look. */
    struct WaitingWire
    {
        juce::WeakReference<juce::Component> alive;
        VGUILink* wire = nullptr;
    };
    std::vector<WaitingWire> wiresAfterRebuild;
    VSelectionList<VGUISizableComponent, VGUIComponent> selectedComponents;
    VSelectionList<VGUIIO> selectedIOs;
    VSelectionList<VGUILink> selectedLinks;
    VSelectionList<VGUILink> highlightedLinks;
    std::unique_ptr<VMouseMoveEventFilter> mouseFilter;
    int32_t interactionState = idle;
    bool gridShown = false;
    bool transparentTile = false;
    bool backgroundColourValid = false;
    juce::Colour backgroundColour;
    bool directionalRubberBand = true;
    std::unique_ptr<VGUIRectangle> rubberBand;
    int32_t rubberBandAnchorX = 0;
    int32_t rubberBandAnchorY = 0;
    juce::ListenerList<VSelectableDisplayListener> selectionListeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VSelectableDisplay)
};
