// The main component's commands and menus: the twenty commands with their states with and without a project and
// while it is ONLINE, the ticks per view, the six menus in the current language, and the save question before an
// export. Needs a display: the commands' dialogs and the project panel are components.
#include "VTenoroTestSupport.h"

#include "ui/dialogs/console/VAboutDialog.h"
#include "ui/dialogs/console/VConsole3rdPartyControlManagerDialog.h"
#include "ui/dialogs/console/VConsoleBOMDialog.h"
#include "ui/dialogs/console/VConsolePreferenceDialog.h"
#include "ui/dialogs/console/VConsoleProjectPasswordDialog.h"
#include "ui/dialogs/console/VConsoleProjectPrintDialog.h"
#include "ui/kit/VTitleBar.h"

#include <vector>

namespace
{
struct VMenuLine
{
    int id; // 0: a separator
    juce::String text;
    bool enabled;
    bool ticked;

    bool operator==(const VMenuLine& other) const
    {
        return id == other.id && text == other.text && enabled == other.enabled && ticked == other.ticked;
    }
};

std::ostream& operator<<(std::ostream& stream, const VMenuLine& line)
{
    return stream << "{" << std::hex << line.id << std::dec << " \"" << line.text << "\" "
                  << (line.enabled ? "enabled" : "disabled") << (line.ticked ? " ticked" : "") << "}";
}

std::vector<VMenuLine> vlinesOf(const juce::PopupMenu& menu)
{
    std::vector<VMenuLine> lines;
    for (juce::PopupMenu::MenuItemIterator items(menu); items.next();)
    {
        const auto& item = items.getItem();
        if (item.isSeparator)
            lines.push_back({ 0, {}, false, false });
        else
            lines.push_back({ item.itemID, item.text, item.isEnabled, item.isTicked });
    }
    return lines;
}

VMenuLine vline(int id, int32_t textID, bool enabled, bool ticked = false)
{
    return { id, vgetText(textID), enabled, ticked };
}

const VMenuLine vseparatorLine { 0, {}, false, false };

class TenoroCommandsTest : public VTenoroTest
{
protected:
    std::vector<VMenuLine> vmenu(int index) { return vlinesOf(tenoro->getMenuForIndex(index, {})); }

    /** The View menu's ticks: network, Dante, project. */
    std::vector<bool> vviewTicks()
    {
        std::vector<bool> ticks;
        for (const auto& line : vmenu(3))
            ticks.push_back(line.ticked);
        return ticks;
    }
};
} // namespace

