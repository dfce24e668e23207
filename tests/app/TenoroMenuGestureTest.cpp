// The console's menu bar driven as a user does, through xdotool under the test window manager: the File menu
// opened with a click and New Project chosen from it; then the opened menus drawn into build/screenshots in
// English, German and Chinese for a person to look at; and a drag made while a project is being opened. Needs a
// display.
#include "VRecordingApplication.h"
#include "app/MainWindow.h"
#include "app/VProjectFileChooser.h"
#include "boxes/VMessageBoxes.h"
#include "core/settings/VSystemSettings.h"
#include "core/text/VLocalisedText.h"
#include "model/VProjectContainer.h"
#include "model/VSizableComponent.h"
#include "model/VSystemComponent.h"
#include "support/VScriptedMessageBoxes.h"
#include "support/VTestConfigHome.h"
#include "support/VTestFileSupport.h"
#include "support/VTestWindowManager.h"
#include "support/VTestWindowStacking.h"
#include "support/VTestWindowSystem.h"
#include "ui/dialogs/console/VConsoleBOMDialog.h"
#include "ui/dialogs/setup/VDialogTestSupport.h"
#include "ui/editors/VBaseEditor.h"
#include "ui/kit/VGUISizableComponent.h"
#include "ui/kit/VScreenshotSupport.h"
#include "ui/kit/VStepProgressWindow.h"
#include "ui/views/VProjectEditorPanel.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
class TenoroMenuGestureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! vhasXdotool())
            GTEST_SKIP() << "needs xdotool";
        juce::JUCEApplicationBase::createInstance = &vcreateRecordingApplication;
        vstartTestWindowSystem();
        windowManager = std::make_unique<VScopedTestWindowManager>();
        application = std::make_unique<VRecordingApplication>();
    }

    /** The console's window, started as a user of that language (the LANGUAGE setting) would start it, and not
        for the first time: the region dialog would hold the menus behind its modal window. */
    bool vstartConsole(int32_t language)
    {
        auto& settings = VSystemSettings::getInstance();
        settings.VinitSettings();
        settings.VsetLanguage(language);
        if (! settings.VsaveSettings())
            return false;
        window = std::make_unique<MainWindow>(*application);
        tenoro = window->getMainComponent();
        // The start-up stays before its network check: the test display's interfaces are not the subject here.
        tenoro->stopTimer();
        if (! vrunMessageLoopUntil([&] { return window->isShowing() && window->getPeer() != nullptr; }))
            return false;
        // Full screen is reached in steps by the window manager: the gestures wait for the window to stand still
        // at the screen's size with the focus.
        auto bounds = window->getScreenBounds();
        vrunMessageLoopUntil([&] {
            const auto now = window->getScreenBounds();
            const bool still = now == bounds && now.getWidth() >= 1900 && window->getPeer()->isFocused();
            bounds = now;
            return still;
        }, 5000);
        menuBar = window->getMenuBarComponent();
        return menuBar != nullptr;
    }

    void vcloseConsole()
    {
        juce::PopupMenu::dismissAllActiveMenus();
        vrunMessageLoopUntil([] { return vopenMenuWindow() == nullptr; }, 2000);
        window.reset();
        tenoro = nullptr;
        menuBar = nullptr;
        // English again for the tests after this one in the same program.
        auto& settings = VSystemSettings::getInstance();
        settings.VsetLanguage(0);
        settings.VsaveSettings();
        vsetTextLanguage(0);
        vsetMessageLanguage(0);
        vsetTooltipLanguage(0);
    }

    void TearDown() override
    {
        boxes.reset();
        if (window != nullptr)
            vcloseConsole();
        application.reset();
        windowManager.reset();
        juce::JUCEApplicationBase::createInstance = nullptr;
    }

    /** Clicks the menu bar's first menu, File, and waits for its popup. A window the window manager has just
        mapped may miss the first click while it is still being placed: the click is made again, up to three
        times, as long as no popup came. */
    juce::Component* vopenFileMenu()
    {
        for (int attempt = 0; attempt < 3 && vopenMenuWindow() == nullptr; ++attempt)
        {
            // A window left by an earlier test in the same program may hold the focus.
            if (! window->getPeer()->isFocused())
            {
                window->toFront(true);
                vrunMessageLoopUntil([&] { return window->getPeer()->isFocused(); }, 2000);
            }
            vmovePointerInto(*menuBar);
            const auto bar = menuBar->getScreenBounds();
            vrunXdotool({ "mousemove", juce::String(bar.getX() + 18), juce::String(bar.getCentreY()), "sleep", "0.1",
                          "click", "1" });
            vrunMessageLoopUntil([] { return vopenMenuWindow() != nullptr; }, 3000);
        }
        return vsettledMenuWindow(40);
    }

    /** The main window with the open popup drawn over it where it stands on the screen. */
    juce::Image vpictureWithMenu(juce::Component& popup)
    {
        const auto area = window->getScreenBounds();
        auto picture = window->createComponentSnapshot(window->getLocalBounds());
        const auto shown = popup.createComponentSnapshot(popup.getLocalBounds());
        juce::Graphics g(picture);
        const auto at = popup.getScreenPosition() - area.getPosition();
        g.drawImageAt(shown, at.x, at.y);
        g.setColour(juce::Colours::black);
        g.drawRect(juce::Rectangle<int>(at.x, at.y, shown.getWidth(), shown.getHeight()));
        // Only the part around the menus: the bar and what opens below it.
        return picture.getClippedImage({ 0, 0, juce::jmin(picture.getWidth(), 700), juce::jmin(picture.getHeight(), 330) });
    }

    VTestConfigHome configHome;
    std::unique_ptr<VScopedTestWindowManager> windowManager;
    std::unique_ptr<VRecordingApplication> application;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<VScriptedMessageBoxes> boxes;
    Tenoro* tenoro = nullptr;
    juce::Component* menuBar = nullptr;
    VScopedPointer pointer;
};
} // namespace

