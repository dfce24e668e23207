// The main component's project file commands over scripted boxes and a scripted file chooser: the save question,
// Save As with its backups, the envelope check with the versioned copy, the project password, and a project made
// from discovered devices. Needs a display: the project panel is a component.
#include "VTenoroTestSupport.h"

#include "core/definitions/VObjectDefinition.h"
#include "core/lifetime/VSingletonRegistry.h"
#include "core/util/VDrawingHelpers.h"
#include "core/util/VSafeFileSave.h"
#include "core/util/VXmlEnvelope.h"
#include "devices/VDanteDevice.h"
#include "devices/VPhysicalDeviceStatusListener.h"
#include "devices/VTenoroBaseDevice.h"
#include "model/VIO.h"
#include "model/VSizableComponent.h"
#include "model/VSystemComponent.h"
#include "proxy/VPhysicalDeviceManager.h"
#include "proxy/devices/VFakePhysicalDevices.h"
#include "support/VTestLogCapture.h"
#include "ui/dialogs/console/VConsoleBOMDialog.h"
#include "ui/dialogs/console/VConsoleProjectPrintDialog.h"
#include "ui/kit/VProjectTitleBar.h"
#include "ui/kit/VTitleBar.h"

#include <atomic>
#include <vector>

namespace
{
class TenoroProjectFilesTest : public VTenoroTest
{
protected:
    void TearDown() override
    {
        VTenoroTest::TearDown();
        for (const auto id : discovered)
            VPhysicalDeviceManager::VgetInstance().VremoveDevice(id);
    }

    /** A saved project file with the header's program and version replaced (an empty version: none at all). */
    juce::File vwriteProjectFile(const juce::String& name, const juce::String& consoleApp, const juce::String& version,
                                 const juce::String& password = {})
    {
        auto project = vcreateObjectAs<VProjectContainer>(130001, nullptr);
        EXPECT_NE(project, nullptr);
        if (password.isNotEmpty())
            project->VsetProjectPassword(password);
        const auto file = vfile(name);
        EXPECT_TRUE(project->VsaveProjectXML(file));
        auto text = file.loadFileAsString();
        EXPECT_TRUE(text.contains("XML_CONSOLE_APP=\"TenoroConsole\""));
        text = text.replace("XML_CONSOLE_APP=\"TenoroConsole\"", "XML_CONSOLE_APP=\"" + consoleApp + "\"");
        text = text.replace(" XML_APP_VERSION=\"1.5.0\"",
                            version.isEmpty() ? juce::String() : " XML_APP_VERSION=\"" + version + "\"");
        EXPECT_TRUE(file.replaceWithText(text));
        for (int backup = 1; backup <= 3; ++backup)
            vgetBackupFile(file, backup).deleteFile();
        return file;
    }

    /** The files beside the project file whose names start with its own and an underscore. */
    juce::StringArray vcopiesOf(const juce::File& file) const
    {
        juce::StringArray names;
        for (const auto& entry : files.VgetFolder().findChildFiles(juce::File::findFiles, false,
                                                                   file.getFileName() + "_*"))
            names.add(entry.getFileName());
        return names;
    }

    juce::String vtitle() const
    {
        auto* panel = tenoro->VgetProjectEditorPanel();
        return panel != nullptr && panel->VgetTitleBar() != nullptr ? panel->VgetTitleBar()->VgetTitle() : "";
    }

    bool vsaveButtonShown() const
    {
        auto* bar = tenoro->VgetProjectEditorPanel()->VgetProjectTitleBar();
        auto* button = bar != nullptr ? bar->VgetProjectButton(VTitleBarButtonType::save) : nullptr;
        return button != nullptr && button->getParentComponent() == bar && button->isVisible();
    }

    juce::Array<int64_t> discovered;
};
} // namespace

