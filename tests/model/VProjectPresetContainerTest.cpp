#include "VModelTestSupport.h"

#include "model/VProjectPresetContainer.h"
#include "model/VProjectPresetContainerListener.h"

namespace
{
constexpr int32_t vpresetListID = 78100;
constexpr int32_t vpresetID = 78101;

/** Records its calls into a shared log; can remove itself (or another listener) while it is called. */
class VRecordingPresetListener : public VProjectPresetContainerListener
{
public:
    VRecordingPresetListener(juce::String listenerName, juce::StringArray& sharedLog)
        : name(std::move(listenerName)), log(sharedLog) {}

    void VprojectPresetListChanged(VProjectPresetContainer* list) override
    {
        log.add(name);
        if (removeOnCall != nullptr)
            list->VremoveProjectPresetContainerListener(removeOnCall);
    }

    juce::String name;
    juce::StringArray& log;
    VProjectPresetContainerListener* removeOnCall = nullptr;
};

class VProjectPresetContainerTest : public VModelTest
{
protected:
    void SetUp() override
    {
        VModelTest::SetUp();
        list = vcreate<VProjectPresetContainer>(vpresetListID);
        ASSERT_NE(list, nullptr);
    }

    /** The list read from the text of a PROJECT_PRESET_LIST element. */
    std::unique_ptr<VProjectPresetContainer> vreadList(const juce::String& text)
    {
        auto read = vcreate<VProjectPresetContainer>(vpresetListID);
        EXPECT_TRUE(read->VloadXML(vparseElement(text).get())) << text;
        return read;
    }

    juce::StringArray vtableNames() const
    {
        juce::StringArray names;
        const auto table = list->VgetPresetNameTable();
        for (size_t presetID = 0; presetID < table.size(); ++presetID)
            if (table[presetID] != nullptr)
                names.add(juce::String(static_cast<int>(presetID)) + "=" + *table[presetID]);
        return names;
    }

