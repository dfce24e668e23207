#include "proxy/VFakeSwitchedDevice.h"
#include "proxy/VOnlineSwitchController.h"
#include "proxy/VOnlineSwitchTestSupport.h"

#include "core/log/VDebugLog.h"
#include "core/text/VLocalisedText.h"
#include "devices/VDiscoveredDeviceDirectory.h"
#include "identities/VDeviceID.h"
#include "proxy/VPhysicalDevice.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>

// The ONLINE and OFFLINE switching over fakes: scripted answers to its questions, a project editor that
// reports what its checks and its download are told to, a recording of the periodic reading, and devices whose
// online, ready and progress states the test sets and reports.

namespace
{
class VFakeEditor : public VOnlineSwitchController::VEditorOperations
{
public:
    bool VhasProjectEditor() const override { return hasProject; }
    bool VisProjectModified() const override { return modified; }
    void VsaveProject() override
    {
        ++saves;
        modified = false;
    }
    bool VcheckDevicesForOnline(int32_t& allDesignsMatch, juce::String& toUpdate, juce::String& toReload,
                                int32_t& status, juce::String& messages) override
    {
        ++checks;
        allDesignsMatch = designsMatch;
        toUpdate = "update-list\n";
        toReload = "reload-list\n";
        status = checkStatus;
        messages = "check-messages";
        return checkStatus == 0;
    }
    bool VdownloadProjectToDevices(VLoadedDeviceList& loaded, bool reload, int32_t& status,
                                   juce::String& messages) override
    {
        ++downloads;
        if (duringDownload)
            duringDownload();
        reloadParameters = reload;
        loaded.addArray(devicesToLoad);
        status = downloadStatus;
        messages = "download-messages";
        return downloadSucceeds;
    }
    bool VunmuteDanteTransmitOfOnlineDevices(int32_t&, juce::String& text) override
    {
        ++unmutes;
        if (! unmuteSucceeds)
            text << "unmute-failed";
        return unmuteSucceeds;
    }
    bool VunmuteDevicesOfFailedOnlineAttempt(int32_t&, juce::String& text) override
    {
        ++abortUnmutes;
        if (! abortUnmuteSucceeds)
            text << "abort-unmute-failed";
        return abortUnmuteSucceeds;
    }
    bool VclearGenericProtocolProcessing(int32_t&, juce::String&) override
    {
        ++genericCleared;
        return true;
    }
    bool VcopyDeviceValuesToProject(bool copy, int32_t& status, juce::String& text) override
    {
        ++offlineCopies;
        copied = copy;
        if (! offlineSucceeds)
        {
            status = 2;
            text << "copy-failed";
        }
        text << offlineNotice;
        return offlineSucceeds;
    }
    void VsetDisplayMode(int32_t mode) override { displayMode = mode; }
    void VonlineModeChanged(bool online) override { titleOnline = online; }
    void VshowPreparingOverlay(bool show) override { overlay = show; }
    void VpreparingProgressChanged(double value) override { shownProgress = value; }
    void VdevicesReady() override { ++readyNotices; }

    bool hasProject = true, modified = false, downloadSucceeds = true, offlineSucceeds = true, unmuteSucceeds = true,
         abortUnmuteSucceeds = true;
    int32_t designsMatch = 0, checkStatus = 0, downloadStatus = 0;
    VLoadedDeviceList devicesToLoad;
    juce::String offlineNotice; // what a successful copy-back could not do
    std::function<void()> duringDownload;
    int saves = 0, checks = 0, downloads = 0, unmutes = 0, abortUnmutes = 0, genericCleared = 0, offlineCopies = 0,
        readyNotices = 0;
    bool reloadParameters = false, copied = false, titleOnline = false, overlay = false;
    int32_t displayMode = 0;
    double shownProgress = -1.0;
};

class VRecordingPolling : public VOnlineSwitchController::VPolling
{
public:
    void VsetPeriodicRead(bool on) override
    {
        periodicRead = on;
        calls.add(on ? "on" : "off");
    }
    void VcloseThirdPartyConnections() override
    {
        ++closes;
        calls.add("close");
    }
    bool periodicRead = false;
    int closes = 0;
    juce::StringArray calls;
};

/** One switch with its fakes: the fixture of the tests, and of the table rows that each need a fresh one (the
    switch may be deleted). */
struct VSwitchRig
{
    VSwitchRig()
    {
        editor.devicesToLoad = { &rackA, &rackB };
        switcher = std::make_unique<VOnlineSwitchController>(prompts, editor, polling, [this] { return now; });
    }
    /** The toggle, the timer's run with the confirmation answered Ok, and the watch running. */
    void vgoOnlineConfirmed()
    {
        prompts.answers.push_back(Answer::yes);
        switcher->VtoggleRequested();
        switcher->VrunPreparation();
    }
    /** The hook runs inside the question after the next one (the download's warning after the confirmation). */
    void vinsideSecondQuestion(std::function<void()> hook)
    {
        prompts.duringQuestion = [this, hook] { prompts.duringQuestion = hook; };
    }
    /** A click on the toggle inside a question: OFFLINE asks message 168 (answered Yes) while a watch runs,
        else message 173 (answered No). */
    void vtoggleInsideQuestion()
    {
        if (switcher->VisPreparing())
            prompts.answers.push_front(Answer::yes);
        else if (switcher->VisOnline())
            prompts.answers.push_front(Answer::no);
        switcher->VtoggleRequested();
    }

    VDebugLog::VScopedSink quiet { [](VDebugLogLevel, const juce::String&) {} };
    int64_t now = 1000;
    VScriptedPrompts prompts;
    VFakeEditor editor;
    VRecordingPolling polling;
    VFakeSwitchedDevice rackA { "Rack A" }, rackB { "Rack B" };
    std::unique_ptr<VOnlineSwitchController> switcher;
};

class VOnlineSwitchControllerTest : public ::testing::Test, protected VSwitchRig
{
protected:
    /** The toggle, then the timer's run. */
    void vtoggleOnline()
    {
        controller.VtoggleRequested();
        controller.VrunPreparation();
    }