TEST_F(TenoroProjectFilesTest, CancelAtTheSaveQuestionStopsNewOpenAndExit)
{
    tenoro->newProject();
    auto* project = vproject();
    ASSERT_NE(project, nullptr);
    ASSERT_TRUE(project->VisModified());

    const std::function<void()> actions[] = { [&] { tenoro->newProject(); }, [&] { tenoro->openProject(); },
                                              [&] { vperform(Tenoro::exitCommand); },
                                              [&] { EXPECT_FALSE(tenoro->closeProject()); } };
    for (const auto& action : actions)
    {
        const auto askedBefore = boxes->getNumAsked();
        boxes->pressButton("Cancel");
        action();
        ASSERT_EQ(boxes->getNumAsked(), askedBefore + 1);
        EXPECT_EQ(boxes->getAsked().back().message, vgetMessage(16));
        EXPECT_EQ(vproject(), project);
        EXPECT_NE(tenoro->VgetProjectEditorPanel(), nullptr);
    }
    EXPECT_TRUE(chooser.asked.isEmpty());
    EXPECT_EQ(tenoro->VgetShutdownNotice(), nullptr);
    EXPECT_EQ(tenoro->VgetStartupSequence().VgetState(), 0);

    // No: closed unsaved, network view.
    boxes->pressButton("No");
    EXPECT_TRUE(tenoro->closeProject());
    EXPECT_EQ(vproject(), nullptr);
    EXPECT_EQ(tenoro->VgetProjectEditorPanel(), nullptr);
    EXPECT_EQ(tenoro->VgetCurrentView(), Tenoro::networkView);

    // Without a project: message 4 for close and save.
    EXPECT_FALSE(tenoro->closeProject());
    EXPECT_FALSE(tenoro->saveProject());
    EXPECT_FALSE(tenoro->saveProjectAs());
    EXPECT_EQ(boxes->getAsked().back().message, vgetMessage(4));

    // Exit without a project: the shutdown notice, and the quit step 50 ms later.
    vperform(Tenoro::exitCommand);
    EXPECT_NE(tenoro->VgetShutdownNotice(), nullptr);
    EXPECT_EQ(tenoro->VgetStartupSequence().VgetState(), 3);
    tenoro->stopTimer(); // no application here to quit
}

TEST_F(TenoroProjectFilesTest, AnOnlineProjectStaysAtCancelAndExitIsRefused)
{
    tenoro->newProject();
    vproject()->VsetModifiedRecursive(false);
    auto* panel = tenoro->VgetProjectEditorPanel();
    panel->VtitleButtonActionHandler(VTitleBarButtonType::online);
    ASSERT_TRUE(panel->VisOnline());

    vperform(Tenoro::exitCommand);
    EXPECT_TRUE(vasked(167));
    EXPECT_EQ(tenoro->VgetShutdownNotice(), nullptr);

    // Cancel at the copy-back question: still open, still ONLINE, false.
    boxes->pressButton("Cancel");
    EXPECT_FALSE(tenoro->closeProject());
    EXPECT_TRUE(vasked(173));
    EXPECT_EQ(tenoro->VgetProjectEditorPanel(), panel);
    EXPECT_TRUE(panel->VisOnline());
    EXPECT_NE(vproject(), nullptr);

    // No: OFFLINE without copying, then closed.
    boxes->pressButton("No");
    EXPECT_TRUE(tenoro->closeProject());
    EXPECT_EQ(vproject(), nullptr);
}

TEST_F(TenoroProjectFilesTest, SaveAsWritesTheFileKeepsBackupsAndNamesTheProjectAfterIt)
{
    tenoro->newProject();
    EXPECT_EQ(vtitle(), "New Project");
    EXPECT_TRUE(vsaveButtonShown());

    // Never saved: Save is Save As. A name without the extension gets it.
    chooser.answers.push_back(vfile("Main Hall"));
    ASSERT_TRUE(tenoro->saveProject());
    const auto file = vfile("Main Hall.pjxml");
    EXPECT_EQ(chooser.asked, juce::StringArray({ "save " + vgetMessage(5) }));
    ASSERT_TRUE(file.existsAsFile());
    EXPECT_EQ(vproject()->VgetName(), "Main Hall");
    EXPECT_EQ(vproject()->VgetProjectFilePath(), file.getFullPathName());
    EXPECT_FALSE(vproject()->VisModified());
    EXPECT_EQ(vtitle(), "Main Hall");
    EXPECT_FALSE(vsaveButtonShown());
    juce::String app, version;
    int32_t oem = -1;
    EXPECT_EQ(vreadFileHeader(file, app, version, oem), vxmlTypeProject);

    // Saved again twice: to the same file, with the earlier contents as backups 1 and 2.
    for (int save = 1; save <= 2; ++save)
    {
        vproject()->VsetModified(true);
        ASSERT_TRUE(tenoro->saveProject());
        EXPECT_TRUE(vgetBackupFile(file, save).existsAsFile()) << save;
    }
    EXPECT_EQ(chooser.asked.size(), 1);
    EXPECT_EQ(boxes->getNumAsked(), 0);
}