TEST_F(TenoroMenuGestureTest, NewProjectChosenFromTheFileMenuOpensANewProjectInEachLanguage)
{
    const struct
    {
        int32_t language;
        const char* code;
    } languages[] = { { 0, "en" }, { 3, "de" }, { 1, "zh" } };
    for (const auto& entry : languages)
    {
        SCOPED_TRACE(entry.code);
        ASSERT_TRUE(vstartConsole(entry.language));
        ASSERT_EQ(tenoro->VgetProject(), nullptr);
        EXPECT_EQ(tenoro->getMenuBarNames()[0], vgetText(2));
        auto* popup = vopenFileMenu();
        ASSERT_NE(popup, nullptr) << "the File menu opened; window " << window->getScreenBounds().toString()
                                  << " bar " << menuBar->getScreenBounds().toString() << " focused "
                                  << (int) window->getPeer()->isFocused() << " pointer "
                                  << juce::Desktop::getMousePosition().toString();

        // New Project is the menu's first entry. On a loaded machine a menu may take a click only once it has
        // settled: one that did not choose is opened again and clicked again, up to three times.
        for (int attempt = 0; attempt < 3 && tenoro->VgetProject() == nullptr; ++attempt)
        {
            if (popup == nullptr)
                popup = vopenFileMenu();
            if (popup == nullptr)
                continue;
            const auto menu = popup->getScreenBounds();
            vrunXdotool({ "mousemove", juce::String(menu.getCentreX()), juce::String(menu.getY() + 14), "sleep", "0.2",
                          "click", "1" });
            vrunMessageLoopUntil([&] { return tenoro->VgetProject() != nullptr; }, 3000);
            popup = vopenMenuWindow();
        }
        ASSERT_NE(tenoro->VgetProject(), nullptr) << "the command reached the main component";
        EXPECT_TRUE(vrunMessageLoopUntil([] { return vopenMenuWindow() == nullptr; }));
        EXPECT_EQ(tenoro->VgetCurrentView(), Tenoro::projectView);
        EXPECT_TRUE(tenoro->VgetProject()->VisModified());

        // The File menu now offers Save, Save As and Close: the open project's menu, for a person to look at.
        auto* open = vopenFileMenu();
        ASSERT_NE(open, nullptr);
        EXPECT_TRUE(vsaveScreenshot(vpictureWithMenu(*open), juce::String("main-file-menu-") + entry.code + ".png"));
        // The Right key walks the bar to Settings, Project and View, as it does for a user.
        const char* const next[] = { nullptr, "project", "view" };
        for (const auto* name : next)
        {
            const auto left = open->getScreenX();
            ASSERT_TRUE(vrunXdotool({ "key", "Right" }));
            ASSERT_TRUE(vrunMessageLoopUntil([&] {
                open = vopenMenuWindow();
                return open != nullptr && open->getScreenX() > left;
            }, 3000));
            ASSERT_TRUE(vrunMessageLoopUntilTimerFired(50)); // the new popup is painted
            if (name != nullptr)
            {
                EXPECT_TRUE(vsaveScreenshot(vpictureWithMenu(*open),
                                            juce::String("main-") + name + "-menu-" + entry.code + ".png"));
            }
        }
        juce::PopupMenu::dismissAllActiveMenus();
        ASSERT_TRUE(vrunMessageLoopUntil([] { return vopenMenuWindow() == nullptr; }));

        // Closed again without saving, so that the window goes without a question.
        boxes = std::make_unique<VScriptedMessageBoxes>();
        boxes->pressButton(vgetText(82));
        EXPECT_TRUE(tenoro->closeProject());
        boxes.reset();
        vcloseConsole();
    }
}