TEST_F(TenoroCommandsTest, TheTwentyCommandsAreEnabledByTheProjectAndItsOnlineState)
{
    juce::Array<juce::CommandID> ids;
    tenoro->getAllCommands(ids);
    const juce::Array<juce::CommandID> expectedIDs { 0x2000, 0x2001, 0x2002, 0x2003, 0x2004, 0x2005, 0x2006,
                                                     0x2010, 0x2020, 0x2021, 0x2022, 0x2023, 0x2024, 0x2025,
                                                     0x2026, 0x2030, 0x2031, 0x2032, 0x2040, 0x2050 };
    ASSERT_EQ(ids, expectedIDs);

    // Enabled without a project, with one, with it ONLINE.
    const struct
    {
        juce::CommandID id;
        const char* category;
        bool withoutProject, withProject, online;
    } commandsTable[] = {
        { 0x2000, "File", true, true, false },      { 0x2001, "File", true, true, false },
        { 0x2002, "File", false, true, true },      { 0x2003, "File", false, true, true },
        { 0x2004, "File", false, true, true },      { 0x2005, "File", false, false, false },
        { 0x2006, "File", true, true, true },       { 0x2010, "Settings", true, true, true },
        { 0x2020, "Project", false, true, true },   { 0x2021, "Project", false, true, true },
        { 0x2022, "Project", false, true, true },   { 0x2023, "Project", false, true, true },
        { 0x2024, "Project", false, true, true },   { 0x2025, "Project", false, true, true },
        { 0x2026, "Project", false, false, false }, { 0x2030, "View", true, true, true },
        { 0x2031, "View", true, true, true },       { 0x2032, "View", false, true, true },
        { 0x2040, "Abort", true, true, true },      { 0x2050, "Help", false, false, false },
    };
    for (const auto& row : commandsTable)
    {
        juce::ApplicationCommandInfo info(row.id);
        tenoro->getCommandInfo(row.id, info);
        EXPECT_EQ(info.categoryName, row.category) << std::hex << row.id;
        EXPECT_TRUE(info.shortName.isNotEmpty()) << std::hex << row.id;
        EXPECT_TRUE(info.defaultKeypresses.isEmpty()) << std::hex << row.id;
        EXPECT_EQ(visEnabled(row.id), row.withoutProject) << "no project " << std::hex << row.id;
    }
    // The commands of the project store say that the console has none.
    for (const juce::CommandID id : { 0x2005, 0x2026 })
    {
        juce::ApplicationCommandInfo info(id);
        tenoro->getCommandInfo(id, info);
        EXPECT_TRUE(info.shortName.contains("no project store")) << info.shortName;
    }
    EXPECT_TRUE(vgetText(13).contains("not available")) << vgetText(13);

    tenoro->newProject();
    ASSERT_NE(vproject(), nullptr);
    for (const auto& row : commandsTable)
        EXPECT_EQ(visEnabled(row.id), row.withProject) << "project " << std::hex << row.id;

    auto* panel = tenoro->VgetProjectEditorPanel();
    ASSERT_NE(panel, nullptr);
    panel->VtitleButtonActionHandler(VTitleBarButtonType::online);
    ASSERT_TRUE(panel->VisOnline());
    for (const auto& row : commandsTable)
        EXPECT_EQ(visEnabled(row.id), row.online) << "ONLINE " << std::hex << row.id;
    // Back OFFLINE without copying the devices' values, for the close at the end.
    boxes->pressButton(vgetText(82));
    panel->vgoOnline(false, true);
    ASSERT_FALSE(panel->VisOnline());
}

TEST_F(TenoroCommandsTest, PerformAnswersForTheTableOnlyAndLeavesOtherIdsUntouched)
{
    for (const juce::CommandID id : { 0x2005, 0x2026, 0x2050 })
        EXPECT_TRUE(vperform(id)) << std::hex << id;
    for (const juce::CommandID id : { 0x1FFF, 0x2007, 0x2033, 0x2051 })
    {
        EXPECT_FALSE(vperform(id)) << std::hex << id;
        juce::ApplicationCommandInfo info(id);
        info.shortName = "kept";
        tenoro->getCommandInfo(id, info);
        EXPECT_EQ(info.shortName, "kept");
        EXPECT_EQ(info.flags, 0);
    }
    // Project commands without a project do nothing, and say nothing either.
    for (const juce::CommandID id : { 0x2020, 0x2021, 0x2022, 0x2023, 0x2024, 0x2025, 0x2032 })
        EXPECT_TRUE(vperform(id)) << std::hex << id;
    EXPECT_EQ(boxes->getNumAsked(), 0);
    EXPECT_EQ(tenoro->VgetCurrentView(), Tenoro::networkView);
    EXPECT_EQ(tenoro->getNextCommandTarget(), nullptr);
}

