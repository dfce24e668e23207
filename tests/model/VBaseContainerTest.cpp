#include "VModelTestSupport.h"

#include "core/log/VDebugLog.h"
#include "model/VContainerEditingAttributes.h"
#include "support/VScriptedMessageBoxes.h"

namespace
{
using VBaseContainerTest = VModelTest;

juce::Array<uint16_t> vcompIDs(const VBaseContainer& container)
{
    juce::Array<uint16_t> ids;
    int32_t index = 0;
    while (auto* child = container.VgetNextChild(index))
        ids.add(child->VgetCompID());
    return ids;
}

juce::StringArray vnames(const VBaseContainer& container)
{
    juce::StringArray names;
    int32_t index = 0;
    while (auto* child = container.VgetNextChild(index))
        names.add(dynamic_cast<VNamedComponent*>(child)->VgetName());
    return names;
}

juce::Array<int32_t> vdisplayOrders(const VBaseContainer& container)
{
    juce::Array<int32_t> orders;
    int32_t index = 0;
    while (auto* child = container.VgetNextChild(index))
        orders.add(child->VgetDisplayOrder());
    return orders;
}

// --- COMP_ID allocation ---------------------------------------------------------------------------------

TEST_F(VBaseContainerTest, NewChildrenGetTheNextFreeIdAndReleasedIdsAreReused)
{
    auto document = vmakeDocument();
    for (int i = 1; i <= 50; ++i)
        ASSERT_TRUE(document->VaddChild(vmakeBlock(*document, "B")));
    auto* next = vmakeBlock(*document, "B");
    ASSERT_TRUE(document->VaddChild(next));
    EXPECT_EQ(next->VgetCompID(), 51);

    document->VremoveChildByCompID(20);
    EXPECT_EQ(document->VgetChildByCompID(20), nullptr);
    auto* reuse = vmakeBlock(*document, "B");
    ASSERT_TRUE(document->VaddChild(reuse));
    EXPECT_EQ(reuse->VgetCompID(), 20);
    EXPECT_EQ(document->VgetChildByCompID(20), reuse);
}

TEST_F(VBaseContainerTest, AChildKeepsAFreeIdOfItsOwn)
{
    auto document = vmakeDocument();
    auto* block = vmakeBlock(*document, "B");
    block->VsetCompID(300);
    ASSERT_TRUE(document->VaddChild(block));
    EXPECT_EQ(block->VgetCompID(), 300);
    auto* after = vmakeBlock(*document, "B");
    ASSERT_TRUE(document->VaddChild(after));
    EXPECT_EQ(after->VgetCompID(), 301); // counting goes on above the highest id seen
}

TEST_F(VBaseContainerTest, ADuplicateIdReadFromAFileGivesTheSecondChildAFreshId)
{
    auto document = vmakeDocument();
    ASSERT_TRUE(document->VloadXML(vparseElement("<DOCUMENT DEF_ID=\"130003\">"
                                                 "<COMPONENT DEF_ID=\"70000\" COMP_ID=\"5\" NAME=\"First\"/>"
                                                 "<COMPONENT DEF_ID=\"70000\" COMP_ID=\"5\" NAME=\"Second\"/>"
                                                 "</DOCUMENT>")
                                       .get()));
    ASSERT_EQ(document->VgetChildCount(), 2);
    int32_t index = 0;
    auto* first = dynamic_cast<VTestBlock*>(document->VgetNextChild(index));
    auto* second = dynamic_cast<VTestBlock*>(document->VgetNextChild(index));
    EXPECT_EQ(first->VgetCompID(), 5);
    EXPECT_NE(second->VgetCompID(), 5);
    EXPECT_NE(second->VgetCompID(), 0);
    EXPECT_EQ(document->VgetChildByCompID(5), first);
    EXPECT_EQ(document->VgetChildByCompID(second->VgetCompID()), second);
    EXPECT_TRUE(first->reassignedFrom.empty());
    EXPECT_EQ(second->reassignedFrom, std::vector<uint16_t> { 5 }); // so its links can follow it

    // Removing the second must not release the id the first still holds.
    document->VremoveChild(second);
    auto* next = vmakeBlock(*document, "B");
    ASSERT_TRUE(document->VaddChild(next));
    EXPECT_NE(next->VgetCompID(), 5);
}

TEST_F(VBaseContainerTest, AddingIsRefusedWhenNoIdIsLeft)
{
    VBaseContainer container; // a bare container: no refit, no undo, plain objects
    for (int id = 1; id <= 65534; ++id)
        ASSERT_TRUE(container.VaddChild(new VBaseObject()));
    EXPECT_EQ(container.VgetChildCount(), 65534);

    auto extra = std::make_unique<VBaseObject>();
    EXPECT_FALSE(container.VaddChild(extra.get()));
    EXPECT_EQ(extra->VgetCompID(), 0);
    EXPECT_EQ(container.VgetChildCount(), 65534);

    // Once one id is free again, it is handed out.
    container.VremoveChildByCompID(1000);
    EXPECT_TRUE(container.VaddChild(extra.get()));
    EXPECT_EQ(extra.release()->VgetCompID(), 1000);
}

TEST_F(VBaseContainerTest, AChildIsAddedOnceAndOnlyChildrenAreRemoved)
{
    auto document = vmakeDocument();
    auto* block = vmakeBlock(*document, "B");
    ASSERT_TRUE(document->VaddChild(block));
    EXPECT_FALSE(document->VaddChild(block));
    EXPECT_FALSE(document->VaddChild(nullptr));
    EXPECT_EQ(document->VgetChildCount(), 1);

    auto stranger = vcreate<VTestBlock>(vtestBlockID);
    stranger->VsetCompID(block->VgetCompID());
    EXPECT_FALSE(document->VremoveChild(stranger.get()));
    EXPECT_EQ(document->VgetChildByCompID(block->VgetCompID()), block);
}

TEST_F(VBaseContainerTest, RefusedAddsAndRemovesAreReportedToTheDebugLog)
{
    auto document = vmakeDocument();
    auto* block = vmakeBlock(*document, "B");
    ASSERT_TRUE(document->VaddChild(block));
    juce::StringArray logged;
    VDebugLog::VScopedSink sink([&](VDebugLogLevel, const juce::String& text) { logged.add(text); });

    EXPECT_FALSE(document->VaddChild(block));
    EXPECT_FALSE(document->VaddChild(nullptr));
    EXPECT_FALSE(document->VremoveChild(nullptr));
    const juce::StringArray expected { "VBaseContainer::VaddChild: child is already in the container :"
                                           + juce::String(block->VgetCompID()),
                                       "VBaseContainer::VaddChild: trying to add null child",
                                       "VBaseContainer::VremoveChild: trying to remove null child" };
    EXPECT_EQ(logged.joinIntoString("\n"), expected.joinIntoString("\n"));
}

// --- names --------------------------------------------------------------------------------------------

struct NameCase
{
    const char* description;
    std::vector<const char*> addedNames;
    bool nameRegistry;
    std::vector<const char*> resultingNames;
};

void PrintTo(const NameCase& testCase, std::ostream* stream)
{
    *stream << testCase.description;
}

class VContainerNameTest : public VModelTest, public ::testing::WithParamInterface<NameCase>
{
};

TEST_P(VContainerNameTest, ChildNamesAreMadeUniqueOnlyWithARegistry)
{
    const auto& testCase = GetParam();
    auto document = vmakeDocument(testCase.nameRegistry);
    for (const auto* name : testCase.addedNames)
        ASSERT_TRUE(document->VaddChild(vmakeBlock(*document, name)));
    juce::StringArray expected;
    for (const auto* name : testCase.resultingNames)
        expected.add(name);
    EXPECT_EQ(vnames(*document), expected) << testCase.description;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, VContainerNameTest, ::testing::Values(
    NameCase { "a taken name gets -1, then -2", { "Amp", "Amp", "Amp" }, true, { "Amp", "Amp-1", "Amp-2" } },
    NameCase { "a trailing number counts up", { "Rack_7", "Rack_7" }, true, { "Rack_7", "Rack_8" } },
    NameCase { "names compare without case", { "amp", "AMP" }, true, { "amp", "AMP-1" } },
    NameCase { "without a registry names repeat", { "Amp", "Amp" }, false, { "Amp", "Amp" } }));
// clang-format on

TEST_F(VBaseContainerTest, ARemovedChildsNameIsFreeAgain)
{
    auto document = vmakeDocument(true);
    auto* amp = vmakeBlock(*document, "Amp");
    ASSERT_TRUE(document->VaddChild(amp));
    document->VremoveChild(amp);
    EXPECT_FALSE(document->VisNameTaken("Amp"));
    auto* again = vmakeBlock(*document, "Amp");
    ASSERT_TRUE(document->VaddChild(again));
    EXPECT_EQ(again->VgetName(), "Amp");
}

TEST_F(VBaseContainerTest, RenamingRefusesTakenNamesAndLeavesTheRegistryAsItWas)
{
    VScriptedMessageBoxes boxes;
    auto document = vmakeDocument(true);
    auto* amp = vmakeBlock(*document, "Amp");
    auto* mixer = vmakeBlock(*document, "Mixer");
    ASSERT_TRUE(document->VaddChild(amp));
    ASSERT_TRUE(document->VaddChild(mixer));
    document->VsetModifiedRecursive(false);

    // A name in use (in any case) is refused with the warning box.
    EXPECT_FALSE(mixer->VsetPropertyValue(vpropertyName, "AMP"));
    ASSERT_EQ(boxes.getNumAsked(), 1);
    EXPECT_EQ(boxes.getAsked()[0].message, "Name already used. Please select a different name!");
    EXPECT_EQ(mixer->VgetName(), "Mixer");
    EXPECT_TRUE(document->VisNameTaken("Amp"));
    EXPECT_TRUE(document->VisNameTaken("Mixer"));
    EXPECT_FALSE(mixer->VisModified());

    // An empty name is refused with its own message; the same name changes nothing.
    EXPECT_FALSE(mixer->VsetPropertyValue(vpropertyName, ""));
    ASSERT_EQ(boxes.getNumAsked(), 2);
    EXPECT_EQ(boxes.getAsked()[1].message, "Component name cannot be empty. Please Retry!");
    EXPECT_FALSE(mixer->VsetPropertyValue(vpropertyName, "Mixer"));
    EXPECT_TRUE(mixer->VreplaceName("Mixer"));
    EXPECT_EQ(boxes.getNumAsked(), 2);
    EXPECT_FALSE(mixer->VisModified());

    // A free name moves the registration.
    EXPECT_TRUE(mixer->VsetPropertyValue(vpropertyName, "Desk"));
    EXPECT_TRUE(mixer->VisModified());
    EXPECT_TRUE(document->VisNameTaken("Desk"));
    EXPECT_FALSE(document->VisNameTaken("Mixer"));

    // Changing only the letter case is a rename of the same registered name.
    EXPECT_TRUE(mixer->VreplaceName("DESK"));
    EXPECT_EQ(mixer->VgetName(), "DESK");
    EXPECT_TRUE(document->VisNameTaken("desk"));
}

TEST_F(VBaseContainerTest, ARenameWhoseOldNameWasNeverRegisteredChangesNothing)
{
    auto document = vmakeDocument(true);
    auto* block = vmakeBlock(*document, "Amp");
    ASSERT_TRUE(document->VaddChild(block));
    block->VsetName("Ghost"); // stored without the registry

    EXPECT_FALSE(block->VreplaceName("New"));
    EXPECT_EQ(block->VgetName(), "Ghost");
    EXPECT_FALSE(document->VisNameTaken("New"));
    EXPECT_TRUE(document->VisNameTaken("Amp"));
    EXPECT_FALSE(block->VreplaceName("GHOST"));
}

TEST_F(VBaseContainerTest, RenamingWithoutAContainerIsRefusedAndWithoutARegistryAllowed)
{
    auto loose = vcreate<VTestBlock>(vtestBlockID);
    EXPECT_FALSE(loose->VreplaceName("X"));

    auto document = vmakeDocument(false);
    auto* first = vmakeBlock(*document, "Amp");
    auto* second = vmakeBlock(*document, "Other");
    ASSERT_TRUE(document->VaddChild(first));
    ASSERT_TRUE(document->VaddChild(second));
    EXPECT_TRUE(second->VreplaceName("Amp"));
    EXPECT_EQ(document->VmakeUniqueName("Amp"), "Amp");
}

// --- reading --------------------------------------------------------------------------------------------

TEST_F(VBaseContainerTest, ReadingSkipsUnknownTagsAndElementsWithoutDefId)
{
    auto document = vmakeDocument();
    ASSERT_TRUE(document->VloadXML(vparseElement("<DOCUMENT DEF_ID=\"130003\" CONTAINER_HEIGHT=\"900\">"
                                                 "<UNKNOWN DEF_ID=\"70000\"/>"
                                                 "<COMPONENT NAME=\"NoDefId\"/>"
                                                 "<component DEF_ID=\"70000\"/>"
                                                 "<COMPONENT DEF_ID=\"70000\" NAME=\"Kept\"/>"
                                                 "<SHAPE DEF_ID=\"70011\"/>"
                                                 "</DOCUMENT>")
                                       .get()));
    EXPECT_EQ(document->VgetChildCount(), 2);
    EXPECT_EQ(document->VgetChildNameByCompID(1), "Kept");
    EXPECT_EQ(document->VgetChildNameByCompID(2), ""); // not a named component
    EXPECT_TRUE(document->VisUndoBufferEmpty());
}

TEST_F(VBaseContainerTest, AReadInStepsTellsEachChildTakenThenTheEndAndReadsWhatAReadInOneGoes)
{
    const auto element = vparseElement("<DOCUMENT DEF_ID=\"130003\" CONTAINER_HEIGHT=\"900\">"
                                       "<COMPONENT DEF_ID=\"70000\" COMP_ID=\"3\" NAME=\"First\" X=\"5\"/>"
                                       "<UNKNOWN DEF_ID=\"70000\"/>"
                                       "<COMPONENT DEF_ID=\"70000\" COMP_ID=\"3\" NAME=\"Second\"/>"
                                       "<SHAPE DEF_ID=\"70011\" DISPLAY_ORDER=\"0\"/>"
                                       "<EDIT_ATTR DEF_ID=\"231001\" X=\"100\" Y=\"50\"/>"
                                       "</DOCUMENT>");
    auto inOneGo = vmakeDocument();
    ASSERT_TRUE(inOneGo->VloadXML(element.get()));

    auto inSteps = vmakeDocument();
    std::vector<double> shares;
    inSteps->VsetLoadStepCallback([&](double share) { shares.push_back(share); });
    ASSERT_TRUE(inSteps->VloadXML(element.get()));
    // One step per child added (the unknown element and the editing attributes are none), then the end.
    EXPECT_EQ(shares, (std::vector<double> { 1.0 / 5, 3.0 / 5, 4.0 / 5, 1.0 }));
    EXPECT_EQ(vwriteElement(*inSteps), vwriteElement(*inOneGo));
}

TEST_F(VBaseContainerTest, AMissingContainerSizeReadsAsZero)
{
    auto document = vmakeDocument();
    ASSERT_EQ(document->VgetContainerWidth(), 3000);
    ASSERT_TRUE(document->VloadXML(vparseElement("<DOCUMENT DEF_ID=\"130003\" CONTAINER_HEIGHT=\"900\"/>").get()));
    EXPECT_EQ(document->VgetContainerWidth(), 0);
    EXPECT_EQ(document->VgetContainerHeight(), 900);
}

struct DanteMigrationCase
{
    const char* element;
    int32_t expectedTypeID;
};

void PrintTo(const DanteMigrationCase& testCase, std::ostream* stream)
{
    *stream << testCase.element;
}

class VDanteMigrationTest : public VModelTest, public ::testing::WithParamInterface<DanteMigrationCase>
{
};

TEST_P(VDanteMigrationTest, OldDanteBlocksAreReadAsTheirCurrentKinds)
{
    auto document = vmakeDocument();
    ASSERT_TRUE(document->VloadXML(
        vparseElement(juce::String("<DOCUMENT DEF_ID=\"130003\">") + GetParam().element + "</DOCUMENT>").get()));
    ASSERT_EQ(document->VgetChildCount(), 1);
    EXPECT_EQ(document->VgetChildByCompID(1)->VgetDefinitionID(), GetParam().expectedTypeID) << GetParam().element;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, VDanteMigrationTest, ::testing::Values(
    DanteMigrationCase { "<COMPONENT DEF_ID=\"70016\" DEF_NAME=\"SYSTEM_DANTE_IO_TRANSMITTER\"/>", 70019 },
    DanteMigrationCase { "<COMPONENT DEF_ID=\"70015\" DEF_NAME=\"SYSTEM_DANTE_IO_RECEIVER\"/>", 70020 },
    DanteMigrationCase { "<COMPONENT DEF_ID=\"70015\"/>", 70015 },
    DanteMigrationCase { "<COMPONENT DEF_ID=\"70016\" DEF_NAME=\"SOMETHING_ELSE\"/>", 70016 },
    DanteMigrationCase { "<COMPONENT DEF_ID=\"70000\" DEF_NAME=\"SYSTEM_DANTE_IO_RECEIVER\"/>", 70000 }));
// clang-format on

TEST_F(VBaseContainerTest, ReadingStopsAtAChildTheFactoryCannotCreateAndKeepsWhatWasRead)
{
    auto document = vmakeDocument();
    EXPECT_FALSE(document->VloadXML(vparseElement("<DOCUMENT DEF_ID=\"130003\">"
                                                  "<COMPONENT DEF_ID=\"70000\" NAME=\"A\"/>"
                                                  "<COMPONENT DEF_ID=\"52\"/>"
                                                  "<COMPONENT DEF_ID=\"70000\" NAME=\"C\"/>"
                                                  "</DOCUMENT>")
                                        .get()));
    EXPECT_EQ(vnames(*document), juce::StringArray({ "A" }));
}

TEST_F(VBaseContainerTest, TheLastEditingAttributesElementWins)
{
    auto document = vmakeDocument();
    ASSERT_TRUE(document->VloadXML(vparseElement("<DOCUMENT DEF_ID=\"130003\">"
                                                 "<EDIT_ATTR DEF_ID=\"231001\" X=\"5\"/>"
                                                 "<COMPONENT DEF_ID=\"70000\"/>"
                                                 "<EDIT_ATTR DEF_ID=\"231001\" X=\"7\" SCALE=\"0.5\"/>"
                                                 "</DOCUMENT>")
                                       .get()));
    auto* attributes = document->VgetEditingAttributes();
    ASSERT_NE(attributes, nullptr);
    EXPECT_EQ(attributes->VgetEditX(), 7);
    EXPECT_DOUBLE_EQ(attributes->VgetEditScale(), 0.5);
    EXPECT_EQ(document->VgetChildCount(), 1);
}

// --- writing --------------------------------------------------------------------------------------------

TEST_F(VBaseContainerTest, ADocumentIsWrittenWithItsChildrenAndEditingAttributesAndReadsBackTheSame)
{
    auto document = vmakeDocument();
    document->VsetName("Doc");
    ASSERT_TRUE(document->VaddChild(vmakeBlock(*document, "A&B", 10, 20, 30, 40)));
    auto* shape = vcreate<VTestShape>(vtestShapeID, document.get()).release();
    ASSERT_TRUE(document->VaddChild(shape));
    document->VgetEditingAttributes()->VsetEditPosition(100, 50);

    const auto written = vwriteElement(*document);
    EXPECT_EQ(written,
              "\n<DOCUMENT DEF_ID=\"130003\" X=\"0\" Y=\"0\" WIDTH=\"10\" HEIGHT=\"10\" COMP_COLOR=\"black\""
              " BORDER_COLOR=\"darkslategrey\" TEXT_COLOR=\"white\" CONTAINER_WIDTH=\"700\" CONTAINER_HEIGHT=\"700\""
              " NAME=\"Doc\">"
              "\n<COMPONENT DEF_ID=\"70000\" COMP_ID=\"1\" DISPLAY_ORDER=\"0\" X=\"10\" Y=\"20\" WIDTH=\"30\""
              " HEIGHT=\"40\" COMP_COLOR=\"black\" BORDER_COLOR=\"darkslategrey\" TEXT_COLOR=\"white\""
              " NAME=\"A&amp;B\">"
              "\n</COMPONENT>"
              "\n<SHAPE DEF_ID=\"70011\" COMP_ID=\"2\" DISPLAY_ORDER=\"1\" X=\"0\" Y=\"0\" WIDTH=\"10\" HEIGHT=\"10\""
              " COMP_COLOR=\"black\" BORDER_COLOR=\"darkslategrey\" TEXT_COLOR=\"white\">"
              "\n</SHAPE>"
              "\n<EDIT_ATTR DEF_ID=\"231001\" X=\"100\" Y=\"50\">"
              "\n</EDIT_ATTR>"
              "\n</DOCUMENT>");

    auto reread = vmakeDocument();
    ASSERT_TRUE(reread->VloadXML(vparseElement(written).get()));
    EXPECT_EQ(vwriteElement(*reread), written);
}

struct EditingAttributesCase
{
    int32_t x, y, width, height;
    double scale;
    const char* written;
};

void PrintTo(const EditingAttributesCase& testCase, std::ostream* stream)
{
    *stream << testCase.x << "," << testCase.y << " " << testCase.width << "x" << testCase.height << " scale "
            << testCase.scale;
}

class VEditingAttributesTest : public VModelTest, public ::testing::WithParamInterface<EditingAttributesCase>
{
};

TEST_P(VEditingAttributesTest, OnlyValuesAwayFromTheirDefaultsAreWritten)
{
    const auto& testCase = GetParam();
    auto attributes = vcreate<VContainerEditingAttributes>(231001);
    ASSERT_NE(attributes, nullptr);
    attributes->VsetEditPosition(testCase.x, testCase.y);
    attributes->VsetEditSize(testCase.width, testCase.height);
    attributes->VsetEditScale(testCase.scale);
    const auto written = vwriteElement(*attributes);
    EXPECT_EQ(written, juce::String("\n<EDIT_ATTR DEF_ID=\"231001\"") + testCase.written + ">\n</EDIT_ATTR>");

    auto reread = vcreate<VContainerEditingAttributes>(231001);
    ASSERT_TRUE(reread->VloadXMLAttribute(vparseElement(written).get()));
    EXPECT_EQ(reread->VgetEditX(), std::max(0, testCase.x));
    EXPECT_EQ(reread->VgetEditWidth(), std::max(0, testCase.width));
    EXPECT_NEAR(reread->VgetEditScale(), testCase.scale < 1.0 ? testCase.scale : 1.0, 1e-6); // six digits written
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, VEditingAttributesTest, ::testing::Values(
    EditingAttributesCase { 0, 0, 0, 0, 1.0, "" },
    EditingAttributesCase { -20, 0, 0, 0, 1.0, "" },
    EditingAttributesCase { 10, 20, 800, 600, 1.5, " X=\"10\" Y=\"20\" WIDTH=\"800\" HEIGHT=\"600\"" },
    EditingAttributesCase { 0, 0, 0, 0, 0.75, " SCALE=\"0.75\"" },
    EditingAttributesCase { 0, 0, 0, 0, 0.8, " SCALE=\"0.8\"" },
    EditingAttributesCase { 0, 0, 0, 0, 1.0 / 3.0, " SCALE=\"0.333333\"" }));
// clang-format on

TEST_F(VBaseContainerTest, EditingAttributesBeyondAnyEditorAreBoundedWhenRead)
{
    // A damaged or hostile file: positions and sizes within a million pixels, the zoom within the editors' 0.3 to 1,
    // and a zoom that is no number as 1.
    const struct
    {
        const char* attributes;
        int32_t x, width;
        double scale;
    } cases[] = {
        { R"(X="2147483647" WIDTH="2147483647" SCALE="1e-300")", 1000000, 1000000, 0.3 },
        { R"(X="-2147483648" WIDTH="-5" SCALE="-2")", -1000000, -5, 0.3 },
        { R"(SCALE="nan")", 0, 0, 1.0 },
        { R"(SCALE="inf")", 0, 0, 1.0 },
        { R"(SCALE="1e308")", 0, 0, 1.0 },
        { R"(X="1000000" WIDTH="999999" SCALE="0.3")", 1000000, 999999, 0.3 },
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.attributes);
        auto attributes = vcreate<VContainerEditingAttributes>(231001);
        ASSERT_TRUE(attributes->VloadXMLAttribute(
            vparseElement(juce::String("<EDIT_ATTR DEF_ID=\"231001\" ") + entry.attributes + "/>").get()));
        EXPECT_EQ(attributes->VgetEditX(), entry.x);
        EXPECT_EQ(attributes->VgetEditWidth(), entry.width);
        EXPECT_DOUBLE_EQ(attributes->VgetEditScale(), entry.scale);
    }
}

