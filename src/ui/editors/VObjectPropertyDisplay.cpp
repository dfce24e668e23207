#include "ui/editors/VObjectPropertyDisplay.h"

#include "model/VConnectivityComponent.h"
#include "model/VIO.h"
#include "model/VUndoableContainer.h"
#include "ui/editors/VBaseEditor.h"
#include "ui/kit/VBaseActionButton.h"
#include "ui/kit/VBaseActionList.h"
#include "ui/kit/VBasePercentageBar.h"
#include "ui/kit/VBooleanCheckBox.h"
#include "ui/kit/VBooleanComboBox.h"
#include "ui/kit/VColorComboBox.h"
#include "ui/kit/VDateSelectorBox.h"
#include "ui/kit/VFileSelectionBox.h"
#include "ui/kit/VFontHeights.h"
#include "ui/kit/VGUISizableComponent.h"
#include "ui/kit/VInt32InputTextBox.h"
#include "ui/kit/VInt64InputTextBox.h"
#include "ui/kit/VLookAndFeel.h"
#include "ui/kit/VMultilineInputTextBox.h"
#include "ui/kit/VNumberComboBox.h"
#include "ui/kit/VPasswordInputTextBox.h"
#include "ui/kit/VSharedGUIResources.h"
#include "ui/kit/VStringComboBox.h"
#include "ui/kit/VTimeSelectorBox.h"
#include "ui/schematic/VGUIIO.h"
#include "ui/schematic/VGUILink.h"

#include <memory>

namespace
{
constexpr size_t vcomponentList = 0;
constexpr size_t vlinkList = 1;
constexpr size_t vpointList = 2;

// The percentage bars turn yellow at 90 % and red at 99.9 %.
constexpr double vusageWarningLevel = 0.9;
constexpr double vusageAlarmLevel = 0.999;

constexpr float vframeCornerSize = 5.0f;
constexpr float vframeThickness = 2.0f;

std::unique_ptr<VPropertyInputBox> vcreateBox(int32_t kind, int32_t row)
{
    switch (kind)
    {
        case vrowKindText:
            // The panel password is typed into a masked box; it reports like any text box.
            if (row == vpropertyPassword)
                return std::make_unique<VPasswordInputTextBox>();
            return std::make_unique<VStringInputTextBox>();
        case vrowKindMultilineText: return std::make_unique<VMultilineInputTextBox>();
        case vrowKindInt32: return std::make_unique<VInt32InputTextBox>();
        case vrowKindInt64: return std::make_unique<VInt64InputTextBox>();
        case vrowKindColour: return std::make_unique<VColorComboBox>();
        case vrowKindNumberChoice: return std::make_unique<VNumberComboBox>();
        case vrowKindStringChoice: return std::make_unique<VStringComboBox>();
        case vrowKindBooleanChoice: return std::make_unique<VBooleanComboBox>();
        case vrowKindCheckBox: return std::make_unique<VBooleanCheckBox>();
        case vrowKindDate: return std::make_unique<VDateSelectorBox>();
        case vrowKindTime: return std::make_unique<VTimeSelectorBox>();
        case vrowKindFile: return std::make_unique<VFileSelectionBox>();
        case vrowKindActionButton: return std::make_unique<VBaseActionButton>();
        case vrowKindActionList: return std::make_unique<VBaseActionList>();
        case vrowKindPercentage: return std::make_unique<VBasePercentageBar>();
        default: return nullptr;
    }
}

bool visChoiceKind(int32_t kind) noexcept
{
    return kind == vrowKindNumberChoice || kind == vrowKindStringChoice;
}

/** The object whose state an edit through this view changes: a pin's block, else the view's model. */
VBaseObject* vundoSubject(VGUIComponent& view, bool pointView)
{
    auto* model = view.VgetDataModel();
    if (model == nullptr || ! pointView)
        return model;
    auto* point = dynamic_cast<VIO*>(model);
    return point != nullptr ? static_cast<VBaseObject*>(point->VgetOwnerComponent()) : nullptr;
}
} // namespace

VObjectPropertyDisplay::VObjectPropertyDisplay()
{
    VPropertyRowTable::VbuildTexts();
    vcreateBoxes();
}

VObjectPropertyDisplay::~VObjectPropertyDisplay()
{
    for (auto& pool : pools)
        for (auto* box : pool)
            box->VremoveListener(this);
}