    VOnlineSwitchController& controller { *switcher };
};

// --- the questions before the download ---------------------------------------------------------------------------

struct VQuestionCase
{
    const char* name;
    bool modified;
    int32_t checkStatus;
    int32_t designsMatch;
    std::vector<Answer> answers;
    bool downloads;
    bool reloadParameters;
    std::vector<int32_t> askedMessages;
    std::vector<int32_t> notAskedMessages;
};

TEST_F(VOnlineSwitchControllerTest, TheQuestionsBeforeTheDownloadDecideWhetherItRuns)
{
    const std::vector<VQuestionCase> cases = {
        { "clean project, all confirmed", false, 0, 0, { Answer::yes }, true, true, { 170, 182, 36 }, { 10, 172 } },
        { "unsaved, No to saving", true, 0, 0, { Answer::no }, false, false, { 10 }, { 170 } },
        { "unsaved, saved first", true, 0, 0, { Answer::yes, Answer::yes }, true, true, { 10, 170 }, {} },
        { "check errors", false, 2, 0, {}, false, false, { 8 }, { 170 } },
        { "warnings, No", false, 1, 0, { Answer::no }, false, false, { 72, 169 }, { 170 } },
        { "warnings, Yes", false, 1, 0, { Answer::yes, Answer::yes }, true, true, { 72, 170 }, {} },
        { "same designs, Yes reloads", false, 0, 1, { Answer::yes, Answer::yes }, true, true, { 172, 170 }, {} },
        { "same designs, No keeps parameters", false, 0, 1, { Answer::no, Answer::yes }, true, false, { 172, 170 }, {} },
        { "same designs, Cancel", false, 0, 1, { Answer::cancel }, false, false, { 172 }, { 170 } },
        { "confirmation cancelled", false, 0, 0, { Answer::cancel }, false, false, { 170 }, {} },
    };
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(testCase.name);
        VScriptedPrompts casePrompts;
        VFakeEditor caseEditor;
        VRecordingPolling casePolling;
        VFakeSwitchedDevice device("Rack");
        caseEditor.devicesToLoad = { &device };
        caseEditor.modified = testCase.modified;
        caseEditor.checkStatus = testCase.checkStatus;
        caseEditor.designsMatch = testCase.designsMatch;
        casePrompts.answers.assign(testCase.answers.begin(), testCase.answers.end());
        VOnlineSwitchController caseController(casePrompts, caseEditor, casePolling, [] { return int64_t(0); });

        caseController.VtoggleRequested();
        EXPECT_TRUE(caseController.VisOnline()); // ONLINE is asked for at once, the preparation follows
        EXPECT_TRUE(caseEditor.overlay);
        caseController.VrunPreparation();

        EXPECT_EQ(caseEditor.downloads, testCase.downloads ? 1 : 0);
        EXPECT_TRUE(casePrompts.answers.empty());
        for (auto id : testCase.askedMessages)
            EXPECT_TRUE(casePrompts.VaskedMessage(id)) << id;
        for (auto id : testCase.notAskedMessages)
            EXPECT_FALSE(casePrompts.VaskedMessage(id)) << id;
        if (testCase.downloads)
        {
            EXPECT_EQ(caseEditor.reloadParameters, testCase.reloadParameters);
            EXPECT_TRUE(caseController.VisOnline());
            EXPECT_TRUE(caseController.VisPreparing());
            EXPECT_EQ(caseEditor.displayMode, 1);
            // The confirmation names the parameters to overwrite only when they are reloaded.
            const auto confirmation = casePrompts.texts[casePrompts.kinds.indexOf("okcancel")];
            EXPECT_EQ(confirmation.contains("reload-list"), testCase.reloadParameters);
            EXPECT_TRUE(confirmation.contains("update-list"));
        }
        else
        {
            EXPECT_FALSE(caseController.VisOnline());
            EXPECT_FALSE(caseController.VisPreparing());
            EXPECT_FALSE(caseEditor.overlay);
            EXPECT_FALSE(caseEditor.titleOnline);
            EXPECT_EQ(caseEditor.displayMode, 0);
            EXPECT_EQ(caseEditor.abortUnmutes, 0); // nothing was muted yet
            EXPECT_FALSE(casePolling.periodicRead);
        }
        EXPECT_EQ(caseEditor.saves, testCase.modified && testCase.downloads ? 1 : 0);
    }
}

TEST_F(VOnlineSwitchControllerTest, AFailedDownloadReturnsOfflineAndNamesTheDevicesItStarted)
{
    editor.downloadSucceeds = false;
    prompts.answers = { Answer::yes };
    vtoggleOnline();
    EXPECT_FALSE(controller.VisOnline());
    EXPECT_EQ(editor.displayMode, 0);
    const auto warning = prompts.VlastText("warning");
    EXPECT_TRUE(warning.contains("download-messages"));
    EXPECT_TRUE(warning.contains("Rack A") && warning.contains("Rack B"));
    EXPECT_EQ(rackA.VlistenerCount(), 0);
}

/** An editor whose check visits its devices one at a time, recording each visit. */
class VSteppedCheckEditor : public VFakeEditor
{
public:
    int VbeginOnlineCheck() override
    {
        ++begins;
        visits = 0;
        return deviceCount;
    }
    bool VcheckNextDeviceForOnline() override
    {
        if (visits == deviceCount)
            return false;
        ++visits;
        return true;
    }
    bool VfinishOnlineCheck(int32_t& allDesignsMatch, juce::String& toUpdate, juce::String& toReload, int32_t& status,
                            juce::String& messages) override
    {
        finishedAfterVisits = visits;
        return VcheckDevicesForOnline(allDesignsMatch, toUpdate, toReload, status, messages);
    }
    void VonlineCheckProgressChanged(int visited, int count) override { shownCheck = { visited, count }; }

    int deviceCount = 3, begins = 0, visits = 0, finishedAfterVisits = -1;
    std::pair<int, int> shownCheck { -1, -1 };
};

