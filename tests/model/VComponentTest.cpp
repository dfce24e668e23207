#include "VModelTestSupport.h"

#include "model/VProjectContainer.h"
#include "model/VPropertySet.h"

namespace
{
// What a block read from an element without attributes writes after DEF_ID: the rectangle always, and the colours
// it took as defaults.
const juce::String vdefaultRectangle = " X=\"0\" Y=\"0\" WIDTH=\"0\" HEIGHT=\"0\"";
const juce::String vdefaultColours = " COMP_COLOR=\"black\" BORDER_COLOR=\"darkslategrey\" TEXT_COLOR=\"white\"";
const juce::String vdefaults = vdefaultRectangle + vdefaultColours;

struct AttributeCase
{
    const char* description;
    juce::String attributesRead;    // inside <COMPONENT DEF_ID="70000" ... />
    juce::String attributesWritten; // what the block writes after DEF_ID
    bool stableOnReload = true;     // reading what was written gives the same object again
};

void PrintTo(const AttributeCase& testCase, std::ostream* stream)
{
    *stream << testCase.description;
}

const AttributeCase vattributeCases[] = {
    { "absent attributes give the defaults, and defaults are not written", "", vdefaults },
    { "ids and orders in decimal", " COMP_ID=\"12\" DISPLAY_ORDER=\"3\"",
      " COMP_ID=\"12\" DISPLAY_ORDER=\"3\"" + vdefaults },
    { "COMP_ID keeps its low 16 bits", " COMP_ID=\"70000\"", " COMP_ID=\"4464\"" + vdefaults },
    { "DISPLAY_ORDER -1 is never written", " DISPLAY_ORDER=\"-1\"", vdefaults },
    { "DISPLAY_ORDER 0 is written", " DISPLAY_ORDER=\"0\"", " DISPLAY_ORDER=\"0\"" + vdefaults },
    { "a flag in lower case is false", " NON_EDITABLE=\"true\"", vdefaults },
    { "a true flag is written as TRUE", " NON_EDITABLE=\"TRUE\"", " NON_EDITABLE=\"TRUE\"" + vdefaults },
    { "user texts are escaped", " O_MODEL=\"a&lt;b &amp; c\" O_MANUFACTURER=\"&quot;V&apos;s&quot; &gt;\"",
      " O_MODEL=\"a&lt;b &amp; c\" O_MANUFACTURER=\"&quot;V&apos;s&quot; &gt;\"" + vdefaults },
    { "numbers are read from their leading digits", " X=\"12abc\" Y=\"abc\" WIDTH=\"-30\" HEIGHT=\" 7\"",
      " X=\"12\" Y=\"0\" WIDTH=\"-30\" HEIGHT=\"7\"" + vdefaultColours },
    { "geometry beyond any design is bounded", " X=\"2147483647\" Y=\"-2147483648\" WIDTH=\"1000001\" HEIGHT=\"-99999999999\"",
      " X=\"1000000\" Y=\"-1000000\" WIDTH=\"1000000\" HEIGHT=\"-1000000\"" + vdefaultColours },
    { "a font size beyond any design is bounded", " F_SIZE=\"2147483647\"", vdefaults + " F_SIZE=\"1000\"" },
    { "a negative font size reads as 0", " F_SIZE=\"-20\"", vdefaults + " F_SIZE=\"0\"" },
    { "an empty colour reads as empty and is not written", " COMP_COLOR=\"\"",
      vdefaultRectangle + " BORDER_COLOR=\"darkslategrey\" TEXT_COLOR=\"white\"", false },
    { "a colour text is escaped", " TEXT_COLOR=\"red&quot;&gt;&lt;x\"",
      vdefaultRectangle + " COMP_COLOR=\"black\" BORDER_COLOR=\"darkslategrey\" TEXT_COLOR=\"red&quot;&gt;&lt;x\"" },
    { "F_SIZE 15 is not written", " F_SIZE=\"15\"", vdefaults },
    { "F_SIZE 0 is written", " F_SIZE=\"0\"", vdefaults + " F_SIZE=\"0\"" },
    { "the name is escaped and written last", " NAME=\"Amp &amp; &lt;Co&gt;\" F_SIZE=\"9\"",
      vdefaults + " F_SIZE=\"9\" NAME=\"Amp &amp; &lt;Co&gt;\"" },
    { "every attribute in its fixed order",
      " NAME=\"N\" F_SIZE=\"20\" TEXT_COLOR=\"lime\" BORDER_COLOR=\"white\" COMP_COLOR=\"red\" HEIGHT=\"4\""
      " WIDTH=\"3\" Y=\"2\" X=\"1\" O_MANUFACTURER=\"M\" O_MODEL=\"D\" NON_EDITABLE=\"TRUE\" DISPLAY_ORDER=\"5\""
      " COMP_ID=\"6\"",
      " COMP_ID=\"6\" DISPLAY_ORDER=\"5\" NON_EDITABLE=\"TRUE\" O_MODEL=\"D\" O_MANUFACTURER=\"M\" X=\"1\" Y=\"2\""
      " WIDTH=\"3\" HEIGHT=\"4\" COMP_COLOR=\"red\" BORDER_COLOR=\"white\" TEXT_COLOR=\"lime\" F_SIZE=\"20\""
      " NAME=\"N\"" },
};

class VComponentAttributeTest : public VModelTest, public ::testing::WithParamInterface<AttributeCase>
{
};

TEST_P(VComponentAttributeTest, ReadsAndWritesTheAttributesAsTheFileFormatGivesThem)
{
    const auto& testCase = GetParam();
    auto element = vparseElement("<COMPONENT DEF_ID=\"70000\"" + testCase.attributesRead + "/>");
    auto block = vcreate<VTestBlock>(vtestBlockID);
    ASSERT_NE(block, nullptr);
    ASSERT_TRUE(block->VloadXML(element.get()));

    const auto written = vwriteAttributes(*block);
    EXPECT_EQ(written, juce::String(" DEF_ID=\"70000\"") + testCase.attributesWritten) << testCase.description;

    // What was written reads back as the same object.
    auto reread = vcreate<VTestBlock>(vtestBlockID);
    ASSERT_TRUE(reread->VloadXML(vparseElement("<COMPONENT" + written + "/>").get()));
    if (testCase.stableOnReload)
    {
        EXPECT_EQ(vwriteAttributes(*reread), written) << testCase.description;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, VComponentAttributeTest, ::testing::ValuesIn(vattributeCases));

using VComponentTest = VModelTest;

TEST_F(VComponentTest, EscapedTextsReadBackUnchanged)
{
    auto block = vcreate<VTestBlock>(vtestBlockID);
    block->VsetModelText("a<b & \"c\" 'd' >");
    block->VsetName("<&>");

    auto reread = vcreate<VTestBlock>(vtestBlockID);
    ASSERT_TRUE(reread->VloadXML(vparseElement("<COMPONENT" + vwriteAttributes(*block) + "/>").get()));
    EXPECT_EQ(reread->VgetModelText(), "a<b & \"c\" 'd' >");
    EXPECT_EQ(reread->VgetName(), "<&>");
}

TEST_F(VComponentTest, AnElementBuiltInCodeReadsLikeAParsedOne)
{
    // Attribute names are matched as pooled names, whichever way the element was made.
    juce::XmlElement built("COMPONENT");
    built.setAttribute("NAME", "Built");
    built.setAttribute("X", 12);
    built.setAttribute("WIDTH", "30px");
    built.setAttribute(juce::Identifier(juce::String("COMP_ID")), 7);
    const auto parsed = vparseElement("<COMPONENT NAME=\"Built\" X=\"12\" WIDTH=\"30px\" COMP_ID=\"7\"/>");
    for (const auto* element : { &built, parsed.get() })
    {
        auto block = vcreate<VTestBlock>(vtestBlockID);
        ASSERT_TRUE(block->VloadXML(element));
        EXPECT_EQ(block->VgetName(), "Built");
        EXPECT_EQ(block->VgetBounds(), juce::Rectangle<int32_t>(12, 0, 30, 0));
        EXPECT_EQ(block->VgetCompID(), 7);
        EXPECT_EQ(block->VgetDisplayOrder(), -1); // absent: its default
    }
}

TEST_F(VComponentTest, AnEmptyColourBecomesTheDefaultAfterASaveAndReload)
{
    auto block = vcreate<VTestBlock>(vtestBlockID);
    ASSERT_TRUE(block->VloadXML(vparseElement("<COMPONENT DEF_ID=\"70000\" BORDER_COLOR=\"\"/>").get()));
    auto reread = vcreate<VTestBlock>(vtestBlockID);
    ASSERT_TRUE(reread->VloadXML(vparseElement("<COMPONENT" + vwriteAttributes(*block) + "/>").get()));

    juce::String compColour, borderColour, textColour;
    block->VgetColours(compColour, borderColour, textColour);
    EXPECT_EQ(borderColour, "");
    reread->VgetColours(compColour, borderColour, textColour);
    EXPECT_EQ(borderColour, "darkslategrey");
}

TEST_F(VComponentTest, InitialisationGivesTheDefaultsAndTheDefinition)
{
    auto block = vcreate<VTestBlock>(vtestBlockID);
    EXPECT_EQ(block->VgetName(), "Name");
    EXPECT_EQ(block->VgetBounds(), juce::Rectangle<int32_t>(0, 0, 10, 10));
    EXPECT_EQ(block->VgetFontSize(), 15);
    EXPECT_EQ(block->VgetDisplayOrder(), -1);
    EXPECT_FALSE(block->VisModified());
    EXPECT_EQ(block->VgetDefinitionName(), "TEST_BLOCK");
    EXPECT_EQ(block->VgetDefinitionDescription(), "Test Block");

    auto unknown = vcreate<VTestBlock>(vtestDanteReceiverID); // no definition in the test library
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->VgetObjectDefinition(), nullptr);
    EXPECT_EQ(unknown->VgetDefinitionName(), "");
    VPropertySet set;
    ASSERT_TRUE(unknown->VfillPropertySet(&set, true, true));
    EXPECT_EQ(set.VgetEntry(vpropertyObjectType).value.toString(), "Unknown");
}

TEST_F(VComponentTest, ACloneCopiesStateButNotTheModifiedMarkOrOwner)
{
    auto document = vmakeDocument();
    auto* original = vmakeBlock(*document, "Amp", 30, 40, 120, 60);
    original->VsetModelText("M");
    original->VsetNonEditable(true);
    original->VsetCompID(7);
    original->VsetModified(true);

    auto copy = vcreate<VTestBlock>(vtestBlockID);
    original->VobjectClone(copy.get(), true);
    EXPECT_EQ(copy->VgetName(), "Amp");
    EXPECT_EQ(copy->VgetBounds(), juce::Rectangle<int32_t>(30, 40, 120, 60));
    EXPECT_EQ(copy->VgetCompID(), 7);
    EXPECT_EQ(copy->VgetModelText(), "M");
    EXPECT_TRUE(copy->VisNonEditable());
    EXPECT_FALSE(copy->VisModified());
    EXPECT_EQ(copy->VgetOwner(), nullptr);
    delete original;

    // A target of a smaller class takes only what it shares.
    auto block = vcreate<VTestBlock>(vtestBlockID);
    block->VsetName("Kept");
    auto shape = vcreate<VTestShape>(vtestShapeID);
    shape->VsetBounds(1, 2, 3, 4);
    shape->VobjectClone(block.get(), false);
    EXPECT_EQ(block->VgetBounds(), juce::Rectangle<int32_t>(1, 2, 3, 4));
    EXPECT_EQ(block->VgetName(), "Kept");
}

// --- position and size edits --------------------------------------------------------------------------------

struct ClampCase
{
    const char* description;
    int32_t containerWidth;
    int32_t x;
    int32_t width;
    int32_t row;
    int32_t value;
    bool accepted;
    int32_t expected; // the edited field afterwards
};

void PrintTo(const ClampCase& testCase, std::ostream* stream)
{
    *stream << testCase.description;
}

// clang-format off
const ClampCase vclampCases[] = {
    { "X snaps down to the grid",                   3000, 0,    100, vpropertyX,     1234, true,  1230 },
    { "X is pulled back inside the container",      3000, 0,    100, vpropertyX,     2990, true,  2900 },
    { "a small negative X truncates to 0",          3000, 500,  100, vpropertyX,     -5,   true,  0 },
    { "a negative X beyond the grid is refused",    3000, 500,  100, vpropertyX,     -15,  false, 500 },
    { "an X beyond the container is refused",       3000, 500,  100, vpropertyX,     3010, false, 500 },
    { "X at the container's edge is pulled back",   3000, 500,  100, vpropertyX,     3000, true,  2900 },
    { "a tiny width grows to 10",                   3000, 0,    100, vpropertyWidth, 5,    true,  10 },
    { "a width above 3000 is cut to 3000",          5000, 0,    100, vpropertyWidth, 4000, true,  3000 },
    { "a width past the edge is cut to fit",        3000, 2500, 100, vpropertyWidth, 900,  true,  500 },
    { "a width wider than the container is refused",3000, 0,    100, vpropertyWidth, 3010, false, 100 },
    { "a negative width is refused",                3000, 0,    100, vpropertyWidth, -10,  false, 100 },
};
// clang-format on

class VSizableClampTest : public VModelTest, public ::testing::WithParamInterface<ClampCase>
{
};

TEST_P(VSizableClampTest, EditsSnapToTheGridAndStayInsideTheContainer)
{
    const auto& testCase = GetParam();
    auto document = vmakeDocument();
    document->VstoreContainerSize(testCase.containerWidth, 2000);
    auto* block = vmakeBlock(*document, "B", testCase.x, 0, testCase.width, 50);
    ASSERT_TRUE(document->VaddChild(block));
    document->VstoreContainerSize(testCase.containerWidth, 2000); // the add refits the document
    document->VsetModifiedRecursive(false);

    EXPECT_EQ(block->VsetPropertyValue(testCase.row, testCase.value), testCase.accepted) << testCase.description;
    const auto field = testCase.row == vpropertyX ? block->VgetX() : block->VgetWidth();
    EXPECT_EQ(field, testCase.expected) << testCase.description;
    EXPECT_EQ(block->VisModified(), testCase.accepted) << testCase.description;
}

INSTANTIATE_TEST_SUITE_P(Cases, VSizableClampTest, ::testing::ValuesIn(vclampCases));

TEST_F(VComponentTest, HeightAndYFollowTheContainersHeight)
{
    auto document = vmakeDocument();
    auto* block = vmakeBlock(*document, "B", 0, 0, 100, 100);
    ASSERT_TRUE(document->VaddChild(block));
    document->VstoreContainerSize(3000, 800);

    EXPECT_TRUE(block->VsetPropertyValue(vpropertyY, 795));
    EXPECT_EQ(block->VgetY(), 700);
    EXPECT_FALSE(block->VsetPropertyValue(vpropertyY, 810));
    EXPECT_TRUE(block->VsetPropertyValue(vpropertyHeight, 500));
    EXPECT_EQ(block->VgetHeight(), 100); // 800 - Y
}

TEST_F(VComponentTest, PositionAndSizeEditsNeedAContainer)
{
    auto loose = vcreate<VTestBlock>(vtestBlockID);
    for (const auto row : { vpropertyX, vpropertyY, vpropertyWidth, vpropertyHeight })
        EXPECT_FALSE(loose->VsetPropertyValue(row, 20)) << row;
    EXPECT_EQ(loose->VgetBounds(), juce::Rectangle<int32_t>(0, 0, 10, 10));
    EXPECT_FALSE(loose->VisModified());
}

TEST_F(VComponentTest, TextRowsChangeOnlyWhenTheTextDiffers)
{
    auto block = vcreate<VTestBlock>(vtestBlockID);
    EXPECT_TRUE(block->VsetPropertyValue(vpropertyManufacturer, "Acme"));
    EXPECT_TRUE(block->VisModified());
    block->VsetModifiedFlag(false);
    EXPECT_FALSE(block->VsetPropertyValue(vpropertyManufacturer, "Acme"));
    EXPECT_FALSE(block->VisModified());

    // Colours and the font size are stored (and mark the object) even when unchanged.
    EXPECT_TRUE(block->VsetPropertyValue(vpropertyCompColour, "black"));
    EXPECT_TRUE(block->VisModified());
    EXPECT_TRUE(block->VsetPropertyValue(vpropertyFontSize, 20));
    EXPECT_EQ(block->VgetFontSize(), 20);
    EXPECT_FALSE(block->VsetPropertyValue(99, 1));
}

TEST_F(VComponentTest, PropertyRowsAreReadOnlyUnlessEditingIsAllowedOnAnEditableObject)
{
    auto block = vcreate<VTestBlock>(vtestBlockID);
    block->VsetCompID(4);
    struct Case
    {
        bool editingAllowed, displayEditable, nonEditable, readOnly;
    };
    for (const auto& testCase : { Case { true, true, false, false }, Case { false, true, false, true },
                                  Case { true, false, false, true }, Case { true, true, true, true } })
    {
        block->VsetNonEditable(testCase.nonEditable);
        VPropertySet set;
        ASSERT_TRUE(block->VfillPropertySet(&set, testCase.editingAllowed, testCase.displayEditable));
        for (const auto row : { vpropertyName, vpropertyX, vpropertyY, vpropertyWidth, vpropertyHeight,
                                vpropertyCompColour, vpropertyBorderColour, vpropertyTextColour, vpropertyFontSize })
        {
            EXPECT_TRUE(set.VhasValue(row)) << row;
            EXPECT_EQ(set.VgetEntry(row).readOnly, testCase.readOnly) << row;
        }
        EXPECT_TRUE(set.VgetEntry(vpropertyCompID).readOnly);
        EXPECT_EQ(static_cast<int>(set.VgetEntry(vpropertyCompID).value), 4);
        EXPECT_EQ(set.VgetEntry(vpropertyObjectType).value.toString(), "Test Block");
    }
}

// --- the modified mark, change messages, destroyed listeners, the parent chain ------------------------------

class VChangeCounter : public juce::ChangeListener
{
public:
    void changeListenerCallback(juce::ChangeBroadcaster*) override { ++changes; }
    int changes = 0;
};

TEST_F(VComponentTest, TheModifiedMarkClimbsToTheProjectAndStopsWhereItIsSet)
{
    VProjectContainer project;
    project.VobjectInitialize();
    auto* document = dynamic_cast<VTestDocument*>(VBaseObject::VcreateObject(vtestDocumentID, &project, nullptr));
    ASSERT_TRUE(project.VaddChild(document));
    auto* block = vmakeBlock(*document, "B");
    ASSERT_TRUE(document->VaddChild(block));
    auto point = vcreate<VTestShape>(vtestShapeID, block); // stands for a point of the block
    project.VsetModifiedRecursive(false);
    juce::MessageManager::getInstance()->runDispatchLoopUntil(10);

    VChangeCounter pointChanges, projectChanges;
    point->addChangeListener(&pointChanges);
    project.addChangeListener(&projectChanges);

    point->VsetModified(true);
    EXPECT_TRUE(block->VisModified());
    EXPECT_TRUE(document->VisModified());
    EXPECT_TRUE(project.VisModified());
    point->dispatchPendingMessages();
    project.dispatchPendingMessages();
    EXPECT_EQ(pointChanges.changes, 1);
    EXPECT_EQ(projectChanges.changes, 1);

    // Marking it again posts one more change message of its own and changes nothing above it.
    project.VsetModifiedFlag(false);
    project.dispatchPendingMessages();
    projectChanges.changes = 0;
    point->VsetModified(true);
    point->dispatchPendingMessages();
    project.dispatchPendingMessages();
    EXPECT_EQ(pointChanges.changes, 2);
    EXPECT_EQ(projectChanges.changes, 0);
    EXPECT_FALSE(project.VisModified());

    EXPECT_EQ(point->VgetProjectContainer(), &project);
    EXPECT_EQ(project.VgetProjectContainer(), &project);
    point->removeChangeListener(&pointChanges);
    project.removeChangeListener(&projectChanges);
}

TEST_F(VComponentTest, ClearingTheMarkClimbsTheSameWay)
{
    auto document = vmakeDocument();
    auto* block = vmakeBlock(*document, "B");
    ASSERT_TRUE(document->VaddChild(block));
    block->VsetModified(true);
    ASSERT_TRUE(document->VisModified());
    block->VsetModified(false);
    EXPECT_FALSE(document->VisModified());
}

TEST_F(VComponentTest, AComponentWithoutParentAnswersTheRequestsWithTheirDefaults)
{
    auto block = vcreate<VTestBlock>(vtestBlockID);
    juce::String text;
    EXPECT_FALSE(block->VisDSP3rdPartyConfigNameFree(1, "x"));
    EXPECT_EQ(block->VgetDeviceDSP3rdPartyConfigCount(1), 0);
    EXPECT_FALSE(block->VaddDeviceDSP3rdPartyConfig(0, 1, 2, "x"));
    EXPECT_FALSE(block->VremoveDeviceDSP3rdPartyConfig(0, 1, 2));
    EXPECT_FALSE(block->VisConfigIPUsed("10.0.0.1", text));
    EXPECT_FALSE(block->VvalidateLabelChange(true, nullptr, "x", text));
    EXPECT_FALSE(block->VapplyLabelChange(true, nullptr, 0, "x"));
    EXPECT_TRUE(block->VnotifyLabelChange(true, nullptr, "x"));
    EXPECT_EQ(block->VgetProjectContainer(), nullptr);
    EXPECT_EQ(block->VgetOwnerDeviceCompID(), 0);
    EXPECT_EQ(block->VgetContainingComponent(), nullptr);
}

TEST_F(VComponentTest, DestroyedListenersAreToldNewestFirstAndMayRemoveThemselves)
{
    juce::StringArray calls;
    struct Listener : public VComponentDestroyedListener
    {
        Listener(juce::String n, juce::StringArray& c) : name(std::move(n)), log(c) {}
        void VcomponentDestroyed(VComponent* component) override
        {
            log.add(name);
            if (removeOthers)
                for (auto* other : others)
                    component->VremoveComponentDestroyedListener(other);
            component->VremoveComponentDestroyedListener(this);
        }
        juce::String name;
        juce::StringArray& log;
        bool removeOthers = false;
        std::vector<Listener*> others;
    };

    Listener first("first", calls), second("second", calls), third("third", calls);
    third.removeOthers = true;
    third.others = { &second };

    auto block = vcreate<VTestBlock>(vtestBlockID);
    block->VaddComponentDestroyedListener(&first);
    block->VaddComponentDestroyedListener(&second);
    block->VaddComponentDestroyedListener(&third);
    block->VaddComponentDestroyedListener(&third); // once only
    block->VaddComponentDestroyedListener(nullptr);
    block.reset();
    EXPECT_EQ(calls, juce::StringArray({ "third", "first" }));
}

TEST_F(VComponentTest, AListenerThatRemovesAnEarlierOneIsNotCalledAgain)
{
    // The newest listener takes the oldest off the list and stays: the list moves down under the walk.
    juce::StringArray calls;
    struct Listener : public VComponentDestroyedListener
    {
        Listener(juce::String n, juce::StringArray& c) : name(std::move(n)), log(c) {}
        void VcomponentDestroyed(VComponent* component) override
        {
            log.add(name);
            if (other != nullptr)
                component->VremoveComponentDestroyedListener(other);
        }
        juce::String name;
        juce::StringArray& log;
        Listener* other = nullptr;
    };

    Listener first("first", calls), second("second", calls), third("third", calls);
    third.other = &first;
    auto block = vcreate<VTestBlock>(vtestBlockID);
    for (auto* listener : { &first, &second, &third })
        block->VaddComponentDestroyedListener(listener);
    block.reset();
    EXPECT_EQ(calls, juce::StringArray({ "third", "second" }));
}

TEST_F(VComponentTest, BillOfMaterialsNumbersTheRecordFromOneOfTwoCounters)
{
    struct Case
    {
        bool include;
        bool primary;
        int32_t itemNumber;
        int32_t cableNumber;
    };
    const Case cases[] = { { true, true, 4, 7 }, { true, false, 3, 8 }, { false, true, 4, 7 } };

    auto block = vcreate<VTestBlock>(vtestBlockID);
    block->VsetName("Amp");
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(juce::String("include ") + (testCase.include ? "1" : "0") + " primary "
                     + (testCase.primary ? "1" : "0"));
        VBOMList list;
        auto record = std::make_unique<VBOMData>();
        bool added = false;
        int32_t items = 3;
        int32_t cables = 7;
        block->VfillBOMList(record.get(), testCase.include, added, list, testCase.primary, items, cables);
        EXPECT_EQ(items, testCase.itemNumber);
        EXPECT_EQ(cables, testCase.cableNumber);
        EXPECT_EQ(record->itemNumber, testCase.itemNumber);
        EXPECT_EQ(record->cableNumber, testCase.cableNumber);
        EXPECT_EQ(record->deviceName, &block->VgetName()); // a reference to NAME, not a copy
        EXPECT_EQ(added, testCase.include);
        EXPECT_EQ(list.contains(record.get()), testCase.include);
        if (testCase.include)
            record.release(); // the list owns it
    }
}

TEST_F(VComponentTest, BillOfMaterialsWithoutARecordListsNothing)
{
    auto shape = vcreate<VTestShape>(vtestShapeID);
    auto block = vcreate<VTestBlock>(vtestBlockID);
    VBOMList list;
    int32_t items = 0;
    int32_t cables = 0;

    bool added = true;
    shape->VfillBOMList(nullptr, true, added, list, true, items, cables);
    EXPECT_FALSE(added); // a component reports that it added nothing

    added = true;
    block->VfillBOMList(nullptr, true, added, list, true, items, cables);
    EXPECT_TRUE(added); // a named component does nothing at all
    EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(items + cables, 0);
}
} // namespace