TEST_F(TenoroProjectFilesTest, ASaveAsThatCannotWriteKeepsTheNameAndTheChanges)
{
    tenoro->newProject();
    vproject()->VsetName("Kept");
    const auto notAFolder = vfile("plain-file");
    ASSERT_TRUE(notAFolder.replaceWithText("x"));
    chooser.answers.push_back(notAFolder.getChildFile("Elsewhere.pjxml"));

    EXPECT_FALSE(tenoro->saveProjectAs());
    EXPECT_TRUE(vasked(6));
    EXPECT_EQ(vproject()->VgetName(), "Kept");
    EXPECT_TRUE(vproject()->VgetProjectFilePath().isEmpty());
    EXPECT_TRUE(vproject()->VisModified());
    EXPECT_EQ(vtitle(), "New Project");
}

TEST_F(TenoroProjectFilesTest, OpenChecksTheEnvelopeAsksBeforeAConversionAndCopiesOtherVersions)
{
    const struct
    {
        const char* name;
        const char* consoleApp;
        const char* version;      // "": no version attribute
        const char* answer;       // the answer to message 79, "" when it must not be asked
        juce::StringArray copies; // what lies beside the file afterwards
        bool opened;
    } cases[] = {
        { "Current.pjxml", "TenoroConsole", "1.5.0", "", {}, true },
        { "Older.pjxml", "TenoroConsole", "1.4.2", "", { "Older.pjxml_1.4.2" }, true },
        { "NoVersion.pjxml", "TenoroConsole", "", "", { "NoVersion.pjxml_UnknownVersion" }, true },
        { "Sibling.pjxml", "CasConsole", "1.5.0", "Yes", { "Sibling.pjxml_1.5.0" }, true },
        { "Declined.pjxml", "CasConsole", "1.2.0", "No", {}, false },
        { "Nameless.pjxml", "", "", "Yes", { "Nameless.pjxml_UnknownVersion" }, true },
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.name);
        const auto file = vwriteProjectFile(entry.name, entry.consoleApp, entry.version);
        const auto askedBefore = boxes->getNumAsked();
        if (juce::String(entry.answer).isNotEmpty())
            boxes->pressButton(entry.answer);
        chooser.answers.push_back(file);
        tenoro->openProject();

        EXPECT_EQ(boxes->getNumAsked(), askedBefore + (juce::String(entry.answer).isNotEmpty() ? 1 : 0));
        if (juce::String(entry.answer).isNotEmpty())
        {
            EXPECT_EQ(boxes->getAsked().back().message, vgetMessage(79));
        }
        EXPECT_EQ(vcopiesOf(file), entry.copies);
        EXPECT_EQ(vproject() != nullptr, entry.opened);
        if (entry.opened)
        {
            EXPECT_EQ(tenoro->VgetCurrentView(), Tenoro::projectView);
            EXPECT_FALSE(vsaveButtonShown());
            EXPECT_FALSE(vproject()->VisModified());
            EXPECT_EQ(vproject()->VgetProjectFilePath(), file.getFullPathName());
            ASSERT_TRUE(tenoro->closeProject()); // unmodified: no question
        }
    }
    EXPECT_EQ(chooser.asked.size(), juce::numElementsInArray(cases));

    // Another program's file: message 78 with its name; a file that is no project: message 2.
    const auto foreign = vwriteProjectFile("Foreign.pjxml", "OtherDesigner", "3.0");
    chooser.answers.push_back(foreign);
    tenoro->openProject();
    EXPECT_EQ(boxes->getAsked().back().message, vgetMessage(78) + "OtherDesigner");
    EXPECT_EQ(vproject(), nullptr);
    EXPECT_TRUE(vcopiesOf(foreign).isEmpty());

    const auto garbage = vfile("Garbage.pjxml");
    ASSERT_TRUE(garbage.replaceWithText("<VORLAN><NOT_A_HEADER/></VORLAN>"));
    chooser.answers.push_back(garbage);
    tenoro->openProject();
    EXPECT_EQ(boxes->getAsked().back().message, vgetMessage(2));
    EXPECT_EQ(vproject(), nullptr);

    // A cancelled file question opens nothing and asks nothing.
    const auto askedBefore = boxes->getNumAsked();
    tenoro->openProject();
    EXPECT_EQ(boxes->getNumAsked(), askedBefore);
    EXPECT_EQ(vproject(), nullptr);
}

