#include "VDanteSimProcess.h"
#include "VRoutingTestDriver.h"

#include "dante/lib/routing/dr_codec.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
    // Each test's simulator on an address of its own, so that tests may run side by side.
    juce::String simAddress (int index) { return "127.0.66." + juce::String (index); }

    std::string rxName (dr_device* device, int index)
    {
        uint16_t count = 0;
        dr_rxchannel** channels = nullptr;
        dr_device_get_rxchannels (device, &count, &channels);
        return index < count ? dr_rxchannel_get_name (channels[index]) : "";
    }
}

TEST (VRoutingClient, BringsASimulatedDeviceUpToActiveAndPingsIt)
{
    VDanteSimProcess sim ({ "--address", simAddress (1), "--name", "Stage-Box", "--tx", "4", "--rx", "6" });
    ASSERT_TRUE (sim.isReady());
    VRoutingTestDriver driver;
    dr_device* device = driver.open (simAddress (1).toRawUTF8());
    ASSERT_NE (device, nullptr);
    EXPECT_EQ (dr_device_get_state (device), DR_DEVICE_STATE_RESOLVED);
    ASSERT_TRUE (driver.bringUp (device));
    EXPECT_STREQ (dr_device_get_name (device), "Stage-Box");
    uint16_t txCount = 0, rxCount = 0;
    dr_txchannel** tx = nullptr;
    dr_rxchannel** rx = nullptr;
    ASSERT_EQ (dr_device_get_txchannels (device, &txCount, &tx), AUD_SUCCESS);
    ASSERT_EQ (dr_device_get_rxchannels (device, &rxCount, &rx), AUD_SUCCESS);
    EXPECT_EQ (txCount, 4);
    EXPECT_EQ (rxCount, 6);
    EXPECT_EQ (driver.complete ([device] (dr_response_fn cb, dr_request_id* r) { return dr_device_ping (device, cb, r); }),
               AUD_SUCCESS);
    EXPECT_EQ (dr_devices_requests_in_use (driver.devices), 0);
    dr_device_close (device);
}

TEST (VRoutingClient, ReadsEveryChannelOfALargeDeviceInSeveralPagesOnOneRequest)
{
    VDanteSimProcess sim ({ "--address", simAddress (2), "--tx", "128", "--rx", "128", "--page", "16", "--encoding", "24",
                            "--rate", "96000", "--subscribe", "5=Tx2@Mixer" });
    ASSERT_TRUE (sim.isReady());
    VRoutingTestDriver driver;
    dr_device* device = driver.open (simAddress (2).toRawUTF8());
    ASSERT_TRUE (driver.bringUp (device));
    const uint32_t before = dr_devices_messages_sent (driver.devices);
    ASSERT_EQ (driver.update (device, DR_DEVICE_COMPONENT_TXCHANNELS), AUD_SUCCESS);
    ASSERT_EQ (driver.update (device, DR_DEVICE_COMPONENT_RXCHANNELS), AUD_SUCCESS);
    EXPECT_EQ (dr_devices_messages_sent (driver.devices) - before, 16u); // 8 pages each way

    uint16_t count = 0;
    dr_txchannel** tx = nullptr;
    dr_device_get_txchannels (device, &count, &tx);
    EXPECT_STREQ (dr_txchannel_get_name (tx[127]), "Tx128");
    EXPECT_EQ (dr_txchannel_get_sample_rate (tx[0]), 96000u);
    uint16_t encodings[8];
    ASSERT_EQ (dr_txchannel_get_encodings (tx[0], encodings, 8), 1);
    EXPECT_EQ (encodings[0], 24);
    EXPECT_EQ (rxName (device, 127), "Rx128");
    dr_rxchannel** rx = nullptr;
    dr_device_get_rxchannels (device, &count, &rx);
    EXPECT_STREQ (dr_rxchannel_get_subscription (rx[4]), "Tx2@Mixer");
    EXPECT_EQ (dr_rxchannel_get_subscription (rx[3]), nullptr);
    EXPECT_FALSE (dr_device_is_component_stale (device, DR_DEVICE_COMPONENT_RXCHANNELS));
    dr_device_close (device);
}

