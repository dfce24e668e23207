#include "ui/dialogs/console/VConsolePresetManagerDialog.h"

#include "compiler/VPresetDetailRow.h"
#include "core/object/VObjectFactory.h"
#include "core/text/VLocalisedText.h"
#include "model/VModelRegistration.h"
#include "model/VProjectContainer.h"
#include "model/VProjectPreset.h"
#include "model/VProjectPresetContainer.h"
#include "support/VScriptedMessageBoxes.h"
#include "ui/dialogs/console/VConsoleNewPresetDialog.h"
#include "ui/dialogs/console/VConsolePresetDetailDialog.h"
#include "ui/dialogs/setup/VDialogTestSupport.h"

#include <gtest/gtest.h>

namespace
{
class VConsolePresetDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        vstartTestWindowSystem();
        vregisterModelClasses(VObjectFactory::VgetInstance());
        project = std::make_unique<VProjectContainer>();
        project->VobjectInitialize();
        ASSERT_NE(project->VgetPresetList(), nullptr);
    }

    void TearDown() override
    {
        VConsolePresetManagerDialog::VdeleteInstance();
        VConsoleNewPresetDialog::VdeleteInstance();
        VConsolePresetDetailDialog::VdeleteInstance();
        EXPECT_TRUE(vrunMessageLoopUntil(vnoModalWindowLeft)) << "a dialog was left open";
        project.reset();
    }

    VProjectPresetContainer& vpresets() { return *project->VgetPresetList(); }

    VConsolePresetManagerScreen& vopenManager()
    {
        auto& dialog = VConsolePresetManagerDialog::getInstance();
        dialog.VsetProject(project.get(), project->VgetPresetList());
        dialog.VupdateScreen();
        return dialog.VgetScreen();
    }

    std::unique_ptr<VProjectContainer> project;
    VScriptedMessageBoxes boxes;
};

bool vshowsFreeRow(VConsolePresetManagerScreen& screen, int32_t row)
{
    return ! screen.VgetNameField(row).isEnabled() && screen.VgetNameField(row).isEmpty()
           && ! screen.VgetMuteToggle(row).isEnabled() && ! screen.VgetDeleteButton(row).isVisible()
           && ! screen.VgetCopyButton(row).isVisible() && ! screen.VgetDetailButton(row).isVisible();
}
} // namespace

TEST_F(VConsolePresetDialogsTest, RowsShowUsedAndFreeNumbersAndCopyIsOfferedOnlyWhileANumberIsFree)
{
    auto& screen = vopenManager();
    for (int32_t row = 0; row < VConsolePresetManagerScreen::rowCount; ++row)
        ASSERT_TRUE(vshowsFreeRow(screen, row)) << row;

    for (uint16_t number = 0; number < 70; ++number)
        ASSERT_TRUE(vpresets().VaddProjectPresetData(number, "P" + juce::String(number), number % 2 == 0));
    screen.VrefreshRows();
    EXPECT_EQ(screen.VgetNameField(2).getText(), "P2");
    EXPECT_TRUE(screen.VgetMuteToggle(2).getToggleState());
    for (int32_t row = 0; row < 70; ++row)
        ASSERT_TRUE(screen.VgetCopyButton(row).isVisible() && ! screen.VgetCopyButton(row).isEnabled()) << row;

    boxes.pressButton("Yes");
    screen.VdeletePreset(2);
    ASSERT_GE(boxes.getNumAsked(), 1);
    EXPECT_EQ(boxes.getAsked()[0].message, vgetMessage(91) + "(3) - P2");
    EXPECT_TRUE(vshowsFreeRow(screen, 2));
    EXPECT_EQ(vpresets().VfindProjectPreset(2), nullptr);
    EXPECT_TRUE(screen.VgetCopyButton(0).isEnabled()) << "a free number again";

    boxes.pressButton("No");
    screen.VdeletePreset(3);
    EXPECT_NE(vpresets().VfindProjectPreset(3), nullptr) << "No changes nothing";
}