/** The fakes of a switch whose editor checks in steps; the switches of a test are made over them. */
struct VSteppedRig
{
    VSteppedRig() { editor.devicesToLoad = { &rack }; }

    VDebugLog::VScopedSink quiet { [](VDebugLogLevel, const juce::String&) {} };
    VScriptedPrompts prompts;
    VSteppedCheckEditor editor;
    VRecordingPolling polling;
    VFakeSwitchedDevice rack { "Rack" };
};

TEST(VOnlineSwitchSteppedCheck, TheCheckVisitsOneDevicePerMessageLoopTurnThenAsksAndDownloads)
{
    VSteppedRig rig;
    auto& [quiet, prompts, editor, polling, rack] = rig;
    VOnlineSwitchController controller(prompts, editor, polling, [] { return int64_t(0); });

    controller.VtoggleRequested();
    controller.VrunPreparation();
    // The run only begins the check: no device visited yet, nothing asked, nothing downloaded.
    EXPECT_EQ(editor.begins, 1);
    EXPECT_EQ(editor.visits, 0);
    EXPECT_TRUE(prompts.kinds.isEmpty());
    EXPECT_TRUE(controller.VisPreparationPending());
    EXPECT_EQ(editor.shownCheck, std::make_pair(0, 3));

    // Each turn visits one device; a run of the timer meanwhile does not begin a second check.
    for (int turn = 1; turn <= 3; ++turn)
    {
        controller.VvisitNextDeviceOfCheck();
        EXPECT_EQ(editor.visits, turn);
        EXPECT_EQ(editor.shownCheck, std::make_pair(turn, 3));
        EXPECT_EQ(editor.downloads, 0);
        controller.VrunPreparation();
        EXPECT_EQ(editor.begins, 1);
    }
    prompts.answers = { Answer::yes };
    controller.VvisitNextDeviceOfCheck();
    EXPECT_EQ(editor.finishedAfterVisits, 3);
    EXPECT_TRUE(prompts.VaskedMessage(170));
    EXPECT_EQ(editor.downloads, 1);
    EXPECT_FALSE(controller.VisPreparationPending());
    EXPECT_TRUE(controller.VisPreparing());
}

TEST(VOnlineSwitchSteppedCheck, TheMessageLoopDrivesTheCheckAndOfflineCallsItOff)
{
    VSteppedRig rig;
    auto& [quiet, prompts, editor, polling, rack] = rig;
    auto pump = [] {
        for (int turn = 0; turn < 20; ++turn)
            juce::MessageManager::getInstance()->runDispatchLoopUntil(5);
    };

    {
        VOnlineSwitchController controller(prompts, editor, polling, [] { return int64_t(0); });
        editor.deviceCount = 50;
        controller.VtoggleRequested();
        controller.VrunPreparation();
        // OFFLINE (No to copying back) while the check still has devices to visit: no question about the
        // download follows and nothing is loaded, however long the loop runs.
        prompts.answers = { Answer::no };
        controller.VtoggleRequested();
        EXPECT_FALSE(controller.VisOnline());
        const int visitsAtOffline = editor.visits;
        EXPECT_LT(visitsAtOffline, 50);
        pump();
        EXPECT_EQ(editor.visits, visitsAtOffline);
        EXPECT_EQ(editor.downloads, 0);
        EXPECT_FALSE(prompts.VaskedMessage(170));
        EXPECT_FALSE(controller.VisPreparationPending());

        // ONLINE again: a new check, which the loop runs to its end and on to the confirmation.
        editor.deviceCount = 4;
        controller.VtoggleRequested();
        controller.VrunPreparation();
        EXPECT_EQ(editor.begins, 2);
        prompts.answers = { Answer::yes };
        pump();
        EXPECT_EQ(editor.finishedAfterVisits, 4);
        EXPECT_EQ(editor.downloads, 1);
        EXPECT_TRUE(controller.VisPreparing());
    }
    // Deleted with a check under way: the pending turn must not reach it.
    auto doomed = std::make_unique<VOnlineSwitchController>(prompts, editor, polling, [] { return int64_t(0); });
    doomed->VtoggleRequested();
    doomed->VrunPreparation();
    const int visitsAtDeletion = editor.visits;
    doomed.reset();
    pump();
    EXPECT_EQ(editor.visits, visitsAtDeletion);
}

// --- the watch ----------------------------------------------------------------------------------------------------

TEST_F(VOnlineSwitchControllerTest, DevicesReadyAtOnceEndTheWatchInTheTimerRunAndStartPolling)
{
    rackA.ready = rackB.ready = true;
    prompts.answers = { Answer::yes };
    vtoggleOnline();
    EXPECT_TRUE(controller.VisOnline());
    EXPECT_FALSE(controller.VisPreparing());
    EXPECT_TRUE(controller.VareDevicesReady());
    EXPECT_FALSE(editor.overlay);
    EXPECT_EQ(editor.readyNotices, 1);
    EXPECT_EQ(editor.unmutes, 1);
    EXPECT_TRUE(polling.periodicRead);
    EXPECT_EQ(rackA.VlistenerCount(), 0);
}

TEST_F(VOnlineSwitchControllerTest, TheWatchShowsTheMeanProgressAndEndsWhenTheLastDeviceIsReady)
{
    prompts.answers = { Answer::yes };
    vtoggleOnline();
    ASSERT_TRUE(controller.VisPreparing());
    EXPECT_EQ(rackA.VlistenerCount(), 1);
    EXPECT_FALSE(polling.periodicRead);

    rackA.VsetProgress(0.5);
    EXPECT_DOUBLE_EQ(editor.shownProgress, 0.25); // a device whose load has not begun counts as nothing loaded
    rackB.VsetProgress(0.25);
    EXPECT_DOUBLE_EQ(editor.shownProgress, 0.375);
    rackA.VsetReady();
    EXPECT_DOUBLE_EQ(controller.VgetProgress(), 0.625);
    EXPECT_TRUE(controller.VisPreparing());
    EXPECT_FALSE(polling.periodicRead);
    rackB.VsetReady();
    EXPECT_FALSE(controller.VisPreparing());
    EXPECT_TRUE(controller.VareDevicesReady());
    EXPECT_TRUE(polling.periodicRead);
    EXPECT_EQ(editor.readyNotices, 1);
}

