#pragma once

#include "ui/editors/VEditorGeometry.h"
#include "ui/editors/VSelectableDisplay.h"
#include "ui/kit/VEditingDisplay.h"
#include "ui/kit/VMouseFilterClock.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>
#include <vector>

class VEditorListener;
class VGUIConnectivityComponent;
class VGUIRectangle;
class VProjectContainer;

/** A display that edits its model container: it moves and resizes the selection on the 10 px grid (outlines
    stand in for a large selection while it moves), deletes, copies, pastes and reorders it, undoes through the
    undoable container, handles the editing keys, offers Paste and Undo on its empty area, keeps the property
    sheet and the component library beside it in step with its selection, and asks its hosting panel to open and
    close the editing panels of components. Every move, resize, paste, delete and reorder is one undo group. The
    movable views grow their resize handles only inside an editor, and pin and wire views act on wires only
    there.

    It accepts no drops itself: the editors built on it decide what a drop creates and place it through
    VaddComponentChecked. Hosted by an editor panel, which registers as its VEditorListener and selection
    listener. Message thread only; the move steps arrive through the display's 40 ms mouse-move filter. */
class VBaseEditor : public VSelectableDisplay,
                    public VEditingDisplay,
                    public juce::DragAndDropTarget
{
public:
    // VEditingDisplay: the editor itself, for the views inside it.
    juce::Component& VgetEditingComponent() override { return *this; }
    VBaseContainer& VgetEditingContainer() override { return *this; }
    const VBaseContainer& VgetEditingContainer() const override { return *this; }
    int32_t VgetSelectedLinkCount() const override { return VgetSelectedLinks().size(); }
    bool VfindBlocksMeeting(juce::Rectangle<int32_t> area, std::vector<const VGUIConnectivityComponent*>& blocks,
                            bool& every) const override
    {
        return VfindIndexedBlocksMeeting(area, blocks, every);
    }
    void VaddAndMakeVisibleBelowAlwaysOnTop(juce::Component& component) override
    {
        VSelectableDisplay::VaddAndMakeVisibleBelowAlwaysOnTop(component);
    }

    /** The states of a move: none, begun, and the first step applied (the undo entries are taken then). */
    enum MoveState : int32_t
    {
        noMove = 0,
        moveBegun = 1,
        moveApplied = 2
    };

    /** The grid shown, the editor background, wants the keyboard focus; finds the project above the container. */
    explicit VBaseEditor(VBaseContainer* modelContainer = nullptr);
    /** The same with the clock of the mouse-move filter given (tests). */
    VBaseEditor(VBaseContainer* modelContainer, std::unique_ptr<VMouseFilterClock> filterClock);

    /** Empties the clipboard that every editor shares, then the display goes. */
    ~VBaseEditor() override;

    /** Whether editing is allowed (false while ONLINE); the grid shows while it is and the display is editable. */
    virtual void VsetEditingAllowed(bool allowed);
    bool VisEditingAllowed() const noexcept { return editingAllowed; }

    /** Places an object that a drop or a paste made, already positioned: true when the container now holds it,
        false when it was refused (the caller deletes it). Here it is added to the model container; false
        without one. */
    virtual bool VaddComponentChecked(VBaseObject* object);

    /** Whether the hosting panel shows its zoom control for this editor. */
    void VsetZoomable(bool zoomable) noexcept { isZoomable = zoomable; }
    bool VisZoomable() const noexcept { return isZoomable; }

    /** Null and a listener held already are ignored. */
    void VaddEditorListener(VEditorListener* listener);
    void VremoveEditorListener(VEditorListener* listener);

    /** The project the edited container belongs to; null outside a project. */
    VProjectContainer* VgetProjectContainer() const noexcept { return projectContainer; }

    /** The property sheet shows the selected views, else the selected wires, else the selected pins, else the
        editor's document; the component library offers what the container accepts. */
    void VupdateSidePanels(bool allowed);

    /** Every DSP module and DSP device view is marked when its model holds the preset (70: none is marked). */
    void VmarkComponentsInPreset(int32_t presetId);
    /** The same views are marked when their models hold 3rd-party control configurations. */
    void VmarkComponentsWith3rdPartyControl();

    /** The selected components (but the fixed input and output modules of a schematic) copied into the shared
        clipboard, replacing what it held; the paste counter starts again at 1. */
    void VcopySelectionToClipboard();
    /** Clones of the clipboard placed in the container, offset from the last paste, their links among each other
        rebuilt, as one undo group; the pasted views end up selected. */
    void VpasteClipboardObjects();

    // The editing operations the views ask for
    void VendSelectionChange() override;
    void VopenComponentEditor(VGUIComponent* view) override;
    void VcloseComponentEditor(VGUIComponent* view) override;
    void VbeginMoveSelection() override;
    /** Ends the move; a step still waiting in the mouse-move filter is applied first, so that the selection
        stays where the mouse left it. */
    void VendMoveSelection() override;
    void VmoveSelectionBy(int32_t dx, int32_t dy, int32_t dw, int32_t dh) override;
    void VdeleteSelection() override;
    void VcopySelection() override;
    void VpasteClipboard() override;
    void VmoveSelectionToTop() override;
    void VmoveSelectionToBack() override;

    /** A step of the running move, else the rubber band. */
    void VhandleMouseFilterEvent(int32_t value1, int32_t value2, int32_t value3, int32_t value4) override;

    void VcontainerSizeChanged(int32_t width, int32_t height) override;
    /** The views are stacked again in their models' display order, which the undo may have put back. */
    void VcontainerUndoFinished() override;

    void VrebuildFromModel() override;
    void VsetDisplayEditable(bool editable) override;
    /** Paste and Undo while editing is allowed; nothing (no menu) otherwise. */
    bool VaddDisplayPopupItems(juce::PopupMenu& menu) override;
    void VperformDisplayPopupAction(int32_t itemId) override;

    /** The edited container's rows (true when it has none to offer). */
    bool VfillPropertySet(VPropertySet* set, bool editingAllowed, bool displayEditable) const override;
    bool VsetPropertyValue(int32_t propertyID, const juce::var& value) override;

    // The running move, for the panels and the tests
    int32_t VgetMoveState() const noexcept { return moveState; }
    bool VisOutlineMode() const noexcept { return outlineMode; }
    const juce::OwnedArray<VGUIRectangle>& VgetOutlines() const noexcept { return outlines; }
    VMoveResizeDelta VgetLastAppliedDelta() const noexcept { return lastApplied; }
    const VMoveLimits& VgetMoveLimits() const noexcept { return moveLimits; }

    // juce::Component
    /** The band's end, then the side panels follow and the editor takes the keyboard focus. */
    void mouseUp(const juce::MouseEvent& event) override;
    /** Escape, Delete, Backspace, the arrows and Ctrl+C, X, V and Z; every other key goes on to the parents. */
    bool keyPressed(const juce::KeyPress& key) override;

    // juce::DragAndDropTarget: nothing is accepted here.
    bool isInterestedInDragSource(const SourceDetails& details) override;
    void itemDropped(const SourceDetails& details) override;

protected:
    /** Every wire shown that runs through the block (one the user just dropped or moved there) is routed again
        round it; a wire of the block's own follows its pins as it does. */
    void VrouteWiresAgainAround(const VGUIConnectivityComponent& block);

    /** Around a paste, for editors that gather their notices about the pasted objects into one message. */
    virtual void VpasteStarted() {}
    virtual void VpasteFinished() {}

    /** The editor takes the keyboard focus, when it is on the screen (an editor not shown yet has none to take). */
    void VtakeKeyboardFocus();

    /** Every editor listener, the last registered first. */
    template <typename Call>
    void VcallEditorListeners(Call&& call)
    {
        editorListeners.call(std::forward<Call>(call));
    }

private:
    /** Whether the selection may be changed now: editing allowed, the display editable, a model container. */
    bool vcanEdit() const;
    /** An arrow-key step of the selection, as one move. */
    void vstepSelection(int32_t dx, int32_t dy);
    void vundo();
    /** A copy of every child of the container held in the undo history before a reorder. */
    void vrecordChildrenForReorder();
    /** The selection above (below) every other child, as one undo group. */
    void vreorderSelection(bool toTop);
    void vrestackViewsInDisplayOrder();
    VGUIRectangle* vcreateOutline(VGUISizableComponent& view);

    bool isZoomable = false;
    VProjectContainer* projectContainer = nullptr;
    bool editingAllowed = true;
    juce::ListenerList<VEditorListener> editorListeners;
    /** A view the move took at its begin, with its outline in outline mode and whether the move hid it. The
        move acts on these to its end, whatever the selection holds by then; a view that went meanwhile is
        skipped. */
    struct VMovedView
    {
        juce::Component::SafePointer<VGUISizableComponent> view;
        VGUIRectangle* outline = nullptr; // one of outlines
        bool hidden = false;
    };
    /** Takes the outlines off the editor and shows every view the move hid. */
    void vreleaseMovedViews();

    juce::OwnedArray<VGUIRectangle> outlines;
    std::vector<VMovedView> movedViews;
    bool outlineMode = false;
    VMoveResizeDelta lastApplied;
    VMoveResizeDelta handedOn; // the step last given to the filter, delivered or still waiting
    VMoveLimits moveLimits;
    int32_t moveState = noMove;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VBaseEditor)
};
