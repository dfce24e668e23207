#include "ui/dialogs/console/VConsoleProjectPrintDialog.h"

#include "compiler/VCompilerTestSupport.h"
#include "core/object/VObjectFactory.h"
#include "core/text/VLocalisedText.h"
#include "core/util/VSafeFileSave.h"
#include "devices/VTenoroBaseDevice.h"
#include "model/VProjectContainer.h"
#include "support/VScriptedMessageBoxes.h"
#include "support/VTestFileSupport.h"
#include "support/VTestWait.h"
#include "support/VTestWindowManager.h"
#include "ui/VUIRegistration.h"
#include "ui/dialogs/console/VConsoleDialogs.h"
#include "ui/dialogs/console/VExportTestSupport.h"
#include "ui/dialogs/setup/VDialogTestSupport.h"
#include "ui/kit/VFontHeights.h"
#include "ui/kit/VScreenshotSupport.h"
#include "ui/kit/VSharedGUIResources.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

namespace
{
using Screen = VConsoleProjectPrintScreen;
constexpr int32_t vprocessorID = 701001; // a card-based processor: its schematic is its default document

class VConsoleProjectPrintDialogTest : public VSchematicDevicesTest
{
protected:
    void SetUp() override
    {
        VSchematicDevicesTest::SetUp();
        vloadSharedGUIResources();
        vregisterUIClasses(VObjectFactory::VgetInstance());
        project.reset(dynamic_cast<VProjectContainer*>(VBaseObject::VcreateObject(130001, nullptr, nullptr)));
        ASSERT_NE(project, nullptr);
        project->VsetName("Hall/East");
        for (const auto* name : { "Rack/A", "Rack B" })
        {
            auto device = vcreateObjectAs<VTenoroBaseDevice>(vprocessorID, project.get());
            ASSERT_NE(device, nullptr);
            ASSERT_NE(device->VcreateDefaultChild(), nullptr);
            device->VsetName(name);
            ASSERT_TRUE(project->VaddChild(device.get()));
            device.release();
        }
        temporary = std::make_unique<VScopedTemporaryFolder>("tenoro-print-test-");
        ASSERT_TRUE(temporary->VwasCreated());
    }

    void TearDown() override
    {
        deleteAllDialogs();
        project.reset();
        temporary.reset();
    }

    Screen& vscreen()
    {
        auto& dialog = VConsoleProjectPrintDialog::getInstance();
        dialog.VsetProject(project.get());
        return dialog.VgetScreen();
    }

    static void vchoose(juce::ComboBox& box, int id) { box.setSelectedId(id, juce::sendNotificationSync); }

    static juce::StringArray vfilesIn(const juce::File& folder)
    {
        juce::StringArray names;
        for (const auto& file : folder.findChildFiles(juce::File::findFilesAndDirectories, false))
            names.add(file.getFileName());
        names.sort(true);
        return names;
    }

    /** Debian's ezdxf reads the drawing and its audit finds no error; the number of frames (closed polylines of
        the documents' sizes) is printed for the caller. */
    static juce::String vreadWithEzdxf(const juce::File& drawing)
    {
        const juce::String script = "import sys, ezdxf\n"
                                    "d = ezdxf.readfile(sys.argv[1])\n"
                                    "a = d.audit()\n"
                                    "print('errors', len(a.errors), 'entities', len(d.modelspace()))\n";
        juce::ChildProcess python;
        if (! python.start(juce::StringArray { "/usr/bin/python3", "-c", script, drawing.getFullPathName() }))
            return "not started";
        const auto output = python.readAllProcessOutput();
        python.waitForProcessToFinish(60000);
        return output.trim();
    }

    std::unique_ptr<VProjectContainer> project;
    std::unique_ptr<VScopedTemporaryFolder> temporary;
    VScriptedMessageBoxes boxes;
};
} // namespace

