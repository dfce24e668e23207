#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/log/VDebugLog.h"
#include "core/object/VObjectFactory.h"
#include "devices/VDanteConnectionDetailDevice.h"
#include "devices/VDevicesRegistration.h"
#include "model/VDanteConnectionDetailContainer.h"
#include "model/VIO.h"
#include "model/VIOListener.h"
#include "model/VLink.h"
#include "model/VModelRegistration.h"
#include "proxy/VDantePhysicalDevice.h"
#include "support/VFakeDanteSide.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace
{
constexpr int32_t vconnectionDetailID = 702000;

/** The connection texts a point's view would show, as the point tells them. */
class VConnectionTexts : public VIOListener
{
public:
    void VinOutSourceLinkAdded(VLink*, uint16_t, int32_t, uint16_t, int32_t) override {}
    void VoutputLinkAdded(VLink*, uint16_t, int32_t, uint16_t, int32_t) override {}
    void VinOutLinkRemoved(VLink*) override {}
    void VoutputLinkRemoved(VLink*) override {}
    void VclearConnectionInfo() override
    {
        texts.clear();
        ++calls;
    }
    void VaddConnectionInfo(const juce::String& text) override
    {
        texts.add(text);
        ++calls;
    }

    juce::String shown() const { return texts.joinIntoString("|"); }

    juce::StringArray texts;
    int calls = 0;
};

class VDanteConnectionDetailContainerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        VDefinitionLibraryManager::VgetInstance().VunloadAllLibraries();
        VDefinitionLibraryManager::VgetInstance().VloadAllLibraries();
    }
    static void TearDownTestSuite() { VDefinitionLibraryManager::VgetInstance().VunloadAllLibraries(); }

    void SetUp() override
    {
        vregisterModelClasses(VObjectFactory::VgetInstance());
        vregisterDevicesClasses(VObjectFactory::VgetInstance());
        container = std::make_unique<VDanteConnectionDetailContainer>();
        container->VobjectInitialize();
    }
    void TearDown() override
    {
        container.reset();
        juce::MessageManager::getInstance()->runDispatchLoopUntil(5);
    }

    /** A connection-detail device for the side (or none), its points built from the side's counts, not yet
        in the container. */
    std::unique_ptr<VDanteConnectionDetailDevice> vmake(VFakeDanteSide* side)
    {
        auto device = vcreateObjectAs<VDanteConnectionDetailDevice>(vconnectionDetailID, container.get(), static_cast<VDiscoveredDevice*>(side));
        if (side != nullptr)
        {
            const int in = side->numIn, out = side->numOut;
            side->VsendDanteNotice([in, out](VPhysicalDanteDeviceStatusListener& l) { l.VdanteChannelCountChanged(in, out); });
        }
        return device;
    }

    VDanteConnectionDetailDevice* vadd(VFakeDanteSide* side) { return vaddMade(vmake(side)); }

    VDanteConnectionDetailDevice* vaddMade(std::unique_ptr<VDanteConnectionDetailDevice> device)
    {
        auto* raw = device.get();
        EXPECT_TRUE(container->VaddChild(device.release()));
        return raw;
    }

    /** Links out of a device, as "t>receiver:r". */
    static juce::String vlinksFrom(VDanteConnectionDetailDevice& device)
    {
        juce::StringArray links;
        for (int t = 0; t < device.VgetNumOutIO(); ++t)
            for (auto* link : device.VgetOutputPoint(t)->VgetOutputLinks())
                links.add(juce::String(t) + ">" + juce::String(link->VgetDestinationID()) + ":"
                          + juce::String(link->VgetDestinationIndex()));
        return links.joinIntoString(" ");
    }
    static juce::String vlink(int t, VDanteConnectionDetailDevice& receiver, int r)
    {
        return juce::String(t) + ">" + juce::String(receiver.VgetCompID()) + ":" + juce::String(r);
    }
    static void vreport(VFakeDanteSide& side, int r, const juce::String& subscription, bool confirmed = false)
    {
        side.vreportSubscription(r, subscription, confirmed);
    }

    std::unique_ptr<VDanteConnectionDetailContainer> container;
};