TEST_F(TenoroProjectFilesTest, APasswordProtectedProjectOpensOnlyForItsPasswordTypedMasked)
{
    const auto file = vwriteProjectFile("Locked.pjxml", "TenoroConsole", "1.5.0", "Stage-Left 7");
    EXPECT_FALSE(file.loadFileAsString().contains("Stage-Left 7"));

    const struct
    {
        const char* typed; // nullptr: Cancel
        bool opened;
    } attempts[] = { { "stage-left 7", false }, { "", false }, { nullptr, false }, { "Stage-Left 7", true } };
    for (const auto& attempt : attempts)
    {
        SCOPED_TRACE(attempt.typed != nullptr ? attempt.typed : "(cancel)");
        if (attempt.typed != nullptr)
            boxes->typeTextAndPress(attempt.typed, "Ok");
        else
            boxes->pressButton("Cancel");
        chooser.answers.push_back(file);
        const auto askedBefore = boxes->getNumAsked();
        tenoro->openProject();

        ASSERT_GT(boxes->getNumAsked(), askedBefore);
        const auto& prompt = boxes->getAsked()[static_cast<size_t>(askedBefore)];
        EXPECT_EQ(prompt.kind, VMessageBoxKind::textInput);
        EXPECT_TRUE(prompt.maskedEntry);
        EXPECT_EQ(prompt.title, vgetText(223));
        EXPECT_EQ(prompt.message, vgetMessage(130));
        EXPECT_TRUE(prompt.text.isEmpty());
        EXPECT_EQ(vproject() != nullptr, attempt.opened);
        const bool wrong = attempt.typed != nullptr && ! attempt.opened;
        EXPECT_EQ(boxes->getNumAsked(), askedBefore + (wrong ? 2 : 1));
        if (wrong)
        {
            EXPECT_EQ(boxes->getAsked().back().message, vgetMessage(47));
        }
    }
    EXPECT_EQ(tenoro->VgetCurrentView(), Tenoro::projectView);
}

TEST_F(TenoroProjectFilesTest, AProjectFromThreeDevicesPlacesTheTwoKnownOnesInARow)
{
    using VFakeDante = VFakePhysical<VDantePhysicalDevice>;
    auto* processorDefinition = VDefinitionLibraryManager::VgetInstance().VgetDefinition(700000);
    ASSERT_NE(processorDefinition, nullptr);

    auto processor = std::make_unique<VFakeProcessor>(0x7101, "Stage Rack");
    processor->identity.VsetModelName(processorDefinition->VgetName());
    auto dante = std::make_unique<VFakeDante>(0x7103, "Foyer Box");
    dante->dante = true;
    dante->receiveNames.clear();
    dante->transmitNames.clear();
    for (int channel = 1; channel <= 4; ++channel)
    {
        dante->receiveNames.add("In " + juce::String(channel));
        dante->transmitNames.add("Out " + juce::String(channel));
    }
    auto& manager = VPhysicalDeviceManager::VgetInstance();
    ASSERT_TRUE(manager.VaddDevice(0x7101, std::move(processor)));
    discovered.add(0x7101);
    ASSERT_TRUE(manager.VaddDevice(0x7103, std::move(dante)));
    discovered.add(0x7103);

    tenoro->VcreateProjectFromDevices({ 0x7101, 0x7102, 0x7103 });
    auto* project = vproject();
    ASSERT_NE(project, nullptr);
    ASSERT_EQ(project->VgetChildCount(), 2);
    struct
    {
        int32_t definitionID;
        const char* name;
        int64_t mapped;
        int32_t x;
    } expected[] = { { 700000, "Stage Rack", 0x7101, 100 }, { 701002, "Foyer Box", 0x7103, 250 } };
    std::vector<VTenoroBaseDevice*> devices;
    for (int32_t index = 0; auto* child = project->VgetNextChild(index);)
        devices.push_back(dynamic_cast<VTenoroBaseDevice*>(child));
    ASSERT_EQ(devices.size(), 2u);
    // 150 further, or 20 past a first device wider than the step: the processor's block is 250 wide, and at 250 it
    // would lie under the second device.
    auto* first = dynamic_cast<VSizableComponent*>(devices[0]);
    ASSERT_NE(first, nullptr);
    expected[1].x = 100 + juce::jmax(150, first->VgetWidth() + 20);
    EXPECT_EQ(expected[1].x, 370);
    for (size_t index = 0; index < 2; ++index)
    {
        auto* device = devices[index];
        ASSERT_NE(device, nullptr) << index;
        EXPECT_EQ(device->VgetDefinitionID(), expected[index].definitionID);
        EXPECT_EQ(device->VgetName(), expected[index].name);
        EXPECT_EQ(device->VgetMappedDeviceID(), expected[index].mapped);
        EXPECT_EQ(device->VgetX(), expected[index].x);
        EXPECT_EQ(device->VgetY(), 50);
    }
    auto* danteDevice = dynamic_cast<VDanteDevice*>(devices[1]);
    ASSERT_NE(danteDevice, nullptr);
    EXPECT_EQ(danteDevice->VgetNumInIO(), 4);
    EXPECT_EQ(danteDevice->VgetNumOutIO(), 4);
    juce::Array<const juce::String*> inputLabels, outputLabels;
    danteDevice->VgetInputLabels(inputLabels);
    danteDevice->VgetOutputLabels(outputLabels);
    ASSERT_EQ(inputLabels.size(), 4);
    ASSERT_EQ(outputLabels.size(), 4);
    EXPECT_EQ(*inputLabels[3], "In 4");
    EXPECT_EQ(*outputLabels[0], "Out 1");
    EXPECT_TRUE(project->VisModified());
    EXPECT_EQ(vtitle(), "New Project");
    EXPECT_TRUE(vsaveButtonShown());
    EXPECT_EQ(tenoro->VgetCurrentView(), Tenoro::projectView);

    // A project is open: the network view's request is refused with message 111.
    tenoro->VcreateProjectFromDevices({ 0x7101 });
    EXPECT_TRUE(vasked(111));
    EXPECT_EQ(vproject(), project);
}