    std::unique_ptr<VProjectPresetContainer> list;
};

struct AddCase
{
    const char* description;
    uint16_t presetID;
    const char* name;
    bool added;
};

TEST_F(VProjectPresetContainerTest, AddingRefusesBadNumbersEmptyNamesAndWhatIsTaken)
{
    ASSERT_TRUE(list->VaddProjectPresetData(3, "Evening", true));

    const AddCase cases[] = {
        { "the last preset number", 69, "Late", true },
        { "the number that means no preset", 70, "Fresh", false },
        { "a number above it", 500, "Fresh", false },
        { "an empty name", 10, "", false },
        { "a number already used", 3, "Other", false },
        { "a name already used", 11, "Evening", false },
        { "a name that differs only in letter case", 12, "EVENING", true },
    };
    for (const auto& testCase : cases)
        EXPECT_EQ(list->VaddProjectPresetData(testCase.presetID, testCase.name, false), testCase.added)
            << testCase.description;

    EXPECT_EQ(list->VgetChildCount(), 3);
    EXPECT_EQ(vtableNames(), juce::StringArray({ "3=Evening", "12=EVENING", "69=Late" }));
    EXPECT_TRUE(list->VfindProjectPreset(3)->VgetNoMute());
    EXPECT_FALSE(list->VfindProjectPreset(69)->VgetNoMute());
}

TEST_F(VProjectPresetContainerTest, TheNameTableFollowsRenamesAndRemovals)
{
    ASSERT_TRUE(list->VaddProjectPresetData(0, "A", true));
    ASSERT_TRUE(list->VaddProjectPresetData(5, "B", true));
    ASSERT_TRUE(list->VmodifyProjectPresetName(5, "B2"));
    EXPECT_EQ(list->VgetPresetName(5), "B2");
    EXPECT_EQ(vtableNames(), juce::StringArray({ "0=A", "5=B2" }));

    ASSERT_TRUE(list->VremoveProjectPresetData(0));
    EXPECT_EQ(list->VfindProjectPreset(0), nullptr);
    EXPECT_EQ(vtableNames(), juce::StringArray({ "5=B2" }));
    EXPECT_EQ(list->VgetPresetName(0), "Invalid Preset");

    EXPECT_FALSE(list->VmodifyProjectPresetName(0, "X"));
    EXPECT_FALSE(list->VsetProjectPresetMuteOnAction(0, false));
    ASSERT_TRUE(list->VsetProjectPresetMuteOnAction(5, false));
    EXPECT_FALSE(list->VfindProjectPreset(5)->VgetNoMute());
}

TEST_F(VProjectPresetContainerTest, ListenersHearSuccessfulChangesOnlyNewestFirst)
{
    juce::StringArray log;
    VRecordingPresetListener first("first", log), second("second", log), third("third", log);
    list->VaddProjectPresetContainerListener(&first);
    list->VaddProjectPresetContainerListener(&second);
    list->VaddProjectPresetContainerListener(&second);
    list->VaddProjectPresetContainerListener(nullptr);
    list->VaddProjectPresetContainerListener(&third);
    third.removeOnCall = &third; // leaves during its own call: the others are still told

    ASSERT_TRUE(list->VaddProjectPresetData(1, "One", true));
    EXPECT_EQ(log, juce::StringArray({ "third", "second", "first" }));

    log.clear();
    EXPECT_FALSE(list->VaddProjectPresetData(1, "Again", true));
    EXPECT_FALSE(list->VremoveProjectPresetData(7));
    EXPECT_FALSE(list->VmodifyProjectPresetName(7, "x"));
    ASSERT_TRUE(list->VsetProjectPresetMuteOnAction(1, false));
    EXPECT_TRUE(log.isEmpty()) << log.joinIntoString(",");

    ASSERT_TRUE(list->VmodifyProjectPresetName(1, "Uno"));
    ASSERT_TRUE(list->VremoveProjectPresetData(1));
    EXPECT_EQ(log, juce::StringArray({ "second", "first", "second", "first" }));
}

TEST_F(VProjectPresetContainerTest, OnlyADifferentLastOfflinePresetMarksTheList)
{
    list->VsetModifiedRecursive(false);
    list->VsetLastOnlinePresetID(4);
    EXPECT_FALSE(list->VisModified());
    list->VsetLastOfflinePresetID(70);
    EXPECT_FALSE(list->VisModified());
    list->VsetLastOfflinePresetID(4);
    EXPECT_TRUE(list->VisModified());
    EXPECT_EQ(list->VgetLastOnlinePresetID(), 4);
    EXPECT_EQ(list->VgetLastOfflinePresetID(), 4);

    // Adding marks the list (and so the project above it); renaming does not.
    list->VsetModifiedRecursive(false);
    ASSERT_TRUE(list->VaddProjectPresetData(2, "Two", true));
    EXPECT_TRUE(list->VisModified());
    list->VsetModifiedRecursive(false);
    ASSERT_TRUE(list->VmodifyProjectPresetName(2, "Deux"));
    EXPECT_FALSE(list->VisModified());
}

TEST_F(VProjectPresetContainerTest, TheListIsWrittenWithItsEntriesAndReadBack)
{
    ASSERT_TRUE(list->VaddProjectPresetData(3, "Hall \"A\" & <B>", false));
    ASSERT_TRUE(list->VaddProjectPresetData(0, "Morning", true));
    list->VsetLastOnlinePresetID(0);
    list->VsetLastOfflinePresetID(3);

    const auto written = vwriteElement(*list);
    EXPECT_EQ(written, "\n<PROJECT_PRESET_LIST DEF_ID=\"78100\" X=\"0\" Y=\"0\" WIDTH=\"10\" HEIGHT=\"10\""
                       " COMP_COLOR=\"black\" BORDER_COLOR=\"darkslategrey\" TEXT_COLOR=\"white\""
                       " CONTAINER_WIDTH=\"3000\" CONTAINER_HEIGHT=\"2000\" NAME=\"Name\" LAST_ONLINE=\"0\""
                       " LAST_OFFLINE=\"3\">"
                       "\n<PROJECT_PRESET DEF_ID=\"78101\" COMP_ID=\"1\" DISPLAY_ORDER=\"0\" ID=\"3\""
                       " NAME=\"Hall &quot;A&quot; &amp; &lt;B&gt;\" NOMUTE=\"FALSE\">\n</PROJECT_PRESET>"
                       "\n<PROJECT_PRESET DEF_ID=\"78101\" COMP_ID=\"2\" DISPLAY_ORDER=\"1\" ID=\"0\""
                       " NAME=\"Morning\" NOMUTE=\"TRUE\">\n</PROJECT_PRESET>"
                       "\n</PROJECT_PRESET_LIST>");

    auto reread = vreadList(written);
    EXPECT_EQ(vwriteElement(*reread), written);
    EXPECT_EQ(reread->VgetPresetName(3), "Hall \"A\" & <B>");
    EXPECT_EQ(reread->VgetLastOnlinePresetID(), 0);
    EXPECT_EQ(reread->VgetLastOfflinePresetID(), 3);
}

TEST_F(VProjectPresetContainerTest, FileEntriesReadAsTheirAttributesSay)
{
    auto read = vreadList("<PROJECT_PRESET_LIST>"
                          "<PROJECT_PRESET DEF_ID=\"78101\" ID=\"4\" NAME=\"No flag\"/>"
                          "<PROJECT_PRESET DEF_ID=\"78101\" NAME=\"No number\" NOMUTE=\"TRUE\"/>"
                          "<PROJECT_PRESET DEF_ID=\"78101\" ID=\"6\"/>"
                          "<PROJECT_PRESET DEF_ID=\"78101\" ID=\"65543\" NAME=\"Wrapped\" NOMUTE=\"true\"/>"
                          "<OTHER DEF_ID=\"78101\" ID=\"8\" NAME=\"Not an entry\"/>"
                          "</PROJECT_PRESET_LIST>");
    ASSERT_EQ(read->VgetChildCount(), 4);
    EXPECT_EQ(read->VgetLastOnlinePresetID(), 70);
    EXPECT_EQ(read->VgetLastOfflinePresetID(), 70);

    // Without NOMUTE the flag is false, while a new entry starts true.
    EXPECT_FALSE(read->VfindProjectPreset(4)->VgetNoMute());
    auto fresh = vcreate<VProjectPreset>(vpresetID);
    EXPECT_TRUE(fresh->VgetNoMute());
    EXPECT_EQ(fresh->VgetID(), 70);

    // A 16-bit number keeps its low bits; a flag in lower case is false.
    EXPECT_EQ(read->VfindProjectPreset(7)->VgetName(), "Wrapped");
    EXPECT_FALSE(read->VfindProjectPreset(7)->VgetNoMute());

    // An entry without a number stays in the list without a table entry, cannot be removed, and is written
    // with its component attributes only; an entry without a name has no table entry, even after a rename.
    auto* unnumbered = read->VfindProjectPreset(70);
    ASSERT_NE(unnumbered, nullptr);
    EXPECT_FALSE(read->VremoveProjectPresetData(70));
    EXPECT_FALSE(read->VremoveChild(unnumbered));
    EXPECT_EQ(read->VgetChildCount(), 4);
    EXPECT_EQ(vwriteElement(*unnumbered), "\n<PROJECT_PRESET DEF_ID=\"78101\" COMP_ID=\"2\" DISPLAY_ORDER=\"1\">"
                                          "\n</PROJECT_PRESET>");
    ASSERT_TRUE(read->VmodifyProjectPresetName(6, "Named later"));
    const auto table = read->VgetPresetNameTable();
    EXPECT_EQ(table[6], nullptr);
    ASSERT_NE(table[4], nullptr);
    EXPECT_EQ(*table[4], "No flag");
    ASSERT_NE(table[7], nullptr);
}

TEST_F(VProjectPresetContainerTest, ItIsThePresetListKind)
{
    EXPECT_TRUE(list->VisContainerKind(4));
    EXPECT_TRUE(list->VisContainerKind(7));
    EXPECT_FALSE(list->VisContainerKind(1 | 2 | 8));
}
} // namespace