struct VWatchdogCase
{
    const char* name;
    std::function<void(VOnlineSwitchControllerTest&, VFakeSwitchedDevice&, int64_t&)> breakDevice;
    int32_t reasonMessage;
};

TEST_F(VOnlineSwitchControllerTest, TheWatchdogEndsTheWatchForADeviceOfflineGoneFailedOrStuck)
{
    const std::vector<VWatchdogCase> cases = {
        { "offline", [](auto&, VFakeSwitchedDevice& d, int64_t&) { d.online = false; }, 242 },
        { "load error", [](auto&, VFakeSwitchedDevice& d, int64_t&) { d.failed = true; }, 243 },
        { "no progress for the stall time", [](auto&, VFakeSwitchedDevice&, int64_t& t) { t += 60000; }, 244 },
    };
    for (const auto& testCase : cases)
    {
        for (const bool retry : { false, true })
        {
            SCOPED_TRACE(juce::String(testCase.name) + (retry ? ", Retry" : ", OFFLINE"));
            int64_t clock = 0;
            VScriptedPrompts casePrompts;
            VFakeEditor caseEditor;
            VRecordingPolling casePolling;
            VFakeSwitchedDevice good("Rack A"), bad("Rack B");
            caseEditor.devicesToLoad = { &good, &bad };
            VOnlineSwitchController caseController(casePrompts, caseEditor, casePolling, [&clock] { return clock; });
            casePrompts.answers = { Answer::yes };
            caseController.VtoggleRequested();
            caseController.VrunPreparation();
            ASSERT_TRUE(caseController.VisPreparing());

            good.VsetReady();
            clock += 30000;
            good.VsetProgress(1.0); // a ready device never counts as stuck
            caseController.VcheckWatchdog();
            ASSERT_TRUE(caseController.VisPreparing());

            testCase.breakDevice(*this, bad, clock);
            casePrompts.answers = { retry ? Answer::yes : Answer::no };
            caseController.VcheckWatchdog();

            EXPECT_FALSE(caseController.VisPreparing());
            EXPECT_EQ(caseEditor.abortUnmutes, 1);
            EXPECT_EQ(caseEditor.readyNotices, 0);
            EXPECT_FALSE(casePolling.periodicRead);
            const auto text = casePrompts.texts[casePrompts.kinds.indexOf("retry")];
            EXPECT_TRUE(text.contains("Rack B" + vgetMessage(testCase.reasonMessage))) << text;
            EXPECT_TRUE(text.contains(vgetMessage(247) + "Rack B\n")) << text; // the partly loaded device
            EXPECT_FALSE(text.contains("Rack A"));
            EXPECT_EQ(bad.VlistenerCount(), 0);
            EXPECT_EQ(caseController.VisOnline(), retry);
            EXPECT_EQ(caseController.VisPreparationPending(), retry);
            EXPECT_EQ(caseEditor.overlay, retry);
            if (retry)
            {
                bad.failed = false;
                bad.online = true;
                casePrompts.answers = { Answer::yes };
                caseController.VrunPreparation();
                EXPECT_EQ(caseEditor.downloads, 2);
                EXPECT_TRUE(caseController.VisPreparing());
            }
            else
            {
                EXPECT_EQ(caseEditor.displayMode, 0);
                EXPECT_FALSE(caseEditor.copied);
            }
        }
    }
}

TEST_F(VOnlineSwitchControllerTest, ADeviceGoingAwayDuringTheWatchIsNamedByTheWatchdog)
{
    auto leaving = std::make_unique<VFakeSwitchedDevice>("Lobby");
    editor.devicesToLoad.add(leaving.get());
    prompts.answers = { Answer::yes };
    vtoggleOnline();
    rackA.VsetReady();
    leaving.reset();
    rackB.VsetReady(); // the others ready: the project is not called ready without the one that went
    EXPECT_TRUE(controller.VisPreparing());
    EXPECT_EQ(editor.readyNotices, 0);

    prompts.answers = { Answer::no };
    controller.VcheckWatchdog();
    EXPECT_TRUE(prompts.texts[prompts.kinds.indexOf("retry")].contains("Lobby" + vgetMessage(242)));
    EXPECT_FALSE(controller.VisOnline());
    EXPECT_EQ(editor.abortUnmutes, 1);
}

TEST_F(VOnlineSwitchControllerTest, ReportsDuringAQuestionWaitForTheAnswer)
{
    // The watch runs; going OFFLINE asks message 168, and the devices become ready inside that question.
    prompts.answers = { Answer::yes };
    vtoggleOnline();
    ASSERT_TRUE(controller.VisPreparing());
    prompts.duringQuestion = [this] {
        rackA.VsetReady();
        rackB.VsetReady();
        EXPECT_TRUE(controller.VisPreparing()); // taken after the answer
    };
    prompts.answers = { Answer::no };
    controller.VtoggleRequested();
    EXPECT_TRUE(prompts.VaskedMessage(168));
    EXPECT_TRUE(controller.VisOnline());
    EXPECT_FALSE(controller.VisPreparing());
    EXPECT_TRUE(controller.VareDevicesReady());
    EXPECT_TRUE(polling.periodicRead);
}

TEST_F(VOnlineSwitchControllerTest, OfflineWhileAQuestionOfThePreparationStandsTouchesNoDevice)
{
    // The toggle is clicked again inside the confirmation's nested loop: OFFLINE, without copying back.
    prompts.duringQuestion = [this] {
        prompts.answers.push_front(Answer::no); // message 173, asked inside the confirmation
        controller.VtoggleRequested();
        EXPECT_FALSE(controller.VisOnline());
    };
    prompts.answers = { Answer::yes }; // the confirmation itself
    vtoggleOnline();
    EXPECT_TRUE(prompts.VaskedMessage(173));
    EXPECT_FALSE(controller.VisOnline());
    EXPECT_EQ(editor.downloads, 0);
    EXPECT_EQ(editor.displayMode, 0);
    EXPECT_FALSE(controller.VisPreparing());
}