namespace
{
/** Answers the open question with its file, and first makes the gesture it was given while the message thread
    waits for it, as the thread waits while a project is read: the events stay queued until the open is over. */
class VGestureDuringOpenChooser : public VProjectFileChooser
{
public:
    bool VchooseFileToOpen(const juce::String&, juce::File& chosen) override
    {
        if (! gesture.isEmpty())
        {
            juce::ChildProcess xdotool;
            juce::StringArray command { "xdotool" };
            command.addArray(gesture);
            gestureMade = xdotool.start(command) && xdotool.waitForProcessToFinish(10000) && xdotool.getExitCode() == 0;
            gesture.clear();
        }
        chosen = file;
        return true;
    }
    bool VchooseFileToSave(const juce::String&, juce::File&) override { return false; }

    juce::File file;
    juce::StringArray gesture;
    bool gestureMade = false;
};

/** The view of the project's only block on the project panel's canvas. */
VGUISizableComponent* vblockView(Tenoro& tenoro)
{
    auto* panel = tenoro.VgetProjectEditorPanel();
    auto* editor = panel != nullptr ? panel->VgetEditor() : nullptr;
    for (int index = 0; editor != nullptr && index < editor->getNumChildComponents(); ++index)
        if (auto* view = dynamic_cast<VGUISizableComponent*>(editor->getChildComponent(index));
            view != nullptr && view->VgetDataModel() != nullptr)
            return view;
    return nullptr;
}

/** After an open under gestures: a click then selects the block at (200, 200), which the gestures left where it was,
    and the project is unmodified; it is then closed unsaved. Input is read in order, so once the click has come,
    whatever the gestures left in the queue has been dealt with. */
void vexpectTheBlockUntouchedThenClose(Tenoro& tenoro, std::unique_ptr<VScriptedMessageBoxes>& boxes)
{
    auto* project = tenoro.VgetProject();
    ASSERT_NE(project, nullptr);
    auto* view = vblockView(tenoro);
    ASSERT_NE(view, nullptr);
    auto* editor = tenoro.VgetProjectEditorPanel()->VgetEditor();
    ASSERT_TRUE(vclickOnScreenUntil(*view, [&] { return editor->VgetSelectedComponents().contains(view); }));
    auto* model = dynamic_cast<VSizableComponent*>(view->VgetDataModel());
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->VgetX(), 200);
    EXPECT_EQ(model->VgetY(), 200);
    EXPECT_FALSE(project->VisModified());

