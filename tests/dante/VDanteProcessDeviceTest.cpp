// The process device list (ids, look-ups, lifetime) and the process device's setters, and the command queue of
// the processor threads.

#include "dante/VDanteCommandQueue.h"
#include "dante/VDanteProcessDeviceList.h"
#include "net/VFakeClock.h"

#include <gtest/gtest.h>

namespace
{
    struct ListFixture : ::testing::Test
    {
        VDanteProcessDeviceList* list = VDanteProcessDeviceList::getInstance();
        void TearDown() override { VDanteProcessDeviceList::deleteInstance(); }
    };
}

TEST_F(ListFixture, PlaceholderIdsStartAt2To48AndAreGivenBackOnlyWhenPlaceholders)
{
    auto first = list->VcreateProcessDevice("amp-1");
    auto second = list->VcreateProcessDevice("amp-2");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->getDeviceID(), uint64_t { 1 } << 48);
    EXPECT_EQ(second->getDeviceID(), (uint64_t { 1 } << 48) + 1);
    EXPECT_TRUE(first->VhasPlaceholderID());

    // A duplicate name gives nothing and changes neither map.
    EXPECT_EQ(list->VcreateProcessDevice("amp-1"), nullptr);
    EXPECT_EQ(list->size(), 2);

    // The real id (a MAC, below 2^48): the placeholder is given back and taken by the next device.
    list->VchangeProcessDeviceID("amp-1", 0x001DC1123456);
    EXPECT_FALSE(first->VhasPlaceholderID());
    EXPECT_EQ(list->VgetProcessDeviceByID(0x001DC1123456), first);
    EXPECT_EQ(list->VgetProcessDeviceByID(uint64_t { 1 } << 48), nullptr);
    auto third = list->VcreateProcessDevice("amp-3");
    EXPECT_EQ(third->getDeviceID(), uint64_t { 1 } << 48);

    // Destroying the device with the real id gives the allocator nothing back: the next id counts on.
    list->VdestroyProcessDevice("amp-1");
    EXPECT_EQ(list->VcreateProcessDevice("amp-4")->getDeviceID(), (uint64_t { 1 } << 48) + 2);

    // A second device reporting a MAC already in use keeps its id; the first stays found by it.
    list->VchangeProcessDeviceID("amp-2", 0x0A0B0C0D0E0F);
    list->VchangeProcessDeviceID("amp-3", 0x0A0B0C0D0E0F);
    EXPECT_EQ(list->VgetProcessDeviceByID(0x0A0B0C0D0E0F), second);
    EXPECT_TRUE(third->VhasPlaceholderID());
}

TEST_F(ListFixture, ADestroyedDeviceLivesOnWhileACallerHoldsIt)
{
    auto held = list->VcreateProcessDevice("stage");
    list->VdestroyProcessDevice("stage");
    EXPECT_EQ(list->VgetProcessDevice("stage"), nullptr);
    // still a valid object for the callback that held it
    EXPECT_EQ(held->getName(), "stage");
    EXPECT_EQ(held->getReferenceCount(), 1);
    list->VdestroyProcessDevice("stage"); // gone: a diagnostic, nothing else
    EXPECT_EQ(list->size(), 0);
}