TEST_F(VOnlineSwitchControllerTest, TheWatchdogWaitsWhileAQuestionStands)
{
    prompts.answers = { Answer::yes };
    vtoggleOnline();
    rackB.online = false;
    prompts.duringQuestion = [this] {
        controller.VcheckWatchdog();
        EXPECT_TRUE(controller.VisPreparing());
    };
    prompts.answers = { Answer::no }; // message 168: stay ONLINE
    controller.VtoggleRequested();
    EXPECT_TRUE(controller.VisPreparing());
    prompts.answers = { Answer::no };
    controller.VcheckWatchdog();
    EXPECT_FALSE(controller.VisPreparing());
    EXPECT_FALSE(controller.VisOnline());
}

// --- going OFFLINE ---------------------------------------------------------------------------------------------

TEST_F(VOnlineSwitchControllerTest, OfflineDuringTheWatchAsksOnlyMessage168AndUnmutesThePartlyLoaded)
{
    prompts.answers = { Answer::yes };
    vtoggleOnline();
    rackA.VsetReady();
    prompts.answers = { Answer::yes };
    controller.VtoggleRequested();
    EXPECT_FALSE(controller.VisOnline());
    EXPECT_FALSE(prompts.VaskedMessage(173));
    EXPECT_EQ(editor.abortUnmutes, 1);
    const auto warning = prompts.VlastText("warning");
    EXPECT_TRUE(warning.contains("Rack B") && ! warning.contains("Rack A"));
    EXPECT_FALSE(editor.copied);
    EXPECT_EQ(rackB.VlistenerCount(), 0);
}

TEST_F(VOnlineSwitchControllerTest, TogglingBeforeTheWatchAsksTheCopyBackQuestion)
{
    controller.VtoggleRequested(); // ONLINE asked for; the 200 ms run is still pending
    ASSERT_TRUE(controller.VisPreparationPending());
    prompts.answers = { Answer::cancel };
    controller.VtoggleRequested();
    EXPECT_TRUE(prompts.VaskedMessage(173));
    EXPECT_TRUE(controller.VisOnline()); // Cancel changes nothing

    prompts.answers = { Answer::no };
    controller.VtoggleRequested();
    EXPECT_FALSE(controller.VisOnline());
    EXPECT_FALSE(controller.VisPreparationPending());
    controller.VrunPreparation(); // a late run does nothing OFFLINE
    EXPECT_EQ(editor.checks, 0);
    EXPECT_EQ(editor.downloads, 0);
}

TEST_F(VOnlineSwitchControllerTest, OfflineCopiesBackStopsPollingAndClosesTheConnections)
{
    rackA.ready = rackB.ready = true;
    prompts.answers = { Answer::yes };
    vtoggleOnline();
    ASSERT_TRUE(polling.periodicRead);

    prompts.answers = { Answer::yes };
    controller.VtoggleRequested();
    EXPECT_FALSE(controller.VisOnline());
    EXPECT_TRUE(editor.copied);
    EXPECT_EQ(editor.genericCleared, 1);
    EXPECT_FALSE(polling.periodicRead);
    EXPECT_EQ(polling.closes, 1);
    EXPECT_EQ(editor.displayMode, 0);
    EXPECT_FALSE(editor.titleOnline);
    EXPECT_FALSE(controller.VareDevicesReady());
}

TEST_F(VOnlineSwitchControllerTest, WhatTheCopyBackCouldNotReadIsSaidOnceOffline)
{
    rackA.ready = rackB.ready = true;
    prompts.answers = { Answer::yes };
    vtoggleOnline();
    editor.offlineNotice = "unread-devices";
    prompts.answers = { Answer::yes };
    controller.VtoggleRequested();
    EXPECT_FALSE(controller.VisOnline());
    EXPECT_EQ(prompts.kinds[prompts.kinds.size() - 1], "warning");
    EXPECT_EQ(prompts.VlastText("warning"), "unread-devices");
}

TEST_F(VOnlineSwitchControllerTest, AFailedOfflineStaysOnlineWithPollingOnAndSaysSo)
{
    rackA.ready = rackB.ready = true;
    prompts.answers = { Answer::yes };
    vtoggleOnline();
    editor.offlineSucceeds = false;
    prompts.answers = { Answer::yes };
    controller.VtoggleRequested();
    EXPECT_TRUE(controller.VisOnline());
    EXPECT_TRUE(editor.titleOnline);
    EXPECT_TRUE(polling.periodicRead);
    const auto warning = prompts.VlastText("warning");
    EXPECT_TRUE(warning.startsWith(vgetMessage(9)));
    EXPECT_TRUE(warning.contains("copy-failed"));
    EXPECT_TRUE(warning.contains(vgetMessage(246)));

    // Once the fault is gone, OFFLINE goes through.
    editor.offlineSucceeds = true;
    prompts.answers = { Answer::no };
    controller.VtoggleRequested();
    EXPECT_FALSE(controller.VisOnline());
    EXPECT_FALSE(polling.periodicRead);
}

TEST_F(VOnlineSwitchControllerTest, WithoutAProjectNeitherDirectionChangesAnything)
{
    editor.hasProject = false;
    vtoggleOnline();
    EXPECT_EQ(editor.checks, 0);
    EXPECT_EQ(editor.downloads, 0);
    EXPECT_TRUE(prompts.VaskedMessage(14));

    int32_t code = 0;
    juce::String text;
    EXPECT_FALSE(controller.VsetProjectOffline(true, code, text));
    EXPECT_EQ(code, 2);
    EXPECT_TRUE(text.contains(vgetMessage(14)));
}
// --- what happens inside a question, and the controller's end ------------------------------------------------


struct VInsideQuestionCase
{
    const char* name;
    std::function<void(VSwitchRig&)> run;
    std::function<void(VSwitchRig&)> check;
};