TEST_F(VConsolePresetDialogsTest, RenamesRefuseEmptyAndTakenNamesButAcceptOtherCase)
{
    ASSERT_TRUE(vpresets().VaddProjectPresetData(0, "Stage", true));
    ASSERT_TRUE(vpresets().VaddProjectPresetData(1, "Hall", false));
    auto& screen = vopenManager();
    project->VsetModifiedRecursive(false);

    struct Case
    {
        juce::String text;
        int32_t messageID; // -1: accepted
        juce::String nameAfter;
    };
    const Case cases[] = {
        { "", 87, "Hall" },
        { "Stage", 88, "Hall" },
        { "stage", -1, "stage" },
        { "stage", -1, "stage" }, // unchanged, still accepted
    };
    for (const auto& c : cases)
    {
        const int asked = boxes.getNumAsked();
        screen.VgetNameField(1).setText(c.text, false);
        screen.VcommitPresetName(1, c.text);
        if (c.messageID < 0)
        {
            EXPECT_EQ(boxes.getNumAsked(), asked) << c.text;
            EXPECT_TRUE(project->VisModified()) << c.text;
        }
        else
        {
            ASSERT_EQ(boxes.getNumAsked(), asked + 1) << c.text;
            EXPECT_EQ(boxes.getAsked().back().message, vgetMessage(c.messageID)) << c.text;
            EXPECT_EQ(screen.VgetNameField(1).getText(), c.text) << "the field keeps what was typed";
        }
        EXPECT_EQ(vpresets().VfindProjectPreset(1)->VgetName(), c.nameAfter) << c.text;
        project->VsetModifiedRecursive(false);
    }
    screen.VsetPresetMute(1, true);
    EXPECT_TRUE(vpresets().VfindProjectPreset(1)->VgetNoMute());
    screen.VsetPresetMute(5, true);
    EXPECT_EQ(boxes.getAsked().back().message, vgetMessage(86));
}

TEST_F(VConsolePresetDialogsTest, ACancelledCopyAddsNothingAndAFailedCopyLeavesNoEmptyPreset)
{
    ASSERT_TRUE(vpresets().VaddProjectPresetData(0, "Stage", true));
    auto& screen = vopenManager();

    screen.VcopyPreset(0);
    EXPECT_EQ(screen.VgetCopySource(), 0);
    auto* window = vtopModalDialogWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getName(), vgetText(308));
    auto& newPreset = VConsoleNewPresetDialog::getInstance();
    EXPECT_EQ(newPreset.VgetHeading().getText(), vgetText(310) + "(1) - Stage");
    EXPECT_EQ(newPreset.VgetNameEditor().getText(), "Preset 2");
    EXPECT_TRUE(window->escapeKeyPressed());
    ASSERT_TRUE(vrunMessageLoopUntil(vnoModalWindowLeft));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return screen.VgetCopySource() == -1; }));
    EXPECT_EQ(boxes.getAsked().back().message, vgetMessage(93));
    EXPECT_EQ(vpresets().VfindProjectPreset(1), nullptr) << "a cancelled copy adds nothing";

    // A copy without the project's devices fails after the new preset was added: it goes again.
    VConsolePresetManagerDialog::getInstance().VsetProject(nullptr, project->VgetPresetList());
    VConsolePresetManagerDialog::getInstance().VupdateScreen();
    screen.VcopyPreset(0);
    ASSERT_NE(vtopModalDialogWindow(), nullptr);
    newPreset.VgetOkButton().triggerClick();
    ASSERT_TRUE(vrunMessageLoopUntil(vnoModalWindowLeft));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return screen.VgetCopySource() == -1; }));
    EXPECT_EQ(boxes.getAsked().back().message, vgetMessage(93));
    EXPECT_EQ(vpresets().VfindProjectPreset(1), nullptr) << "no preset without the source's values";
    EXPECT_TRUE(vshowsFreeRow(screen, 1));

    // With the project: the copy is made and its row filled.
    VConsolePresetManagerDialog::getInstance().VsetProject(project.get(), project->VgetPresetList());
    VConsolePresetManagerDialog::getInstance().VupdateScreen();
    screen.VcopyPreset(0);
    ASSERT_NE(vtopModalDialogWindow(), nullptr);
    newPreset.VsetPresetName("Copy");
    newPreset.VgetOkButton().triggerClick();
    ASSERT_TRUE(vrunMessageLoopUntil(vnoModalWindowLeft));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return screen.VgetNameField(1).getText() == "Copy"; }));
    EXPECT_EQ(screen.VgetCopySource(), -1);
}

TEST_F(VConsolePresetDialogsTest, ASecondProjectShowsOnlyItsOwnPresets)
{
    ASSERT_TRUE(vpresets().VaddProjectPresetData(4, "Old", true));
    auto& screen = vopenManager();
    EXPECT_EQ(screen.VgetNameField(4).getText(), "Old");
    VProjectContainer second;
    second.VobjectInitialize();
    ASSERT_TRUE(second.VgetPresetList()->VaddProjectPresetData(0, "New", true));
    auto& dialog = VConsolePresetManagerDialog::getInstance();
    dialog.VsetProject(&second, second.VgetPresetList());
    dialog.VupdateScreen();
    EXPECT_TRUE(vshowsFreeRow(screen, 4));
    EXPECT_EQ(screen.VgetNameField(0).getText(), "New");
    dialog.VsetProject(nullptr, nullptr);
    dialog.VupdateScreen();
}