    boxes = std::make_unique<VScriptedMessageBoxes>();
    boxes->pressButton(vgetText(82)); // not saved, should a gesture have changed it
    EXPECT_TRUE(tenoro.closeProject());
    boxes.reset();
    tenoro.VsetProjectFileChooser(nullptr);
}
} // namespace

TEST_F(TenoroMenuGestureTest, ADragMadeWhileAProjectOpensDoesNotLandOnIt)
{
    ASSERT_TRUE(vstartConsole(0));
    VScopedTemporaryFolder folder { "tenoro-open-gesture-" };
    VGestureDuringOpenChooser chooser;
    chooser.file = folder.VgetFolder().getChildFile("Stage.pjxml");
    ASSERT_TRUE(chooser.file.replaceWithText(R"(<?xml version="1.0" encoding="utf-8" ?>
<VORLAN>
<VORLAN_HEADER XML_TYPE="4" XML_CONSOLE_APP="TenoroConsole" XML_APP_VERSION="1.5.0" XML_OEM_ID="0"></VORLAN_HEADER>
<PROJECT DEF_ID="130001" X="0" Y="0" WIDTH="10" HEIGHT="10" CONTAINER_WIDTH="3000" CONTAINER_HEIGHT="2000" NAME="Stage">
<COMPONENT DEF_ID="70003" COMP_ID="1" DISPLAY_ORDER="0" X="200" Y="200" WIDTH="100" HEIGHT="50" NAME="CD"></COMPONENT>
</PROJECT></VORLAN>
)"));
    tenoro->VsetProjectFileChooser(&chooser);

    // Where the block stands on the screen once the project is open.
    tenoro->openProject();
    auto* view = vblockView(*tenoro);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return view->isShowing(); }));
    const auto block = view->getScreenBounds();
    ASSERT_TRUE(tenoro->closeProject());

    // Opened again, with a drag of the block made while the message thread is kept from reading input.
    const auto from = block.getCentre();
    const auto to = from + juce::Point<int>(150, 100);
    chooser.gesture = { "mousemove", juce::String(from.x), juce::String(from.y), "mousedown", "1" };
    for (int step = 1; step <= 10; ++step)
    {
        const auto at = from + (to - from) * step / 10;
        chooser.gesture.addArray({ "sleep", "0.02", "mousemove", juce::String(at.x), juce::String(at.y) });
    }
    chooser.gesture.addArray({ "mouseup", "1" });
    tenoro->openProject();
    EXPECT_TRUE(chooser.gestureMade);
    vexpectTheBlockUntouchedThenClose(*tenoro, boxes);
}