TEST_F(TenoroCommandsTest, TheSixMenusShowTheCommandsStatesAndTicksTheCurrentView)
{
    const juce::StringArray names { vgetText(2), vgetText(3), vgetText(4), vgetText(5), vgetText(6), vgetText(7) };
    EXPECT_EQ(tenoro->getMenuBarNames(), names);

    const std::vector<VMenuLine> fileWithoutProject { vline(0x2000, 8, true),   vline(0x2001, 9, true),
                                                      vline(0x2002, 10, false), vline(0x2003, 11, false),
                                                      vline(0x2004, 12, false), vseparatorLine,
                                                      vline(0x2005, 13, false), vseparatorLine,
                                                      vline(0x2006, 14, true) };
    EXPECT_EQ(vmenu(0), fileWithoutProject);
    EXPECT_EQ(vmenu(1), std::vector<VMenuLine>({ vline(0x2010, 15, true) }));
    const std::vector<VMenuLine> projectWithoutProject { vline(0x2020, 402, false), vline(0x2021, 16, false),
                                                         vseparatorLine,
                                                         vline(0x2022, 18, false),  vline(0x2023, 544, false),
                                                         vseparatorLine,
                                                         vline(0x2024, 560, false), vline(0x2025, 19, false) };
    EXPECT_EQ(vmenu(2), projectWithoutProject);
    EXPECT_EQ(vmenu(3), std::vector<VMenuLine>({ vline(0x2030, 0, true, true), vline(0x2031, 167, true),
                                                 vline(0x2032, 1, false) }));
    EXPECT_EQ(vmenu(4), std::vector<VMenuLine>({ vline(0x2040, 6, true) }));
    EXPECT_EQ(vmenu(5), std::vector<VMenuLine>({ vline(0x2050, 7, false) }));
    EXPECT_TRUE(vmenu(6).empty());
    EXPECT_TRUE(vmenu(-1).empty());

    tenoro->showDanteView();
    EXPECT_EQ(vviewTicks(), std::vector<bool>({ false, true, false }));

    tenoro->newProject();
    EXPECT_EQ(vviewTicks(), std::vector<bool>({ false, false, true }));
    for (const auto& line : vmenu(2))
        EXPECT_TRUE(line.id == 0 || line.enabled) << line;
    EXPECT_EQ(vmenu(0)[6], vline(0x2005, 13, false)); // the store stays disabled with a project
    EXPECT_EQ(vmenu(5)[0], vline(0x2050, 7, false));
    tenoro->showNetworkView();
    EXPECT_EQ(vviewTicks(), std::vector<bool>({ true, false, false }));

    // The texts are fetched as the menu is built: they follow the language.
    vsetTextLanguage(3);
    EXPECT_EQ(tenoro->getMenuBarNames()[0], "Datei");
    EXPECT_EQ(vmenu(0)[0].text, "Neues Projekt");
    vsetTextLanguage(0);
    EXPECT_EQ(vmenu(0)[0].text, "New Project");
}

TEST_F(TenoroCommandsTest, AnExportOfAnUnsavedProjectAsksToSaveItFirst)
{
    tenoro->newProject();
    ASSERT_TRUE(vproject()->VisModified());

    // No: nothing is saved and no file is asked for.
    for (const juce::CommandID id : { 0x2024, 0x2025 })
    {
        boxes->pressButton("No");
        EXPECT_TRUE(vperform(id));
        EXPECT_TRUE(vasked(10)) << std::hex << id;
        EXPECT_TRUE(chooser.asked.isEmpty());
    }
    // Yes: Save As; cancelled, the export stops with the project unsaved.
    boxes->pressButton("Yes");
    EXPECT_TRUE(vperform(0x2025));
    EXPECT_EQ(chooser.asked, juce::StringArray({ "save " + vgetMessage(5) }));
    EXPECT_TRUE(vproject()->VisModified());

    // Yes and a file: the project is saved; a saved project is not asked about again.
    boxes->pressButton("Yes");
    chooser.answers.push_back(vfile("Export.pjxml"));
    EXPECT_TRUE(vperform(0x2024));
    EXPECT_TRUE(vfile("Export.pjxml").existsAsFile());
    EXPECT_FALSE(vproject()->VisModified());
    const auto askedBefore = boxes->getNumAsked();
    EXPECT_TRUE(vperform(0x2025));
    EXPECT_EQ(boxes->getNumAsked(), askedBefore);
}