TEST(VOnlineSwitchInsideQuestions, EveryStepAfterAQuestionLooksAgainAtWhatStands)
{
    auto lobby = std::make_shared<std::unique_ptr<VFakeSwitchedDevice>>();
    // OFFLINE before the watch began: nobody listens, nothing reads, the download's mutes are undone.
    const auto stoppedBeforeTheWatch = [](VSwitchRig& rig) {
        EXPECT_FALSE(rig.switcher->VisOnline());
        EXPECT_FALSE(rig.switcher->VisPreparing());
        EXPECT_EQ(rig.rackA.VlistenerCount(), 0);
        EXPECT_EQ(rig.editor.abortUnmutes, 1);
        EXPECT_FALSE(rig.polling.periodicRead);
    };
    const std::vector<VInsideQuestionCase> cases = {
        { "a device deleted inside the download's warning leaves the watch",
          [lobby](VSwitchRig& rig) {
              *lobby = std::make_unique<VFakeSwitchedDevice>("Lobby");
              rig.editor.devicesToLoad.add(lobby->get());
              rig.editor.downloadStatus = 1;
              rig.vinsideSecondQuestion([lobby] { lobby->reset(); });
              rig.vgoOnlineConfirmed();
          },
          [](VSwitchRig& rig) {
              ASSERT_TRUE(rig.switcher->VisPreparing());
              EXPECT_EQ(rig.switcher->VgetMonitoredDeviceCount(), 2);
              rig.rackA.VsetReady();
              rig.rackB.VsetReady();
              EXPECT_TRUE(rig.switcher->VareDevicesReady());
          } },
        { "OFFLINE inside the download's warning starts no watch and unmutes",
          [](VSwitchRig& rig) {
              rig.editor.downloadStatus = 1;
              rig.vinsideSecondQuestion([&rig] { rig.vtoggleInsideQuestion(); });
              rig.vgoOnlineConfirmed();
          },
          [stoppedBeforeTheWatch](VSwitchRig& rig) {
              stoppedBeforeTheWatch(rig);
              EXPECT_TRUE(rig.prompts.VlastText("warning").contains(vgetMessage(247) + "Rack A\nRack B\n"));
          } },
        { "OFFLINE and ONLINE again inside the download's warning: the new request runs, not the old download",
          [](VSwitchRig& rig) {
              rig.editor.downloadStatus = 1;
              rig.vinsideSecondQuestion([&rig] {
                  rig.vtoggleInsideQuestion();
                  rig.vtoggleInsideQuestion();
              });
              rig.vgoOnlineConfirmed();
          },
          [](VSwitchRig& rig) {
              EXPECT_TRUE(rig.switcher->VisOnline());
              EXPECT_FALSE(rig.switcher->VisPreparing());
              EXPECT_EQ(rig.switcher->VgetMonitoredDeviceCount(), 0);
              EXPECT_EQ(rig.editor.abortUnmutes, 1);
              EXPECT_TRUE(rig.switcher->VisPreparationPending());
              rig.editor.downloadStatus = 0;
              rig.prompts.answers = { Answer::yes };
              rig.switcher->VrunPreparation();
              EXPECT_EQ(rig.editor.downloads, 2);
              EXPECT_TRUE(rig.switcher->VisPreparing());
          } },
        { "OFFLINE while a download without warnings runs starts no watch and unmutes",
          [](VSwitchRig& rig) {
              rig.editor.duringDownload = [&rig] { rig.switcher->vgoOnline(false, false); };
              rig.vgoOnlineConfirmed();
          },
          stoppedBeforeTheWatch },
        { "OFFLINE inside the warning of a failed unmute starts no reading",
          [](VSwitchRig& rig) {
              rig.rackA.ready = rig.rackB.ready = true;
              rig.editor.unmuteSucceeds = false;
              rig.vinsideSecondQuestion([&rig] { rig.vtoggleInsideQuestion(); });
              rig.vgoOnlineConfirmed();
          },
          [](VSwitchRig& rig) {
              EXPECT_FALSE(rig.switcher->VisOnline());
              EXPECT_FALSE(rig.switcher->VareDevicesReady());
              EXPECT_EQ(rig.editor.readyNotices, 0);
              EXPECT_FALSE(rig.polling.periodicRead);
              EXPECT_TRUE(rig.prompts.VaskedMessage(248));
          } },
        { "an answer to the watchdog's question is dropped when the project switched inside it",
          [](VSwitchRig& rig) {
              rig.vgoOnlineConfirmed();
              rig.rackB.online = false;
              rig.prompts.duringQuestion = [&rig] {
                  rig.vtoggleInsideQuestion(); // OFFLINE
                  rig.vtoggleInsideQuestion(); // ONLINE again: a new request
              };
              rig.prompts.answers.push_back(Answer::no); // OFFLINE, for the attempt given up
              rig.switcher->VcheckWatchdog();
          },
          [](VSwitchRig& rig) {
              EXPECT_TRUE(rig.switcher->VisOnline());
              EXPECT_TRUE(rig.switcher->VisPreparationPending());
              EXPECT_EQ(rig.editor.abortUnmutes, 1);
          } },
        { "OFFLINE that already happened inside the copy-back question is not done twice",
          [](VSwitchRig& rig) {
              rig.rackA.ready = rig.rackB.ready = true;
              rig.vgoOnlineConfirmed();
              rig.prompts.duringQuestion = [&rig] { rig.switcher->vgoOnline(false, false); }; // closing
              rig.prompts.answers = { Answer::yes };
              rig.switcher->VtoggleRequested();
          },
          [](VSwitchRig& rig) {
              EXPECT_FALSE(rig.switcher->VisOnline());
              EXPECT_EQ(rig.editor.offlineCopies, 1);
              EXPECT_FALSE(rig.editor.copied);
              EXPECT_EQ(rig.polling.closes, 1);
          } },
        { "OFFLINE inside message 168 does not turn the click into ONLINE",
          [](VSwitchRig& rig) {
              rig.vgoOnlineConfirmed();
              rig.prompts.duringQuestion = [&rig] { rig.switcher->vgoOnline(false, false); };
              rig.prompts.answers = { Answer::yes };
              rig.switcher->VtoggleRequested();
          },
          [](VSwitchRig& rig) {
              EXPECT_FALSE(rig.switcher->VisOnline());
              EXPECT_FALSE(rig.switcher->VisPreparationPending());
              EXPECT_EQ(rig.editor.abortUnmutes, 1);
          } },
    };
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(testCase.name);
        VSwitchRig rig;
        testCase.run(rig);
        testCase.check(rig);
        EXPECT_TRUE(rig.prompts.answers.empty());
        lobby->reset();
    }
}

