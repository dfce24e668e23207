// The component library browser: which tree each kind of document gets, the search box, the organize buttons
// and the presets branch.

#include "VLibraryTestSupport.h"
#include "ui/kit/VScreenshotSupport.h"
#include "core/definitions/VDSPModuleDefinition.h"
#include "core/definitions/VDragableDefinition.h"
#include "model/VProjectPresetContainer.h"
#include "ui/kit/VDragAndDropData.h"

namespace
{
juce::StringArray vchildTexts(juce::TreeViewItem& item)
{
    juce::StringArray texts;
    for (int index = 0; index < item.getNumSubItems(); ++index)
    {
        auto* child = item.getSubItem(index);
        if (auto* branch = dynamic_cast<VTreeBranchItem*>(child))
            texts.add(branch->VgetText());
        else if (auto* leaf = dynamic_cast<VTreeLeafItem*>(child))
            texts.add(leaf->VgetText());
    }
    return texts;
}

VTreeBranchItem* vchildBranch(juce::TreeViewItem& item, const juce::String& text)
{
    for (int index = 0; index < item.getNumSubItems(); ++index)
        if (auto* branch = dynamic_cast<VTreeBranchItem*>(item.getSubItem(index)))
            if (branch->VgetText() == text)
                return branch;
    return nullptr;
}

/** The search result's leaves in their order. */
juce::Array<VTreeLeafItem*> vresults(juce::TreeView& tree)
{
    return tree.getRootItem() == nullptr ? juce::Array<VTreeLeafItem*>() : vleavesOf(*tree.getRootItem());
}

uint32_t vdisplayOrderOf(const VTreeLeafItem& leaf)
{
    const auto* definition = dynamic_cast<const VDragableDefinition*>(leaf.VgetDefinition());
    return definition == nullptr ? 0u : static_cast<uint32_t>(definition->VgetDisplayOrder());
}
} // namespace

TEST_F(VComponentLibraryTest, EachLibraryTypeShowsItsOwnTree)
{
    EXPECT_EQ(vtree().getRootItem(), nullptr);

    browser->VsetLibraryType(VComponentSelectionDisplay::projectLibrary);
    EXPECT_EQ(vrootText(), "System Components");
    EXPECT_FALSE(vtree().isRootItemVisible());
    auto& projectRoot = *vtree().getRootItem();
    EXPECT_EQ(vchildTexts(projectRoot), juce::StringArray({ "Devices", "Other System Components" }));
    EXPECT_TRUE(projectRoot.getSubItem(0)->isOpen());
    EXPECT_TRUE(projectRoot.getSubItem(1)->isOpen());
    EXPECT_TRUE(vbutton("byManufacturer").isVisible());
    EXPECT_TRUE(vbutton("byComponentType").isVisible());
    EXPECT_EQ(vtree().getBounds(), juce::Rectangle<int>(0, 45, 300, 455));
    // half the width each, or as much more as "By Component Type" needs at full size
    const auto byType = vbutton("byComponentType").getBounds();
    EXPECT_EQ(byType.withX(0), juce::Rectangle<int>(0, 25, byType.getWidth(), 20));
    EXPECT_EQ(byType.getRight(), 300);
    EXPECT_LE(byType.getX(), 150);
    EXPECT_EQ(vbutton("byManufacturer").getBounds(), juce::Rectangle<int>(0, 25, byType.getX(), 20));
    // "Done" keeps 3 px to the right edge and is at least 30 wide; the search box ends 2 px before it.
    const auto done = vbutton("searchDone").getBounds();
    EXPECT_EQ(done.getRight(), 297);
    EXPECT_EQ(done.getY(), 3);
    EXPECT_EQ(done.getHeight(), 20);
    EXPECT_GE(done.getWidth(), 30);
    // The box starts 3 px right of "Search" (37 px, or as wide as its caption needs at full size).
    const juce::Label* search = nullptr;
    for (auto* child : browser->getChildren())
        if (auto* label = dynamic_cast<juce::Label*>(child); label != nullptr && label->getText() == "Search")
            search = label;
    ASSERT_NE(search, nullptr);
    EXPECT_GE(search->getWidth(), 37);
    EXPECT_EQ(vsearchBox().getBounds(), juce::Rectangle<int>(search->getRight() + 3, 3,
                                                             done.getX() - 2 - (search->getRight() + 3), 18));

    // The user's own and the drawing components sit apart; a GENERIC one is only in the component-type order.
    auto* devices = vchildBranch(projectRoot, "Devices");
    auto* others = vchildBranch(projectRoot, "Other System Components");
    ASSERT_TRUE(devices != nullptr && others != nullptr);
    EXPECT_FALSE(vleafTextsOf(*devices).contains("User"));
    EXPECT_FALSE(vleafTextsOf(*devices).contains("Generic"));
    ASSERT_NE(vchildBranch(*others, "User Defined Devices"), nullptr);
    EXPECT_TRUE(vleafTextsOf(*vchildBranch(*others, "User Defined Devices")).contains("User"));
    EXPECT_FALSE(vleafTextsOf(*others).contains("User Pro")) << "the edition's own user components only";
    ASSERT_NE(vchildBranch(*devices, "Acme"), nullptr);
    EXPECT_EQ(vdescribeTree(*vchildBranch(*devices, "Acme")), "Amplifiers:2{Amp Y,Amp X}");

    browser->VsetLibraryType(VComponentSelectionDisplay::schematicLibrary);
    EXPECT_EQ(vrootText(), "DSP Modules");
    EXPECT_TRUE(vtree().isRootItemVisible());
    EXPECT_FALSE(vbutton("byManufacturer").isVisible());
    EXPECT_EQ(vtree().getBounds(), juce::Rectangle<int>(0, 25, 300, 475));
    for (auto* leaf : vleavesOf(*vtree().getRootItem()))
        EXPECT_EQ(leaf->VgetDragKind(), VDragAndDropData::dspModuleDefinitionKind);

    browser->VsetLibraryType(VComponentSelectionDisplay::controlPanelLibrary);
    EXPECT_EQ(vrootText(), "Panel Control Components");
    auto& panelRoot = *vtree().getRootItem();
    EXPECT_EQ(vchildTexts(panelRoot)[panelRoot.getNumSubItems() - 1], "Project Presets");
    EXPECT_EQ(vtree().getRootItem()->getSubItem(panelRoot.getNumSubItems() - 1)->getNumSubItems(), 0);

    browser->VsetLibraryType(VComponentSelectionDisplay::noLibrary);
    EXPECT_EQ(vtree().getRootItem(), nullptr);
}