TEST_F(VConsoleProjectPrintDialogTest, TwoProcessorsGiveThreeTickedDrawingsAndTheControlsFollowFormatAndTicks)
{
    auto& screen = vscreen();
    ASSERT_EQ(screen.VgetDrawingCount(), 3);
    EXPECT_EQ(screen.VgetDrawingName(0), "Hall/East" + vgetText(621));
    EXPECT_EQ(screen.VgetDrawingName(1), "Rack/A" + vgetText(622));
    EXPECT_EQ(screen.VgetDrawingName(2), "Rack B" + vgetText(622));
    EXPECT_EQ(screen.VgetDrawing(0), project.get());
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_TRUE(screen.VgetDrawingToggle(i)->getToggleState());
        EXPECT_EQ(screen.VgetDrawingToggle(i)->getBounds(), juce::Rectangle<int>(75, 195 + 40 * i, 450, 30));
    }
    EXPECT_EQ(screen.getHeight(), 150 + 45 + 80 + 50);
    EXPECT_TRUE(screen.VgetExportButton().isEnabled());

    // JPEG at first: no save mode, the JPEG button text; DXF with one file: the one-file note.
    EXPECT_FALSE(screen.VgetSaveModeBox().isVisible());
    EXPECT_EQ(screen.VgetExportButton().getButtonText(), vgetText(618));
    vchoose(screen.VgetFormatBox(), Screen::dxfFormat);
    EXPECT_TRUE(screen.VgetSaveModeBox().isVisible());
    EXPECT_EQ(screen.VgetExportButton().getButtonText(), vgetText(591));
    EXPECT_EQ(screen.VgetDescription().getText(), vgetText(620));
    vchoose(screen.VgetSaveModeBox(), Screen::singleFileMode);
    EXPECT_EQ(screen.VgetDescription().getText(), vgetText(619));

    for (int i = 0; i < 3; ++i)
        screen.VgetDrawingToggle(i)->setToggleState(false, juce::sendNotificationSync);
    EXPECT_FALSE(screen.VgetExportButton().isEnabled());
    screen.VgetDrawingToggle(2)->setToggleState(true, juce::sendNotificationSync);
    EXPECT_TRUE(screen.VgetExportButton().isEnabled());

    // Ok clears the list; a second binding builds it again, all ticked.
    auto& dialog = VConsoleProjectPrintDialog::getInstance();
    dialog.VgetOkButton().triggerClick();
    ASSERT_TRUE(vdeliverPostedMessages());
    EXPECT_EQ(screen.VgetDrawingCount(), 0);
    EXPECT_FALSE(screen.VgetExportButton().isEnabled());
    EXPECT_EQ(vscreen().VgetDrawingCount(), 3);
    EXPECT_TRUE(screen.VgetDrawingToggle(0)->getToggleState());
}

TEST_F(VConsoleProjectPrintDialogTest, TheDialogLaysOutAndPaintsItsFrames)
{
    auto& dialog = VConsoleProjectPrintDialog::getInstance();
    dialog.VsetProject(project.get());
    EXPECT_EQ(dialog.getWidth(), 700);
    EXPECT_EQ(dialog.getHeight(), 580);
    auto& screen = dialog.VgetScreen();
    EXPECT_EQ(screen.getWidth(), 676);
    EXPECT_EQ(dialog.VgetOkButton().getBounds(), juce::Rectangle<int>((696 - 70) / 2, 541, 70, 30));
    EXPECT_EQ(screen.VgetExportButton().getBounds(), juce::Rectangle<int>((676 - 200) / 2, 105, 200, 30));
    EXPECT_EQ(screen.VgetFormatBox().getBounds(), juce::Rectangle<int>(195, 30, 676 - 265, 20));
    dialog.setSize(400, 300);
    EXPECT_EQ(screen.getWidth(), 480);
    dialog.setSize(700, 580);

    const auto image = screen.createComponentSnapshot(screen.getLocalBounds(), true, 1.0f);
    EXPECT_EQ(image.getPixelAt(20, 20), VConsoleDialogColours::background);
    // The left edges of both frames lie at x = 50.
    EXPECT_NE(image.getPixelAt(50, 70), VConsoleDialogColours::background);
    EXPECT_NE(image.getPixelAt(50, 260), VConsoleDialogColours::background);
    EXPECT_EQ(image.getPixelAt(30, 260), VConsoleDialogColours::background);
}