TEST_F(TenoroMenuGestureTest, ABoxOverADialogStaysAboveTheConsoleAndModalWindowsClosedFromOutsideGiveTheMenusBack)
{
    // The About dialog over the maximised console, a notice over the dialog (as "Successfully saved" comes up over
    // the export dialog). A click into the console's menu bar raises the console: both stay above it, the notice
    // above the dialog.
    if (! juce::File("/usr/bin/xprop").existsAsFile())
        GTEST_SKIP() << "needs xprop";
    ASSERT_TRUE(vstartConsole(0));
    ASSERT_TRUE(tenoro->perform(juce::ApplicationCommandTarget::InvocationInfo(Tenoro::aboutCommand)));
    auto* dialog = vplacedModalDialogWindow();
    ASSERT_NE(dialog, nullptr);
    vshowInformationMessage("Successfully saved");
    auto* box = juce::ModalComponentManager::getInstance()->getModalComponent(0);
    ASSERT_TRUE(box != nullptr && box != dialog);
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return vwindowStackingOrder().contains(vnativeWindowID(*box)); }));
    const auto bar = menuBar->getScreenBounds();
    ASSERT_TRUE(vrunXdotool({ "mousemove", juce::String(bar.getX() + 18), juce::String(bar.getCentreY()), "sleep", "0.1",
                              "click", "1", "sleep", "0.2" }));
    EXPECT_TRUE(vrunMessageLoopUntil([&] {
        return vstackedAbove(*dialog, *window) && vstackedAbove(*box, *dialog);
    })) << vwindowStackingOrder().joinIntoString(" ") << " console " << vnativeWindowID(*window) << " dialog "
        << vnativeWindowID(*dialog) << " box " << vnativeWindowID(*box);
    EXPECT_EQ(vopenMenuWindow(), nullptr) << "no menu opens behind a modal window";

    // Both windows destroyed by another client: the console takes its menus again.
    ASSERT_TRUE(vrunXdotool({ "windowclose", vnativeWindowID(*box) }));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return juce::ModalComponentManager::getInstance()->getModalComponent(0) == dialog; }));
    ASSERT_TRUE(vrunXdotool({ "windowclose", vnativeWindowID(*dialog) }));
    ASSERT_TRUE(vrunMessageLoopUntil(vnoModalWindowLeft)) << "the console stays modal";
    auto* popup = vopenFileMenu();
    EXPECT_NE(popup, nullptr) << "the File menu opens again";
    vcloseConsole();
}

TEST_F(TenoroMenuGestureTest, TheBillOfMaterialsFileChooserStaysAboveItsDialogAndOneClosedFromOutsideGivesTheDialogBack)
{
    // The export button of the bill of materials clicked: the workbook is asked for in JUCE's own chooser window
    // (the test display has no platform dialog). The window manager raising the dialog after the chooser came up
    // (the click's press handled late on a loaded machine) left the chooser hidden behind it, blocking every window.
    if (! juce::File("/usr/bin/xprop").existsAsFile())
        GTEST_SKIP() << "needs xprop";
    ASSERT_TRUE(vstartConsole(0));
    tenoro->newProject();
    ASSERT_NE(tenoro->VgetProject(), nullptr);
    // One CD player in the system: the bill has a row to export.
    auto* project = tenoro->VgetProject();
    std::unique_ptr<VBaseObject> object(VBaseObject::VcreateObject(70003, project, nullptr));
    auto* player = dynamic_cast<VSystemComponent*>(object.get());
    ASSERT_NE(player, nullptr);
    player->VreConstructIOPointsFromDefinition();
    player->VsetName("CD");
    ASSERT_TRUE(project->VaddChild(player));
    object.release();
    project->VsetModified(false); // as if saved: the export asks for no save first
    ASSERT_TRUE(tenoro->perform(juce::ApplicationCommandTarget::InvocationInfo(Tenoro::exportBillOfMaterialsCommand)));
    auto& bom = VConsoleBOMDialog::getInstance();
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return bom.isShowing(); }));
    auto& dialog = *bom.getTopLevelComponent();
    ASSERT_TRUE(vwaitForWindowOnScreen(dialog));
    juce::Component::SafePointer<juce::Component> chooser;
    ASSERT_TRUE(vclickOnScreenUntil(bom.VgetScreen().VgetExportButton(), [&] {
        chooser = dynamic_cast<juce::FileChooserDialogBox*>(juce::ModalComponentManager::getInstance()->getModalComponent(0));
        return chooser != nullptr && chooser->isShowing();
    }));
    ASSERT_TRUE(vwaitForWindowOnScreen(*chooser));
    ASSERT_TRUE(vraiseAsTheWindowManagerDoes(dialog)) << vwindowStackingOrder().joinIntoString(" ");
    EXPECT_TRUE(vstackedAbove(*chooser, dialog) && vstackedAbove(dialog, *window))
        << vwindowStackingOrder().joinIntoString(" ") << " console " << vnativeWindowID(*window) << " dialog "
        << vnativeWindowID(dialog) << " chooser " << vnativeWindowID(*chooser);

    // Destroyed by another client: cancelled, as its Cancel would be; the dialog is the modal window again and its
    // Ok closes it.
    ASSERT_TRUE(vrunXdotool({ "windowclose", vnativeWindowID(*chooser) }));
    ASSERT_TRUE(vrunMessageLoopUntil([&] {
        return juce::ModalComponentManager::getInstance()->getModalComponent(0) == &dialog;
    })) << "the chooser stays modal";
    EXPECT_TRUE(vclickOnScreenUntil(bom.VgetOkButton(), [&] { return ! bom.isShowing(); }));
    vcloseConsole();
}