TEST_F(VBaseContainerTest, EditingAttributeSettersReportWhetherAnythingChanged)
{
    auto attributes = vcreate<VContainerEditingAttributes>(231001);
    EXPECT_TRUE(attributes->VsetEditScale(0.8));
    EXPECT_FALSE(attributes->VsetEditScale(0.805));
    EXPECT_DOUBLE_EQ(attributes->VgetEditScale(), 0.8);
    EXPECT_TRUE(attributes->VsetEditScale(0.79));
    EXPECT_FALSE(attributes->VsetEditPosition(0, 0));
    EXPECT_TRUE(attributes->VsetEditPosition(0, 1));
}

// --- listeners ------------------------------------------------------------------------------------------

TEST_F(VBaseContainerTest, ListenersAreCalledNewestFirstAndMayRemoveListenersDuringACall)
{
    auto document = vmakeDocument();
    juce::StringArray log;
    VRecordingContainerListener first("first", log), second("second", log);
    struct Remover : public VRecordingContainerListener
    {
        using VRecordingContainerListener::VRecordingContainerListener;
        void VcontainerChildAdded(VBaseObject* child) override
        {
            VRecordingContainerListener::VcontainerChildAdded(child);
            container->VremoveContainerListener(this);
            container->VremoveContainerListener(victim);
        }
        VBaseContainer* container = nullptr;
        VContainerListener* victim = nullptr;
    };
    Remover third("third", log);
    third.container = document.get();
    third.victim = &second;

    document->VaddContainerListener(&first);
    document->VaddContainerListener(&second);
    document->VaddContainerListener(&third);
    document->VaddContainerListener(&first); // once only

    ASSERT_TRUE(document->VaddChild(vmakeBlock(*document, "A")));
    ASSERT_TRUE(document->VaddChild(vmakeBlock(*document, "B")));
    EXPECT_EQ(log.joinIntoString("|"), "third added A|first added A|first size 700x700|first added B");
}