TEST_F(VConsoleProjectPrintDialogTest, SeparateDXFFilesAskOnceForTheExistingOneAndAreReadByEzdxf)
{
    auto& screen = vscreen();
    vchoose(screen.VgetFormatBox(), Screen::dxfFormat);
    const auto folder = temporary->VgetFolder();
    const auto names = screen.VgetChosenFileNames(".dxf");
    ASSERT_EQ(names, juce::StringArray({ "Hall_East - Project Overview.dxf", "Rack_A - Schematic Design.dxf",
                                         "Rack B - Schematic Design.dxf" }));
    ASSERT_TRUE(folder.getChildFile(names[1]).replaceWithText("old"));

    boxes.pressButton(vgetText(81)); // Yes
    ASSERT_TRUE(screen.VexportToFolder(folder));
    const auto outcome = vawaitExport(screen);
    EXPECT_FALSE(outcome.cancelled);
    EXPECT_TRUE(outcome.failed.isEmpty()) << outcome.failed.joinIntoString(", ");
    ASSERT_GE(boxes.getNumAsked(), 2);
    EXPECT_EQ(boxes.getAsked()[0].message,
              vgetMessage(208) + "\"" + names[1] + "\"\n" + vgetMessage(199));
    EXPECT_EQ(boxes.getAsked().back().message, vgetMessage(200) + folder.getFullPathName());
    for (const auto& name : names)
    {
        const auto file = folder.getChildFile(name);
        ASSERT_TRUE(file.existsAsFile()) << name;
        EXPECT_TRUE(vreadWithEzdxf(file).startsWith("errors 0 entities")) << name << ": " << vreadWithEzdxf(file);
    }
    EXPECT_NE(folder.getChildFile(names[1]).loadFileAsString(), "old");
    for (const auto& entry : vfilesIn(folder))
        EXPECT_FALSE(entry.startsWith("temp_")) << entry;

    // No to the question: nothing changes.
    const auto before = folder.getChildFile(names[0]).getLastModificationTime();
    boxes.pressButton(vgetText(82));
    EXPECT_FALSE(screen.VexportToFolder(folder));
    EXPECT_FALSE(screen.VisExporting());
    EXPECT_TRUE(screen.VgetLastExportOutcome().cancelled);
    EXPECT_EQ(folder.getChildFile(names[0]).getLastModificationTime(), before);
}

TEST_F(VConsoleProjectPrintDialogTest, OneDXFFileHoldsTheTickedDrawingsAndAFailedSaveIsNamedNotPraised)
{
    auto& screen = vscreen();
    vchoose(screen.VgetFormatBox(), Screen::dxfFormat);
    vchoose(screen.VgetSaveModeBox(), Screen::singleFileMode);
    const auto target = temporary->VgetFolder().getChildFile("All.dxf");
    ASSERT_TRUE(screen.VexportToFile(target));
    auto outcome = vawaitExport(screen);
    EXPECT_TRUE(outcome.failed.isEmpty());
    ASSERT_TRUE(target.existsAsFile());
    EXPECT_TRUE(vreadWithEzdxf(target).startsWith("errors 0")) << vreadWithEzdxf(target);
    EXPECT_EQ(boxes.getAsked().back().message, vgetMessage(198) + target.getFullPathName());

    // A target inside a plain file cannot be written: the failure is named and no success is shown.
    const auto blocker = temporary->VgetFolder().getChildFile("plain");
    ASSERT_TRUE(blocker.replaceWithText("x"));
    const auto asked = boxes.getNumAsked();
    ASSERT_TRUE(screen.VexportToFile(blocker.getChildFile("x.dxf")));
    outcome = vawaitExport(screen);
    ASSERT_EQ(outcome.failed, juce::StringArray({ "x.dxf" }));
    ASSERT_EQ(boxes.getNumAsked(), asked + 1);
    EXPECT_EQ(boxes.getAsked().back().message, vgetMessage(284) + "\"x.dxf\"\n");
}

