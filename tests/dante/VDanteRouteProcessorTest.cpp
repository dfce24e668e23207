#include "VDanteSimProcess.h"
#include "VFakeRoutingResolver.h"

#include "dante/VDanteRouteProcessor.h"
#include "support/VTestLogCapture.h"
#include "support/VTestWait.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace
{
    /** Answers as the facade does: a ping after the capabilities, a retry on each ping time-out while the
        budget lasts, then the device is dropped. */
    struct FacadeLikeListener : public VDanteProcessorListener
    {
        std::atomic<int> pingTimeOuts { 0 }, drops { 0 }, rxNameChanges { 0 }, connectionChanges { 0 };
        std::atomic<bool> online { false }, capabilitiesRead { false };

        void VdanteBrowseDeviceNodeChangedHandler(const juce::String&, int) override {}

        void VdanteDeviceCapabilitiesResultHandler(VDanteProcessDevice* device, bool success) override
        {
            device->routingOpen = success;
            capabilitiesRead = success;
            if (success)
                VDanteRouteProcessor::getInstance()->VpingDevice(device, false);
        }

        void VdanteDevicePingResultHandler(VDanteProcessDevice* device, bool success) override
        {
            device->pingPending = false;
            device->pingRetryBudget = -1;
            online = success;
        }

        void VdanteDeviceRequestTimeOutHandler(VDanteProcessDevice* device, int kind) override
        {
            if (kind != VDanteRouteProcessor::kindPing || !device->pingPending)
                return;
            ++pingTimeOuts;
            if (device->pingRetryBudget > 0)
                VDanteRouteProcessor::getInstance()->VpingDevice(device, true);
            else
            {
                device->pingRetryBudget = -1;
                device->pingPending = false;
                VDanteRouteProcessor::getInstance()->VcloseDevice(device);
                online = false;
                ++drops;
            }
        }

        /** What the listener calls showed of one device. The routing thread writes the process device and calls
            the listeners after each write, so the channel values are copied there, as the facade reads them. */
        struct Seen
        {
            int rxCount = 0, txCount = 0;
            std::array<juce::String, VDanteProcessDevice::channelCapacity> rxName, rxSubscription, txName;
            std::array<bool, VDanteProcessDevice::channelCapacity> rxMuted {}, txEnabled {}, txMuted {};
            uint64_t txLatency = 0;
        };

        Seen VseenOf(const juce::String& name)
        {
            const std::lock_guard<std::mutex> scope(seenLock);
            return seen[name];
        }

        void VdeviceNumberOfDanteIOUpdateHandler(VDanteProcessDevice* device, int rxCount, int txCount) override
        {
            vrecord(device, [&](Seen& s) { s.rxCount = rxCount; s.txCount = txCount; });
        }
        void VdeviceDanteReceiveChannelNameChangedHandler(VDanteProcessDevice* device, int i) override
        {
            vrecord(device, [&](Seen& s) { s.rxName[(size_t) i] = device->getReceiveChannelName(i); });
            ++rxNameChanges;
        }
        void VdeviceDanteReceiveChannelConnectionChangedHandler(VDanteProcessDevice* device, int i) override
        {
            vrecord(device, [&](Seen& s) { s.rxSubscription[(size_t) i] = device->getReceiveSubscription(i); });
            ++connectionChanges;
        }
        void VdeviceDanteReceiveChannelInfoChangedHandler(VDanteProcessDevice* device, int i) override
        {
            vrecord(device, [&](Seen& s) { s.rxMuted[(size_t) i] = device->getReceiveMuted(i); });
        }
        void VdeviceDanteTransmitChannelNameChangedHandler(VDanteProcessDevice* device, int i) override
        {
            vrecord(device, [&](Seen& s) { s.txName[(size_t) i] = device->getTransmitChannelName(i); });
        }
        void VdeviceDanteTransmitChannelInfoChangedHandler(VDanteProcessDevice* device, int i) override
        {
            vrecord(device, [&](Seen& s) {
                s.txEnabled[(size_t) i] = device->getTransmitEnabled(i);
                s.txMuted[(size_t) i] = device->getTransmitMuted(i);
            });
        }
        void VdeviceUnicastPerformanceUpdateHandler(VDanteProcessDevice* device) override
        {
            vrecord(device, [&](Seen& s) { s.txLatency = device->getTxLatency(); });
        }

    private:
        void vrecord(VDanteProcessDevice* device, const std::function<void(Seen&)>& write)
        {
            const std::lock_guard<std::mutex> scope(seenLock);
            write(seen[device->getName()]);
        }

        std::mutex seenLock;
        std::map<juce::String, Seen> seen;
    };

    /** A loopback address of this process alone, for a device that a test makes go silent: the process id
        (below 2^22) spread over 127.64.0.0/10. The other devices sit on fixed addresses, which a second run of
        these tests on the same machine (another build's suite) takes as well; the simulator binds its address
        with SO_REUSEADDR, so once this run's device is gone the other run's device at the same address would
        answer in its place. */
    juce::String vaddressOfThisProcess()
    {
        const auto pid = static_cast<uint32_t>(getpid());
        return "127." + juce::String(64 + ((pid >> 16) & 0x3F)) + "." + juce::String((pid >> 8) & 0xFF) + "."
               + juce::String(pid & 0xFF);
    }

    bool waitFor(const std::function<bool()>& condition, int timeoutMs) { return vwaitUntil(condition, timeoutMs); }

    struct VDanteRouteProcessorTest : public ::testing::Test
    {
        VFakeRoutingResolver resolver;
        FacadeLikeListener listener;
        VDanteRouteProcessor* processor = nullptr;

        void SetUp() override
        {
            processor = VDanteRouteProcessor::getInstance();
            processor->VsetResolver(resolver.table());
            processor->VaddListener(&listener);
            processor->VstartProcessor(nullptr);
        }

        void TearDown() override
        {
            processor->VstopProcessor();
            processor->stopThread(10000);
            VDanteRouteProcessor::deleteInstance();
        }

        std::unique_ptr<VDanteProcessDevice> bringUp(const juce::String& name, const juce::String& address)
        {
            {
                const std::lock_guard<std::mutex> scope(resolver.lock);
                resolver.addresses[name.toStdString()] = address.toStdString();
            }
            auto device = std::make_unique<VDanteProcessDevice>(name);
            processor->VopenDevice(device.get());
            return device;
        }
    };
}