TEST_F(VDanteConnectionDetailContainerTest, ASubscriptionGivesOneLinkWhicheverDeviceComesFirst)
{
    for (const bool senderFirst : { false, true })
    {
        SCOPED_TRACE(senderFirst);
        SetUp();
        VFakeDanteSide a("A", 4, 2), b("B", 2, 2);
        a.subscriptions.set(2, "01@B");
        VDanteConnectionDetailDevice* first = vadd(senderFirst ? &b : &a);
        EXPECT_TRUE(vlinksFrom(*first).isEmpty()) << "the first device added creates no links";
        VDanteConnectionDetailDevice* second = vadd(senderFirst ? &a : &b);
        auto& deviceA = senderFirst ? *second : *first;
        auto& deviceB = senderFirst ? *first : *second;
        EXPECT_EQ(vlinksFrom(deviceB), juce::String(vlink(0, deviceA, 2)));
        EXPECT_TRUE(vlinksFrom(deviceA).isEmpty());
        TearDown();
    }
}

TEST_F(VDanteConnectionDetailContainerTest, LabelsMatchButTheDeviceNameIsCaseSensitive)
{
    VFakeDanteSide a("A", 4, 0), b("B", 0, 4);
    b.transmitLabels.set(3, "Lead Vox");
    a.subscriptions.set(0, "Lead Vox@B");
    a.subscriptions.set(1, "02@b");
    a.subscriptions.set(2, "@B"); // no channel part: names nothing, even channels without a label
    auto* deviceA = vadd(&a);
    auto* deviceB = vadd(&b);
    EXPECT_EQ(vlinksFrom(*deviceB), juce::String(vlink(3, *deviceA, 0)));
}

TEST_F(VDanteConnectionDetailContainerTest, Code3FollowsTheSubscriptionAndCode6KeepsAMatchingLink)
{
    VFakeDanteSide a("A", 2, 0), b("B", 0, 2), c("C", 0, 2);
    a.subscriptions.set(1, "02@B");
    auto* deviceA = vadd(&a);
    auto* deviceB = vadd(&b);
    auto* deviceC = vadd(&c);
    ASSERT_EQ(vlinksFrom(*deviceB), juce::String(vlink(1, *deviceA, 1)));

    vreport(a, 1, "02@B", true); // code 6, still matching: kept
    EXPECT_EQ(vlinksFrom(*deviceB), juce::String(vlink(1, *deviceA, 1)));

    vreport(a, 1, "01@C"); // code 3: moved from B to C
    EXPECT_TRUE(vlinksFrom(*deviceB).isEmpty());
    EXPECT_EQ(vlinksFrom(*deviceC), juce::String(vlink(0, *deviceA, 1)));

    vreport(a, 1, ""); // code 3, unsubscribed
    EXPECT_TRUE(vlinksFrom(*deviceC).isEmpty());
}

TEST_F(VDanteConnectionDetailContainerTest, Code7AddsTheLinksTheNewNameSatisfiesAndKeepsTheOldOnes)
{
    VFakeDanteSide a("A", 2, 0), b("B", 0, 2);
    a.subscriptions.set(0, "01@B");
    a.subscriptions.set(1, "Main@B");
    auto* deviceA = vadd(&a);
    auto* deviceB = vadd(&b);
    ASSERT_EQ(vlinksFrom(*deviceB), juce::String(vlink(0, *deviceA, 0)));
    b.transmitNames.set(0, "Main");
    b.VsendDanteNotice([](VPhysicalDanteDeviceStatusListener& l) { l.VdanteTransmitChannelNameChanged(false, 0, "Main"); });
    EXPECT_EQ(vlinksFrom(*deviceB), vlink(0, *deviceA, 0) + " " + vlink(0, *deviceA, 1));
}

TEST_F(VDanteConnectionDetailContainerTest, OtherCodesChangeNothingAndUnknownOnesAreNamed)
{
    juce::StringArray log;
    VDebugLog::getInstance().VsetLevel(VDebugLogLevel::tuning);
    VDebugLog::VScopedSink sink([&](VDebugLogLevel, const juce::String& text) { log.add(text); });
    VFakeDanteSide a("A", 2, 0), b("B", 0, 2);
    a.subscriptions.set(0, "01@B");
    auto* deviceA = vadd(&a);
    auto* deviceB = vadd(&b);
    a.subscriptions.set(0, "");
    container->VdanteConnectionOutputModifiedHandler(12, deviceB, 0);
    container->VdanteConnectionInputModifiedHandler(4, deviceA, 0);
    EXPECT_EQ(vlinksFrom(*deviceB), vlink(0, *deviceA, 0));
    container->VdanteConnectionInputModifiedHandler(16, deviceA, 0);
    container->VdanteConnectionOutputModifiedHandler(6, deviceB, 0);
    container->VdanteConnectionInputModifiedHandler(3, deviceA, 128); // beyond the tables: ignored
    EXPECT_EQ(vlinksFrom(*deviceB), vlink(0, *deviceA, 0));
    EXPECT_TRUE(log.contains("VDanteConnectionDetailContainer::VdanteConnectionInputModifiedHandler: Invalid event type:16"));
    EXPECT_TRUE(log.contains("VDanteConnectionDetailContainer::VdanteConnectionOutputModifiedHandler: Invalid event type:6"));
    VDebugLog::getInstance().VsetLevel(VDebugLogLevel::error);
}