TEST_F(VComponentLibraryTest, TheSearchIgnoresCaseAndListsInDisplayOrder)
{
    browser->VsetLibraryType(VComponentSelectionDisplay::schematicLibrary);
    juce::StringArray expected;
    for (auto* leaf : vleavesOf(*vtree().getRootItem()))
        if (leaf->VgetText().containsIgnoreCase("eq"))
            expected.add(leaf->VgetText());
    ASSERT_GT(expected.size(), 1);

    juce::StringArray first;
    for (const auto* typed : { "eq", "EQ", "Eq" })
    {
        SCOPED_TRACE(typed);
        vtype(typed);
        EXPECT_TRUE(browser->VisSearchActive());
        EXPECT_EQ(vrootText(), "Component Search Result");
        EXPECT_TRUE(vbutton("searchDone").isEnabled());
        const auto results = vresults(vtree());
        ASSERT_EQ(results.size(), expected.size());
        juce::StringArray texts;
        for (int index = 0; index < results.size(); ++index)
        {
            texts.add(results[index]->VgetText());
            EXPECT_TRUE(expected.contains(results[index]->VgetText().fromFirstOccurrenceOf(" - ", false, false)));
            if (index > 0)
            {
                EXPECT_LE(vdisplayOrderOf(*results[index - 1]), vdisplayOrderOf(*results[index]));
            }
        }
        if (first.isEmpty())
            first = texts;
        EXPECT_EQ(texts, first);
    }

    // A maker's name finds its devices in the project library; a GENERIC component is never found.
    browser->VsetLibraryType(VComponentSelectionDisplay::projectLibrary);
    vtype("acme");
    juce::StringArray makers;
    for (auto* leaf : vresults(vtree()))
        makers.add(leaf->VgetText());
    EXPECT_EQ(makers, juce::StringArray({ "Acme - Amp Y", "Acme - Amp X" }));
    vtype("Generic");
    for (auto* leaf : vresults(vtree()))
        EXPECT_NE(leaf->VgetDefinition()->VgetCategory1(), "GENERIC") << leaf->VgetText();
}