TEST (VRoutingClient, SubscribesRenamesAndLabelsInRoundTrips)
{
    VDanteSimProcess sim ({ "--address", simAddress (3), "--tx", "4", "--rx", "4", "--label", "3=Front" });
    ASSERT_TRUE (sim.isReady());
    VRoutingTestDriver driver;
    dr_device* device = driver.open (simAddress (3).toRawUTF8());
    ASSERT_TRUE (driver.bringUp (device));
    ASSERT_EQ (driver.update (device, DR_DEVICE_COMPONENT_RXCHANNELS), AUD_SUCCESS);
    ASSERT_EQ (driver.update (device, DR_DEVICE_COMPONENT_TXCHANNELS), AUD_SUCCESS);
    uint16_t count = 0;
    dr_rxchannel** rx = nullptr;
    dr_txchannel** tx = nullptr;
    dr_device_get_rxchannels (device, &count, &rx);
    dr_device_get_txchannels (device, &count, &tx);

    EXPECT_EQ (driver.complete ([rx] (dr_response_fn cb, dr_request_id* r) { return dr_rxchannel_subscribe (rx[1], cb, r, "Mixer", "Out7"); }),
               AUD_SUCCESS);
    EXPECT_EQ (driver.complete ([rx] (dr_response_fn cb, dr_request_id* r) { return dr_rxchannel_set_name (rx[2], cb, r, "Vocal"); }),
               AUD_SUCCESS);
    ASSERT_EQ (driver.update (device, DR_DEVICE_COMPONENT_RXCHANNELS), AUD_SUCCESS);
    EXPECT_STREQ (dr_rxchannel_get_subscription (rx[1]), "Out7@Mixer");
    EXPECT_STREQ (dr_rxchannel_get_name (rx[2]), "Vocal");

    EXPECT_EQ (driver.complete ([rx] (dr_response_fn cb, dr_request_id* r) { return dr_rxchannel_subscribe (rx[1], cb, r, nullptr, nullptr); }),
               AUD_SUCCESS);
    ASSERT_EQ (driver.update (device, DR_DEVICE_COMPONENT_RXCHANNELS), AUD_SUCCESS);
    EXPECT_EQ (dr_rxchannel_get_subscription (rx[1]), nullptr);

    // Labels: the one the device has, then one added and one moved away.
    ASSERT_EQ (driver.update (device, DR_DEVICE_COMPONENT_TXLABELS), AUD_SUCCESS);
    dr_txlabel labels[4];
    ASSERT_EQ (dr_txchannel_get_labels (tx[2], 4, labels), 1);
    EXPECT_STREQ (labels[0].name, "Front");
    EXPECT_EQ (dr_txchannel_add_label (tx[0], nullptr, nullptr, "Front", 0), DANTE_ERR_LABEL_EXISTS_ON_OTHER_CHANNEL);
    EXPECT_EQ (dr_txchannel_add_label (tx[0], nullptr, nullptr, "Tx2", 0), DANTE_ERR_LABEL_IS_OTHER_CANONICAL_NAME);
    EXPECT_EQ (driver.complete ([tx] (dr_response_fn cb, dr_request_id* r) { return dr_txchannel_add_label (tx[0], cb, r, "Lead", 0); }),
               AUD_SUCCESS);
    EXPECT_EQ (dr_txchannel_get_labels (tx[0], 4, labels), 1);
    EXPECT_EQ (driver.complete ([tx] (dr_response_fn cb, dr_request_id* r) { return dr_txchannel_remove_label (tx[2], cb, r, "Front"); }),
               AUD_SUCCESS);
    EXPECT_EQ (dr_txchannel_get_labels (tx[2], 4, labels), 0);

    // A rename of the device itself, seen by the next bring-up.
    EXPECT_EQ (driver.complete ([device] (dr_response_fn cb, dr_request_id* r) { return dr_device_set_name (device, cb, r, "Booth"); }),
               AUD_SUCCESS);
    dr_device_close (device);
    dr_device* again = driver.open (simAddress (3).toRawUTF8());
    ASSERT_TRUE (driver.bringUp (again));
    EXPECT_STREQ (dr_device_get_name (again), "Booth");
    dr_device_close (again);
}

TEST (VRoutingClient, SetsLatencyAndReadsItBackWithTheEncoding)
{
    VDanteSimProcess sim ({ "--address", simAddress (4), "--tx", "2", "--rx", "2", "--encoding", "0x100", "--router", "2.4.0" });
    ASSERT_TRUE (sim.isReady());
    VRoutingTestDriver driver;
    dr_device* device = driver.open (simAddress (4).toRawUTF8());
    ASSERT_TRUE (driver.bringUp (device));
    ASSERT_EQ (driver.update (device, DR_DEVICE_COMPONENT_PROPERTIES), AUD_SUCCESS);
    EXPECT_EQ (dr_device_get_tx_latency_us (device), 1000u);
    EXPECT_EQ (driver.complete ([device] (dr_response_fn cb, dr_request_id* r) {
                   return dr_device_set_unicast_performance_us (device, 2000, 32, cb, r);
               }),
               AUD_SUCCESS);
    ASSERT_EQ (driver.update (device, DR_DEVICE_COMPONENT_PROPERTIES), AUD_SUCCESS);
    EXPECT_EQ (dr_device_get_tx_latency_us (device), 2000u);
    EXPECT_EQ (dr_device_get_rx_latency_us (device), 2000u);
    ASSERT_EQ (driver.update (device, DR_DEVICE_COMPONENT_TXCHANNELS), AUD_SUCCESS);
    uint16_t count = 0;
    dr_txchannel** tx = nullptr;
    dr_device_get_txchannels (device, &count, &tx);
    uint16_t encodings[8];
    ASSERT_EQ (dr_txchannel_get_encodings (tx[0], encodings, 8), 1);
    EXPECT_EQ (encodings[0], 0x100);
    dr_device_close (device);
}