TEST_F(VDanteConnectionDetailContainerTest, RemovingADeviceRemovesItsLinksAndItsEvents)
{
    VFakeDanteSide a("A", 2, 0), b("B", 0, 2);
    a.subscriptions.set(0, "01@B");
    auto* deviceA = vadd(&a);
    auto* deviceB = vadd(&b);
    ASSERT_EQ(vlinksFrom(*deviceB), vlink(0, *deviceA, 0));
    EXPECT_TRUE(container->VremoveChild(deviceA));
    EXPECT_TRUE(vlinksFrom(*deviceB).isEmpty());
    EXPECT_EQ(container->VgetChildCount(), 1);
}

TEST_F(VDanteConnectionDetailContainerTest, DevicesWithoutADiscoveredDeviceOrWithOversizedCountsStayBounded)
{
    VFakeDanteSide a("A", 300, 0), b("B", 0, 300);
    a.subscriptions.set(127, "128@B");
    vadd(nullptr);
    auto* deviceA = vadd(&a);
    auto* deviceB = vadd(&b);
    const auto links = vlinksFrom(*deviceB);
    EXPECT_LE(deviceA->VgetNumInIO(), 300);
    EXPECT_TRUE(links.isEmpty() || links == juce::String(vlink(127, *deviceA, 127)));
}
// What a receive channel's point shows: its subscription text once, whether or not the sending device is there,
// replaced on every report of the channel and gone when the channel is unsubscribed.
TEST_F(VDanteConnectionDetailContainerTest, AReceivePointShowsItsSubscriptionTextOnceAndFollowsTheReports)
{
    VFakeDanteSide a("A", 3, 0), b("B", 0, 2), c("C", 0, 2);
    a.subscriptions.set(1, "02@B");
    a.subscriptions.set(2, "01@Z"); // a sender that is not in the view
    auto madeA = vmake(&a);
    std::array<VConnectionTexts, 3> points;
    for (int r = 0; r < 3; ++r)
        madeA->VgetInputPoint(r)->VaddIOListener(&points[static_cast<size_t>(r)]);
    auto* deviceA = vaddMade(std::move(madeA));
    EXPECT_EQ(points[0].calls, 0) << "an unsubscribed channel is told nothing";
    EXPECT_EQ(points[1].shown(), "02@B");
    EXPECT_EQ(points[2].shown(), "01@Z");
    auto* deviceB = vadd(&b);
    vadd(&c);
    EXPECT_EQ(points[1].shown(), "02@B") << "the sender's arrival adds the link, not a second text";
    ASSERT_EQ(vlinksFrom(*deviceB), vlink(1, *deviceA, 1));

    struct Report
    {
        int channel;
        const char* subscription;
        bool confirmed;
        const char* shown;
    };
    const Report reports[] = {
        { 1, "02@B", true, "02@B" },  // code 6, the link still matches: kept, the text once
        { 1, "01@C", false, "01@C" }, // code 3, moved to another sender
        { 1, "", false, "" },         // code 3, unsubscribed: texts empty
        { 0, "02@C", true, "02@C" },  // code 6 for a channel that had none
        { 2, "", true, "" },          // the confirmed removal of a route to a sender outside the view
    };
    for (const auto& report : reports)
    {
        SCOPED_TRACE(juce::String(report.channel) + " " + report.subscription);
        vreport(a, report.channel, report.subscription, report.confirmed);
        EXPECT_EQ(points[static_cast<size_t>(report.channel)].shown(), report.shown);
    }

    const int callsBefore = points[0].calls;
    container->VdanteConnectionInputModifiedHandler(3, deviceA, 128); // beyond the tables
    container->VdanteConnectionInputModifiedHandler(1, deviceA, 0);   // a mute: not the subscription
    EXPECT_EQ(points[0].calls, callsBefore);
    for (int r = 0; r < 3; ++r)
        deviceA->VgetInputPoint(r)->VremoveIOListener(&points[static_cast<size_t>(r)]);
}

} // namespace