namespace
{
/** The share of the work that the progress window's bar shows; -1 without a bar. */
double vprogressShown(juce::Component& window)
{
    for (auto* child : window.getChildren())
        if (auto* bar = dynamic_cast<juce::ProgressBar*>(child))
            if (auto* handler = bar->getAccessibilityHandler(); handler != nullptr && handler->getValueInterface() != nullptr)
                return handler->getValueInterface()->getCurrentValue();
    return -1.0;
}

/** Looks, at every tick, for the open's progress window at a stage of the open: while the project is read (the
    bar between the parse's share and the read's, the console holding no project yet), or once the new project
    has been read (its views are being made); it then makes the gesture once, while the open goes on. A
    message-loop turn of the open is where it runs. */
class VGestureDuringBuildWatcher : public juce::Timer
{
public:
    enum class Stage
    {
        reading,
        building
    };

    VGestureDuringBuildWatcher(Tenoro& console, Stage stageOfTheGesture) : tenoro(console), stage(stageOfTheGesture) {}

    void timerCallback() override
    {
        auto* modal = juce::Component::getCurrentlyModalComponent();
        auto* progress = dynamic_cast<juce::AlertWindow*>(modal);
        if (progress == nullptr || ! progress->isShowing())
            return;
        sawProgress = true;
        if (gestureMade)
            return;
        // The parse has 0.2 of the bar, the read up to 0.4.
        const auto shown = vprogressShown(*progress);
        const bool reading = tenoro.VgetProject() == nullptr && shown > 0.2 && shown < 0.4;
        if (stage == Stage::reading ? ! reading : tenoro.VgetProject() == nullptr)
            return;
        sawProgressOverTheNewProject = stage == Stage::building;
        sawTheReadUnderWay = reading;
        stopTimer(); // the gesture turns the message loop, where this timer would come again
        // A drag of the block, then Delete, as a user would who took the half-drawn view for the finished one.
        gestureMade = vdragOnScreen(from, from + juce::Point<int>(150, 100)) && vrunXdotool({ "key", "Delete" });
        stillOpening = juce::Component::getCurrentlyModalComponent() == progress;
    }

    Tenoro& tenoro;
    const Stage stage;
    juce::Point<int> from;
    bool sawProgress = false;
    bool sawProgressOverTheNewProject = false;
    bool sawTheReadUnderWay = false;
    bool gestureMade = false;
    bool stillOpening = false;
};
} // namespace