TEST_F(VBaseContainerTest, RemovalsGoToTheRemovalListenersBeforeTheChildIsDeleted)
{
    // The listeners outlive the document: the child that its history keeps tells its destroyed listener when
    // the document goes at the end of the test.
    juce::StringArray log;
    VRecordingContainerListener main("main", log), removal("removal", log);
    VDestructionCounter destroyed;
    auto document = vmakeDocument();
    document->VaddContainerListener(&main);
    document->VaddContainerRemovalListener(&removal);
    auto* block = vmakeBlock(*document, "A");
    ASSERT_TRUE(document->VaddChild(block));
    block->VaddComponentDestroyedListener(&destroyed);
    log.clear();

    document->VremoveChild(block);
    EXPECT_EQ(log.joinIntoString("|"), "removal removed A");
    EXPECT_EQ(destroyed.destroyed, 0); // the document keeps it for undo
}

TEST_F(VBaseContainerTest, AnUnchangedSizeSendsNoNotification)
{
    auto document = vmakeDocument();
    juce::StringArray log;
    VRecordingContainerListener listener("l", log);
    document->VaddContainerListener(&listener);
    document->VsetContainerSize(3000, 2000);
    EXPECT_TRUE(log.isEmpty());
    document->VsetContainerSize(3000, 2100);
    EXPECT_EQ(log.joinIntoString("|"), "l size 3000x2100");
}

