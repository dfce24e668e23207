#include "net/V3rdPartyTestLayouts.h"
#include "net/VSimulatedSite.h"
#include "proxy/VProxyTestSupport.h"

#include "core/text/VLocalisedText.h"
#include "net/V3rdPartyService.h"
#include "support/VScriptedMessageBoxes.h"
#include "support/VTestWait.h"
#include "ui/dialogs/console/VConsole3rdPartyDialog.h"
#include "ui/dialogs/console/VConsole3rdPartyTestDialog.h"
#include "ui/dialogs/console/VConsoleDialogs.h"
#include "ui/kit/VScreenshotSupport.h"

#include <gtest/gtest.h>

#include <memory>

// The 3rd-party device control dialog and the control testing dialog end to end: a projector that tools/devsim
// plays on host 1 of a network namespace pair (it answers "VOL?" with "VOL=042" and its end byte), reached by the
// console's own 3rd-party service from host 0.

namespace
{
constexpr int projectorPort = 5000;
constexpr int silentPort = 5002;
constexpr int closedPort = 5001;

class VProjectorSite
{
public:
    VProjectorSite() : network(2, "ctl3p")
    {
        const auto host1 = ",netns=" + network.getHost(1).getName();
        if (! network.isValid()
            || ! vstartDevsim(simulator, { TENORO_DEVSIM_PATH, "--lifetime", "60", "--thirdparty",
                                           "ip=" + address() + host1 + ",layout=projector,port=" + juce::String(projectorPort),
                                           "--thirdparty",
                                           "ip=" + address() + host1 + ",layout=projector,fail=silent,port="
                                               + juce::String(silentPort) }))
            return;
        entry = std::make_unique<VScopedNetworkNamespaceEntry>(network.getHost(0));
        ready = entry->isEntered() && V3rdPartyService::VgetInstance().VinitClients();
    }
    ~VProjectorSite()
    {
        deleteAllDialogs();
        V3rdPartyService::VdeleteInstance();
        entry.reset();
        simulator.kill();
    }
    static juce::String address() { return VTestNetwork::getHostAddress(1); }
    std::unique_ptr<VDSP3rdPartyParameterID> projector(int port) const
    {
        return vmake3rdPartyIdentity(*vfind3rdPartyTestLayout("projector"), address(), port, false);
    }

    VTestNetwork network;
    juce::ChildProcess simulator;
    std::unique_ptr<VScopedNetworkNamespaceEntry> entry;
    bool ready = false;
};

/** Runs a test of the record on the testing screen and waits for its thread; the time it took. */
juce::int64 vrunTest(VConsole3rdPartyTestScreen& screen, const VDSP3rdPartyParameterID& record, bool read)
{
    const auto started = juce::Time::currentTimeMillis();
    screen.VstartTest(&record, read);
    vrunMessageLoopUntil([&] { return ! screen.VisTestRunning(); }, 8000);
    screen.VrefreshFromTest();
    return juce::Time::currentTimeMillis() - started;
}
} // namespace

TEST(VConsole3rdPartySite, TheConnectionTestPassesOnTheDeviceAndFailsOnAClosedPortWithinThreeSeconds)
{
    VProjectorSite site;
    ASSERT_TRUE(site.ready);
    for (const int port : { projectorPort, closedPort })
    {
        SCOPED_TRACE(port);
        auto record = site.projector(port);
        auto& dialog = VConsole3rdPartyDialog::getInstance();
        dialog.VsetControlComponent(nullptr, record.get(), true, true);
        auto& screen = dialog.VgetScreen();
        ASSERT_TRUE(screen.VgetConnectionTestButton().isVisible());
        const auto started = juce::Time::currentTimeMillis();
        screen.buttonClicked(&screen.VgetConnectionTestButton());
        EXPECT_FALSE(screen.VgetConnectionTestButton().isEnabled());
        EXPECT_EQ(screen.VgetConnectionStatus().getText(), vgetText(511));
        ASSERT_TRUE(vrunMessageLoopUntil([&] {
            screen.timerCallback();
            return screen.VgetWorkingCopy().VgetTestState() != VDSP3rdPartyParameterID::testRunning;
        }, 8000));
        EXPECT_LT(juce::Time::currentTimeMillis() - started, vscaledTimeMs(3000));
        EXPECT_EQ(screen.VgetConnectionStatus().getText(), vgetText(port == projectorPort ? 512 : 513));
        EXPECT_TRUE(screen.VgetConnectionTestButton().isEnabled());
    }
}