void VObjectPropertyDisplay::vcreateBoxes()
{
    for (int32_t row = 0; row < vpropertyRowCount; ++row)
    {
        const auto& info = VPropertyRowTable::VgetRow(row);
        auto& state = rows[static_cast<size_t>(row)];
        auto box = vcreateBox(info.kind, row);
        if (box == nullptr)
            continue;
        auto& pool = pools[static_cast<size_t>(info.kind)];
        state.poolIndex = pool.size();
        state.height = vpropertyRowKindHeight(info.kind);
        state.box = pool.add(box.release());

        if (visChoiceKind(info.kind) && info.fixedChoices)
            if (const auto* list = VPropertyRowTable::VgetFixedChoices(row))
                static_cast<VBaseComboBox*>(state.box)->VsetItems(list->texts, list->values);
        if (info.kind == vrowKindPercentage)
            static_cast<VBasePercentageBar*>(state.box)->VsetLevels(vusageWarningLevel, vusageAlarmLevel);

        state.box->VaddListener(this);
        state.box->VsetRowId(row);
        addChildComponent(state.box->VgetComponent());
        state.box->VsetVisible(false);
    }
    // The kinds no row has keep a box all the same, so every pool has its fixed size.
    for (int32_t kind = 0; kind < vrowKindCount; ++kind)
    {
        auto& pool = pools[static_cast<size_t>(kind)];
        for (int32_t slot = pool.size(); slot < vpropertyRowKindPoolSize(kind); ++slot)
        {
            auto* box = pool.add(vcreateBox(kind, -1).release());
            addChildComponent(box->VgetComponent());
            box->VsetVisible(false);
        }
    }
}

void VObjectPropertyDisplay::vclearFlags()
{
    sectionVisible.fill(false);
    for (auto& state : rows)
        state.visible = false;
}

// --- what is shown -----------------------------------------------------------------------------------------------

template <typename View>
void VObjectPropertyDisplay::vshowViews(VUndoableContainer* container, const juce::Array<View*>& views,
                                        int32_t listIndex, bool newEditingAllowed, bool newDisplayEditable)
{
    ++selectionCount;
    undoContainer = container;
    for (auto& list : viewLists)
        list.clearQuick();
    documentEditor = nullptr;
    for (auto* view : views)
        viewLists[static_cast<size_t>(listIndex)].add(juce::WeakReference<VGUIComponent>(view));
    editingAllowed = newEditingAllowed;
    displayEditable = newDisplayEditable;
    VrefreshSelection();
}

void VObjectPropertyDisplay::VsetSelectedComponents(VUndoableContainer* container,
                                                    const juce::Array<VGUISizableComponent*>& views,
                                                    bool newEditingAllowed, bool newDisplayEditable)
{
    vshowViews(container, views, vcomponentList, newEditingAllowed, newDisplayEditable);
}

void VObjectPropertyDisplay::VsetSelectedLinks(VUndoableContainer* container, const juce::Array<VGUILink*>& wires,
                                               bool newEditingAllowed, bool newDisplayEditable)
{
    vshowViews(container, wires, vlinkList, newEditingAllowed, newDisplayEditable);
}

void VObjectPropertyDisplay::VsetSelectedIOPoints(VUndoableContainer* container, const juce::Array<VGUIIO*>& pins,
                                                  bool newEditingAllowed, bool newDisplayEditable)
{
    vshowViews(container, pins, vpointList, newEditingAllowed, newDisplayEditable);
}

void VObjectPropertyDisplay::VsetContainer(VUndoableContainer* container, VBaseEditor* editor,
                                           bool newEditingAllowed, bool newDisplayEditable)
{
    ++selectionCount;
    undoContainer = container;
    for (auto& list : viewLists)
        list.clearQuick();
    documentEditor = editor;
    editingAllowed = newEditingAllowed;
    displayEditable = newDisplayEditable;
    VrefreshSelection();
}

void VObjectPropertyDisplay::vfillFromObjects()
{
    propertySet.Vreset();
    vclearFlags();
    bool anyView = false;
    for (auto& list : viewLists)
        for (auto& view : list)
            if (auto* live = view.get())
            {
                live->VfillPropertySet(&propertySet, editingAllowed, displayEditable);
                anyView = true;
            }
    if (! anyView && documentEditor != nullptr)
        documentEditor->VfillPropertySet(&propertySet, editingAllowed, displayEditable);
}