// --- display order --------------------------------------------------------------------------------------

TEST_F(VBaseContainerTest, SendingToBackThenNormalisingKeepsTheOtherOrder)
{
    auto document = vmakeDocument();
    for (const auto* name : { "A", "B", "C" })
        ASSERT_TRUE(document->VaddChild(vmakeBlock(*document, name)));
    ASSERT_EQ(vdisplayOrders(*document), juce::Array<int32_t>({ 0, 1, 2 }));

    document->VsendChildToBack(3);
    EXPECT_EQ(vdisplayOrders(*document), juce::Array<int32_t>({ 1, 2, 0 }));
    document->VsendChildToBack(2);
    EXPECT_EQ(vdisplayOrders(*document), juce::Array<int32_t>({ 2, 0, 1 }));
    document->VnormalizeDisplayOrder();
    EXPECT_EQ(vdisplayOrders(*document), juce::Array<int32_t>({ 2, 0, 1 }));

    document->VbringChildToFront(2);
    EXPECT_EQ(vdisplayOrders(*document), juce::Array<int32_t>({ 2, 3, 1 }));
    EXPECT_EQ(document->VgetHighestDisplayOrder(), 3);
    document->VnormalizeDisplayOrder();
    EXPECT_EQ(vdisplayOrders(*document), juce::Array<int32_t>({ 1, 2, 0 }));
    EXPECT_EQ(document->VgetHighestDisplayOrder(), 2);

    int32_t counter = 0;
    EXPECT_EQ(document->VgetChildByDisplayOrder(counter)->VgetCompID(), 3);
    EXPECT_EQ(counter, 1);
}

