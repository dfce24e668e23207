#pragma once

#include "model/VPropertySet.h"
#include "ui/editors/VObjectPropertySheet.h"
#include "ui/editors/VPropertySheetLayout.h"
#include "ui/kit/VPropertyInputBoxListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>

class VBaseEditor;
class VGUIComponent;
class VGUIIO;
class VGUILink;
class VGUISizableComponent;
class VPropertyInputBox;
class VUndoableContainer;

/** The property sheet: the properties of what the active editor has selected (its component views, else its
    wire views, else its pin views, else the editor's own document), merged into one property set and shown as
    titled sections of rows, a label on the left and an input box on the right. A row several objects share
    shows their common value, or "<-->" where they differ. An edit in a box goes to every shown object as one
    undo group, and the rows are filled again from the objects afterwards.

    Every box exists from construction on, in one fixed pool per row kind, and a row always uses the same box:
    a new selection only shows, hides and places boxes. The sheet never owns what it shows: it holds the views
    and the editor through weak references, so a view or editor deleted meanwhile (a delete, a cut, an undo) is
    skipped, and the sheet shows what is left of the selection. The property panel owns the one sheet of the
    process, scrolls it and tells it its size. Message thread only. */
class VObjectPropertyDisplay : public juce::Component,
                               public juce::TooltipClient,
                               public VObjectPropertySheet,
                               public VPropertyInputBoxListener
{
public:
    VObjectPropertyDisplay();
    ~VObjectPropertyDisplay() override;

    /** Shows the properties of the given views (or, for VsetContainer, of the editor's document), with the
        container that records the edits (null: edits are not recorded) and the two flags the objects fill
        their rows with. Each replaces what the sheet showed. */
    void VsetSelectedComponents(VUndoableContainer* container, const juce::Array<VGUISizableComponent*>& views,
                                bool editingAllowed, bool displayEditable) override;
    void VsetSelectedLinks(VUndoableContainer* container, const juce::Array<VGUILink*>& wires, bool editingAllowed,
                           bool displayEditable) override;
    void VsetSelectedIOPoints(VUndoableContainer* container, const juce::Array<VGUIIO*>& pins, bool editingAllowed,
                              bool displayEditable) override;
    void VsetContainer(VUndoableContainer* container, VBaseEditor* editor, bool editingAllowed,
                       bool displayEditable) override;

    /** Fills the rows again from the objects shown, leaving out those that were deleted meanwhile (the editor
        calls it after a change the sheet did not make). */
    void VrefreshSelection();

    /** The room the host gives the sheet: at least 200 px wide. Lays the rows out again. */
    void VsetViewSize(int32_t width, int32_t height) override;
    /** The sheet itself, which the panel scrolls. */
    juce::Component& VgetSheetComponent() override { return *this; }

    /** Shows the rows that some object filled, with their values, and lays them out. */
    void VrefreshRows();
    /** Places the visible boxes and sizes the sheet. */
    void VlayoutRows();
    /** Puts one row's entry into its box. */
    void VshowRowValue(int32_t row, const VPropertySetEntry& entry);

    void paint(juce::Graphics& g) override;

    /** The whole label under the mouse when the label column cuts it short; the column keeps its width. */
    juce::String getTooltip() override;
    /** The same for a point of the sheet. */
    juce::String VgetLabelTooltipAt(juce::Point<int32_t> position) const;

    /** An edit in a box: applied to every object shown, as one undo group, then the rows are filled again. */
    void VpropertyValueChanged(int32_t row, const juce::var& value) override;

    // What the tests and the host read.
    const VPropertySet& VgetPropertySet() const noexcept { return propertySet; }
    VPropertyInputBox* VgetBox(int32_t row) const noexcept;
    bool VisRowVisible(int32_t row) const noexcept;
    int32_t VgetRowY(int32_t row) const noexcept;
    int32_t VgetRowHeight(int32_t row) const noexcept;
    bool VisSectionVisible(int32_t section) const noexcept;
    const VPropertySheetLayout& VgetLayout() const noexcept { return layout; }
    int32_t VgetPoolSize(int32_t kind) const noexcept;

private:
    struct RowState
    {
        VPropertyInputBox* box = nullptr;
        int32_t poolIndex = -1;
        int32_t height = 0;
        bool visible = false;
    };

    void vcreateBoxes();
    void vclearFlags();
    template <typename View>
    void vshowViews(VUndoableContainer* container, const juce::Array<View*>& views, int32_t listIndex,
                    bool editingAllowed, bool displayEditable);
    void vfillFromObjects();

    VPropertySet propertySet;
    std::array<juce::OwnedArray<VPropertyInputBox>, static_cast<size_t>(vrowKindCount)> pools;
    std::array<RowState, static_cast<size_t>(vpropertyRowCount)> rows;
    std::array<bool, static_cast<size_t>(vpropertySectionCount)> sectionVisible {};
    VPropertySheetLayout layout;
    juce::StringArray actionListItems; // the items the action list row shows; the list box points at them

    // The shown objects: component, wire and pin views (at most one list holds any), or the editor.
    std::array<juce::Array<juce::WeakReference<VGUIComponent>>, 3> viewLists;
    juce::Component::SafePointer<VBaseEditor> documentEditor;
    VUndoableContainer* undoContainer = nullptr;
    bool editingAllowed = false;
    bool displayEditable = false;
    int32_t viewWidth = 0;
    int32_t viewHeight = 0;
    uint32_t selectionCount = 0; // raised by every new selection, so that an edit sees one given meanwhile

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VObjectPropertyDisplay)
};