void VObjectPropertyDisplay::VrefreshSelection()
{
    vfillFromObjects();
    VrefreshRows();
}

// --- rows and layout ---------------------------------------------------------------------------------------------

void VObjectPropertyDisplay::VrefreshRows()
{
    for (int32_t row = 0; row < vpropertyRowCount; ++row)
    {
        const auto& entry = propertySet.VgetEntry(row);
        auto& state = rows[static_cast<size_t>(row)];
        state.visible = entry.hasValue;
        if (! entry.hasValue)
            continue;
        sectionVisible[static_cast<size_t>(VPropertyRowTable::VgetRow(row).section)] = true;
        VshowRowValue(row, entry);
    }
    VlayoutRows();
    repaint();
}

void VObjectPropertyDisplay::VshowRowValue(int32_t row, const VPropertySetEntry& entry)
{
    if (! VPropertyRowTable::VisValidRow(row))
        return;
    auto& state = rows[static_cast<size_t>(row)];
    auto* box = state.box;
    if (box == nullptr)
        return;
    const auto& info = VPropertyRowTable::VgetRow(row);
    box->VsetEnabled(visPropertyRowEditable(entry, info));
    box->VsetMultipleSelection(entry.severalObjects, entry.sameAsFirst);
    if (visChoiceKind(info.kind) && ! info.fixedChoices)
        static_cast<VBaseComboBox*>(box)->VsetItems(entry.choiceTexts, entry.choiceValues);

    const auto& value = entry.value;
    switch (info.kind)
    {
        case vrowKindText:
        case vrowKindMultilineText:
        case vrowKindDate:
        case vrowKindTime:
            static_cast<VStringInputTextBox*>(box)->VsetValue(value.toString());
            break;
        case vrowKindInt32:
            static_cast<VInt32InputTextBox*>(box)->VsetValue(static_cast<int32_t>(static_cast<int>(value)));
            break;
        case vrowKindInt64: static_cast<VInt64InputTextBox*>(box)->VsetValue(static_cast<juce::int64>(value)); break;
        case vrowKindColour: static_cast<VColorComboBox*>(box)->VsetValue(value.toString()); break;
        case vrowKindNumberChoice:
            static_cast<VNumberComboBox*>(box)->VsetValue(static_cast<int32_t>(static_cast<int>(value)));
            break;
        case vrowKindStringChoice: static_cast<VStringComboBox*>(box)->VsetValue(value.toString()); break;
        case vrowKindBooleanChoice: static_cast<VBooleanComboBox*>(box)->VsetValue(static_cast<bool>(value)); break;
        case vrowKindCheckBox: static_cast<VBooleanCheckBox*>(box)->VsetValue(static_cast<bool>(value)); break;
        case vrowKindFile: static_cast<VFileSelectionBox*>(box)->VsetValue(value.toString()); break;
        case vrowKindActionButton: static_cast<VBaseActionButton*>(box)->VsetText(value.toString()); break;
        case vrowKindActionList:
        {
            actionListItems.clearQuick();
            if (const auto* items = value.getArray())
                for (const auto& item : *items)
                    actionListItems.add(item.toString());
            static_cast<VBaseActionList*>(box)->VsetItems(&actionListItems);
            // The list enables only the buttons of the rows it has: the rows just given take the row's state.
            box->VsetEnabled(visPropertyRowEditable(entry, info));
            state.height = vpropertyActionListHeight(actionListItems.size());
            break;
        }
        case vrowKindPercentage: static_cast<VBasePercentageBar*>(box)->VsetValue(static_cast<double>(value)); break;
        default: break;
    }
}