TEST(VOnlineSwitchInsideQuestions, AFailedUnmuteIsNeverReportedAsUnmuted)
{
    {
        SCOPED_TRACE("the watchdog's abort");
        VSwitchRig rig;
        rig.editor.abortUnmuteSucceeds = false;
        rig.vgoOnlineConfirmed();
        rig.rackB.failed = true;
        rig.prompts.answers = { Answer::no };
        rig.switcher->VcheckWatchdog();
        const auto text = rig.prompts.VlastText("retry");
        EXPECT_FALSE(text.contains(vgetMessage(247))) << text;
        EXPECT_TRUE(text.contains(vgetMessage(249) + "Rack A\nRack B\n")) << text;
        EXPECT_TRUE(text.contains(vgetMessage(248) + "abort-unmute-failed")) << text;
    }
    {
        SCOPED_TRACE("every device ready");
        VSwitchRig rig;
        rig.editor.unmuteSucceeds = false;
        rig.rackA.ready = rig.rackB.ready = true;
        rig.vgoOnlineConfirmed();
        EXPECT_TRUE(rig.prompts.VlastText("warning").contains(vgetMessage(248) + "unmute-failed"));
    }
}

struct VEndCase
{
    const char* name;
    std::function<void(VSwitchRig&)> run; // deletes the controller, perhaps inside a question
    int abortUnmutes;
};

TEST(VOnlineSwitchInsideQuestions, DeletedMidAttemptItUnmutesAndAsksNoMore)
{
    const std::vector<VEndCase> cases = {
        { "during the watch",
          [](VSwitchRig& rig) {
              rig.vgoOnlineConfirmed();
              rig.switcher.reset();
          },
          1 },
        { "inside message 168",
          [](VSwitchRig& rig) {
              rig.vgoOnlineConfirmed();
              rig.prompts.duringQuestion = [&rig] { rig.switcher.reset(); };
              rig.prompts.answers = { Answer::yes };
              rig.switcher->VtoggleRequested();
          },
          1 },
        { "inside the download's warning",
          [](VSwitchRig& rig) {
              rig.editor.downloadStatus = 1;
              rig.vinsideSecondQuestion([&rig] { rig.switcher.reset(); });
              rig.vgoOnlineConfirmed();
          },
          1 },
        // OFFLINE went through while the warning stood; the download's mutes are still to be undone.
        { "inside the download's warning, after OFFLINE inside it",
          [](VSwitchRig& rig) {
              rig.editor.downloadStatus = 1;
              rig.vinsideSecondQuestion([&rig] {
                  rig.vtoggleInsideQuestion();
                  rig.switcher.reset();
              });
              rig.vgoOnlineConfirmed();
          },
          1 },
        { "inside the watchdog's question",
          [](VSwitchRig& rig) {
              rig.vgoOnlineConfirmed();
              rig.rackB.online = false;
              rig.prompts.duringQuestion = [&rig] { rig.switcher.reset(); };
              rig.prompts.answers = { Answer::no };
              rig.switcher->VcheckWatchdog();
          },
          1 }, // the abort's own unmute; the destructor finds nothing left muted
        { "ONLINE with every device ready",
          [](VSwitchRig& rig) {
              rig.rackA.ready = rig.rackB.ready = true;
              rig.vgoOnlineConfirmed();
              rig.switcher.reset();
          },
          0 },
        // The failure was shown when the watch ended: the devices are not unmuted behind the user's back later.
        { "ONLINE with every device ready and the unmute failing",
          [](VSwitchRig& rig) {
              rig.rackA.ready = rig.rackB.ready = true;
              rig.editor.unmuteSucceeds = false;
              rig.vgoOnlineConfirmed();
              rig.switcher.reset();
          },
          0 },

    };
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(testCase.name);
        VSwitchRig rig;
        testCase.run(rig);
        if (rig.switcher != nullptr)
        {
            ADD_FAILURE() << "the controller was not deleted";
            continue;
        }
        const auto questions = rig.prompts.kinds.size();
        EXPECT_EQ(rig.editor.abortUnmutes, testCase.abortUnmutes);
        EXPECT_EQ(rig.rackA.VlistenerCount(), 0);
        EXPECT_EQ(rig.rackB.VlistenerCount(), 0);
        rig.rackA.VsetReady(); // nobody listens any more
        EXPECT_EQ(rig.prompts.kinds.size(), questions);
        if (testCase.abortUnmutes > 0)
        {
            EXPECT_FALSE(rig.polling.periodicRead);
        }
    }
}
} // namespace


// --- the ONLINE watch --------------------------------------------------------------------------------------------

namespace
{
/** Records what the ONLINE watch marked. */
class VMarkingEditor : public VFakeEditor
{
public:
    void VlostDevicesChanged(const juce::Array<int64_t>& lostDeviceIDs) override
    {
        marked = lostDeviceIDs;
        ++markChanges;
    }
    juce::Array<int64_t> marked;
    int markChanges = 0;
};

/** The fakes by the ids it gives them. */
class VFakeDirectory : public VTestDeviceDirectory
{
public:
    void add(VFakeSwitchedDevice& device)
    {
        device.identity.VsetID(++lastID);
        VTestDeviceDirectory::add(device);
    }

private:
    int64_t lastID = 0x100;
};
} // namespace

