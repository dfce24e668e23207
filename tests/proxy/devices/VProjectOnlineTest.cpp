#include "devices/VProjectTestSupport.h"

#include "core/log/VDebugLog.h"
#include "core/text/VLocalisedText.h"
#include "devices/VCastorinBaseDevice.h"
#include "devices/VTenoroBaseDevice.h"
#include "identities/VGenericProtocolAccess.h"
#include "model/VGenericProcessingClearer.h"
#include "model/VIO.h"
#include "proxy/devices/VFakePhysicalDevices.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace
{
/** A device of either line whose ONLINE steps answer as scripted and record their calls ("push Rack"). The
    Dante mute and unmute run the line's own bodies over the device's Dante points, so that a fake physical
    device sees what a real one would. */
template <typename Line>
class VScriptedDevice : public Line
{
public:
    VScriptedDevice(VPhysicalDevice* device, juce::StringArray& sharedLog) : Line(device), log(sharedLog) {}

    bool VwriteXML(juce::OutputStream&, bool, int32_t, int32_t) const override { return true; }
    bool VsupportConfigMapping() const override { return configMapping; }

    /** Dante transmit points, numbered from 0. */
    void VaddDanteOutputs(int32_t count)
    {
        vaddTestPoints(*this, juce::String::repeatedString("D", count), VIO::output, this->VgetOutputArray());
    }

    bool VgenericPushProjectToPhysicalDevice(const VDeviceIDMap& deviceIDs, const VDeviceIDMap&,
                                             const VDeviceAttributeListMap&, int32_t& designState,
                                             juce::String& loadList, juce::String&, int32_t& code,
                                             juce::String& message) override
    {
        log.add("push " + this->VgetName() + " " + juce::String(deviceIDs.size()));
        if (pushDesignState != 0)
            designState = pushDesignState;
        loadList << this->VgetName() << "\n";
        code = pushCode;
        message << pushLine;
        return pushAnswer;
    }
    bool VmuteDanteTransmitChannels(int32_t& code, juce::String& message) override
    {
        log.add("mute " + this->VgetName());
        Line::VmuteDanteTransmitChannels(code, message);
        return muteAnswer;
    }
    bool VdownloadToPhysicalDevice(VLoadedDeviceList& loaded, bool reload, int32_t& code, juce::String&) override
    {
        log.add("download " + this->VgetName() + (reload ? " reload" : ""));
        loaded.add(this->VgetPhysicalDevice());
        code = downloadCode;
        return downloadAnswer;
    }
    bool VunmuteDanteTransmitChannels(int32_t& code, juce::String& message) override
    {
        log.add("unmute " + this->VgetName());
        Line::VunmuteDanteTransmitChannels(code, message);
        return unmuteAnswer;
    }
    bool VreGenerateCurrentValueLists(int32_t& code, juce::String& message) override
    {
        juce::ignoreUnused(code, message);
        log.add("copy " + this->VgetName());
        return copyAnswer;
    }

    bool configMapping = true;
    bool pushAnswer = true;
    int32_t pushCode = 0;
    int32_t pushDesignState = 0;
    juce::String pushLine;
    bool muteAnswer = true;
    bool downloadAnswer = true;
    int32_t downloadCode = 0;
    bool unmuteAnswer = true;
    bool copyAnswer = true;

private:
    juce::StringArray& log;
};

using VCurrentDevice = VScriptedDevice<VTenoroBaseDevice>;
using VLegacyDevice = VScriptedDevice<VCastorinBaseDevice>;

class VProjectOnlineTest : public VProjectTest
{
public:
    void SetUp() override
    {
        VProjectTest::SetUp();
        project = vmakeProject();
    }

    template <typename Device = VCurrentDevice>
    Device* vadd(const juce::String& name, VPhysicalDevice* physicalDevice)
    {
        auto* device = vprepareForProject(new Device(physicalDevice, calls), *project, name);
        EXPECT_TRUE(project->VaddChild(device));
        return device;
    }

    /** A processor-family device of that name, online with supported firmware unless told otherwise. */
    VFakeProcessor* vphysical(const juce::String& name)
    {
        physicalDevices.push_back(std::make_unique<VFakeProcessor>(static_cast<int64_t>(physicalDevices.size() + 1),
                                                                   name));
        return physicalDevices.back().get();
    }

    static juce::String vline(const juce::String& name, int32_t messageID)
    {
        return "\n" + vgetMessage(12) + name + vgetMessage(messageID);
    }

    std::vector<std::unique_ptr<VFakeProcessor>> physicalDevices; // outlive the project: declared first
    juce::StringArray calls;
    std::unique_ptr<VProjectContainer> project;
};

// --- the checks ------------------------------------------------------------------------------------------------------

TEST_F(VProjectOnlineTest, TheChecksReportEveryProblemOfEveryDevice)
{
    struct Row
    {
        const char* what;
        std::function<void(VProjectOnlineTest&)> build;
        int32_t status;
        std::function<juce::String()> expected;
    };
    const Row rows[] = {
        { "no devices", [](VProjectOnlineTest&) {}, 0, [] { return juce::String(); } },
        { "no config mapping, not even mapped",
          [](VProjectOnlineTest& test) { test.vadd("Loose", nullptr)->configMapping = false; }, 0,
          [] { return juce::String(); } },
        { "unmapped current-line device: not mapped, not online, firmware 0",
          [](VProjectOnlineTest& test) { test.vadd("Loose", nullptr); }, 2,
          [] { return vline("Loose", 15) + vline("Loose", 13) + vline("Loose", 228); } },
        { "offline only: a warning",
          [](VProjectOnlineTest& test) {
              auto* rack = test.vphysical("Rack");
              rack->online = false;
              test.vadd("Stage", rack);
          },
          1, [] { return vline("Rack", 13); } },
        { "password protected and not logged in",
          [](VProjectOnlineTest& test) {
              auto* rack = test.vphysical("Rack");
              rack->passwordProtected = true;
              rack->loggedIn = false;
              test.vadd<VLegacyDevice>("Stage", rack);
          },
          2, [] { return vline("Rack", 229); } },
        { "protected but logged in",
          [](VProjectOnlineTest& test) {
              auto* rack = test.vphysical("Rack");
              rack->passwordProtected = true;
              test.vadd("Stage", rack);
          },
          0, [] { return juce::String(); } },
        { "one offline, one with unsupported firmware",
          [](VProjectOnlineTest& test) {
              test.vphysical("Rack A")->online = false;
              test.vadd("A", test.physicalDevices.back().get());
              test.vphysical("Rack B")->firmwareState = 0;
              test.vadd<VLegacyDevice>("B", test.physicalDevices.back().get());
          },
          2, [] { return vline("Rack A", 13) + vline("Rack B", 228); } },
    };
    for (const auto& row : rows)
    {
        project = vmakeProject();
        physicalDevices.clear();
        row.build(*this);
        int32_t status = 0;
        juce::String message;
        EXPECT_EQ(project->VcheckDevicesForOnline(status, message), row.expected().isEmpty()) << row.what;
        EXPECT_EQ(status, row.status) << row.what;
        EXPECT_EQ(message, row.expected()) << row.what;
        project.reset();
    }
}

TEST_F(VProjectOnlineTest, EachDanteRateIsComparedWithTheOneBeforeIt)
{
    const struct
    {
        std::vector<int64_t> rates;
        int32_t statusBefore;
        bool mismatch;
        int32_t statusAfter;
    } rows[] = {
        { { 48000, 96000 }, 0, true, 1 },
        { { 48000, 96000 }, 2, true, 2 },
        { { 48000, 0, 96000 }, 0, false, 0 },
        { { 48000, 48000 }, 0, false, 0 },
    };
    for (const auto& row : rows)
    {
        project = vmakeProject();
        physicalDevices.clear();
        juce::String rateList;
        for (size_t index = 0; index < row.rates.size(); ++index)
        {
            const auto name = "Rack " + juce::String(static_cast<int>(index));
            auto* rack = vphysical(name);
            rack->dante = true;
            rack->sampleRate = row.rates[index];
            vadd(name, rack);
            rateList << "\n" << name << vgetMessage(216) << juce::String(row.rates[index]);
        }
        int32_t status = row.statusBefore;
        juce::String message;
        EXPECT_EQ(project->VcheckDevicesForOnline(status, message), ! row.mismatch);
        EXPECT_EQ(status, row.statusAfter);
        EXPECT_EQ(message, row.mismatch ? "\n" + vgetMessage(218) + rateList : juce::String());
        project.reset();
    }
}

// --- preparing, downloading, unmuting, copying back -----------------------------------------------------------------

TEST_F(VProjectOnlineTest, ThePushStopsAtTheFirstRefusalAndNoDeviceLowersAnError)
{
    auto* first = vadd("First", vphysical("A"));
    first->pushCode = 2;
    first->pushLine = "first failed\n";
    auto* second = vadd("Second", vphysical("B"));
    second->pushCode = 0; // as a device that clears the code it is given
    second->pushDesignState = 1;
    auto* third = vadd("Third", vphysical("C"));
    third->pushAnswer = false;
    third->pushCode = 2;
    vadd("Fourth", vphysical("D"));

    int32_t designState = 0, status = 0;
    juce::String loadList, sameList, message;
    EXPECT_FALSE(project->VprepareDevicesForOnline(designState, loadList, sameList, status, message));
    EXPECT_EQ(status, 2);
    EXPECT_EQ(designState, 1);
    EXPECT_EQ(message, "first failed\n");
    EXPECT_EQ(loadList, "First\nSecond\nThird\n");
    // Every device is in the maps; the fourth is never asked, and no check runs after a refused push.
    EXPECT_EQ(vjoin(calls), "push First 4 | push Second 4 | push Third 4");

    // A warning of one device and an error of the next: 2.
    calls.clear();
    third->pushAnswer = true;
    third->pushCode = 0;
    first->pushCode = 1;
    second->pushCode = 2;
    status = 0;
    EXPECT_TRUE(project->VprepareDeviceDownloads(designState, loadList, sameList, status, message));
    EXPECT_EQ(status, 2);
}

TEST_F(VProjectOnlineTest, TheCheckInStepsVisitsOneDeviceAtATimeAndAnswersAsTheWholeCheck)
{
    auto* first = vadd("First", vphysical("A"));
    first->pushLine = "first line\n";
    auto* offline = vphysical("B");
    offline->online = false;
    vadd("Second", offline);
    vadd("Third", vphysical("C"));

    int32_t wholeDesignState = 0, wholeStatus = 0;
    juce::String wholeLoadList, wholeSameList, wholeMessage;
    const bool wholeAnswer = project->VprepareDevicesForOnline(wholeDesignState, wholeLoadList, wholeSameList,
                                                               wholeStatus, wholeMessage);
    calls.clear();

    VProjectContainer::VOnlineCheck check(*project);
    EXPECT_EQ(check.VgetVisitCount(), 6);
    EXPECT_TRUE(calls.isEmpty()); // nothing before the first visit
    for (int visit = 1; visit <= 3; ++visit)
    {
        ASSERT_TRUE(check.VvisitNextDevice());
        EXPECT_EQ(calls.size(), visit);
    }
    check.VrunToEnd();
    EXPECT_TRUE(check.VisFinished());
    EXPECT_FALSE(check.VvisitNextDevice());

    int32_t designState = 0, status = 0;
    juce::String loadList, sameList, message;
    EXPECT_EQ(check.VgetAnswer(designState, loadList, sameList, status, message), wholeAnswer);
    EXPECT_FALSE(wholeAnswer); // the offline device is a warning
    EXPECT_EQ(status, wholeStatus);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(message, wholeMessage);
    EXPECT_EQ(loadList, wholeLoadList);
}

TEST_F(VProjectOnlineTest, TheCheckInStepsPassesOverADeviceRemovedBetweenTwoVisits)
{
    vadd("First", vphysical("A"));
    auto* second = vadd("Second", vphysical("B"));
    vadd("Third", vphysical("C"));

    VProjectContainer::VOnlineCheck check(*project);
    ASSERT_TRUE(check.VvisitNextDevice());
    EXPECT_TRUE(project->VremoveChild(second));
    check.VrunToEnd();

    int32_t designState = 0, status = 0;
    juce::String loadList, sameList, message;
    EXPECT_TRUE(check.VgetAnswer(designState, loadList, sameList, status, message)) << message;
    // The maps the third device is pushed with no longer hold the removed one.
    EXPECT_EQ(vjoin(calls), "push First 3 | push Third 2");
    EXPECT_EQ(loadList, "First\nThird\n");
}

TEST_F(VProjectOnlineTest, AFailedDownloadUnmutesEveryDeviceItMuted)
{
    auto* rackA = vphysical("A");
    auto* rackB = vphysical("B");
    auto* rackC = vphysical("C");
    for (auto* rack : { rackA, rackB, rackC })
        rack->dante = true;
    rackB->online = false;
    auto* a = vadd("DevA", rackA);
    auto* b = vadd("DevB", rackB);
    auto* c = vadd<VLegacyDevice>("DevC", rackC);
    for (auto* device : { a, b })
        device->VaddDanteOutputs(1);
    c->VaddDanteOutputs(1);

    // The second online device refuses its download: every online device was asked, and each muted device
    // is unmuted again.
    c->downloadAnswer = false;
    c->downloadCode = 2;
    a->downloadCode = 1;
    VLoadedDeviceList loaded;
    int32_t status = 0;
    juce::String message;
    EXPECT_FALSE(project->VdownloadToOnlineDevices(loaded, true, status, message));
    EXPECT_EQ(status, 2);
    EXPECT_EQ(vjoin(calls), "mute DevA | mute DevC | download DevA reload | download DevC reload | unmute DevA | "
                            "unmute DevC");
    EXPECT_EQ(loaded, VLoadedDeviceList({ rackA, rackC }));
    EXPECT_EQ(vjoin(rackA->log), "mute 0 1 | mute 0 0");
    EXPECT_EQ(vjoin(rackC->log), "mute 0 1 | mute 0 0");
    EXPECT_TRUE(rackB->log.isEmpty());

    // Muting refused by the second online device: nothing is downloaded, both are unmuted.
    calls.clear();
    c->downloadAnswer = true;
    c->muteAnswer = false;
    loaded.clear();
    status = 0;
    EXPECT_FALSE(project->VdownloadToOnlineDevices(loaded, false, status, message));
    EXPECT_EQ(vjoin(calls), "mute DevA | mute DevC | unmute DevA | unmute DevC");
    EXPECT_TRUE(loaded.isEmpty());
}

TEST_F(VProjectOnlineTest, ASuccessfulDownloadStaysMutedUntilTheDevicesAreReady)
{
    auto* rackA = vphysical("A");
    auto* rackB = vphysical("B");
    rackA->dante = true;
    auto* a = vadd("DevA", rackA);
    a->VaddDanteOutputs(2);
    vadd("DevB", rackB);
    vadd("Loose", nullptr);

    VLoadedDeviceList loaded;
    int32_t status = 0;
    juce::String message;
    EXPECT_TRUE(project->VdownloadToOnlineDevices(loaded, false, status, message));
    EXPECT_EQ(vjoin(calls), "mute DevA | mute DevB | download DevA | download DevB");
    EXPECT_EQ(vjoin(rackA->log), "mute 0 1 | mute 1 1");

    calls.clear();
    EXPECT_TRUE(project->VunmuteDanteTransmitOfOnlineDevices(status, message));
    EXPECT_EQ(vjoin(calls), "unmute DevA | unmute DevB");
    EXPECT_EQ(vjoin(rackA->log), "mute 0 1 | mute 1 1 | mute 0 0 | mute 1 0");

    // Nothing is left for an abandoned attempt to unmute.
    calls.clear();
    EXPECT_TRUE(project->VunmuteDevicesOfFailedOnlineAttempt(status, message));
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(status, 0);

    // An attempt abandoned after a successful download (a device dropped): the muted devices unmute.
    EXPECT_TRUE(project->VdownloadToOnlineDevices(loaded, false, status, message));
    calls.clear();
    EXPECT_TRUE(project->VunmuteDevicesOfFailedOnlineAttempt(status, message));
    EXPECT_EQ(vjoin(calls), "unmute DevA | unmute DevB");
}

TEST_F(VProjectOnlineTest, CopyingBackAsksOnlyOnlineDevicesAndMarksTheProject)
{
    auto* rackB = vphysical("B");
    rackB->online = false;
    vadd("DevA", vphysical("A"))->copyAnswer = false;
    vadd("DevB", rackB);
    vadd("DevC", vphysical("C"));
    project->VsetModifiedRecursive(false);

    int32_t status = 0;
    juce::String message;
    EXPECT_FALSE(project->VcopyOnlineDeviceValuesToProject(status, message));
    EXPECT_EQ(vjoin(calls), "copy DevA | copy DevC");
    EXPECT_TRUE(project->VisModified());

    // No device online: true, nothing asked, nothing marked.
    for (auto& rack : physicalDevices)
        rack->online = false;
    project->VsetModifiedRecursive(false);
    calls.clear();
    EXPECT_TRUE(project->VcopyOnlineDeviceValuesToProject(status, message));
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_FALSE(project->VisModified());
}

TEST_F(VProjectOnlineTest, CopyingBackNamesTheMappedDevicesItCouldNotRead)
{
    auto* rackB = vphysical("Rack B");
    rackB->online = false;
    vadd("DevA", vphysical("Rack A"));
    vadd("DevB", rackB);
    vadd("DevC", nullptr); // never mapped: nothing to read, nothing to say
    int32_t status = 0;
    juce::String message;
    EXPECT_TRUE(project->VcopyOnlineDeviceValuesToProject(status, message));
    EXPECT_EQ(vjoin(calls), "copy DevA");
    EXPECT_EQ(message, vgetMessage(280) + "Rack B\n");
    EXPECT_EQ(status, 1);

    // All of them read: nothing said.
    rackB->online = true;
    status = 0;
    message.clear();
    EXPECT_TRUE(project->VcopyOnlineDeviceValuesToProject(status, message));
    EXPECT_TRUE(message.isEmpty());
    EXPECT_EQ(status, 0);
}

int vclearCount = 0;

TEST_F(VProjectOnlineTest, ClearingTheGenericProtocolProcessingResetsTheStatus)
{
    vclearCount = 0;
    vregisterGenericProcessingClearer([] { ++vclearCount; });
    int32_t status = 2;
    juce::String message = "kept";
    EXPECT_TRUE(project->VclearGenericProtocolProcessing(status, message));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(message, "kept");
    EXPECT_EQ(vclearCount, 1);
    vregisterGenericProcessingClearer(nullptr);
}
} // namespace