namespace
{
/** Opens a site of the block at (200, 200) and many more below it, so that the open takes many turns of the
    message loop: once to find where the block stands on the screen, then again with a gesture at the block's
    place made at the stage given, which must change nothing. */
void vopenASiteUnderAGesture(Tenoro& tenoro, std::unique_ptr<VScriptedMessageBoxes>& boxes, int32_t siteBlocks,
                             VGestureDuringBuildWatcher::Stage stage)
{
    VScopedTemporaryFolder folder { "tenoro-open-progress-" };
    juce::String components = R"(<COMPONENT DEF_ID="70003" COMP_ID="1" DISPLAY_ORDER="0" X="200" Y="200" WIDTH="100" HEIGHT="50" NAME="CD"></COMPONENT>)";
    for (int32_t index = 0; index < siteBlocks; ++index)
        components << "\n<COMPONENT DEF_ID=\"70003\" COMP_ID=\"" << (index + 2) << "\" DISPLAY_ORDER=\"" << (index + 1)
                   << "\" X=\"" << (100 + 150 * (index % 50)) << "\" Y=\"" << (600 + 100 * (index / 50))
                   << "\" WIDTH=\"100\" HEIGHT=\"50\" NAME=\"CD " << (index + 2) << "\"></COMPONENT>";
    VGestureDuringOpenChooser chooser;
    chooser.file = folder.VgetFolder().getChildFile("Site.pjxml");
    ASSERT_TRUE(chooser.file.replaceWithText(R"(<?xml version="1.0" encoding="utf-8" ?>
<VORLAN>
<VORLAN_HEADER XML_TYPE="4" XML_CONSOLE_APP="TenoroConsole" XML_APP_VERSION="1.5.0" XML_OEM_ID="0"></VORLAN_HEADER>
<PROJECT DEF_ID="130001" X="0" Y="0" WIDTH="10" HEIGHT="10" CONTAINER_WIDTH="8000" CONTAINER_HEIGHT="7000" NAME="Site">
)" + components + "\n</PROJECT></VORLAN>\n"));
    tenoro.VsetProjectFileChooser(&chooser);

    // Where the block stands on the screen once the project is open.
    tenoro.openProject();
    auto* view = vblockView(tenoro);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return view->isShowing(); }));
    VGestureDuringBuildWatcher watcher(tenoro, stage);
    watcher.from = view->getScreenBounds().getCentre();
    ASSERT_TRUE(tenoro.closeProject());

    // While the project is read and its views are made the loop turns every few milliseconds, so that the open,
    // however quick on this machine, has turns where the gesture can be made at either stage (with the usual
    // slice a quick rebuild of the views took a turn or two, which a busy machine's timer could miss).
    const struct VScopedWorkSlice
    {
        VScopedWorkSlice() { VStepProgressWindow::VsetWorkSlice(2.0); }
        ~VScopedWorkSlice() { VStepProgressWindow::VsetWorkSlice(kept); }
        const double kept = VStepProgressWindow::VgetWorkSlice();
    } slice;
    watcher.startTimer(10);
    tenoro.openProject();
    watcher.stopTimer();
    EXPECT_TRUE(watcher.sawProgress) << "no progress window while the project opened";
    if (stage == VGestureDuringBuildWatcher::Stage::building)
        EXPECT_TRUE(watcher.sawProgressOverTheNewProject);
    else
        EXPECT_TRUE(watcher.sawTheReadUnderWay) << "no turn of the message loop while the project was read";
    EXPECT_TRUE(watcher.gestureMade);
    EXPECT_TRUE(watcher.stillOpening) << "the gesture was made while the open went on";
    EXPECT_EQ(juce::Component::getCurrentlyModalComponent(), nullptr) << "the progress window went with the open";
    auto* project = tenoro.VgetProject();
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->VgetChildCount(), siteBlocks + 1);
    vexpectTheBlockUntouchedThenClose(tenoro, boxes);
}
} // namespace

TEST_F(TenoroMenuGestureTest, AProjectOpensUnderAProgressWindowThatKeepsTheGesturesMadeMeanwhileFromIt)
{
    // The gesture made while the views are made.
    ASSERT_TRUE(vstartConsole(0));
    vopenASiteUnderAGesture(*tenoro, boxes, 4000, VGestureDuringBuildWatcher::Stage::building);
}

TEST_F(TenoroMenuGestureTest, AProjectIsReadInStepsUnderItsProgressWindowAndAGestureMadeMeanwhileDoesNotLandOnIt)
{
    // The gesture made while the project is read: the screen repaints between the steps of the read, and the
    // console holds no project until it is read.
    ASSERT_TRUE(vstartConsole(0));
    vopenASiteUnderAGesture(*tenoro, boxes, 4000, VGestureDuringBuildWatcher::Stage::reading);
}