TEST_F(VConsolePresetDialogsTest, TheNewPresetDialogOffersFreeNumbersAndRefusesWhatTheListCannotTake)
{
    ASSERT_TRUE(vpresets().VaddProjectPresetData(0, "One", true));
    ASSERT_TRUE(vpresets().VaddProjectPresetData(1, "Two", true));
    auto& dialog = VConsoleNewPresetDialog::getInstance();
    dialog.VsetPresetContainer(&vpresets(), "Heading");
    EXPECT_EQ(dialog.VgetNumberChoice().getNumItems(), 68);
    EXPECT_EQ(dialog.VgetNumberChoice().getText(), "3");
    EXPECT_EQ(dialog.VgetNameEditor().getText(), "Preset 3");
    dialog.VsetChosenPresetNumber(4);
    EXPECT_EQ(dialog.VgetNameEditor().getText(), "Preset 3") << "another number keeps the offered name";

    VRecordedResults results;
    dialog.VaddResultListener(&results);
    dialog.VsetPresetName("Two");
    dialog.VconfirmPreset();
    EXPECT_EQ(boxes.getAsked().back().message, vgetMessage(88));
    EXPECT_TRUE(dialog.VgetNameEditor().isEmpty()) << "a taken name is emptied";
    dialog.VconfirmPreset();
    EXPECT_EQ(boxes.getAsked().back().message, vgetMessage(87));
    dialog.VsetPresetName("two");
    dialog.VgetMuteToggle().setToggleState(true, juce::dontSendNotification);
    dialog.VconfirmPreset();
    EXPECT_EQ(results.results, (std::vector<std::pair<int32_t, int32_t>> { { -1, 4 } }));
    ASSERT_NE(vpresets().VfindProjectPreset(4), nullptr);
    EXPECT_EQ(vpresets().VfindProjectPreset(4)->VgetName(), "two");
    EXPECT_TRUE(vpresets().VfindProjectPreset(4)->VgetNoMute());

    for (uint16_t number = 0; number < 70; ++number)
        vpresets().VaddProjectPresetData(number, "N" + juce::String(number), true);
    dialog.VsetPresetContainer(&vpresets(), "Heading");
    EXPECT_EQ(dialog.VgetNumberChoice().getNumItems(), 0);
    EXPECT_EQ(dialog.VgetNameEditor().getText(), "Preset 0");
    dialog.VconfirmPreset();
    EXPECT_EQ(boxes.getAsked().back().message, vgetMessage(86));
    EXPECT_EQ(results.results.size(), 1u) << "the dialog stays open";
    dialog.VremoveResultListener(&results);
}

TEST(VPresetDetailRows, AreOrderedAndNameEachDeviceAndModuleOnItsFirstRowOnly)
{
    auto vrow = [](const char* device, const char* module, int32_t channel, int32_t aux, uint32_t parameter) {
        auto row = std::make_unique<VPresetDetailRow>();
        row->deviceName = device;
        row->moduleName = module;
        row->channel = channel;
        row->aux = aux;
        row->parameterKey = parameter;
        row->parameterName = "p" + juce::String(parameter);
        return row;
    };
    std::vector<std::unique_ptr<VPresetDetailRow>> rows;
    rows.push_back(vrow("B", "Gain", 0, 255, 2));
    rows.push_back(vrow("A", "Mixer", 1, 0, 1));
    rows.push_back(vrow("A", "Gain", 255, 255, 3));
    rows.push_back(vrow("A", "Gain", 255, 255, 1));
    vsortPresetDetailRows(rows);
    juce::StringArray order;
    for (const auto& row : rows)
        order.add(row->deviceName + row->moduleName + row->parameterName);
    EXPECT_EQ(order.joinIntoString(","), "AGainp1,AGainp3,AMixerp1,BGainp2");
}

TEST_F(VConsolePresetDialogsTest, TheDetailTableShowsNotApplicableForMissingChannels)
{
    auto& dialog = VConsolePresetDetailDialog::getInstance();
    dialog.VsetPresetDetail(project.get(), 0);
    EXPECT_EQ(dialog.VgetScreen().getNumRows(), 0) << "a project without DSP devices lists nothing";
    dialog.VsetPresetDetail(nullptr, 0);
    EXPECT_EQ(dialog.VgetScreen().VgetCellText(0, 1), "");
    dialog.setSize(500, 400);
    EXPECT_EQ(dialog.VgetScreen().getWidth(), 680);
    EXPECT_EQ(dialog.VgetOkButton().getBounds(), juce::Rectangle<int>(213, 361, 70, 30));
}

TEST_F(VConsolePresetDialogsTest, EveryRowNumberIsShownWholeWithoutSqueezing)
{
    // "Preset 10 :" and up were narrowed to fit a column that the row had room to widen.
    auto& screen = vopenManager();
    screen.setSize(670, 400);
    for (int32_t row = 0; row < VConsolePresetManagerScreen::rowCount; ++row)
    {
        auto& number = screen.VgetNumberLabel(row);
        const auto room = number.getBorderSize().subtractedFrom(number.getLocalBounds()).getWidth();
        EXPECT_LE(number.getFont().getStringWidthFloat(number.getText()), static_cast<float>(room)) << number.getText();
        EXPECT_LT(number.getRight(), screen.VgetNameField(row).getX()) << number.getText();
    }
}