TEST_F(VComponentLibraryTest, EverySearchEndingShowsTheTreeAgain)
{
    const struct
    {
        const char* name;
        std::function<void()> end;
    } endings[] {
        { "emptied box", [this] { vtype({}); } },
        { "escape", [this] { browser->textEditorEscapeKeyPressed(vsearchBox()); } },
        { "done", [this] { browser->buttonClicked(&vbutton("searchDone")); } },
        { "other library type",
          [this] { browser->VsetLibraryType(VComponentSelectionDisplay::controlPanelLibrary); } },
    };
    for (const auto& ending : endings)
    {
        SCOPED_TRACE(ending.name);
        browser->VsetLibraryType(VComponentSelectionDisplay::schematicLibrary);
        vtype("eq");
        ASSERT_TRUE(browser->VisSearchActive());
        ending.end();
        EXPECT_FALSE(browser->VisSearchActive());
        EXPECT_TRUE(vsearchBox().getText().isEmpty());
        EXPECT_FALSE(vbutton("searchDone").isEnabled());
        EXPECT_NE(vrootText(), "Component Search Result");
        browser->VsetLibraryType(VComponentSelectionDisplay::noLibrary);
    }

    // Return starts a search even with an empty box, which then finds nothing.
    browser->VsetLibraryType(VComponentSelectionDisplay::schematicLibrary);
    browser->textEditorReturnKeyPressed(vsearchBox());
    EXPECT_TRUE(browser->VisSearchActive());
    EXPECT_EQ(vrootText(), "Component Search Result");
    EXPECT_EQ(vtree().getRootItem()->getNumSubItems(), 0);
}

TEST_F(VComponentLibraryTest, TheOrganizeButtonsDrawTheirCaptionsAtOneSize)
{
    // "Nach Komponententyp ordnen" was drawn smaller than "Nach Hersteller ordnen" beside it in two equal halves.
    for (const auto& [languageIndex, code, fontSize, small] : vscreenshotCases)
        for (const int32_t width : { 250, 400 })
        {
            SCOPED_TRACE(juce::String(code) + (small ? " small " : " large ") + juce::String(width));
            const VScopedScreenLanguage language(languageIndex, fontSize);
            browser = std::make_unique<VComponentSelectionDisplay>(); // its captions in the language
            browser->setSize(width, 500);
            browser->VsetLibraryType(VComponentSelectionDisplay::projectLibrary);
            browser->resized();
            auto& byManufacturer = vbutton("byManufacturer");
            auto& byType = vbutton("byComponentType");
            EXPECT_EQ(byManufacturer.getX(), 0);
            EXPECT_EQ(byManufacturer.getRight(), byType.getX());
            EXPECT_EQ(byType.getRight(), width);
            const float manufacturerHeight = VCaptionProbe::VgetDrawnCaptionHeight(byManufacturer);
            const float typeHeight = VCaptionProbe::VgetDrawnCaptionHeight(byType);
            EXPECT_NEAR(manufacturerHeight, typeHeight, 0.5f);
            if (width == 400)
            {
                juce::TextButton shortCaption("OK");
                shortCaption.setSize(200, 20);
                EXPECT_FLOAT_EQ(typeHeight, VCaptionProbe::VgetDrawnCaptionHeight(shortCaption)) << "whole at full size";
            }
            browser.reset();
        }
}

TEST_F(VComponentLibraryTest, TheOrganizeButtonsSwitchTheProjectOrderOnce)
{
    browser->VsetLibraryType(VComponentSelectionDisplay::projectLibrary);
    auto& byManufacturer = vbutton("byManufacturer");
    auto& byType = vbutton("byComponentType");
    const auto colours = [](juce::Button& button) {
        return juce::String::toHexString(static_cast<int>(button.findColour(juce::TextButton::buttonColourId).getARGB())) + "/"
               + juce::String::toHexString(static_cast<int>(button.findColour(juce::TextButton::textColourOffId).getARGB()));
    };
    EXPECT_EQ(colours(byManufacturer), "ffbfc6cd/ff000000");
    EXPECT_EQ(colours(byType), "ffd3d3d3/ff555555");
    auto* manufacturerRoot = vtree().getRootItem();

    browser->buttonClicked(&byType);
    EXPECT_FALSE(browser->VisManufacturerOrder());
    EXPECT_TRUE(vtree().isRootItemVisible());
    auto* typeRoot = vtree().getRootItem();
    EXPECT_NE(typeRoot, manufacturerRoot);
    EXPECT_EQ(vrootText(), "System Components");
    EXPECT_EQ(colours(byType), "ffbfc6cd/ff000000");
    EXPECT_EQ(colours(byManufacturer), "ffd3d3d3/ff555555");
    auto* amplifiers = vchildBranch(*typeRoot, "Amplifiers");
    ASSERT_NE(amplifiers, nullptr);
    ASSERT_NE(vchildBranch(*amplifiers, "Acme"), nullptr);
    EXPECT_EQ(vdescribeTree(*vchildBranch(*amplifiers, "Acme")), "Amp Y,Amp X");
    EXPECT_TRUE(vleafTextsOf(*typeRoot).contains("Generic"));

    // The order already shown: nothing changes, not even a search in progress.
    vtype("acme");
    browser->buttonClicked(&byType);
    EXPECT_TRUE(browser->VisSearchActive());
    browser->VendSearch();
    EXPECT_EQ(vtree().getRootItem(), typeRoot);

    browser->buttonClicked(&byManufacturer);
    EXPECT_EQ(vtree().getRootItem(), manufacturerRoot);
    EXPECT_FALSE(vtree().isRootItemVisible());
}