TEST_F(VDanteRouteProcessorTest, ResolvesQueriesAndReadsADeviceThenSubscribesThroughTheRoutingThread)
{
    VDanteSimProcess sim({ "--address", "127.0.66.60", "--name", "Stage", "--tx", "16", "--rx", "16", "--page", "4" });
    ASSERT_TRUE(sim.isReady());
    auto device = bringUp("Stage", "127.0.66.60");
    ASSERT_NE(device->routingDevice, nullptr);
    ASSERT_TRUE(waitFor([&] { return listener.online.load() && listener.VseenOf("Stage").txLatency != 0
                                     && listener.VseenOf("Stage").rxName[15].isNotEmpty(); }, 10000));
    const auto seen = listener.VseenOf("Stage");
    EXPECT_EQ(seen.rxCount, 16);
    EXPECT_EQ(seen.rxName[15], "Rx16");
    EXPECT_EQ(seen.txName[0], "Tx1");
    EXPECT_EQ(seen.txLatency, 1000u);

    processor->VsubscribeReceiveChannel(device.get(), 1, "Mixer", "Out3");
    // Indexes at or past the device's count name no channel: nothing is reserved or sent.
    processor->VsubscribeReceiveChannel(device.get(), 16, "Mixer", "Out3");
    processor->VsetReceiveChannelMute(device.get(), 127, true);
    ASSERT_TRUE(waitFor([&] { return processor->getRequestsInFlight() == 0; }, 5000));
    processor->VupdateReceiveChannelInfo(device.get());
    ASSERT_TRUE(waitFor([&] { return listener.VseenOf("Stage").rxSubscription[1] == "Out3@Mixer"; }, 5000));
    EXPECT_EQ(listener.VseenOf("Stage").rxSubscription[0], "");
    processor->VcloseDevice(device.get());
}