TEST_F(TenoroProjectFilesTest, AConsoleDestroyedWithItsProjectOpenLetsTheProjectGoBeforeTheDevicesItMaps)
{
    using VFakeCastorinDevice = VFakePhysical<VCastorinPhysicalDevice>;
    auto* processorDefinition = VDefinitionLibraryManager::VgetInstance().VgetDefinition(700000);
    ASSERT_NE(processorDefinition, nullptr);
    auto processor = std::make_unique<VFakeCastorinDevice>(0x7201, "Stage Rack");
    processor->identity.VsetModelName(processorDefinition->VgetName());
    auto* physical = processor.get();
    ASSERT_TRUE(VPhysicalDeviceManager::VgetInstance().VaddDevice(0x7201, std::move(processor)));
    discovered.add(0x7201);

    tenoro->VcreateProjectFromDevices({ 0x7201 });
    ASSERT_NE(vproject(), nullptr);
    ASSERT_NE(tenoro->VgetProjectEditorPanel(), nullptr);
    int32_t index = 0;
    auto* device = dynamic_cast<VBaseDevice*>(vproject()->VgetNextChild(index));
    ASSERT_NE(device, nullptr);
    ASSERT_EQ(device->VgetMappedDeviceID(), 0x7201);
    ASSERT_EQ(device->VgetPhysicalDevice(), physical);
    EXPECT_EQ(tenoro->VgetCurrentView(), Tenoro::projectView);

    // Whether the project and its editor were still there when the physical device went with the engine.
    struct GoingAway : VPhysicalDeviceStatusListener
    {
        void VphysicalDeviceDeleted(VDiscoveredDevice*) override
        {
            ++notices;
            projectLeft = console->VgetProject() != nullptr;
            editorLeft = console->VgetProjectEditorPanel() != nullptr;
        }
        Tenoro* console = nullptr;
        int notices = 0;
        bool projectLeft = false, editorLeft = false;
    } goingAway;
    goingAway.console = tenoro.get();
    physical->VaddPhysicalDeviceStatusListener(&goingAway);

    // Destroyed without closing the project, as when the window goes without the shutdown question.
    commands.setFirstCommandTarget(nullptr);
    tenoro.reset();
    EXPECT_EQ(goingAway.notices, 1);
    EXPECT_FALSE(goingAway.projectLeft) << "the project outlived the engine it observes";
    EXPECT_FALSE(goingAway.editorLeft) << "the project's editor outlived the engine it observes";
    // Nothing that the project or its views reach was made again after the engine went.
    EXPECT_TRUE(VSingletonRegistry::VgetLiveInstanceNames().isEmpty())
        << VSingletonRegistry::VgetLiveInstanceNames().joinIntoString(", ").toStdString();
}

