// The component library's trees: how the definitions of one library are grouped under their two category keys,
// which definitions the filters leave out, and the library order of the finished trees.

#include "VLibraryTestSupport.h"
#include "core/settings/VSystemSettings.h"
#include "core/text/VLocalisedText.h"
#include "support/VTestLogCapture.h"
#include "ui/editors/VComponentSelectionDisplay.h"
#include "ui/kit/VDragAndDropData.h"
#include "ui/kit/VSharedGUIResources.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
constexpr auto systemLibrary = VDefinitionLibraryManager::systemComponentLibrary;
constexpr auto systemKind = VDragAndDropData::systemComponentDefinitionKind;

class VLibraryTreesTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        vsetTextLanguage(0);
        VLogCapture log;
        ASSERT_TRUE(vloadLibraryFixture()) << log.Vtext();
    }
    static void TearDownTestSuite() { VDefinitionLibraryManager::VgetInstance().VunloadAllLibraries(); }

    void SetUp() override
    {
        vloadSharedGUIResources();
        VSystemSettings::getInstance().VinitDefaults();
        root.VsetText("Root");
    }
    void TearDown() override { VSystemSettings::getInstance().VinitDefaults(); }

    /** The fixture's system components filled below the root, category 1 first unless told otherwise. */
    juce::String vfill(bool category1First = true, const juce::StringArray& excluded = {})
    {
        VComponentSelectionDisplay::VfillLibraryTree(&root, systemLibrary, systemKind, category1First, excluded,
                                                     true, &searchList);
        return vdescribeTree(root);
    }

    VTreeBranchItem root;
    VComponentSelectionDisplay::VSearchList searchList;
};
} // namespace

TEST_F(VLibraryTreesTest, DefinitionsNestUnderTheirCategoriesInEitherOrderAndSortIntoLibraryOrder)
{
    // Filled in library order; a category of the table shows its text, any other its own key.
    EXPECT_EQ(vfill(true),
              "Vorlan:1{Solo,Euro,No OEM,Pro OEM},Acme:1{Amplifiers:2{Amp X,Amp Y}},zeta:1{Zed},Alpha:1{Alp},"
              "Tenoro Processors:1{Ten},User Defined Devices:1{User,User Pro},Drawing Elements:1{Draw},"
              "Others:1{Oth},GENERIC:1{Generic}");
    VComponentSelectionDisplay::VsortLibraryTree(&root, true);
    EXPECT_EQ(vdescribeTree(root),
              "Vorlan:1{Solo,Euro,No OEM,Pro OEM},Tenoro Processors:1{Ten},Acme:1{Amplifiers:2{Amp Y,Amp X}},"
              "Alpha:1{Alp},GENERIC:1{Generic},zeta:1{Zed},User Defined Devices:1{User,User Pro},"
              "Drawing Elements:1{Draw},Others:1{Oth}");

    // Category 2 first: an empty first key leaves its level out, the maker comes second.
    VTreeBranchItem byType;
    VComponentSelectionDisplay::VfillLibraryTree(&byType, systemLibrary, systemKind, false, {}, false, nullptr);
    VComponentSelectionDisplay::VsortLibraryTree(&byType, false);
    EXPECT_EQ(vdescribeTree(byType),
              "Vorlan:2{Solo,Euro,No OEM,Pro OEM},Tenoro Processors:2{Ten},Amplifiers:1{Acme:2{Amp Y,Amp X}},"
              "Alpha:2{Alp},GENERIC:2{Generic},zeta:2{Zed},User Defined Devices:2{User,User Pro},"
              "Drawing Elements:2{Draw},Others:2{Oth}");
}

TEST_F(VLibraryTreesTest, BranchesCarryTheSortKeyOfTheirCategoryAndOpenAsTold)
{
    vfill();
    VComponentSelectionDisplay::VsortLibraryTree(&root, false);
    juce::StringArray keys;
    for (int index = 0; index < root.getNumSubItems(); ++index)
        keys.add(juce::String(dynamic_cast<VTreeBranchItem*>(root.getSubItem(index))->VgetId()));
    EXPECT_EQ(keys.joinIntoString(","), "10,100,900,900,900,900,1000,1001,1002");
    auto* acme = dynamic_cast<VTreeBranchItem*>(root.getSubItem(2));
    ASSERT_NE(acme, nullptr);
    EXPECT_FALSE(root.isOpen());
    EXPECT_FALSE(acme->isOpen());
    EXPECT_FALSE(acme->getSubItem(0)->isOpen());
    EXPECT_EQ(dynamic_cast<VTreeBranchItem*>(acme->getSubItem(0))->VgetId(), 108);

    VComponentSelectionDisplay::VsortLibraryTree(&root, true);
    EXPECT_TRUE(root.isOpen());
    EXPECT_TRUE(acme->isOpen());
    EXPECT_TRUE(acme->getSubItem(0)->isOpen());
}