// Pages of two receive channels; channel 3 subscribes to a channel whose name breaks the name rule, channel 1
// to another device's channel and channel 5 to one of its own device's.
TEST_F(VDanteRouteProcessorTest, AnInvalidChannelCostsOnlyItselfAndSubscribedChannelsAreNotMuted)
{
    VLogCapture log(VDebugLogLevel::warning);
    VDanteSimProcess sim({ "--address", "127.0.66.64", "--name", "Stage", "--tx", "4", "--rx", "6", "--page", "2",
                           "--subscribe", "1=Out7@Mixer", "--subscribe", "3=Tx.1@Mixer", "--subscribe", "5=Tx2@Stage" });
    ASSERT_TRUE(sim.isReady());
    auto device = bringUp("Stage", "127.0.66.64");
    ASSERT_NE(device->routingDevice, nullptr);
    ASSERT_TRUE(waitFor([&] { return listener.online.load() && listener.rxNameChanges >= 5; }, 10000)) << log.Vtext();
    // The routing thread writes the process device: it ends before the test reads it.
    processor->VstopProcessor();
    processor->stopThread(10000);

    for (int channel : { 0, 1, 3, 4, 5 })
    {
        EXPECT_EQ(device->getReceiveChannelName(channel), "Rx" + juce::String(channel + 1));
        EXPECT_EQ(device->getReceiveSampleRate(channel), 48000u) << channel;
        EXPECT_FALSE(device->getReceiveMuted(channel)) << channel;
    }
    EXPECT_EQ(device->getReceiveSubscription(0), "Out7@Mixer");
    EXPECT_EQ(device->getReceiveSubscription(4), "Tx2@Stage");
    EXPECT_EQ(device->getReceiveChannelName(2), "");
    EXPECT_EQ(device->getReceiveSubscription(2), "");
    EXPECT_TRUE(log.Vcontains("VDanteRouteProcessor::vlogRefusedChannels: receive channel record with an invalid name "
                              "ignored. Device:Stage channel:3")) << log.Vtext();
    processor->VcloseDevice(device.get());
}

// What the console sends to a channel comes back from the device on the next read: a receive mute, a transmit
// mute and a transmit disable, then their undoing. The device's channels start enabled and unmuted.
TEST_F(VDanteRouteProcessorTest, MutesAndEnablesSentToTheDeviceComeBackInItsChannels)
{
    VDanteSimProcess sim({ "--address", "127.0.66.65", "--name", "Desk", "--tx", "2", "--rx", "2" });
    ASSERT_TRUE(sim.isReady());
    auto device = bringUp("Desk", "127.0.66.65");
    ASSERT_NE(device->routingDevice, nullptr);
    ASSERT_TRUE(waitFor([&] { return listener.online.load() && listener.VseenOf("Desk").rxName[1].isNotEmpty()
                                     && listener.VseenOf("Desk").txName[1].isNotEmpty(); }, 10000));
    ASSERT_TRUE(waitFor([&] { return processor->getRequestsInFlight() == 0; }, 5000));

    struct State
    {
        bool rxMuted[2], txMuted[2], txEnabled[2];
    };
    auto shows = [&](const State& want) {
        const auto seen = listener.VseenOf("Desk");
        for (size_t i = 0; i < 2; ++i)
            if (seen.rxMuted[i] != want.rxMuted[i] || seen.txMuted[i] != want.txMuted[i] || seen.txEnabled[i] != want.txEnabled[i])
                return false;
        return true;
    };
    const State start { { false, false }, { false, false }, { true, true } };
    EXPECT_TRUE(waitFor([&] { return shows(start); }, 5000));

    auto send = [&](bool on) {
        processor->VsetReceiveChannelMute(device.get(), 1, on);
        processor->VsetTransmitChannelMute(device.get(), 0, on);
        processor->VsetTransmitChannelEnable(device.get(), 1, !on);
        ASSERT_TRUE(waitFor([&] { return processor->getRequestsInFlight() == 0; }, 5000));
        processor->VupdateReceiveChannelInfo(device.get());
        processor->VupdateTransmitChannelInfo(device.get());
    };
    send(true);
    const State changed { { false, true }, { true, false }, { true, false } };
    EXPECT_TRUE(waitFor([&] { return shows(changed); }, 5000));
    send(false);
    EXPECT_TRUE(waitFor([&] { return shows(start); }, 5000));
    processor->VcloseDevice(device.get());
}