// Answers that must not complete a request: none at all, from the device's address but another port, and
// damaged ones (a length beyond the datagram, shorter than a header, records past the end).
TEST (VRoutingClient, RequestsStayOpenWhenAnswersAreMissingFromAnotherPortOrMalformed)
{
    const char* modes[] = { "silence", "wrongport", "malformed" };
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE (modes[i]);
        VDanteSimProcess sim ({ "--address", simAddress (10 + i), "--mode", modes[i] });
        ASSERT_TRUE (sim.isReady());
        VRoutingTestDriver driver;
        dr_device* device = driver.open (simAddress (10 + i).toRawUTF8());
        for (int attempt = 0; attempt < 3; ++attempt)
            EXPECT_EQ (driver.complete ([device] (dr_response_fn cb, dr_request_id* r) { return dr_device_query_capabilities (device, cb, r); }, 300),
                       AUD_ERR_TIMEDOUT);
        EXPECT_NE (dr_device_get_state (device), DR_DEVICE_STATE_ACTIVE);
        EXPECT_NE (dr_device_get_state (device), DR_DEVICE_STATE_ERROR);
        dr_device_close (device);
        EXPECT_EQ (dr_devices_requests_in_use (driver.devices), 0);
    }
}

TEST (VRoutingClient, TheSeventeenthRequestInFlightIsRefusedUntilALostOneIsCancelled)
{
    VDanteSimProcess sim ({ "--address", simAddress (20), "--mode", "silence" });
    ASSERT_TRUE (sim.isReady());
    VRoutingTestDriver driver;
    dr_device* device = driver.open (simAddress (20).toRawUTF8());
    dr_request_id requests[DR_REQUEST_SLOTS] {};
    for (auto& request : requests)
        ASSERT_EQ (dr_device_ping (device, nullptr, &request), AUD_SUCCESS);
    dr_request_id extra = nullptr;
    EXPECT_EQ (dr_device_ping (device, nullptr, &extra), AUD_ERR_NOBUFS);
    EXPECT_EQ (dr_devices_cancel_request (driver.devices, requests[5]), AUD_SUCCESS);
    EXPECT_EQ (dr_devices_cancel_request (driver.devices, requests[5]), AUD_ERR_INVALIDPARAMETER);
    EXPECT_EQ (dr_device_ping (device, nullptr, &extra), AUD_SUCCESS);
    dr_device_close (device);
}

TEST (VRoutingClient, ChannelAndNameChecksRefuseBeforeSending)
{
    VDanteSimProcess sim ({ "--address", simAddress (21), "--tx", "2", "--rx", "2" });
    ASSERT_TRUE (sim.isReady());
    VRoutingTestDriver driver;
    dr_device* device = driver.open (simAddress (21).toRawUTF8());
    ASSERT_TRUE (driver.bringUp (device));
    uint16_t count = 0;
    dr_rxchannel** rx = nullptr;
    dr_device_get_rxchannels (device, &count, &rx);
    const uint32_t before = dr_devices_messages_sent (driver.devices);
    EXPECT_EQ (dr_rxchannel_subscribe (rx[0], nullptr, nullptr, ".", "Tx1"), AUD_ERR_NOTSUPPORTED);
    EXPECT_EQ (dr_rxchannel_subscribe (rx[0], nullptr, nullptr, "bad.name", "Tx1"), AUD_ERR_INVALIDPARAMETER);
    EXPECT_EQ (dr_rxchannel_set_name (rx[0], nullptr, nullptr, "a@b"), AUD_ERR_INVALIDPARAMETER);
    EXPECT_EQ (dr_device_set_name (device, nullptr, nullptr, std::string (33, 'x').c_str()), AUD_ERR_INVALIDPARAMETER);
    EXPECT_EQ (dr_devices_messages_sent (driver.devices), before);
    dr_device_close (device);
}

TEST (VRoutingClient, SlowAnswersStillCompleteTheirRequests)
{
    VDanteSimProcess sim ({ "--address", simAddress (22), "--mode", "slow:400" });
    ASSERT_TRUE (sim.isReady());
    VRoutingTestDriver driver;
    dr_device* device = driver.open (simAddress (22).toRawUTF8());
    const auto start = juce::Time::getMillisecondCounter();
    EXPECT_EQ (driver.complete ([device] (dr_response_fn cb, dr_request_id* r) { return dr_device_ping (device, cb, r); }),
               AUD_SUCCESS);
    EXPECT_GE (juce::Time::getMillisecondCounter() - start, 350u);
    dr_device_close (device);
}