TEST_F(VConsoleProjectPrintDialogTest, JPEGsAreDecodedAtTheDocumentSizeAndAnOversizedDrawingIsSkippedByName)
{
    project->VsetMinimumSize(Screen::largestImageSide + 1, 700); // the overview is too wide for one image
    auto& screen = vscreen();
    const auto folder = temporary->VgetFolder();
    const auto names = screen.VgetChosenFileNames(".jpg");
    ASSERT_TRUE(screen.VexportToFolder(folder));
    const auto outcome = vawaitExport(screen);
    EXPECT_FALSE(outcome.cancelled);
    ASSERT_EQ(outcome.failed, juce::StringArray({ names[0] }));
    EXPECT_EQ(boxes.getAsked().back().message, vgetMessage(284) + "\"" + names[0] + "\"\n");
    EXPECT_FALSE(folder.getChildFile(names[0]).exists());

    for (int i = 1; i < 3; ++i)
    {
        auto* document = dynamic_cast<VDocumentContainer*>(screen.VgetDrawing(i));
        ASSERT_NE(document, nullptr);
        const auto image = juce::ImageFileFormat::loadFrom(folder.getChildFile(names[i]));
        ASSERT_TRUE(image.isValid()) << names[i];
        EXPECT_EQ(image.getWidth(), document->VgetContainerWidth());
        EXPECT_EQ(image.getHeight(), document->VgetContainerHeight());
        // The same drawing rendered directly: the JPEG keeps its light background and its dark title block
        // lines where the rendering has them.
        const auto rendered = Screen::VrenderDrawing(document);
        ASSERT_TRUE(rendered.isValid());
        if (const auto* keep = std::getenv("TENORO_KEEP_JPEG"))
        {
            juce::FileOutputStream out(juce::File(keep).getChildFile(names[i] + ".png"));
            out.setPosition(0);
            out.truncate();
            juce::PNGImageFormat().writeImageToStream(rendered.rescaled(rendered.getWidth() / 3, rendered.getHeight() / 3), out);
        }
        int darkProbes = 0;
        for (int y = rendered.getHeight() - 200; y < rendered.getHeight(); y += 3)
        {
            const auto x = rendered.getWidth() - 150;
            const auto expected = rendered.getPixelAt(x, y).getBrightness();
            const auto decoded = image.getPixelAt(x, y).getBrightness();
            EXPECT_NEAR(decoded, expected, 0.35f) << x << "," << y;
            if (expected < 0.75f)
                ++darkProbes;
        }
        EXPECT_GT(darkProbes, 0);
        EXPECT_GT(image.getPixelAt(10, 10).getBrightness(), 0.5f);
    }
}