TEST_F(VDanteRouteProcessorTest, ElevenPingTimeOutsDropTheDeviceOnce)
{
    const auto address = vaddressOfThisProcess();
    auto sim = std::make_unique<VDanteSimProcess>(juce::StringArray { "--address", address, "--name", "Amp" });
    ASSERT_TRUE(sim->isReady()) << address;
    auto device = bringUp("Amp", address);
    ASSERT_TRUE(waitFor([&] { return listener.online.load(); }, 10000));
    sim.reset(); // the device goes silent
    processor->VpingDevice(device.get(), false);
    ASSERT_TRUE(waitFor([&] { return listener.drops > 0; }, 60000))
        << "time-outs " << listener.pingTimeOuts.load() << ", online " << listener.online.load() << ", pending "
        << device->pingPending.load() << ", budget " << device->pingRetryBudget.load();
    EXPECT_EQ(listener.pingTimeOuts, 11);
    EXPECT_EQ(listener.drops, 1);
    EXPECT_EQ(device->routingDevice, nullptr);
}

TEST_F(VDanteRouteProcessorTest, ADeviceThatStopsAnsweringDoesNotBlockTheOthersOnceItsRequestsExpire)
{
    const auto deadAddress = vaddressOfThisProcess();
    auto dead = std::make_unique<VDanteSimProcess>(juce::StringArray { "--address", deadAddress, "--name", "Dead", "--rx", "20" });
    VDanteSimProcess alive({ "--address", "127.0.66.63", "--name", "Alive" });
    ASSERT_TRUE(dead->isReady() && alive.isReady()) << deadAddress;
    auto deadDevice = bringUp("Dead", deadAddress);
    ASSERT_TRUE(waitFor([&] { return listener.online.load() && listener.rxNameChanges >= 20; }, 10000));
    auto aliveDevice = bringUp("Alive", "127.0.66.63");
    ASSERT_TRUE(waitFor([&] { return aliveDevice->pingPending == false && listener.online.load(); }, 10000));
    ASSERT_TRUE(waitFor([&] { return processor->getRequestsInFlight() == 0; }, 15000));

    dead.reset();
    // Sixteen requests that will never be answered fill the routing client's ring.
    for (int channel = 0; channel < DR_REQUEST_SLOTS; ++channel)
        processor->VsetReceiveChannelMute(deadDevice.get(), channel, true);
    listener.online = false;
    processor->VpingDevice(aliveDevice.get(), false);
    // Once the dead device's slots expire their requests are cancelled, and the live device is heard again.
    ASSERT_TRUE(waitFor([&] { return listener.online.load(); }, 20000));
    EXPECT_EQ(listener.drops, 0);
    processor->VcloseDevice(deadDevice.get());
    processor->VcloseDevice(aliveDevice.get());
}

TEST_F(VDanteRouteProcessorTest, MoreDevicesComingUpAtOnceThanTheRingHoldsAllBecomeKnown)
{
    constexpr int deviceCount = 20; // more than the 16 requests the routing client keeps in flight
    VDanteSimProcess sim({ "--address", "127.0.66.100", "--count", juce::String(deviceCount), "--name", "box", "--tx", "2", "--rx", "2" });
    ASSERT_TRUE(sim.isReady());
    std::vector<std::unique_ptr<VDanteProcessDevice>> devices;
    for (int i = 0; i < deviceCount; ++i)
        devices.push_back(bringUp("box-" + juce::String(i + 1), "127.0.66." + juce::String(100 + i)));
    ASSERT_TRUE(waitFor([&] {
        for (auto& device : devices)
            if (listener.VseenOf(device->getName()).rxName[1] != "Rx2")
                return false;
        return true;
    }, 30000));
    for (auto& device : devices)
        processor->VcloseDevice(device.get());
}