void VObjectPropertyDisplay::VlayoutRows()
{
    VPropertySheetLayoutInput input;
    // Labels are measured in the narrower column, that of a sheet beside the scroll bar.
    const juce::Font labelFont(VFontHeight12());
    const int32_t labelWidth = vpropertyLabelWidth(viewWidth - vpropertySheetScrollBarWidth);
    // A picture-file row grows where its buttons' captions need more than its 36 px at the font size.
    const int32_t fileRowHeight = VFileSelectionBox::VgetNeededHeight(vpropertyRowKindHeight(vrowKindFile));
    for (int32_t row = 0; row < vpropertyRowCount; ++row)
    {
        input.rowVisible[static_cast<size_t>(row)] = rows[static_cast<size_t>(row)].visible;
        input.rowHeight[static_cast<size_t>(row)] = VPropertyRowTable::VgetRow(row).kind == vrowKindFile
                                                        ? std::max(rows[static_cast<size_t>(row)].height, fileRowHeight)
                                                        : rows[static_cast<size_t>(row)].height;
        if (rows[static_cast<size_t>(row)].visible)
            input.labelRows[static_cast<size_t>(row)] =
                vpropertyLabelRows(VPropertyRowTable::VgetRowLabel(row), labelFont, labelWidth);
    }
    input.sectionVisible = sectionVisible;
    input.viewWidth = viewWidth;
    input.viewHeight = viewHeight;
    layout = vlayOutPropertySheet(input);

    for (int32_t row = 0; row < vpropertyRowCount; ++row)
    {
        auto* box = rows[static_cast<size_t>(row)].box;
        if (box == nullptr)
            continue;
        if (layout.rowY[static_cast<size_t>(row)] < 0)
        {
            box->VsetVisible(false);
            continue;
        }
        const auto bounds = layout.boxBounds[static_cast<size_t>(row)];
        box->VsetVisible(true);
        box->VsetBounds(bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight());
    }
    setBounds(0, 0, juce::jmax(0, layout.sheetWidth), layout.sheetHeight);
}

void VObjectPropertyDisplay::VsetViewSize(int32_t width, int32_t height)
{
    viewWidth = juce::jmax(width, vpropertySheetMinimumWidth);
    viewHeight = height;
    VlayoutRows();
}

void VObjectPropertyDisplay::paint(juce::Graphics& g)
{
    const auto& palette = VSharedGUIResources::VgetInstance().VgetPalette();
    g.setColour(palette.propertySheetBackground);
    g.fillRect(g.getClipBounds());

    // The sizes follow the width the sheet has now, which the last layout gave it.
    g.setFont(VFontHeight10());
    for (int32_t section = 0; section < vpropertySectionCount; ++section)
    {
        if (! sectionVisible[static_cast<size_t>(section)])
            continue;
        const auto frame = layout.sectionFrame[static_cast<size_t>(section)];
        g.setColour(palette.propertySheetFrame);
        g.drawRoundedRectangle(frame.toFloat(), vframeCornerSize, vframeThickness);
        g.setColour(palette.propertySheetText);
        g.drawText(VPropertyRowTable::VgetSectionTitle(section), VPropertySheetLayout::VgetTitleBounds(frame),
                   juce::Justification::topLeft, true);
    }

    // The labels by the caption rule: a label given two rows wraps onto them at its word boundaries.
    const juce::Font labelFont(VFontHeight12());
    for (int32_t row = 0; row < vpropertyRowCount; ++row)
        if (layout.rowY[static_cast<size_t>(row)] > 0)
            VLookAndFeel::VdrawCaption(g, VPropertyRowTable::VgetRowLabel(row), layout.VgetLabelBounds(row),
                                       juce::Justification::topRight, labelFont, palette.propertySheetValueText,
                                       palette.propertySheetBackground);
}

juce::String VObjectPropertyDisplay::getTooltip()
{
    return VgetLabelTooltipAt(getMouseXYRelative());
}

juce::String VObjectPropertyDisplay::VgetLabelTooltipAt(juce::Point<int32_t> position) const
{
    for (int32_t row = 0; row < vpropertyRowCount; ++row)
        if (layout.rowY[static_cast<size_t>(row)] > 0 && layout.VgetLabelBounds(row).contains(position))
            return vpropertyLabelTooltip(VPropertyRowTable::VgetRowLabel(row), juce::Font(VFontHeight12()),
                                         layout.paintLabelWidth);
    return {};
}

// --- edits -------------------------------------------------------------------------------------------------------