TEST_F(TenoroProjectFilesTest, ClosingTheProjectCancelsADrawingExportWithoutWaitingForIt)
{
    tenoro->newProject();
    ASSERT_NE(vproject(), nullptr);
    auto& drawings = VConsoleProjectPrintDialog::getInstance();
    drawings.VsetProject(vproject());
    auto& screen = drawings.VgetScreen();
    const auto folder = files.VgetFolder().getChildFile("drawings");
    ASSERT_TRUE(folder.createDirectory());
    const auto target = folder.getChildFile("Slow.bin");
    ASSERT_TRUE(target.replaceWithText("old"));

    // A drawing written to a slow disk: each write takes seconds, and the cancel is seen only at the next one.
    // The release must not wait for it.
    constexpr int writePauseMs = 5000;
    std::atomic<bool> writing { false };
    std::vector<VExportStep> steps(2);
    steps[0].name = target.getFileName();
    steps[0].write = [&](const VExportCancelFlag& cancelled) {
        const VStreamWriter writeSlowly = [&](juce::OutputStream& stream) {
            VSlowOutputStream slow(stream, writePauseMs);
            writing = true;
            const char block[1024] {};
            for (int i = 0; i < 100; ++i)
                if (! slow.write(block, sizeof(block)))
                    return false;
            return true;
        };
        return vsaveFileSafely(target, target.getFileName(), vstopWhenCancelled(writeSlowly, &cancelled));
    };
    steps[1].name = "Never.bin";
    steps[1].prepare = [] {
        ADD_FAILURE() << "a drawing was rendered after its project went";
        return false;
    };
    ASSERT_TRUE(screen.VstartExport("Export", std::move(steps)));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return writing.load(); }, 20000));

    boxes->pressButton(vgetText(82)); // not saved
    const auto started = juce::Time::getMillisecondCounterHiRes();
    ASSERT_TRUE(tenoro->closeProject());
    EXPECT_LT(juce::Time::getMillisecondCounterHiRes() - started, writePauseMs / 2.0)
        << "the release waited for the write";
    EXPECT_EQ(vproject(), nullptr);
    EXPECT_EQ(screen.VgetDrawingCount(), 0);

    ASSERT_TRUE(vrunMessageLoopUntil([&] { return ! screen.VisExporting(); }, 20000)) << "the run did not end";
    EXPECT_TRUE(screen.VgetLastExportOutcome().cancelled);
    EXPECT_TRUE(screen.VgetLastExportOutcome().failed.isEmpty());
    EXPECT_EQ(target.loadFileAsString(), "old");
    EXPECT_EQ(folder.findChildFiles(juce::File::findFiles, false).size(), 1) << "a partial file was left";
    for (int index = 0; index < juce::Component::getNumCurrentlyModalComponents(); ++index)
        EXPECT_EQ(dynamic_cast<juce::AlertWindow*>(juce::Component::getCurrentlyModalComponent(index)), nullptr)
            << "the progress window was left";
}

TEST_F(TenoroProjectFilesTest, ClosingTheProjectDuringARealDrawingExportLeavesWholeFilesOnly)
{
    tenoro->newProject();
    ASSERT_NE(vproject(), nullptr);
    // Three drawings: the project overview and two processor schematics.
    for (int i = 0; i < 2; ++i)
    {
        auto device = vcreateObjectAs<VTenoroBaseDevice>(701001, vproject()); // a card-based processor
        ASSERT_NE(device, nullptr);
        ASSERT_NE(device->VcreateDefaultChild(), nullptr);
        ASSERT_TRUE(vproject()->VaddChild(device.get()));
        device.release();
    }
    auto& drawings = VConsoleProjectPrintDialog::getInstance();
    drawings.VsetProject(vproject());
    auto& screen = drawings.VgetScreen();
    ASSERT_EQ(screen.VgetDrawingCount(), 3);
    screen.VgetFormatBox().setSelectedId(VConsoleProjectPrintScreen::dxfFormat, juce::sendNotificationSync);
    const auto folder = files.VgetFolder().getChildFile("drawings");
    ASSERT_TRUE(folder.createDirectory());
    ASSERT_TRUE(screen.VexportToFolder(folder));

    // The project goes while the run is under way: the worker writes its own copy of a drawing, and no drawing
    // after the cancel is rendered. Three small drawings may also all be written before the close comes (the
    // slow-stream test above makes the cancel certain); either way only whole files are left.
    ASSERT_TRUE(vrunMessageLoopUntil([&] {
        const auto* run = screen.VgetExportRun();
        return run == nullptr || run->VgetProgress() > 0.0;
    }, 20000));
    ASSERT_TRUE(screen.VisExporting());
    boxes->pressButton(vgetText(82)); // not saved
    ASSERT_TRUE(tenoro->closeProject());
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return ! screen.VisExporting(); }, 20000)) << "the run did not end";
    const auto outcome = screen.VgetLastExportOutcome();
    EXPECT_TRUE(outcome.failed.isEmpty()) << outcome.failed.joinIntoString(", ");
    if (outcome.cancelled)
    {
        EXPECT_LE(outcome.completed, 2);
    }
    else
    {
        EXPECT_EQ(outcome.completed, 3) << "a run that was not cancelled wrote every drawing";
    }
    const auto written = folder.findChildFiles(juce::File::findFiles, false);
    EXPECT_EQ(written.size(), outcome.completed);
    for (const auto& file : written)
    {
        EXPECT_FALSE(file.getFileName().startsWith(vtemporaryFilePrefix)) << file.getFileName();
        EXPECT_TRUE(file.loadFileAsString().trimEnd().endsWith("EOF")) << file.getFileName() << " is not whole";
    }
}