TEST(VConsole3rdPartySite, AReadTestShowsTheValueAndAWriteTestTheBytesSent)
{
    VProjectorSite site;
    ASSERT_TRUE(site.ready);
    auto record = site.projector(projectorPort);
    auto& screen = VConsole3rdPartyTestDialog::getInstance().VgetScreen();

    vrunTest(screen, *record, true);
    EXPECT_EQ(screen.VgetShownSentBytes().toString(), "VOL?\r");
    EXPECT_EQ(screen.VgetShownReceivedBytes().toString(), "VOL=042\r");
    EXPECT_EQ(screen.VgetStatusText(), vgetMessage(149) + "42");
    EXPECT_EQ(screen.VgetStatusColour(), juce::Colours::black);

    // The read drawn for a person to look at, in three languages, with the smallest and the largest font.
    const struct
    {
        int32_t language;
        const char* code;
        int32_t fontSizeIndex;
    } pictures[] = { { 0, "en", 3 }, { 3, "de", 3 }, { 1, "zh", 3 }, { 0, "en", 0 }, { 3, "de", 0 }, { 1, "zh", 0 } };
    for (const auto& picture : pictures)
    {
        const VScopedScreenLanguage language(picture.language, picture.fontSizeIndex);
        deleteAllDialogs(); // made in the picture's language
        auto& dialog = VConsole3rdPartyTestDialog::getInstance();
        vrunTest(dialog.VgetScreen(), *record, true);
        const bool large = picture.fontSizeIndex == 0;
        dialog.setSize(large ? 900 : 700, large ? 630 : 430);
        EXPECT_TRUE(vsaveScreenshot(dialog.createComponentSnapshot(dialog.getLocalBounds()),
                                    juce::String("3rdparty-test-dialog-") + picture.code + (large ? "-large" : "-small")
                                        + ".png"));
    }

    auto& writeScreen = VConsole3rdPartyTestDialog::getInstance().VgetScreen();
    vrunTest(writeScreen, *record, false);
    EXPECT_EQ(writeScreen.VgetShownSentBytes().toString(), "VOL=000\r");
}

TEST(VConsole3rdPartySite, ASilentDeviceEndsTheTestAfterThreeSecondsWithNoReply)
{
    VProjectorSite site;
    ASSERT_TRUE(site.ready);
    auto record = site.projector(silentPort);
    auto& screen = VConsole3rdPartyTestDialog::getInstance().VgetScreen();
    VScriptedMessageBoxes boxes;
    const auto started = juce::Time::currentTimeMillis();
    screen.VstartTest(record.get(), true);
    // A second start while the first still waits is refused.
    screen.VstartTest(record.get(), true);
    ASSERT_EQ(boxes.getNumAsked(), 1);
    EXPECT_EQ(boxes.getAsked()[0].message, vgetMessage(158));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return ! screen.VisTestRunning(); }, 8000));
    const auto elapsed = juce::Time::currentTimeMillis() - started;
    screen.VrefreshFromTest();
    EXPECT_GE(elapsed, 2800);
    EXPECT_LT(elapsed, 3000 + vscaledTimeMs(1500));
    EXPECT_TRUE(screen.VgetShownReceivedBytes().isEmpty());
    EXPECT_EQ(screen.VgetStatusText(), vgetMessage(148));
}

TEST(VConsole3rdPartySite, ClosingTheTestScreenWhileASilentDeviceIsAwaitedEndsTheTestAtOnce)
{
    VProjectorSite site;
    ASSERT_TRUE(site.ready);
    const auto device = VProjectorSite::address() + ":" + juce::String(silentPort);
    for (const bool read : { true, false })
    {
        SCOPED_TRACE(read ? "read" : "write");
        auto record = site.projector(silentPort);
        auto& screen = VConsole3rdPartyTestDialog::getInstance().VgetScreen();
        screen.VstartTest(record.get(), read);
        // The command is out once the connection is held; from then on the thread waits for a reply.
        ASSERT_TRUE(vrunMessageLoopUntil([&] { return V3rdPartyService::VgetInstance().VgetConnectionCount() > 0; }, 3000))
            << device;
        juce::Thread::sleep(200);
        ASSERT_TRUE(screen.VisTestRunning());
        const auto started = juce::Time::getMillisecondCounterHiRes();
        VConsole3rdPartyTestDialog::deleteInstance();
        const auto closing = juce::Time::getMillisecondCounterHiRes() - started;
        EXPECT_LT(closing, 500.0) << "the test thread still held to its reply limit";
    }
}