TEST_F(VConsoleProjectPrintDialogTest, FileNamesAreSafeSingleNamesAndMeetingNamesAreNumbered)
{
    struct Case
    {
        juce::StringArray names;
        juce::StringArray expected;
    };
    const Case cases[] = {
        { { "a/b", "a\\b", "A_B" }, { "a_b.dxf", "a_b (2).dxf", "A_B (3).dxf" } },
        { { "..", "", " . " }, { "Drawing.dxf", "Drawing (2).dxf", "Drawing (3).dxf" } },
        { { "Tab\there", "x:y*?", juce::String::fromUTF8("\xe5\xa4\xa7\xe5\x8e\x85") },
          { "Tab_here.dxf", "x_y__.dxf", juce::String::fromUTF8("\xe5\xa4\xa7\xe5\x8e\x85.dxf") } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Screen::VmakeFileNames(c.names, ".dxf"), c.expected) << c.names.joinIntoString("|");
}

TEST_F(VConsoleProjectPrintDialogTest, CancelStopsBeforeTheNextDrawingAndLeavesNoPartialFile)
{
    auto& screen = vscreen();
    const auto folder = temporary->VgetFolder();
    const auto names = screen.VgetChosenFileNames(".jpg");
    // Cancel pressed while the first drawing is prepared: the first file is finished, the others never begun.
    struct Case
    {
        const char* how;
        std::function<void(VConsoleExportProgress&)> cancel;
    };
    const Case cases[] = {
        { "request", [](VConsoleExportProgress& run) { run.VrequestCancel(); } },
        { "button", [](VConsoleExportProgress& run) { run.VgetCancelButton()->triggerClick(); } },
        { "escape", [](VConsoleExportProgress& run) { static_cast<juce::Component*>(run.VgetWindow())->keyPressed(juce::KeyPress(juce::KeyPress::escapeKey)); } },
        { "window closed", [](VConsoleExportProgress& run) { run.VgetWindow()->exitModalState(0); } },
    };
    for (const auto& c : cases)
    {
        for (const auto& entry : folder.findChildFiles(juce::File::findFilesAndDirectories, false))
            entry.deleteRecursively();
        std::vector<VExportStep> steps;
        std::atomic<int32_t> written { 0 };
        std::unique_ptr<VConsoleExportProgress> run;
        for (int i = 0; i < 3; ++i)
        {
            VExportStep step;
            step.name = names[i];
            step.prepare = [i, &c, &run] {
                EXPECT_NE(run->VgetWindow(), nullptr);
                EXPECT_TRUE(run->VgetWindow()->isCurrentlyModal(false));
                if (i == 0)
                    c.cancel(*run);
                return true;
            };
            step.write = [&written, file = folder.getChildFile(names[i])](const VExportCancelFlag&) {
                ++written;
                return file.replaceWithText("drawing");
            };
            steps.push_back(std::move(step));
        }
        int32_t calls = 0;
        VExportOutcome outcome;
        run = std::make_unique<VConsoleExportProgress>("Export", std::move(steps), [&](const VExportOutcome& result) {
            EXPECT_TRUE(juce::MessageManager::getInstance()->isThisTheMessageThread());
            ++calls;
            outcome = result;
        });
        EXPECT_TRUE(run->VisRunning()) << c.how << ": the run goes on after the call";
        EXPECT_EQ(written.load(), 0) << c.how;
        ASSERT_TRUE(vrunMessageLoopUntil([&] { return calls > 0; }, 20000)) << c.how;
        ASSERT_TRUE(vdeliverPostedMessages()); // no second call
        EXPECT_EQ(calls, 1) << c.how;
        EXPECT_TRUE(outcome.cancelled) << c.how;
        EXPECT_EQ(outcome.completed, 1) << c.how;
        EXPECT_TRUE(outcome.failed.isEmpty()) << c.how;
        EXPECT_EQ(written.load(), 1) << c.how;
        EXPECT_EQ(vfilesIn(folder), juce::StringArray({ names[0] })) << c.how;
        EXPECT_FALSE(run->VisRunning());
        EXPECT_EQ(run->VgetWindow(), nullptr);
    }
}

TEST_F(VConsoleProjectPrintDialogTest, CancelStopsALongWriteWhileTheMessageThreadRunsOn)
{
    const auto target = temporary->VgetFolder().getChildFile("Long.bin");
    ASSERT_TRUE(target.replaceWithText("old"));
    // Writers that stop part-way: one that writes a stream through the cancellable stream of the one safe
    // save, and one that ignores its stream's answers (as JUCE's zip builder does) and ends after the cancel,
    // whose save the cancel still keeps from replacing the target.
    std::atomic<bool> writing { false };
    const std::function<bool(const VExportCancelFlag&)> writers[] = {
        [&](const VExportCancelFlag& cancelled) {
            return vsaveFileSafely(target, "Long.bin", [&](juce::OutputStream& stream) {
                VCancellableOutputStream guarded(stream, cancelled);
                writing = true;
                const char block[1024] {};
                for (int i = 0; i < 200000; ++i) // far longer than the test waits
                    if (! guarded.write(block, sizeof(block)))
                        return false;
                return true;
            });
        },
        [&](const VExportCancelFlag& cancelled) {
            const VStreamWriter writeRegardless = [&](juce::OutputStream& stream) {
                writing = true;
                stream.writeText("new", false, false, nullptr);
                while (! cancelled.load()) // a writer that cannot stop part-way, ending after the cancel
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                stream.writeText(" and more", false, false, nullptr);
                return true;
            };
            return vsaveFileSafely(target, "Long.bin", vstopWhenCancelled(writeRegardless, &cancelled));
        },
    };
    for (const auto& writer : writers)
    {
        writing = false;
        std::vector<VExportStep> steps(2);
        steps[0].name = "Long.bin";
        steps[0].write = writer;
        steps[1].name = "Never.bin";
        steps[1].write = [](const VExportCancelFlag&) {
            ADD_FAILURE() << "a step after the cancel ran";
            return true;
        };
        int32_t calls = 0;
        VExportOutcome outcome;
        auto run = std::make_unique<VConsoleExportProgress>("Export", std::move(steps),
                                                            [&](const VExportOutcome& result) {
                                                                ++calls;
                                                                outcome = result;
                                                            });
        ASSERT_TRUE(vrunMessageLoopUntil([&] { return writing.load(); }, 20000));
        // The message thread runs on while the worker writes: a timer of its own ticks meanwhile.
        int ticks = 0;
        struct Ticker : juce::Timer
        {
            int* count = nullptr;
            void timerCallback() override { ++*count; }
        } ticker;
        ticker.count = &ticks;
        ticker.startTimer(5);
        vrunMessageLoopUntil([&] { return ticks >= 3; }, 5000);
        EXPECT_GE(ticks, 3);
        EXPECT_EQ(calls, 0);
        run->VgetCancelButton()->triggerClick();
        ASSERT_TRUE(vrunMessageLoopUntil([&] { return calls > 0; }, 20000));
        ticker.stopTimer();
        EXPECT_TRUE(outcome.cancelled);
        EXPECT_EQ(outcome.completed, 0) << "the step stopped part-way";
        EXPECT_TRUE(outcome.failed.isEmpty()) << "a cancelled step is no failure";
        EXPECT_EQ(target.loadFileAsString(), "old");
        EXPECT_EQ(vfilesIn(temporary->VgetFolder()), juce::StringArray({ "Long.bin" }));
    }
}

TEST_F(VConsoleProjectPrintDialogTest, ARunDeletedWhileItWritesStopsTheWriteAndCallsNothing)
{
    std::atomic<bool> writing { false }, stopped { false };
    std::vector<VExportStep> steps(1);
    steps[0].name = "Slow";
    steps[0].write = [&](const VExportCancelFlag& cancelled) {
        writing = true;
        while (! cancelled.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        stopped = true;
        return false;
    };
    int32_t calls = 0;
    auto run = std::make_unique<VConsoleExportProgress>("Export", std::move(steps),
                                                        [&](const VExportOutcome&) { ++calls; });
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return writing.load(); }, 20000));
    run.reset();
    EXPECT_TRUE(stopped.load()) << "the write had stopped when the run was gone";
    ASSERT_TRUE(vdeliverPostedMessages());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(juce::Component::getNumCurrentlyModalComponents(), 0);

    // A new drawing list (the project closed) cancels the screen's run without waiting for it: it ends on its
    // own, cancelled, before it renders a drawing that went.
    auto& screen = vscreen();
    vchoose(screen.VgetFormatBox(), Screen::dxfFormat);
    ASSERT_TRUE(screen.VexportToFolder(temporary->VgetFolder()));
    ASSERT_TRUE(screen.VisExporting());
    EXPECT_FALSE(screen.VexportToFolder(temporary->VgetFolder())) << "one export at a time";
    const auto asked = boxes.getNumAsked();
    screen.VclearDrawingList();
    const auto outcome = vawaitExport(screen);
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_EQ(outcome.completed, 0);
    EXPECT_EQ(boxes.getNumAsked(), asked) << "a cancelled export is not praised";
    EXPECT_TRUE(vfilesIn(temporary->VgetFolder()).isEmpty());
    EXPECT_EQ(juce::Component::getNumCurrentlyModalComponents(), 0);
}