TEST_F(TenoroProjectFilesTest, ClosingTheProjectDuringABillOfMaterialsExportClearsTheBillAndTheWorkbookIsWhole)
{
    // A site of 400 amplifiers cabled two channels each to the next: a bill of 799 rows (the first amplifier has
    // no connection, each other one a row per cabled input).
    tenoro->newProject();
    ASSERT_NE(vproject(), nullptr);
    std::vector<VSystemComponent*> amplifiers;
    for (int index = 0; index < 400; ++index)
    {
        auto amplifier = vcreateObjectAs<VSystemComponent>(70002, vproject());
        ASSERT_NE(amplifier, nullptr);
        amplifier->VsetNumIn(2);
        amplifier->VsetNumOut(2);
        amplifier->VreConstructIOPointsFromDefinition();
        amplifier->VsetName("Amp " + juce::String(index + 1));
        ASSERT_TRUE(vproject()->VaddChild(amplifier.get()));
        amplifiers.push_back(amplifier.release());
    }
    for (size_t index = 0; index + 1 < amplifiers.size(); ++index)
        for (int32_t channel = 0; channel < 2; ++channel)
            ASSERT_NE(amplifiers[index]->VgetOutputPoint(channel)->VcreateNewOutputLink(
                          amplifiers[index]->VgetCompID(), channel, amplifiers[index + 1]->VgetCompID(), channel),
                      nullptr);

    auto& bill = VConsoleBOMDialog::getInstance();
    bill.VsetProject(vproject());
    auto& screen = bill.VgetScreen();
    ASSERT_EQ(screen.VgetRecordCount(), 799);
    const auto target = files.VgetFolder().getChildFile("Site.xlsx");
    ASSERT_TRUE(screen.VprepareWorkbook());
    ASSERT_TRUE(screen.VwriteWorkbook(target.getFullPathName()));
    ASSERT_TRUE(screen.VisExporting());

    // The project goes while the run is under way: the bill lets go of its records, which point into the
    // project, and the run writes the rows it copied when it began (the sanitized build sees any read of the
    // deleted project).
    boxes->pressButton(vgetText(82)); // not saved
    ASSERT_TRUE(tenoro->closeProject());
    EXPECT_EQ(vproject(), nullptr);
    EXPECT_EQ(screen.VgetRecordCount(), 0) << "the bill kept records of the closed project";
    EXPECT_FALSE(screen.VgetExportButton().isEnabled());

    ASSERT_TRUE(vrunMessageLoopUntil([&] { return ! screen.VisExporting(); }, 30000)) << "the run did not end";
    const auto outcome = screen.VgetLastExportOutcome();
    EXPECT_FALSE(outcome.cancelled);
    EXPECT_TRUE(outcome.failed.isEmpty()) << outcome.failed.joinIntoString(", ");
    juce::ZipFile zip(target);
    const auto* strings = zip.getEntry("xl/sharedStrings.xml");
    ASSERT_NE(strings, nullptr) << "the workbook is not whole";
    std::unique_ptr<juce::InputStream> stream(zip.createStreamForEntry(*strings));
    ASSERT_NE(stream, nullptr);
    const auto text = stream->readEntireStreamAsString();
    EXPECT_TRUE(text.contains(">Amp 1<") && text.contains(">Amp 400<")) << text.substring(0, 300);
    for (int index = 0; index < juce::Component::getNumCurrentlyModalComponents(); ++index)
        EXPECT_EQ(dynamic_cast<juce::AlertWindow*>(juce::Component::getCurrentlyModalComponent(index)), nullptr)
            << "the progress window was left";
}