TEST_F(VComponentLibraryTest, ThePresetsBranchListsTheAttachedListInIdOrder)
{
    browser->VsetLibraryType(VComponentSelectionDisplay::controlPanelLibrary);
    auto& panelRoot = *vtree().getRootItem();
    auto* presets = vchildBranch(panelRoot, "Project Presets");
    ASSERT_NE(presets, nullptr);

    auto presetList = std::make_unique<VProjectPresetContainer>();
    browser->VsetProjectPresetContainer(presetList.get());
    ASSERT_EQ(presets->getNumSubItems(), 1);
    auto* none = dynamic_cast<VTreeLeafItem*>(presets->getSubItem(0));
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->VgetText(), "No Preset Defined");
    EXPECT_EQ(none->VgetDragKind(), VDragAndDropData::inertKind);
    EXPECT_EQ(none->VgetTooltipId(), 13);
    EXPECT_EQ(none->VgetItem(), nullptr);
    EXPECT_EQ(none->VgetEnabledColour(), juce::Colour(0xFFFF0000));

    ASSERT_TRUE(presetList->VaddProjectPresetData(5, "Evening", true));
    ASSERT_TRUE(presetList->VaddProjectPresetData(2, "Morning", true));
    EXPECT_EQ(vchildTexts(*presets), juce::StringArray({ "Preset Button : Morning", "Preset Button : Evening" }));
    EXPECT_TRUE(presets->isOpen());
    auto* morning = dynamic_cast<VTreeLeafItem*>(presets->getSubItem(0));
    EXPECT_EQ(morning->VgetDragKind(), VDragAndDropData::projectPresetKind);
    EXPECT_EQ(morning->VgetTooltipId(), 14);
    EXPECT_EQ(morning->VgetObject(), presetList->VfindProjectPreset(2));

    // Presets are not searched.
    vtype("Morning");
    EXPECT_EQ(vtree().getRootItem()->getNumSubItems(), 0);
    browser->VendSearch();

    ASSERT_TRUE(presetList->VremoveProjectPresetData(2));
    EXPECT_EQ(vchildTexts(*presets), juce::StringArray({ "Preset Button : Evening" }));
}

TEST_F(VComponentLibraryTest, PresetLeavesGoWithTheirPresetList)
{
    browser->VsetLibraryType(VComponentSelectionDisplay::controlPanelLibrary);
    auto* presets = vchildBranch(*vtree().getRootItem(), "Project Presets");
    ASSERT_NE(presets, nullptr);
    auto first = std::make_unique<VProjectPresetContainer>();
    ASSERT_TRUE(first->VaddProjectPresetData(1, "Day", true));

    // Let go: the leaves that point into the list go too, and the list no longer reaches the browser.
    browser->VsetProjectPresetContainer(first.get());
    ASSERT_EQ(presets->getNumSubItems(), 1);
    browser->VsetProjectPresetContainer(nullptr);
    EXPECT_EQ(presets->getNumSubItems(), 0);
    ASSERT_TRUE(first->VaddProjectPresetData(3, "Night", true));
    EXPECT_EQ(presets->getNumSubItems(), 0);

    // Replaced: only the new list's presets are listed.
    auto second = std::make_unique<VProjectPresetContainer>();
    ASSERT_TRUE(second->VaddProjectPresetData(4, "Show", true));
    browser->VsetProjectPresetContainer(first.get());
    browser->VsetProjectPresetContainer(second.get());
    EXPECT_EQ(vchildTexts(*presets), juce::StringArray({ "Preset Button : Show" }));

    // Destroyed while attached (a project closed without telling the browser): the leaves go with it and the
    // browser never touches the list again.
    second.reset();
    EXPECT_EQ(presets->getNumSubItems(), 0);
    browser->VsetProjectPresetContainer(nullptr);
    browser->VsetProjectPresetContainer(first.get());
    EXPECT_EQ(vchildTexts(*presets), juce::StringArray({ "Preset Button : Day", "Preset Button : Night" }));
}