// --- in a real window, by mouse and keyboard; and drawn for a person to look at ---------------------------------

namespace
{
class VConsoleProjectPrintGestureTest : public VConsoleProjectPrintDialogTest
{
protected:
    static void SetUpTestSuite()
    {
        VConsoleProjectPrintDialogTest::SetUpTestSuite();
        if (vhasXdotool())
        {
            vstartTestWindowSystem();
            manager = std::make_unique<VScopedTestWindowManager>();
        }
    }
    static void TearDownTestSuite()
    {
        manager.reset();
        VConsoleProjectPrintDialogTest::TearDownTestSuite();
    }

    void SetUp() override
    {
        if (! vhasXdotool())
            GTEST_SKIP() << "xdotool is not installed";
        VConsoleProjectPrintDialogTest::SetUp();
    }
    void TearDown() override
    {
        while (auto* window = juce::ModalComponentManager::getInstance()->getModalComponent(0))
        {
            window->exitModalState(0);
            vdeliverPostedMessages();
        }
        EXPECT_TRUE(vrunMessageLoopUntil(vnoModalWindowLeft)) << "a dialog was left open";
        VConsoleProjectPrintDialogTest::TearDown();
    }

    static inline std::unique_ptr<VScopedTestWindowManager> manager;
};
} // namespace