TEST_F(TenoroProjectFilesTest, GeometryBeyondAnyDesignIsBoundedWhenReadAndTheProjectViewPaints)
{
    // One component with the geometry a hostile or damaged file holds. The view painted at the first showing
    // wrote pixels far outside its image for a block of 2147483647 x 2147483647. Each value is bounded when read,
    // with a line in the log naming it, and the project opens and paints.
    const struct
    {
        const char* description;
        const char* component; // the attributes of the block
        const char* editing;   // the project's editing attributes
    } cases[] = {
        { "the largest size", R"(X="100" Y="100" WIDTH="2147483647" HEIGHT="2147483647")", "" },
        { "the largest position", R"(X="2147483647" Y="2147483647" WIDTH="100" HEIGHT="50")", "" },
        { "the smallest position and negative size", R"(X="-2147483648" Y="-2147483648" WIDTH="-50" HEIGHT="-2147483648")",
          "" },
        { "a position and size that overflow when added", R"(X="1073741824" Y="1073741824" WIDTH="1073741824" HEIGHT="1073741824")",
          "" },
        { "a scale and view of the editor beyond any design",
          R"(X="100" Y="100" WIDTH="100" HEIGHT="50")",
          R"(<EDIT_ATTR DEF_ID="231001" X="2147483647" Y="2147483647" WIDTH="2147483647" HEIGHT="2147483647" SCALE="1e-300"></EDIT_ATTR>)" },
        { "a font size beyond any design", R"(X="100" Y="100" WIDTH="100" HEIGHT="50" F_SIZE="2147483647")", "" },
        { "a scale that is no number", R"(X="100" Y="100" WIDTH="100" HEIGHT="50")",
          R"(<EDIT_ATTR DEF_ID="231001" SCALE="nan"></EDIT_ATTR>)" },
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.description);
        const auto file = vfile("Hostile.pjxml");
        ASSERT_TRUE(file.replaceWithText(
            juce::String(R"(<?xml version="1.0" encoding="utf-8" ?>
<VORLAN>
<VORLAN_HEADER XML_TYPE="4" XML_CONSOLE_APP="TenoroConsole" XML_APP_VERSION="1.5.0" XML_OEM_ID="0"></VORLAN_HEADER>
<PROJECT DEF_ID="130001" X="0" Y="0" WIDTH="10" HEIGHT="10" CONTAINER_WIDTH="2147483647" CONTAINER_HEIGHT="2147483647" NAME="Hostile">
<COMPONENT DEF_ID="70003" COMP_ID="1" DISPLAY_ORDER="0" )")
            + entry.component + R"( NAME="CD"></COMPONENT>
)" + entry.editing + R"(
</PROJECT></VORLAN>
)"));
        VLogCapture log(VDebugLogLevel::warning);
        chooser.answers.push_back(file);
        tenoro->openProject();
        auto* project = vproject();
        ASSERT_NE(project, nullptr);
        ASSERT_EQ(project->VgetChildCount(), 1);
        int32_t first = 0;
        auto* block = dynamic_cast<VSizableComponent*>(project->VgetNextChild(first));
        ASSERT_NE(block, nullptr);
        for (const auto value : { block->VgetX(), block->VgetY(), block->VgetWidth(), block->VgetHeight() })
            EXPECT_LE(std::abs(static_cast<int64_t>(value)), vmaximumCoordinate);
        EXPECT_LE(project->VgetContainerWidth(), 4 * vmaximumCoordinate); // the extent and a margin
        EXPECT_TRUE(log.VcountPrefix("VSizableComponent::VloadXMLAttribute: ") > 0
                    || log.VcountPrefix("VComponentEditingAttributes::VloadXMLAttribute: ") > 0)
            << log.Vtext();

        // The whole console painted as the screen shows it, and the part of the canvas where the block lies.
        const auto shown = tenoro->createComponentSnapshot(tenoro->getLocalBounds());
        EXPECT_TRUE(shown.isValid());
        ASSERT_TRUE(tenoro->closeProject());
    }
}