struct NormaliseCase
{
    std::vector<int32_t> orders;
    std::vector<int32_t> expected;
};

void PrintTo(const NormaliseCase& testCase, std::ostream* stream)
{
    for (const auto order : testCase.orders)
        *stream << order << " ";
}

class VNormaliseDisplayOrderTest : public VModelTest, public ::testing::WithParamInterface<NormaliseCase>
{
};

TEST_P(VNormaliseDisplayOrderTest, RenumbersInOrderWithTiesInListOrder)
{
    VBaseContainer container;
    for (const auto order : GetParam().orders)
    {
        auto* child = new VBaseObject();
        child->VsetDisplayOrder(order);
        ASSERT_TRUE(container.VaddChild(child));
    }
    for (int i = 0; i < container.VgetChildCount(); ++i) // the add gives negative orders the next one
    {
        int32_t index = i;
        container.VgetNextChild(index)->VsetDisplayOrder(GetParam().orders[static_cast<size_t>(i)]);
    }
    container.VnormalizeDisplayOrder();
    EXPECT_EQ(vdisplayOrders(container), juce::Array<int32_t>(GetParam().expected.data(),
                                                              static_cast<int>(GetParam().expected.size())));
    EXPECT_EQ(container.VgetHighestDisplayOrder(), static_cast<int32_t>(GetParam().orders.size()) - 1);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, VNormaliseDisplayOrderTest, ::testing::Values(
    NormaliseCase { { 0, 1, 2 }, { 0, 1, 2 } },
    NormaliseCase { { 5, 0, 9, 3 }, { 2, 0, 3, 1 } },
    NormaliseCase { { 4, 4, 1, 4 }, { 1, 2, 0, 3 } },
    NormaliseCase { { 1000000, 7, 2000000000 }, { 1, 0, 2 } },
    NormaliseCase { { 3, -1, 0 }, { 1, 2, 0 } },
    NormaliseCase { { }, { } }));