TEST_F(VConsoleProjectPrintGestureTest, TicksAndTheFormatAreChosenByMouseAndKeyboardAndOkReportsOne)
{
    const VScopedPointer pointer;
    VRecordedResults results { true };
    auto& dialog = VConsoleProjectPrintDialog::getInstance();
    dialog.VsetProject(project.get());
    vshowConsoleDialog(dialog, "VConsoleProjectPrintDialog");
    auto* window = vtopModalDialogWindow();
    ASSERT_NE(window, nullptr);
    // Framed by the window manager and given the keyboard.
    ASSERT_TRUE(vwaitForWindowOnScreen(*window, true));
    auto& screen = dialog.VgetScreen();

    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(vclickOnScreenUntil(*screen.VgetDrawingToggle(i),
                                        [&] { return ! screen.VgetDrawingToggle(i)->getToggleState(); })) << i;
    EXPECT_FALSE(screen.VgetExportButton().isEnabled());
    ASSERT_TRUE(vclickOnScreenUntil(*screen.VgetDrawingToggle(1),
                                    [&] { return screen.VgetExportButton().isEnabled(); }));

    // The format box opens its menu on a click; Down and Return, once the menu is on the screen, take the DXF
    // format, which shows the save mode.
    ASSERT_TRUE(vclickOnScreenUntil(screen.VgetFormatBox(), [] { return vopenMenuWindow() != nullptr; }));
    ASSERT_TRUE(vopenMenuWindow() != nullptr && vwaitForWindowOnScreen(*vopenMenuWindow()));
    ASSERT_TRUE(vrunXdotool({ "key", "--delay", "80", "Down", "Return" }));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return screen.VgetSaveModeBox().isVisible(); }));
    EXPECT_EQ(screen.VgetFormatBox().getSelectedId(), VConsoleProjectPrintScreen::dxfFormat);
    EXPECT_EQ(screen.VgetExportButton().getButtonText(), vgetText(591));

    ASSERT_TRUE(vclickOnScreenUntil(dialog.VgetOkButton(), [&] { return ! results.results.empty(); }));
    EXPECT_EQ(results.results.back(), std::make_pair(10, 1));
    EXPECT_EQ(screen.VgetDrawingCount(), 0);
}

TEST_F(VConsoleProjectPrintGestureTest, CancelClickedOnTheProgressWindowStopsTheWriteUnderWay)
{
    const VScopedPointer pointer;
    const auto target = temporary->VgetFolder().getChildFile("Long.bin");
    ASSERT_TRUE(target.replaceWithText("old"));
    std::atomic<bool> writing { false };
    std::vector<VExportStep> steps(1);
    steps[0].name = "Long.bin";
    steps[0].write = [&](const VExportCancelFlag& cancelled) {
        return vsaveFileSafely(target, "Long.bin", [&](juce::OutputStream& stream) {
            VCancellableOutputStream guarded(stream, cancelled);
            writing = true;
            const char block[256] {};
            while (guarded.write(block, sizeof(block)))
                std::this_thread::sleep_for(std::chrono::milliseconds(1)); // writes until Cancel
            return false;
        });
    };
    int32_t calls = 0;
    VExportOutcome outcome;
    auto run = std::make_unique<VConsoleExportProgress>("Export", std::move(steps), [&](const VExportOutcome& result) {
        ++calls;
        outcome = result;
    });
    auto* window = run->VgetWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return writing.load() && window->isCurrentlyModal(false); }));
    // Framed by the window manager, on top and given the keyboard.
    ASSERT_TRUE(vwaitForWindowOnScreen(*window, true));
    ASSERT_TRUE(vclickOnScreenUntil(*run->VgetCancelButton(), [&] { return calls > 0; })) << "Cancel did not end the run";
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_TRUE(outcome.failed.isEmpty());
    EXPECT_EQ(outcome.completed, 0);
    EXPECT_EQ(run->VgetWindow(), nullptr);
    EXPECT_EQ(target.loadFileAsString(), "old");
    EXPECT_EQ(vfilesIn(temporary->VgetFolder()), juce::StringArray({ "Long.bin" }));
}