TEST(VDanteProcessDevice, SettersCompareFirstAndRefuseIndexesOutOfRange)
{
    VDanteProcessDevice device("amp");
    juce::Array<uint64_t> rates { 44100, 48000 };
    EXPECT_TRUE(device.VsetAvailableSampleRates(rates));
    EXPECT_FALSE(device.VsetAvailableSampleRates(rates));
    rates.add(96000);
    EXPECT_TRUE(device.VsetAvailableSampleRates(rates));
    EXPECT_FALSE(device.VsetSampleRate(0));
    EXPECT_TRUE(device.VsetSampleRate(48000));

    EXPECT_TRUE(device.VupdateReceiveChannelName(127, "Rx128"));
    EXPECT_FALSE(device.VupdateReceiveChannelName(128, "Rx129"));
    EXPECT_FALSE(device.VupdateTransmitChannelInfo(-1, 48000, true, false));
    EXPECT_TRUE(device.VupdateTransmitChannelName(3, "Tx4", ""));
    EXPECT_TRUE(device.VupdateTransmitChannelName(3, "Tx4", "Vocal")); // the label alone differs
    EXPECT_EQ(device.getTransmitChannelLabel(3), "Vocal");

    device.VsetDanteDeviceInterfaceIP(1, 0x0A000002);
    device.VsetDanteDeviceInterfaceIP(2, 0x0A000003);
    EXPECT_EQ(device.getInterface(1).address, 0x0A000002u);
    EXPECT_EQ(device.getInterface(2).address, 0u);
    EXPECT_EQ(device.getClockServoState(), 6u);
}

TEST(VDanteProcessDevice, ConMonWaitIsBoundedAndOnlyTheStoredIdClearsIt)
{
    VDanteProcessDevice device("amp");
    device.VsetPendingConMonRequest(7);
    device.VclearPendingConMonRequest(8);
    EXPECT_TRUE(device.VhasPendingConMonRequest());
    const auto started = juce::Time::getMillisecondCounter();
    device.VwaitForConMonCriticalRequest(200);
    EXPECT_GE(juce::Time::getMillisecondCounter() - started, 200u);
    device.VclearPendingConMonRequest(7);
    EXPECT_FALSE(device.VhasPendingConMonRequest());
}

TEST(VDanteCommandQueue, KeepsEachDevicesOrderLetsOthersPassAndDropsWhatWaitsTooLong)
{
    VDanteProcessDevice::Ptr busy = new VDanteProcessDevice("busy");
    VDanteProcessDevice::Ptr idle = new VDanteProcessDevice("idle");
    VFakeClock clock;
    VDanteCommandQueue queue(300, clock);
    std::vector<std::string> ran;
    auto work = [&ran](const char* what) { return [&ran, what] { ran.push_back(what); return true; }; };
    queue.Vpost(busy, "b1", work("b1"));
    queue.Vpost(busy, "b2", work("b2"), false); // needs no wait, yet comes after b1
    queue.Vpost(idle, "i1", work("i1"));
    queue.Vpost(idle, "s1", work("s1"), true, true); // a subscription goes first

    busy->VsetPendingConMonRequest(1);
    auto mayRun = [](const VDanteCommandQueue::Command& c) { return !c.waitsForDevice || !c.device->VhasPendingConMonRequest(); };
    while (queue.VrunNext(mayRun))
    {
    }
    EXPECT_EQ(ran, (std::vector<std::string> { "s1", "i1" }));
    busy->VclearPendingConMonRequest(1);
    while (queue.VrunNext(mayRun))
    {
    }
    EXPECT_EQ(ran, (std::vector<std::string> { "s1", "i1", "b1", "b2" }));

    // Work that cannot be issued yet stays in its place.
    int tries = 0;
    queue.Vpost(idle, "retry", [&tries] { return ++tries >= 2; });
    EXPECT_FALSE(queue.VrunNext(mayRun));
    EXPECT_EQ(queue.size(), 1);
    EXPECT_TRUE(queue.VrunNext(mayRun));
    EXPECT_TRUE(queue.isEmpty());

    // Work that waits longer than the bound is dropped, not a moment before.
    queue.Vpost(busy, "stuck", work("stuck"));
    busy->VsetPendingConMonRequest(2);
    clock.VadvanceBy(300);
    EXPECT_FALSE(queue.VrunNext(mayRun));
    EXPECT_EQ(queue.size(), 1);
    clock.VadvanceBy(1);
    EXPECT_FALSE(queue.VrunNext(mayRun));
    EXPECT_TRUE(queue.isEmpty());
}
