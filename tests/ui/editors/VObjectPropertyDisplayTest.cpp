#include "ui/editors/VObjectPropertyDisplay.h"

#include "support/VTestLogCapture.h"
#include "ui/editors/VBaseEditor.h"
#include "ui/kit/VBaseActionList.h"
#include "ui/kit/VBaseComboBox.h"
#include "ui/kit/VBaseInputTextBox.h"
#include "ui/kit/VPasswordInputTextBox.h"
#include "ui/kit/VPropertyInputBox.h"
#include "ui/schematic/VTestSchematicViews.h"
#include "ui/views/VObjectPropertyPanel.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace
{
/** A block that fills the rows a test scripts, with their read-only marks and choice lists, and records the rows
    applied to it. */
class VScriptedRowsModel : public VNamedComponent
{
public:
    struct Row
    {
        juce::var value;
        bool readOnly = false;
        juce::StringArray choiceTexts;
        juce::Array<int32_t> choiceValues;
    };

    bool VfillPropertySet(VPropertySet* set, bool, bool) const override
    {
        for (const auto& [id, row] : rows)
        {
            if (! row.choiceTexts.isEmpty())
                set->VmergeChoices(id, row.choiceTexts, row.choiceValues);
            set->VaddValue(id, row.readOnly, row.value);
        }
        return true;
    }

    bool VsetPropertyValue(int32_t id, const juce::var& value) override
    {
        applied.emplace_back(id, value);
        if (whenApplied)
            whenApplied();
        const auto found = rows.find(id);
        if (found == rows.end())
            return false;
        found->second.value = value;
        return true;
    }

    std::map<int32_t, Row> rows;
    std::vector<std::pair<int32_t, juce::var>> applied;
    std::function<void()> whenApplied;
};

/** An editor of a page whose own rows are the document's, as a document editor's are. */
class VDocumentRowsEditor : public VBaseEditor
{
public:
    using VBaseEditor::VBaseEditor;

    bool VfillPropertySet(VPropertySet* set, bool, bool) const override
    {
        set->VaddValue(vpropertyDocumentTitle, false, title);
        set->VaddValue(vpropertyDocumentNumber, false, "D-1");
        return true;
    }
    bool VsetPropertyValue(int32_t id, const juce::var& value) override
    {
        if (id != vpropertyDocumentTitle)
            return false;
        title = value.toString();
        return true;
    }

    juce::String title { "Hall" };
};

class VObjectPropertyDisplayTest : public VSchematicViewTest
{
protected:
    void SetUp() override
    {
        VSchematicViewTest::SetUp();
        sheet = std::make_unique<VObjectPropertyDisplay>();
        sheet->VsetViewSize(150, 2000);
    }

    void TearDown() override
    {
        sheet.reset();
        VSchematicViewTest::TearDown();
    }

    /** Views of scripted blocks, as an editor's selection holds them. */
    juce::Array<VGUISizableComponent*> vviewsOf(std::vector<VScriptedRowsModel*> models)
    {
        juce::Array<VGUISizableComponent*> views;
        for (auto* model : models)
        {
            scriptedViews.push_back(std::make_unique<VGUISizableComponent>(model));
            views.add(scriptedViews.back().get());
        }
        return views;
    }

    juce::Array<VGUISizableComponent*> vselection() const
    {
        juce::Array<VGUISizableComponent*> views;
        for (auto* block : blocks)
            views.add(block);
        return views;
    }

    bool vrowEnabled(int32_t row) const { return sheet->VgetBox(row)->VgetComponent()->isEnabled(); }

    template <typename Box>
    Box& vbox(int32_t row) const
    {
        auto* box = dynamic_cast<Box*>(sheet->VgetBox(row));
        EXPECT_NE(box, nullptr) << "row " << row;
        return *box;
    }

    /** Types the text into a text row's box and commits it with Return, as the user does. */
    static void vtypeInto(VPropertyInputBox* textBox, const juce::String& text)
    {
        auto* box = dynamic_cast<VBaseInputTextBox*>(textBox);
        ASSERT_NE(box, nullptr);
        box->VgetEditor().setText(text, true);
        box->textEditorReturnKeyPressed(box->VgetEditor());
    }
    void vtypeInto(int32_t row, const juce::String& text) const { vtypeInto(sheet->VgetBox(row), text); }

    std::unique_ptr<VObjectPropertyDisplay> sheet;
    std::vector<std::unique_ptr<VGUISizableComponent>> scriptedViews;
};

TEST_F(VObjectPropertyDisplayTest, NothingShowsBeforeASelectionOrForAnEmptyOne)
{
    const auto check = [this](const char* when) {
        EXPECT_EQ(sheet->getHeight(), 0) << when;
        for (int32_t row = 0; row < vpropertyRowCount; ++row)
            EXPECT_FALSE(sheet->VisRowVisible(row) || sheet->VgetBox(row)->VisVisible()) << when << " row " << row;
        for (int32_t section = 0; section < vpropertySectionCount; ++section)
            EXPECT_FALSE(sheet->VisSectionVisible(section)) << when << " section " << section;
    };
    check("after construction");
    sheet->VsetSelectedComponents(schematic.get(), {}, true, true);
    check("for an empty selection");
    sheet->VsetContainer(schematic.get(), nullptr, true, true);
    check("without a document");
}

TEST_F(VObjectPropertyDisplayTest, EveryRowKeepsItsOwnBoxOfAFixedPool)
{
    const int32_t poolSizes[] = { 33, 4, 14, 1, 6, 29, 12, 3, 10, 2, 1, 5, 2, 1, 8 };
    int32_t boxCount = 0;
    for (int32_t kind = 0; kind < vrowKindCount; ++kind)
    {
        EXPECT_EQ(sheet->VgetPoolSize(kind), poolSizes[kind]) << "kind " << kind;
        boxCount += poolSizes[kind];
    }
    EXPECT_EQ(sheet->getNumChildComponents(), boxCount);
    for (int32_t row = 0; row < vpropertyRowCount; ++row)
        EXPECT_EQ(sheet->VgetBox(row)->VgetRowId(), row);

    // The fixed lists are in their boxes from the start: the dial types in their order, after the marker.
    auto& dialTypes = vbox<VBaseComboBox>(vpropertyDialType);
    EXPECT_EQ(dialTypes.VgetItemIds(), VPropertyRowTable::VgetFixedChoices(vpropertyDialType)->values);

    // A selection only shows, hides and places the boxes it has.
    std::vector<VPropertyInputBox*> before;
    for (int32_t row = 0; row < vpropertyRowCount; ++row)
        before.push_back(sheet->VgetBox(row));
    auto* module = vaddGain(2, 20, 20, "Gain");
    vshowBlock(*module);
    sheet->VsetSelectedComponents(schematic.get(), vselection(), true, true);
    EXPECT_EQ(sheet->getNumChildComponents(), boxCount);
    for (int32_t row = 0; row < vpropertyRowCount; ++row)
        EXPECT_EQ(sheet->VgetBox(row), before[static_cast<size_t>(row)]);
}

TEST_F(VObjectPropertyDisplayTest, AModuleShowsItsSectionsAtTheNarrowestWidth)
{
    auto* module = vaddGain(2, 20, 20, "Gain");
    vshowBlock(*module);
    sheet->VsetViewSize(150, 2000);
    sheet->VsetSelectedComponents(schematic.get(), vselection(), true, true);

    EXPECT_EQ(sheet->getWidth(), 200); // a view below 200 is taken as 200, and the rows fit
    EXPECT_TRUE(sheet->VisRowVisible(vpropertyName));
    EXPECT_TRUE(sheet->VisRowVisible(vpropertyInputChannels));
    EXPECT_FALSE(sheet->VisRowVisible(vpropertyPassword));
    EXPECT_TRUE(sheet->VisSectionVisible(vsectionComponent));
    EXPECT_TRUE(sheet->VisSectionVisible(vsectionInputOutput));
    EXPECT_FALSE(sheet->VisSectionVisible(vsectionManufacturer));
    EXPECT_FALSE(sheet->VisSectionVisible(vsectionPanelPassword));
    EXPECT_EQ(sheet->VgetRowY(vpropertyCompID), 20);
    EXPECT_EQ(sheet->VgetRowY(vpropertyName), 40);
    EXPECT_EQ(sheet->VgetBox(vpropertyName)->VgetBounds(), juce::Rectangle<int32_t>(87, 40, 91, 18));
    EXPECT_EQ(sheet->VgetBox(vpropertyName)->VgetComponent()->getBounds(), juce::Rectangle<int32_t>(87, 40, 91, 18));
    EXPECT_EQ(vbox<VBaseInputTextBox>(vpropertyName).VgetEditor().getText(), "Gain");
    EXPECT_FALSE(sheet->VgetBox(vpropertyPassword)->VgetComponent()->isVisible());

    // Rows that do not fit the view make the sheet narrower by the scroll bar.
    sheet->VsetViewSize(400, 100);
    EXPECT_EQ(sheet->getWidth(), 388);
    EXPECT_EQ(sheet->VgetBox(vpropertyName)->VgetBounds(), juce::Rectangle<int32_t>(125, 40, 388 - 135, 18));
}

TEST_F(VObjectPropertyDisplayTest, DifferingValuesShowTheMarkerAndOneChoiceChangesEveryObjectAsOneUndoStep)
{
    auto* first = vaddGain(2, 20, 20, "Gain 1");
    auto* second = vaddGain(2, 200, 20, "Gain 2");
    first->VsetPropertyValue(vpropertyCompColour, "Red");
    second->VsetPropertyValue(vpropertyCompColour, "Blue");
    vshowBlock(*first);
    vshowBlock(*second);
    schematic->VclearUndoBuffer();
    sheet->VsetSelectedComponents(schematic.get(), vselection(), true, true);

    auto& colour = vbox<VBaseComboBox>(vpropertyCompColour);
    EXPECT_EQ(colour.VgetComboBox().getText(), "<-->");
    EXPECT_TRUE(vrowEnabled(vpropertyCompColour));

    const int32_t greenIndex = colour.VgetItemTexts().indexOf("Green");
    ASSERT_GE(greenIndex, 0);
    colour.VgetComboBox().setSelectedItemIndex(greenIndex + 1, juce::sendNotificationSync); // after the marker
    const auto colourOf = [](VDSPModuleComponent* module) {
        VPropertySet set;
        module->VfillPropertySet(&set, true, true);
        return set.VgetEntry(vpropertyCompColour).value.toString();
    };
    EXPECT_EQ(colourOf(first), "Green");
    EXPECT_EQ(colourOf(second), "Green");
    EXPECT_EQ(colour.VgetComboBox().getText(), "Green");
    EXPECT_EQ(schematic->VgetUndoEntryCount(), 3) << "one marker and the two modules";

    schematic->VperformUndoAction();
    EXPECT_EQ(colourOf(first), "Red");
    EXPECT_EQ(colourOf(second), "Blue");
    EXPECT_TRUE(schematic->VisUndoBufferEmpty());
    sheet->VrefreshSelection();
    EXPECT_EQ(colour.VgetComboBox().getText(), "<-->");
}

TEST_F(VObjectPropertyDisplayTest, ListAndDocumentRowsOfSeveralObjectsShowButCannotBeEdited)
{
    const std::vector<int32_t> refusedRows { vpropertyDetailConfig, vpropertyDocumentTitle, vpropertyDocumentNumber,
                                             vpropertyDocumentDate, vpropertyDocumentDetails, vpropertyControlName };
    VScriptedRowsModel first, second;
    for (auto* model : { &first, &second })
    {
        for (auto row : refusedRows)
            model->rows[row].value = "x";
        model->rows[vpropertyControlList].value = juce::Array<juce::var> { "a", "b", "c" };
        model->rows[vpropertyName].value = "Block";
    }

    sheet->VsetSelectedComponents(nullptr, vviewsOf({ &first, &second }), true, true);
    for (auto row : refusedRows)
    {
        EXPECT_TRUE(sheet->VisRowVisible(row)) << row;
        EXPECT_FALSE(vrowEnabled(row)) << row;
    }
    EXPECT_TRUE(vrowEnabled(vpropertyName));
    auto& controlList = vbox<VBaseActionList>(vpropertyControlList);
    EXPECT_EQ(controlList.VgetRowCount(), 3);
    EXPECT_FALSE(controlList.VgetDeleteButton(0).isEnabled()) << "the list's rows, shown after the state was set";
    EXPECT_EQ(sheet->VgetRowHeight(vpropertyControlList), 123);

    // One object: editable, unless it marked the row read-only.
    first.rows[vpropertyDocumentTitle].readOnly = true;
    sheet->VsetSelectedComponents(nullptr, vviewsOf({ &first }), true, true);
    EXPECT_FALSE(vrowEnabled(vpropertyDocumentTitle));
    for (auto row : { vpropertyDetailConfig, vpropertyControlName })
        EXPECT_TRUE(vrowEnabled(row)) << row;
    EXPECT_TRUE(controlList.VgetDeleteButton(2).isEnabled());
}

TEST_F(VObjectPropertyDisplayTest, ChoicesOfSeveralObjectsKeepOnlyThoseAllOfferInTheFirstObjectsOrder)
{
    VScriptedRowsModel first, second;
    first.rows[vpropertyActivatePreset] = { "B", false, { "A", "B", "C" }, { 1, 2, 3 } };
    second.rows[vpropertyActivatePreset] = { "B", false, { "C", "B", "D" }, { 30, 20, 40 } };
    sheet->VsetSelectedComponents(nullptr, vviewsOf({ &first, &second }), true, true);

    auto& presets = vbox<VBaseComboBox>(vpropertyActivatePreset);
    EXPECT_EQ(presets.VgetItemTexts(), juce::StringArray({ "B", "C" }));
    EXPECT_EQ(presets.VgetItemIds(), juce::Array<int32_t>({ 2, 3 }));
    EXPECT_EQ(presets.VgetComboBox().getText(), "B");

    // A fixed list stays whatever an object offers.
    first.rows[vpropertyRS232Ports] = { 3, false, { "only" }, { 3 } };
    sheet->VsetSelectedComponents(nullptr, vviewsOf({ &first }), true, true);
    auto& ports = vbox<VBaseComboBox>(vpropertyRS232Ports);
    EXPECT_EQ(ports.VgetItemTexts().size(), 65);
    EXPECT_EQ(ports.VgetComboBox().getText(), "2") << "two ports are stored as 3";

    // A fixed choice reports the value it stands for, not its place: "Round Dial" is the fifth item and 1.
    first.rows[vpropertyDialType].value = 2;
    sheet->VsetSelectedComponents(nullptr, vviewsOf({ &first }), true, true);
    auto& dialType = vbox<VBaseComboBox>(vpropertyDialType);
    dialType.VgetComboBox().setSelectedItemIndex(dialType.VgetItemTexts().indexOf("Round Dial") + 1,
                                                 juce::sendNotificationSync);
    ASSERT_FALSE(first.applied.empty());
    EXPECT_EQ(first.applied.back(), std::make_pair(int32_t { vpropertyDialType }, juce::var(1)));
}

TEST_F(VObjectPropertyDisplayTest, AnEditThatClosesTheDocumentLeavesItsHistoryAlone)
{
    // Applying the title closes the document's editor, and the document goes with it.
    struct VClosingEditor : VDocumentRowsEditor
    {
        using VDocumentRowsEditor::VDocumentRowsEditor;
        bool VsetPropertyValue(int32_t, const juce::var&) override
        {
            close();
            return true;
        }
        std::function<void()> close;
    };
    auto document = std::make_unique<VUndoableContainer>();
    auto closingEditor = std::make_unique<VClosingEditor>(document.get());
    closingEditor->close = [&document, &closingEditor] {
        // The closure goes with the editor: only what is on the stack is used once it is deleted.
        auto* documentOwner = &document;
        closingEditor.reset();
        documentOwner->reset();
    };
    sheet->VsetContainer(document.get(), closingEditor.get(), true, true);
    vtypeInto(vpropertyDocumentTitle, "Foyer");
    EXPECT_EQ(closingEditor, nullptr);
    EXPECT_EQ(document, nullptr);
    sheet->VsetContainer(nullptr, nullptr, true, true);
}

TEST_F(VObjectPropertyDisplayTest, WithNothingSelectedAnEditGoesToTheDocumentAndOneUndoTakesItBack)
{
    VDocumentRowsEditor documentEditor(schematic.get());
    schematic->VclearUndoBuffer();
    sheet->VsetContainer(schematic.get(), &documentEditor, true, true);
    EXPECT_TRUE(sheet->VisSectionVisible(vsectionDocumentInformation));
    EXPECT_EQ(vbox<VBaseInputTextBox>(vpropertyDocumentTitle).VgetEditor().getText(), "Hall");

    vtypeInto(vpropertyDocumentTitle, "Foyer");
    EXPECT_EQ(documentEditor.title, "Foyer");
    EXPECT_EQ(vbox<VBaseInputTextBox>(vpropertyDocumentTitle).VgetEditor().getText(), "Foyer");

    // The document's own title block, edited through a plain editor: each edit is one step of its own, the
    // step before it untouched until its own undo.
    VBaseEditor plainEditor(schematic.get());
    schematic->VclearUndoBuffer();
    schematic->VsetDocumentTitle("Hall");
    schematic->VsetDocumentNumber("D-1");
    auto* block = vaddGain(2, 20, 20, "Gain 1");
    ASSERT_NE(block, nullptr);
    sheet->VsetContainer(schematic.get(), &plainEditor, true, true);

    struct Edit
    {
        int32_t row;
        const char* text;
        std::function<juce::String()> stored;
    };
    const std::vector<Edit> edits {
        { vpropertyDocumentTitle, "Foyer", [this] { return schematic->VgetDocumentTitle(); } },
        { vpropertyDocumentNumber, "D-2", [this] { return schematic->VgetDocumentNumber(); } },
        { vpropertyDocumentDate, "2026-12-28", [this] { return schematic->VgetDocumentDate(); } },
    };
    std::vector<juce::String> before;
    for (const auto& edit : edits)
    {
        before.push_back(edit.stored());
        vtypeInto(edit.row, edit.text);
        EXPECT_EQ(edit.stored(), edit.text) << "row " << edit.row;
    }

    // An edit the document does not apply leaves no step behind.
    const auto entries = schematic->VgetUndoEntryCount();
    sheet->VpropertyValueChanged(vpropertyDocumentDetails, "ignored");
    EXPECT_EQ(schematic->VgetUndoEntryCount(), entries + 1) << "a lone marker";

    for (auto edit = edits.size(); edit-- > 0;)
    {
        schematic->VperformUndoAction();
        EXPECT_EQ(edits[edit].stored(), before[edit]) << "row " << edits[edit].row;
        for (size_t later = 0; later < edit; ++later)
            EXPECT_EQ(edits[later].stored(), edits[later].text) << "row " << edits[later].row << " undone too early";
        EXPECT_EQ(schematic->VgetChildCount(), 1) << "the block's addition is older";
    }
    schematic->VperformUndoAction();
    EXPECT_EQ(schematic->VgetChildCount(), 0);
    EXPECT_TRUE(schematic->VisUndoBufferEmpty());
}

TEST_F(VObjectPropertyDisplayTest, AnEditAfterItsViewsWereDeletedReachesOnlyTheLiveOnes)
{
    auto* first = vaddGain(2, 20, 20, "Gain 1");
    auto* second = vaddGain(2, 200, 20, "Gain 2");
    vshowBlock(*first);
    vshowBlock(*second);
    schematic->VclearUndoBuffer();
    sheet->VsetSelectedComponents(schematic.get(), vselection(), true, true);

    // The second block is deleted while the sheet still shows both (a delete, a cut, an undo).
    vremoveBlock(1);
    vtypeInto(vpropertyName, "Main");
    EXPECT_EQ(first->VgetName(), "Main");
    EXPECT_EQ(second->VgetName(), "Gain 2");
    EXPECT_EQ(schematic->VgetUndoEntryCount(), 2) << "one marker and the live module";
    EXPECT_FALSE(sheet->VgetPropertySet().VgetEntry(vpropertyName).severalObjects);

    // With every view gone, an edit changes nothing and records nothing; the sheet is empty afterwards.
    vremoveBlock(0);
    vtypeInto(vpropertyName, "Later");
    EXPECT_EQ(first->VgetName(), "Main");
    EXPECT_EQ(schematic->VgetUndoEntryCount(), 2);
    EXPECT_FALSE(sheet->VisRowVisible(vpropertyName));
    EXPECT_EQ(sheet->getHeight(), 0);
}

TEST_F(VObjectPropertyDisplayTest, TwoPinsOfOneBlockGiveOneUndoEntryForTheBlock)
{
    auto* module = vaddGain(2, 20, 20, "Gain");
    auto* block = vshowBlock(*module);
    schematic->VclearUndoBuffer();
    juce::Array<VGUIIO*> pins { block->VgetOutputPoint(0), block->VgetOutputPoint(1) };
    sheet->VsetSelectedIOPoints(schematic.get(), pins, true, true);
    ASSERT_TRUE(sheet->VisRowVisible(vpropertyPointLabel));

    vtypeInto(vpropertyPointLabel, "Out");
    EXPECT_EQ(module->VgetOutputPoint(0)->VgetLabel(), "Out");
    EXPECT_EQ(module->VgetOutputPoint(1)->VgetLabel(), "Out");
    EXPECT_EQ(schematic->VgetUndoEntryCount(), 2) << "one marker and the block once";
}

TEST_F(VObjectPropertyDisplayTest, ThePanelPasswordIsMaskedAndNeverLogged)
{
    VScriptedRowsModel page;
    page.rows[vpropertyPassword].value = "s3cret";
    sheet->VsetSelectedComponents(nullptr, vviewsOf({ &page }), true, true);

    auto& password = vbox<VPasswordInputTextBox>(vpropertyPassword);
    EXPECT_NE(password.VgetEditor().getPasswordCharacter(), 0);
    VLogCapture log;
    vtypeInto(vpropertyPassword, "n3wpass");
    EXPECT_EQ(page.rows[vpropertyPassword].value, juce::var("n3wpass"));
    for (const auto& line : log.Vlines())
        EXPECT_FALSE(line.contains("n3wpass") || line.contains("s3cret")) << line;
}

TEST_F(VObjectPropertyDisplayTest, ANewSelectionGivenDuringAnEditKeepsItsOwnRows)
{
    // Applying the edit makes the editor show another selection at once (its views were rebuilt, say): the edit
    // still reaches both objects, and the sheet shows the new selection's rows, not a merge of old and new.
    VScriptedRowsModel first, second, other;
    for (auto* model : { &first, &second })
        model->rows[vpropertyName].value = "Old";
    other.rows[vpropertyName].value = "Other";
    other.rows[vpropertyX].value = 5;
    const auto otherViews = vviewsOf({ &other });
    first.whenApplied = [&] { sheet->VsetSelectedComponents(nullptr, otherViews, true, true); };
    sheet->VsetSelectedComponents(nullptr, vviewsOf({ &first, &second }), true, true);

    vtypeInto(vpropertyName, "New");
    EXPECT_EQ(first.rows[vpropertyName].value, juce::var("New"));
    EXPECT_EQ(second.rows[vpropertyName].value, juce::var("New"));
    const auto& name = sheet->VgetPropertySet().VgetEntry(vpropertyName);
    EXPECT_FALSE(name.severalObjects);
    EXPECT_EQ(name.value, juce::var("Other"));
    EXPECT_TRUE(sheet->VisRowVisible(vpropertyX));
}

TEST_F(VObjectPropertyDisplayTest, InThePanelTheSheetFollowsTheEditorThroughADeleteAndItsUndo)
{
    auto* module = vaddGain(2, 20, 20, "Gain");
    schematic->VclearUndoBuffer();
    auto& panel = VObjectPropertyPanel::getInstance();
    auto owned = std::make_unique<VObjectPropertyDisplay>();
    auto* shown = owned.get();
    panel.VsetPropertySheet(std::move(owned));
    panel.setSize(150, 300);
    EXPECT_EQ(panel.VgetScrollWindow().getViewedComponent(), shown);

    VBaseEditor schematicEditor(schematic.get());
    schematicEditor.setSize(800, 600);
    schematicEditor.VrebuildFromModel();
    const auto viewOfModule = [&]() -> VGUISizableComponent* {
        for (int32_t index = 0; auto* child = schematicEditor.VgetNextChild(index);)
            if (auto* view = dynamic_cast<VGUISizableComponent*>(child); view != nullptr && view->VgetDataModel() == module)
                return view;
        return nullptr;
    };
    ASSERT_NE(viewOfModule(), nullptr);
    schematicEditor.VselectOnlyComponent(viewOfModule());
    schematicEditor.VupdateSidePanels(true);
    ASSERT_TRUE(shown->VisRowVisible(vpropertyInputChannels));
    EXPECT_EQ(shown->getWidth(), 188) << "200 wide at least, less the scroll bar: the rows are higher than 300";
    auto& name = dynamic_cast<VBaseInputTextBox&>(*shown->VgetBox(vpropertyName));
    EXPECT_EQ(name.VgetEditor().getText(), "Gain");

    // The delete takes the view away and the editor hands the sheet its document; the module's rows go.
    schematicEditor.VdeleteSelection();
    EXPECT_FALSE(shown->VisRowVisible(vpropertyInputChannels));

    // The undo brings the module back with a new view; selected again, the sheet edits the new one.
    schematic->VperformUndoAction();
    module = dynamic_cast<VDSPModuleComponent*>(schematic->VgetChildByCompID(module->VgetCompID()));
    ASSERT_NE(module, nullptr);
    ASSERT_NE(viewOfModule(), nullptr);
    schematicEditor.VselectOnlyComponent(viewOfModule());
    schematicEditor.VupdateSidePanels(true);
    vtypeInto(shown->VgetBox(vpropertyName), "Back");
    EXPECT_EQ(module->VgetName(), "Back");

    panel.VsetPropertySheet(nullptr);
}
} // namespace