TEST(VOnlineSwitchOnlineWatch, ALostDeviceIsNamedAndMarkedAndItsReturnAsksRetryOrOffline)
{
    for (const bool retry : { true, false })
    {
        SCOPED_TRACE(retry ? "Retry" : "OFFLINE");
        VDebugLog::VScopedSink quiet { [](VDebugLogLevel, const juce::String&) {} };
        VScriptedPrompts prompts;
        VMarkingEditor editor;
        VRecordingPolling polling;
        VFakeSwitchedDevice rackA("Rack A"), rackB("Rack B");
        rackA.ready = rackB.ready = true;
        VFakeDirectory directory;
        directory.add(rackA);
        directory.add(rackB);
        editor.devicesToLoad = { &rackA, &rackB };
        VOnlineSwitchController controller(prompts, editor, polling, [] { return int64_t(0); });
        prompts.answers = { Answer::yes };
        controller.VtoggleRequested();
        controller.VrunPreparation();
        ASSERT_TRUE(controller.VareDevicesReady());
        prompts.kinds.clear(); // the confirmation
        prompts.texts.clear();
        ASSERT_EQ(controller.VgetOnlineWatchCount(), 2);
        EXPECT_EQ(rackB.VlistenerCount(), 0) << "the ONLINE watch holds no device";

        // Nothing changed: nothing is said.
        controller.VcheckOnlineWatch();
        EXPECT_TRUE(prompts.texts.isEmpty());

        // Lost: one notice naming it, a mark, and no second notice while it stays away.
        rackB.online = false;
        controller.VcheckOnlineWatch();
        ASSERT_EQ(prompts.kinds, juce::StringArray { "warning" });
        EXPECT_TRUE(prompts.texts[0].contains(vgetMessage(278) + "Rack B\n")) << prompts.texts[0];
        EXPECT_FALSE(prompts.texts[0].contains("Rack A"));
        EXPECT_EQ(editor.marked, juce::Array<int64_t> { rackB.identity.VgetID() });
        controller.VcheckOnlineWatch();
        EXPECT_EQ(prompts.kinds.size(), 1);
        EXPECT_TRUE(controller.VisOnline());
        EXPECT_TRUE(polling.periodicRead);

        // Back: the mark goes and the Retry / OFFLINE question names it.
        rackB.online = true;
        prompts.answers = { retry ? Answer::yes : Answer::no, Answer::no };
        controller.VcheckOnlineWatch();
        ASSERT_EQ(prompts.kinds[1], "retry");
        EXPECT_TRUE(prompts.texts[1].contains(vgetMessage(279) + "Rack B\n")) << prompts.texts[1];
        EXPECT_TRUE(editor.marked.isEmpty());
        if (retry)
        {
            // The preparation again: checked, confirmed and loaded, then watched until ready.
            EXPECT_TRUE(controller.VisOnline());
            EXPECT_FALSE(controller.VareDevicesReady());
            EXPECT_TRUE(controller.VisPreparationPending());
            EXPECT_TRUE(editor.overlay);
            EXPECT_FALSE(polling.periodicRead);
            prompts.answers = { Answer::yes };
            controller.VrunPreparation();
            EXPECT_EQ(editor.checks, 2);
            EXPECT_EQ(editor.downloads, 2);
            EXPECT_TRUE(controller.VareDevicesReady());
            EXPECT_TRUE(polling.periodicRead);
            EXPECT_EQ(controller.VgetOnlineWatchCount(), 2);
        }
        else
        {
            // OFFLINE asks the copy-back question (answered No) and ends the watch.
            EXPECT_TRUE(prompts.VaskedMessage(173));
            EXPECT_FALSE(controller.VisOnline());
            EXPECT_EQ(controller.VgetOnlineWatchCount(), 0);
        }
    }
}

TEST(VOnlineSwitchOnlineWatch, ADeviceGoneOrLostDuringAQuestionIsNamedAfterItAndTheWatchEndsOffline)
{
    VDebugLog::VScopedSink quiet { [](VDebugLogLevel, const juce::String&) {} };
    VScriptedPrompts prompts;
    VMarkingEditor editor;
    VRecordingPolling polling;
    VFakeSwitchedDevice rackA("Rack A");
    auto lobby = std::make_unique<VFakeSwitchedDevice>("Lobby");
    rackA.ready = lobby->ready = true;
    VFakeDirectory directory;
    directory.add(rackA);
    directory.add(*lobby);
    editor.devicesToLoad = { &rackA, lobby.get() };
    VOnlineSwitchController controller(prompts, editor, polling, [] { return int64_t(0); });
    prompts.answers = { Answer::yes };
    controller.VtoggleRequested();
    controller.VrunPreparation();
    ASSERT_TRUE(controller.VareDevicesReady());
    prompts.kinds.clear(); // the confirmation
    prompts.texts.clear();

    // Deleted: named and marked by its id.
    const auto lobbyID = lobby->identity.VgetID();
    directory.remove(lobby.get());
    lobby.reset();
    // Lost while the notice of the other stands: the look inside the question waits; the next one names it.
    prompts.duringQuestion = [&] {
        rackA.online = false;
        controller.VcheckOnlineWatch();
    };
    controller.VcheckOnlineWatch();
    ASSERT_EQ(prompts.kinds.size(), 1);
    EXPECT_TRUE(prompts.texts[0].contains("Lobby\n"));
    EXPECT_FALSE(prompts.texts[0].contains("Rack A"));
    EXPECT_EQ(editor.marked, juce::Array<int64_t> { lobbyID });
    controller.VcheckOnlineWatch();
    ASSERT_EQ(prompts.kinds.size(), 2);
    EXPECT_TRUE(prompts.texts[1].contains(vgetMessage(278) + "Rack A\n"));
    EXPECT_EQ(controller.VgetLostDeviceCount(), 2);

    prompts.answers = { Answer::no };
    controller.VtoggleRequested();
    EXPECT_FALSE(controller.VisOnline());
    EXPECT_EQ(controller.VgetOnlineWatchCount(), 0);
    EXPECT_TRUE(editor.marked.isEmpty());
    controller.VcheckOnlineWatch(); // nothing watched any more
    EXPECT_EQ(prompts.kinds.size(), 3);
}