TEST_F(VLibraryTreesTest, TheSettingsAndTheDefinitionsDecideWhatIsListed)
{
    auto& settings = VSystemSettings::getInstance();
    const struct
    {
        bool superUser;
        int32_t region;
        juce::StringArray listed;
        juce::StringArray left;
    } cases[] {
        { false, 0, { "Euro", "No OEM", "Pro OEM", "User Pro" }, { "Other OEM", "Expert", "Hidden Key", "Hidden Flag" } },
        { false, 1, { "Euro" }, { "Other OEM", "Expert" } },
        { false, 6, { "No OEM", "Pro OEM" }, { "Euro", "Other OEM", "Expert" } },
        { true, 6, { "Euro", "Other OEM", "Expert" }, { "Hidden Key", "Hidden Flag" } },
    };
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(juce::String("super user ") + (testCase.superUser ? "on" : "off") + ", region "
                     + juce::String(testCase.region));
        settings.VsetSuperUser(testCase.superUser);
        settings.VsetRegion(testCase.region);
        root.clearSubItems();
        searchList.clear();
        vfill();
        const auto listed = vleafTextsOf(root);
        for (const auto& text : testCase.listed)
            EXPECT_TRUE(listed.contains(text)) << text;
        for (const auto& text : testCase.left)
            EXPECT_FALSE(listed.contains(text)) << text;
        EXPECT_EQ(searchList.size(), listed.size());
    }
    // An expert's own category is listed under its key.
    EXPECT_TRUE(vdescribeTree(root).contains("SUPER_USER:1{Expert}"));
}

TEST_F(VLibraryTreesTest, ExcludedFirstKeysGoToTheirOwnCategoryFill)
{
    VComponentSelectionDisplay::VfillLibraryTree(&root, systemLibrary, systemKind, true,
                                                 { "GENERIC", "DRAWING_ELEMENTS", "USER_DEFINED" }, false, nullptr);
    const auto devices = vdescribeTree(root);
    for (const auto* left : { "User", "Draw", "Generic" })
        EXPECT_FALSE(vleafTextsOf(root).contains(left)) << left;
    EXPECT_TRUE(devices.contains("Vorlan:1{"));

    // The category fill asks for the edition's own definitions exactly: "Vorlan_Pro" is not "Vorlan".
    VTreeBranchItem others;
    VComponentSelectionDisplay::VfillLibraryCategory(&others, systemLibrary, systemKind, "USER_DEFINED", searchList);
    VComponentSelectionDisplay::VfillLibraryCategory(&others, systemLibrary, systemKind, "DRAWING_ELEMENTS", searchList);
    EXPECT_EQ(vdescribeTree(others), "User Defined Devices:1{User},Drawing Elements:1{Draw}");
    EXPECT_EQ(searchList.size(), 2);

    // A null parent adds nothing anywhere.
    VComponentSelectionDisplay::VfillLibraryCategory(nullptr, systemLibrary, systemKind, "USER_DEFINED", searchList);
    VComponentSelectionDisplay::VfillLibraryTree(nullptr, systemLibrary, systemKind, true, {}, true, &searchList);
    VComponentSelectionDisplay::VsortLibraryTree(nullptr, true);
    EXPECT_EQ(searchList.size(), 2);
}

TEST_F(VLibraryTreesTest, LeavesAndSearchEntriesCarryTheDefinitionAndSearchEntriesNameTheMaker)
{
    vfill();
    const auto& palette = VSharedGUIResources::VgetInstance().VgetPalette();
    for (auto* leaf : vleavesOf(root))
    {
        EXPECT_EQ(leaf->VgetDragKind(), systemKind);
        EXPECT_EQ(leaf->VgetTooltipId(), 9);
        ASSERT_NE(leaf->VgetDefinition(), nullptr);
        EXPECT_EQ(leaf->VgetText(), leaf->VgetDefinition()->VgetDesc());
        EXPECT_EQ(leaf->VgetEnabledColour(), palette.libraryBrowserDragableText);
        EXPECT_EQ(leaf->VgetDisabledColour(), palette.libraryBrowserUndragableText);
    }
    EXPECT_EQ(juce::Colour(0xFF323232), palette.libraryBrowserDragableText);
    EXPECT_EQ(juce::Colour(0xFF121212), palette.libraryBrowserUndragableText);

    juce::StringArray entries;
    for (auto* entry : searchList)
    {
        entries.add(entry->VgetText());
        EXPECT_EQ(entry->VgetDragKind(), systemKind);
        EXPECT_EQ(entry->getParentItem(), nullptr);
    }
    EXPECT_TRUE(entries.contains("Acme - Amp X"));
    EXPECT_TRUE(entries.contains("Vorlan - Solo"));
    EXPECT_TRUE(entries.contains("Zed")) << "no maker, no prefix";
}

TEST_F(VLibraryTreesTest, ObsoleteAndHiddenModulesNeverAppear)
{
    VComponentSelectionDisplay::VfillLibraryTree(&root, VDefinitionLibraryManager::dspLibrary,
                                                 VDragAndDropData::dspModuleDefinitionKind, true, {}, true, &searchList);
    const auto modules = vleafTextsOf(root);
    EXPECT_TRUE(modules.contains("Fixture Kept"));
    EXPECT_FALSE(modules.contains("Fixture Obsolete"));
    EXPECT_FALSE(modules.contains("Fixture Hidden"));
    for (auto* entry : searchList)
        EXPECT_FALSE(entry->VgetText().startsWith("Vorlan - Fixture O") || entry->VgetText().endsWith("Fixture Hidden"));
}