void VObjectPropertyDisplay::VpropertyValueChanged(int32_t row, const juce::var& value)
{
    // The objects of the edit, taken now: an object's apply step may make the editor hand the sheet a new
    // selection, and a view deleted meanwhile (by that step, or by a delete, cut or undo before a box that still
    // showed it committed) is skipped.
    size_t listIndex = vcomponentList;
    while (listIndex < viewLists.size() && viewLists[listIndex].isEmpty())
        ++listIndex;
    juce::Array<juce::WeakReference<VGUIComponent>> views;
    if (listIndex < viewLists.size())
        views = viewLists[listIndex];
    const bool pointViews = listIndex == vpointList;
    juce::Component::SafePointer<VBaseEditor> editor = views.isEmpty() ? documentEditor : nullptr;
    const bool editFlags[] = { editingAllowed, displayEditable };

    // The history only hears of an edit that reaches a live object. An editor's own document is recorded only
    // while that editor still edits the container the sheet was given.
    bool anyTarget = editor != nullptr;
    for (auto& view : views)
        anyTarget = anyTarget || (view != nullptr && view->VgetDataModel() != nullptr);
    // An edit may delete the editor and the document with it: the history is reached only while it lives.
    juce::WeakReference<VUndoableContainer> container(anyTarget ? undoContainer : nullptr);
    if (editor != nullptr && container != nullptr
        && editor->VgetModelContainer() != static_cast<VBaseContainer*>(container.get()))
        container = nullptr;

    // An apply step that makes the editor give the sheet a new selection has refilled the rows for it: the rest
    // of the edit still goes to the objects taken, but no longer into those rows.
    const auto selection = selectionCount;
    const auto refill = [this, selection, &editFlags](VBaseObject& object) {
        if (selectionCount == selection)
            object.VfillPropertySet(&propertySet, editFlags[0], editFlags[1]);
    };

    if (container != nullptr)
        container->VbeginUndoGroup();
    propertySet.Vreset();
    vclearFlags();
    for (auto& view : views)
    {
        if (view == nullptr)
            continue;
        if (container != nullptr)
            if (auto* subject = vundoSubject(*view, pointViews))
                container->VpushUndoBuffer(VUndoEntry::modified, subject);
        view->VsetPropertyValue(row, value);
        if (view != nullptr)
            refill(*view);
    }
    if (editor != nullptr)
    {
        // The document records its own state first, so that one undo takes the edit back. An edit the document
        // did not apply (a refused name, a button that opens a dialog) leaves no step that would undo nothing.
        const auto entriesBefore = container != nullptr ? container->VgetUndoEntryCount() : 0;
        if (container != nullptr)
            container->VpushUndoBuffer(VUndoEntry::modified, container);
        const auto entriesRecorded = container != nullptr ? container->VgetUndoEntryCount() : 0;
        const bool applied = editor->VsetPropertyValue(row, value);
        if (! applied && container != nullptr && entriesRecorded > entriesBefore
            && container->VgetUndoEntryCount() == entriesRecorded)
            container->VdiscardNewestEntry();
        if (editor != nullptr)
            refill(*editor);
    }
    if (container != nullptr)
        container->VendUndoGroup();

    // What was deleted meanwhile no longer shows.
    if (selectionCount == selection)
        VrefreshRows();
}

// --- reading -----------------------------------------------------------------------------------------------------

VPropertyInputBox* VObjectPropertyDisplay::VgetBox(int32_t row) const noexcept
{
    return VPropertyRowTable::VisValidRow(row) ? rows[static_cast<size_t>(row)].box : nullptr;
}

bool VObjectPropertyDisplay::VisRowVisible(int32_t row) const noexcept
{
    return VPropertyRowTable::VisValidRow(row) && rows[static_cast<size_t>(row)].visible;
}

int32_t VObjectPropertyDisplay::VgetRowY(int32_t row) const noexcept
{
    return VPropertyRowTable::VisValidRow(row) ? layout.rowY[static_cast<size_t>(row)] : -1;
}

int32_t VObjectPropertyDisplay::VgetRowHeight(int32_t row) const noexcept
{
    return VPropertyRowTable::VisValidRow(row) ? rows[static_cast<size_t>(row)].height : 0;
}

bool VObjectPropertyDisplay::VisSectionVisible(int32_t section) const noexcept
{
    return section >= 0 && section < vpropertySectionCount && sectionVisible[static_cast<size_t>(section)];
}

int32_t VObjectPropertyDisplay::VgetPoolSize(int32_t kind) const noexcept
{
    return kind >= 0 && kind < vrowKindCount ? pools[static_cast<size_t>(kind)].size() : 0;
}