// clang-format on

TEST_F(VBaseContainerTest, SettingADisplayOrderMovesTheOthersUp)
{
    auto document = vmakeDocument();
    for (const auto* name : { "A", "B", "C" })
        ASSERT_TRUE(document->VaddChild(vmakeBlock(*document, name)));
    document->VsetChildDisplayOrder(document->VgetChildByCompID(3), 1);
    EXPECT_EQ(vdisplayOrders(*document), juce::Array<int32_t>({ 0, 2, 1 }));
}

// --- cloning and the undo-held flag ----------------------------------------------------------------------

TEST_F(VBaseContainerTest, CloningKeepsFreeIdsAndMakesNamesUniqueInTheTarget)
{
    auto source = vmakeDocument();
    ASSERT_TRUE(source->VaddChild(vmakeBlock(*source, "Amp", 10, 10)));
    ASSERT_TRUE(source->VaddChild(vmakeBlock(*source, "Mixer", 200, 10)));

    auto target = vmakeDocument(true);
    auto* existing = vmakeBlock(*target, "Amp");
    existing->VsetCompID(1);
    ASSERT_TRUE(target->VaddChild(existing));

    source->VcloneChildren(target.get());
    EXPECT_EQ(vnames(*target), juce::StringArray({ "Amp", "Amp-1", "Mixer" }));
    EXPECT_EQ(vcompIDs(*target), juce::Array<uint16_t>({ 1, 2, 3 })); // a taken id gives way to a fresh one
    int32_t index = 1;
    auto* copy = dynamic_cast<VTestBlock*>(target->VgetNextChild(index));
    EXPECT_EQ(copy->VgetOwner(), target.get());
    EXPECT_EQ(copy->VgetX(), 10);
    EXPECT_EQ(vnames(*source), juce::StringArray({ "Amp", "Mixer" }));
}

