#include "VDanteSimProcess.h"

#include "dante/VDanteRouteProcessor.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace
{
    /** DNS-SD as the routing devices see it: each resolve answers on interface 2 with a host target, and the
        A-record query of that host answers with the address the test gave for the device. Each operation has
        a pipe of its own that is readable while its answer waits. */
    struct FakeResolver
    {
        struct Operation
        {
            int pipe[2] { -1, -1 };
            std::string key;
            bool query = false;
        };

        std::mutex lock;
        std::map<std::string, std::string> addresses; // device name -> IPv4 text
        std::map<dr_address_slot*, Operation> operations;

        ~FakeResolver()
        {
            for (auto& entry : operations)
                closeOperation(entry.second);
        }

        static void closeOperation(Operation& operation)
        {
            close(operation.pipe[0]);
            close(operation.pipe[1]);
        }

        aud_error_t start(dr_address_slot* slot, const std::string& key, bool query)
        {
            const std::lock_guard<std::mutex> scope(lock);
            Operation& operation = operations[slot];
            if (operation.pipe[0] < 0 && pipe(operation.pipe) != 0)
                return AUD_ERR_DNSSDFAIL;
            operation.key = key;
            operation.query = query;
            return write(operation.pipe[1], "x", 1) == 1 ? AUD_SUCCESS : AUD_ERR_DNSSDFAIL;
        }

        dr_resolver table()
        {
            dr_resolver resolver;
            resolver.context = this;
            resolver.resolve = [](void* c, dr_address_slot* slot, const char* name, const char*, const char*) {
                return static_cast<FakeResolver*>(c)->start(slot, name, false);
            };
            resolver.query = [](void* c, dr_address_slot* slot, const char* host) {
                return static_cast<FakeResolver*>(c)->start(slot, host, true);
            };
            resolver.socket = [](void* c, dr_address_slot* slot) {
                auto* self = static_cast<FakeResolver*>(c);
                const std::lock_guard<std::mutex> scope(self->lock);
                return self->operations[slot].pipe[0];
            };
            resolver.process = [](void* c, dr_address_slot* slot) -> aud_error_t {
                auto* self = static_cast<FakeResolver*>(c);
                Operation operation;
                {
                    const std::lock_guard<std::mutex> scope(self->lock);
                    operation = self->operations[slot];
                }
                char byte;
                if (read(operation.pipe[0], &byte, 1) != 1)
                    return AUD_SUCCESS;
                if (!operation.query)
                {
                    static const uint8_t txt[] = "\x10" "arcp_vers=2.7.19" "\x11" "router_vers=3.1.0";
                    const std::string host = operation.key + ".local";
                    dr_address_resolve_answer(slot, 2, 0, operation.key.c_str(), host.c_str(), htons(4440), txt,
                                              sizeof(txt) - 1);
                }
                else
                {
                    std::string name = operation.key.substr(0, operation.key.size() - 6);
                    std::string text;
                    {
                        const std::lock_guard<std::mutex> scope(self->lock);
                        text = self->addresses[name];
                    }
                    in_addr address {};
                    inet_pton(AF_INET, text.c_str(), &address);
                    dr_address_query_answer(slot, 2, 0, 4, &address);
                }
                return AUD_SUCCESS;
            };
            resolver.end = [](void*, dr_address_slot*) {};
            return resolver;
        }
    };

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

        void VdeviceDanteReceiveChannelNameChangedHandler(VDanteProcessDevice*, int) override { ++rxNameChanges; }
        void VdeviceDanteReceiveChannelConnectionChangedHandler(VDanteProcessDevice*, int) override { ++connectionChanges; }
    };

    bool waitFor(const std::function<bool()>& condition, int timeoutMs)
    {
        const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32>(timeoutMs);
        while (!condition())
        {
            if (juce::Time::getMillisecondCounter() > end)
                return false;
            juce::Thread::sleep(20);
        }
        return true;
    }

    struct VDanteRouteProcessorTest : public ::testing::Test
    {
        FakeResolver resolver;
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
    ASSERT_TRUE(waitFor([&] { return listener.online.load() && listener.rxNameChanges >= 16; }, 10000));
    EXPECT_EQ(device->rxChannelCount, 16);
    EXPECT_EQ(device->getReceiveChannelName(15), "Rx16");
    EXPECT_EQ(device->getTransmitChannelName(0), "Tx1");
    EXPECT_EQ(device->getTxLatency(), 1000u);

    processor->VsubscribeReceiveChannel(device.get(), 1, "Mixer", "Out3");
    // Indexes at or past the device's count name no channel: nothing is reserved or sent.
    processor->VsubscribeReceiveChannel(device.get(), 16, "Mixer", "Out3");
    processor->VsetReceiveChannelMute(device.get(), 127, true);
    ASSERT_TRUE(waitFor([&] { return processor->getRequestsInFlight() == 0; }, 5000));
    processor->VupdateReceiveChannelInfo(device.get());
    ASSERT_TRUE(waitFor([&] { return device->getReceiveSubscription(1) == "Out3@Mixer"; }, 5000));
    EXPECT_EQ(device->getReceiveSubscription(0), "");
    processor->VcloseDevice(device.get());
}

TEST_F(VDanteRouteProcessorTest, ElevenPingTimeOutsDropTheDeviceOnce)
{
    auto sim = std::make_unique<VDanteSimProcess>(juce::StringArray { "--address", "127.0.66.61", "--name", "Amp" });
    ASSERT_TRUE(sim->isReady());
    auto device = bringUp("Amp", "127.0.66.61");
    ASSERT_TRUE(waitFor([&] { return listener.online.load(); }, 10000));
    sim.reset(); // the device goes silent
    processor->VpingDevice(device.get(), false);
    ASSERT_TRUE(waitFor([&] { return listener.drops > 0; }, 60000));
    EXPECT_EQ(listener.pingTimeOuts, 11);
    EXPECT_EQ(listener.drops, 1);
    EXPECT_EQ(device->routingDevice, nullptr);
}

TEST_F(VDanteRouteProcessorTest, ADeviceThatStopsAnsweringDoesNotBlockTheOthersOnceItsRequestsExpire)
{
    auto dead = std::make_unique<VDanteSimProcess>(juce::StringArray { "--address", "127.0.66.62", "--name", "Dead", "--rx", "20" });
    VDanteSimProcess alive({ "--address", "127.0.66.63", "--name", "Alive" });
    ASSERT_TRUE(dead->isReady() && alive.isReady());
    auto deadDevice = bringUp("Dead", "127.0.66.62");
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