TEST_F(TenoroCommandsTest, TheDialogCommandsShowTheirDialogsForTheOpenProject)
{
    tenoro->newProject();
    chooser.answers.push_back(vfile("Shown.pjxml"));
    ASSERT_TRUE(tenoro->saveProjectAs()); // saved: the exports ask nothing first
    const struct
    {
        juce::CommandID id;
        juce::Component* dialog;
        int32_t titleTextID;
    } dialogs[] = {
        { 0x2010, &VConsolePreferenceDialog::getInstance(), 236 },
        { 0x2021, &VConsoleProjectPasswordDialog::getInstance(), 440 },
        { 0x2023, &VConsole3rdPartyControlManagerDialog::getInstance(), 545 },
        { 0x2024, &VConsoleProjectPrintDialog::getInstance(), 594 },
        { 0x2025, &VConsoleBOMDialog::getInstance(), 554 },
        { 0x2040, &VAboutDialog::getInstance(), 204 },
    };
    for (const auto& entry : dialogs)
    {
        ASSERT_TRUE(vperform(entry.id));
        auto* window = entry.dialog->getTopLevelComponent();
        ASSERT_NE(window, entry.dialog) << std::hex << entry.id;
        EXPECT_TRUE(window->isCurrentlyModal()) << std::hex << entry.id;
        EXPECT_EQ(window->getName(), vgetText(entry.titleTextID));
        window->exitModalState(0);
        vrunMessageLoopUntil([&] { return entry.dialog->getParentComponent() == nullptr; }, 2000);
    }
    EXPECT_EQ(boxes->getNumAsked(), 0);
}

TEST(TenoroExitDuringStartUp, ExitWhileTheStartUpStillHasAStepToTakeDoesNothing)
{
    VTestConfigHome configHome;
    ASSERT_TRUE(configHome.getDataFolder().createDirectory().wasOk()); // not a first run: the network check waits
    vstartTestWindowSystem();
    Tenoro tenoro;
    tenoro.stopTimer(); // the network check stays pending
    ASSERT_EQ(tenoro.VgetStartupSequence().VgetState(), 1);
    auto& definitions = VDefinitionLibraryManager::VgetInstance();
    definitions.VunloadAllLibraries();
    definitions.VloadAllLibraries();
    VScriptedMessageBoxes boxes;
    tenoro.newProject();
    ASSERT_NE(tenoro.VgetProject(), nullptr);

    // Neither the save question nor the shutdown notice: the console goes on as it was.
    EXPECT_TRUE(tenoro.perform(juce::ApplicationCommandTarget::InvocationInfo(Tenoro::exitCommand)));
    EXPECT_EQ(boxes.getNumAsked(), 0);
    EXPECT_NE(tenoro.VgetProject(), nullptr);
    EXPECT_EQ(tenoro.VgetShutdownNotice(), nullptr);
    EXPECT_EQ(tenoro.VgetStartupSequence().VgetState(), 1);
}

TEST_F(TenoroCommandsTest, APanelReportedActiveBecomesTheSelectedOneWithoutComingBackToTheMainComponent)
{
    tenoro->newProject();
    auto* panel = tenoro->VgetProjectEditorPanel();
    ASSERT_NE(panel, nullptr);
    panel->VsetPanelSelected(false);
    // The project's display reports a selection, as a click in it does: the panel's listener, the main component,
    // makes the panel the active one (it once handed the report back to the panel, which handed it up again).
    panel->VdisplaySelectionChanged(nullptr);
    EXPECT_TRUE(panel->VisSelected());
    // A component that is no panel changes nothing.
    juce::Component other;
    tenoro->VpanelActivated(&other);
    EXPECT_TRUE(panel->VisSelected());
    vproject()->VsetModifiedRecursive(false);
    EXPECT_TRUE(tenoro->closeProject());
}