TEST_F(VBaseContainerTest, CloningADocumentIntoItselfCopiesEachChildOnce)
{
    auto document = vmakeDocument(true);
    ASSERT_TRUE(document->VaddChild(vmakeBlock(*document, "Amp")));
    document->VcloneChildren(document.get());
    EXPECT_EQ(vnames(*document), juce::StringArray({ "Amp", "Amp-1" }));
}

TEST_F(VBaseContainerTest, ARemovedChildThatUndoKeepsIsNotDeletedAndItsIdIsReused)
{
    VTestDocument container; // plain base removal: the flag alone decides
    container.VobjectInitialize();
    auto* kept = vmakeBlock(container, "Kept");
    ASSERT_TRUE(container.VaddChild(kept));
    container.VdisableUndoRecording();
    kept->VsetUndoHeld(true);
    VDestructionCounter destroyed;
    kept->VaddComponentDestroyedListener(&destroyed);
    ASSERT_TRUE(container.VremoveChild(kept));
    EXPECT_EQ(destroyed.destroyed, 0);

    auto* next = vmakeBlock(container, "Next");
    ASSERT_TRUE(container.VaddChild(next));
    EXPECT_EQ(next->VgetCompID(), 1);
    delete kept;
    EXPECT_EQ(destroyed.destroyed, 1);
}