TEST_F(VConsoleProjectPrintDialogTest, TheProgressWindowIsDrawnInThreeLanguagesAtTwoSizes)
{
    for (const auto& [languageIndex, code, fontSize, small] : vscreenshotCases)
    {
        const auto tag = juce::String(code) + (small ? "-small" : "-large") + ".png";
        SCOPED_TRACE(tag);
        const VScopedScreenLanguage language(languageIndex, fontSize);
        std::atomic<bool> writing { false };
        std::vector<VExportStep> steps(2);
        steps[0].name = "Hall_East - Project Overview.jpg";
        steps[0].write = [](const VExportCancelFlag&) { return true; };
        steps[1].name = juce::String::fromUTF8("\xe5\xa4\xa7\xe5\x8e\x85 - Schematic Design.dxf");
        steps[1].write = [&](const VExportCancelFlag& cancelled) {
            writing = true;
            while (! cancelled.load())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return false;
        };
        VConsoleExportProgress run(vgetMessage(283), std::move(steps), nullptr);
        ASSERT_TRUE(vrunMessageLoopUntil([&] { return writing.load(); }));
        auto* window = run.VgetWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_DOUBLE_EQ(run.VgetProgress(), 0.5);
        // The Cancel button is drawn in the language's text, and the bar is half filled once it has moved to its
        // value at its own pace.
        EXPECT_EQ(run.VgetCancelButton()->getButtonText(), vgetText(80));
        juce::ProgressBar* bar = nullptr;
        for (auto* child : window->getChildren())
            if (auto* found = dynamic_cast<juce::ProgressBar*>(child))
                bar = found;
        ASSERT_NE(bar, nullptr);
        const auto area = bar->getBounds();
        juce::Image image;
        const auto halfFilled = [&] {
            image = window->createComponentSnapshot(window->getLocalBounds());
            const auto at = [&](int percent) {
                return image.getPixelAt(area.getX() + area.getWidth() * percent / 100, area.getCentreY());
            };
            return at(25) != at(75) && at(40) == at(25); // filled to near its half, not beyond
        };
        EXPECT_TRUE(vrunMessageLoopUntil(halfFilled));
        EXPECT_TRUE(vsaveScreenshot(image, "export-progress-" + tag));
        run.VrequestCancel();
    }
}

TEST_F(VConsoleProjectPrintDialogTest, AtTheLargestFontSizeTheExportButtonWidensAndTheDrawingNamesAreDrawnAtFullSize)
{
    // German at the largest size: the DXF export caption needs more than the button's 200 px, and the drawing
    // names follow the font size as the labels do.
    const VScopedScreenLanguage language(3, 0);
    deleteAllDialogs();
    auto& dialog = VConsoleProjectPrintDialog::getInstance();
    dialog.VsetProject(project.get());
    auto& screen = dialog.VgetScreen();
    vchoose(screen.VgetFormatBox(), Screen::dxfFormat);
    dialog.setSize(900, 580);
    auto& exportButton = screen.VgetExportButton();
    EXPECT_GT(exportButton.getWidth(), 200);
    EXPECT_NEAR(exportButton.getBounds().getCentreX(), screen.getWidth() / 2, 1);
    EXPECT_LE(exportButton.getRight(), screen.getWidth() - 60);

    juce::ignoreUnused(dialog.createComponentSnapshot(dialog.getLocalBounds()));
    const auto drawnAt = [&](const juce::String& text) {
        for (const auto& record : language.VgetCaptionProbe().VgetRecords())
            if (record.text == text)
                return record.fit.font.getHeight();
        return 0.0f;
    };
    EXPECT_GT(drawnAt(exportButton.getButtonText()), 0.0f);
    for (int i = 0; i < screen.VgetDrawingCount(); ++i)
        EXPECT_FLOAT_EQ(drawnAt(screen.VgetDrawingName(i)), VFontHeight15()) << screen.VgetDrawingName(i);
    deleteAllDialogs();
}

TEST_F(VConsoleProjectPrintDialogTest, TheDialogIsDrawnInThreeLanguagesAtTwoSizes)
{
    for (const auto& picture : vscreenshotCases)
    {
        const auto tag = juce::String(picture.code) + (picture.small ? "-small" : "-large") + ".png";
        SCOPED_TRACE(tag);
        const VScopedScreenLanguage language(picture.language, picture.fontSizeIndex);
        deleteAllDialogs(); // made in the picture's language, as at start-up
        auto& dialog = VConsoleProjectPrintDialog::getInstance();
        dialog.VsetProject(project.get());
        auto& screen = dialog.VgetScreen();
        vchoose(screen.VgetFormatBox(), picture.small ? Screen::jpegFormat : Screen::dxfFormat);
        dialog.setSize(picture.small ? 500 : 900, picture.small ? 420 : 580);
        EXPECT_TRUE(vsaveScreenshot(dialog.createComponentSnapshot(dialog.getLocalBounds()),
                                    "drawing-export-dialog-" + tag));
    }
    deleteAllDialogs();
}