TEST_F(VBaseContainerTest, ChildrenExtentCoversTheSizableChildren)
{
    auto document = vmakeDocument();
    int32_t width = -1, height = -1;
    document->VgetChildrenExtent(width, height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
    ASSERT_TRUE(document->VaddChild(vmakeBlock(*document, "A", 100, 300, 50, 50)));
    ASSERT_TRUE(document->VaddChild(vmakeBlock(*document, "B", 400, 20, 10, 10)));
    ASSERT_TRUE(document->VaddChild(new VBaseObject()));
    document->VgetChildrenExtent(width, height);
    EXPECT_EQ(width, 410);
    EXPECT_EQ(height, 350);
}

TEST_F(VBaseContainerTest, ChildrenExtentFollowsEveryWayAChildMovesAndLeaves)
{
    auto document = vmakeDocument();
    auto* a = vmakeBlock(*document, "A", 100, 300, 50, 50);
    auto* b = vmakeBlock(*document, "B", 400, 20, 10, 10);
    ASSERT_TRUE(document->VaddChild(a));
    ASSERT_TRUE(document->VaddChild(b));
    const auto extent = [&document] {
        int32_t width = -1, height = -1;
        document->VgetChildrenExtent(width, height);
        return juce::Point<int32_t>(width, height);
    };

    b->VsetPosition(10, 10); // the rightmost child moves left: A's edge counts now
    EXPECT_EQ(extent(), juce::Point<int32_t>(150, 350));
    a->VsetSize(500, 5);
    EXPECT_EQ(extent(), juce::Point<int32_t>(600, 305));
    ASSERT_TRUE(a->VsetPropertyValue(3, 0)); // the X row
    EXPECT_EQ(extent(), juce::Point<int32_t>(500, 305));

    // A saved state copied back, and a state read from an element, move the child as well.
    auto saved = vcreate<VTestBlock>(a->VgetDefinitionID());
    b->VobjectClone(saved.get(), false); // B's bounds: 10, 10, 10, 10
    saved->VobjectClone(a, false);
    EXPECT_EQ(extent(), juce::Point<int32_t>(20, 20));
    ASSERT_TRUE(a->VloadXMLAttribute(vparseElement("<B X=\"700\" Y=\"0\" WIDTH=\"1\" HEIGHT=\"1\"/>").get()));
    EXPECT_EQ(extent(), juce::Point<int32_t>(701, 20));

    // A child that left no longer counts, not even when it moves while an undo entry keeps it.
    document->VremoveChild(a);
    EXPECT_EQ(extent(), juce::Point<int32_t>(20, 20));
    a->VsetPosition(2000, 2000);
    EXPECT_EQ(extent(), juce::Point<int32_t>(20, 20));
    document->VperformUndoAction();
    EXPECT_EQ(extent(), juce::Point<int32_t>(2001, 2001));
    document->VremoveChild(b);
    document->VremoveChild(a);
    EXPECT_EQ(extent(), juce::Point<int32_t>(0, 0));
}

TEST_F(VBaseContainerTest, ChildrenExtentHoldsThroughLongHistoriesOfSharedAndSingleEdges)
{
    // Children on a grid share their edges and stray ones hold an edge alone; edges come, go and come back
    // many times, as moves, resizes, removals, additions and undo steps make them. After every step the extent
    // is the largest edge of the children there.
    auto document = vmakeDocument();
    juce::Random random(50);
    const auto place = [&random](VTestBlock& block) {
        if (random.nextInt(3) == 0)
            block.VsetBounds(random.nextInt(5000), random.nextInt(5000), 1 + random.nextInt(300), 1 + random.nextInt(300));
        else
            block.VsetBounds(20 * random.nextInt(40), 20 * random.nextInt(40), 10, 10);
    };
    const auto largestEdges = [&document] {
        juce::Point<int32_t> largest;
        int32_t index = 0;
        while (auto* child = document->VgetNextChild(index))
            if (auto* block = dynamic_cast<VTestBlock*>(child))
                largest = { std::max(largest.x, block->VgetBounds().getRight()),
                            std::max(largest.y, block->VgetBounds().getBottom()) };
        return largest;
    };
    std::vector<VTestBlock*> placed;
    for (int32_t step = 0; step < 3000; ++step)
    {
        const int32_t kind = random.nextInt(10);
        if (kind < 3 || document->VgetChildCount() < 5)
        {
            auto* block = vmakeBlock(*document, "B");
            place(*block);
            ASSERT_TRUE(document->VaddChild(block));
        }
        else if (kind < 6)
        {
            int32_t index = random.nextInt(document->VgetChildCount());
            place(*dynamic_cast<VTestBlock*>(document->VgetNextChild(index)));
        }
        else if (kind < 9)
        {
            int32_t index = random.nextInt(document->VgetChildCount());
            document->VremoveChild(document->VgetNextChild(index));
        }
        else
        {
            document->VperformUndoAction();
        }
        int32_t width = -1, height = -1;
        document->VgetChildrenExtent(width, height);
        ASSERT_EQ(juce::Point<int32_t>(width, height), largestEdges()) << "step " << step;
    }
}
} // namespace

namespace
{
// A container that refuses to give up one child and records the removals that reach its override.
class VKeepingContainer : public VBaseContainer
{
public:
    bool VremoveChild(VBaseObject* child) override
    {
        if (child == kept)
            return false;
        removedOrders.add(child->VgetDisplayOrder());
        return VBaseContainer::VremoveChild(child);
    }

    VBaseObject* kept = nullptr;
    juce::Array<int32_t> removedOrders;
};
} // namespace

TEST_F(VBaseContainerTest, RemovingAllAtOnceGoesThroughTheOverrideAndRenumbersOnceAtTheEnd)
{
    VKeepingContainer container;
    for (int32_t index = 0; index < 4; ++index)
        ASSERT_TRUE(container.VaddChild(new VBaseObject()));
    int32_t second = 1;
    container.kept = container.VgetNextChild(second);
    const auto keptID = container.kept->VgetCompID();

    container.VremoveAllChildrenAtOnce();
    EXPECT_EQ(container.removedOrders, juce::Array<int32_t>({ 3, 2, 0 })) << "the last first, orders untouched meanwhile";
    ASSERT_EQ(container.VgetChildCount(), 1);
    EXPECT_EQ(container.VgetChildByCompID(keptID), container.kept);
    EXPECT_EQ(vdisplayOrders(container), juce::Array<int32_t>({ 0 })) << "renumbered at the end";
    EXPECT_EQ(container.VgetHighestDisplayOrder(), 0);
    // The ids of the children that went are free again.
    auto* added = new VBaseObject();
    ASSERT_TRUE(container.VaddChild(added));
    EXPECT_NE(added->VgetCompID(), keptID);
    EXPECT_EQ(added->VgetDisplayOrder(), 1);
}
