// Routing-device address resolution through the browse side's DNS-SD client, answered by the scripted client:
// the resolve and the record query asked of it, the answers that give an address and those that must not.

#include "VDanteSimProcess.h"
#include "VFakeDnssd.h"
#include "VRoutingTestDriver.h"

#include "dante/lib/routing/dr_internal.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>

namespace
{
    constexpr uint32_t deviceInterface = 5;

    std::vector<unsigned char> versions() { return vmakeTxt ({ "arcp_vers=2.7.19", "router_vers=3.1.0", "model=SIM" }); }

    uint32_t loopbackIndex()
    {
        aud_interface loopback;
        return aud_interface_get_loopback (&loopback) == AUD_SUCCESS ? loopback.index : 1;
    }

    struct ResolvingDevice : ::testing::Test
    {
        VFakeDnssd dnssd;
        VRoutingTestDriver driver;
        dr_device* device = nullptr;

        void SetUp() override
        {
            ASSERT_NE (driver.devices, nullptr);
            const dr_resolver resolver = dr_resolver_for_dnssd (&dnssd);
            dr_devices_set_resolver (driver.devices, &resolver);
        }

        void TearDown() override
        {
            if (device != nullptr)
                dr_device_close (device);
            // Closing ends every operation the device had running.
            EXPECT_EQ (dnssd.liveCount(), 0u);
        }

        void open (const char* name, uint32_t interfaceIndex = 0)
        {
            dr_device_open_config config;
            config.name = name;
            config.count = 1;
            config.flags = interfaceIndex != 0 ? uint32_t { DR_DEVICE_OPEN_EXPLICIT_INTERFACES } : 0u;
            config.interface_indexes[0] = interfaceIndex;
            ASSERT_EQ (dr_device_open_with_config (driver.devices, &config, &device), AUD_SUCCESS);
        }

        bool resolved (int timeoutMs = 1000)
        {
            return driver.pumpUntil ([this] { return dr_device_get_state (device) == DR_DEVICE_STATE_RESOLVED; }, timeoutMs);
        }

        std::string address() const
        {
            const aud_sockaddr* stored = dr_device_addresses_get (device->addresses.get(), 0);
            if (stored == nullptr)
                return "none";
            char text[16] {};
            return std::string (aud_inet_ntoa (stored->in.sin_addr.s_addr, text, sizeof (text))) + ":" + std::to_string (aud_sockaddr_get_port (stored));
        }
    };
}

TEST_F (ResolvingDevice, ResolvesTheArcpServiceThenQueriesTheHostsAddressRecord)
{
    open ("Amp");
    const auto resolves = dnssd.resolvesOf ("Amp");
    ASSERT_EQ (resolves.size(), 1u);
    EXPECT_EQ (resolves[0]->type, "_netaudio-arc._udp.");
    EXPECT_EQ (resolves[0]->interfaceIndex, 0u); // asked on every interface, filtered on the answers
    ASSERT_TRUE (dnssd.answer ("Amp", "amp-host.local.", versions(), deviceInterface, 0, htons (4441)));
    ASSERT_TRUE (driver.pumpUntil ([this] { return ! dnssd.queriesOf ("amp-host.local.").empty(); }, 1000));
    EXPECT_TRUE (dnssd.resolvesOf ("Amp").empty()); // the resolve ends when the query starts
    const auto* query = dnssd.queriesOf ("amp-host.local.").front();
    EXPECT_EQ (query->recordType, 1);
    EXPECT_EQ (query->recordClass, 1);
    EXPECT_EQ (dnssd.flagsSeen.back(), 0x500u);
    EXPECT_EQ (dr_device_get_state (device), DR_DEVICE_STATE_RESOLVING);

    ASSERT_TRUE (dnssd.answerQuery ("amp-host.local.", { 192, 0, 2, 7 }, deviceInterface));
    ASSERT_TRUE (resolved());
    EXPECT_EQ (address(), "192.0.2.7:4441");
    EXPECT_EQ (dr_device_get_arcp_version (device), 0x2713);
    EXPECT_EQ (device->router_version[0], 3);
    EXPECT_EQ (dnssd.liveCount(), 0u);
}

TEST_F (ResolvingDevice, AnAnswerOnTheLoopbackInterfaceNeedsNoAddressQuery)
{
    open ("Local");
    ASSERT_TRUE (dnssd.answer ("Local", "this-host.local.", versions(), loopbackIndex(), 0, htons (4440)));
    ASSERT_TRUE (resolved());
    EXPECT_EQ (address(), "127.0.0.1:4440");
    EXPECT_EQ (dnssd.queryCount, 0);
}

TEST_F (ResolvingDevice, AnswersOnAnotherInterfaceThanTheSlotsAreIgnored)
{
    open ("Amp", deviceInterface);
    ASSERT_TRUE (dnssd.answer ("Amp", "wrong-host.local.", versions(), deviceInterface + 1, 0, htons (4440)));
    driver.pumpUntil ([] { return false; }, 200);
    EXPECT_EQ (dnssd.queryCount, 0);
    ASSERT_TRUE (dnssd.answer ("Amp", "amp-host.local.", versions(), deviceInterface, 0, htons (4440)));
    ASSERT_TRUE (driver.pumpUntil ([this] { return dnssd.queryCount == 1; }, 1000));
    ASSERT_TRUE (dnssd.answerQuery ("amp-host.local.", { 192, 0, 2, 9 }, deviceInterface + 1)); // ignored too
    driver.pumpUntil ([] { return false; }, 200);
    EXPECT_EQ (dr_device_get_state (device), DR_DEVICE_STATE_RESOLVING);
    ASSERT_TRUE (dnssd.answerQuery ("amp-host.local.", { 192, 0, 2, 8 }, deviceInterface));
    ASSERT_TRUE (resolved());
    EXPECT_EQ (address(), "192.0.2.8:4440");
}

TEST_F (ResolvingDevice, FailedAnswersEndTheOperationAndLeaveTheDeviceResolving)
{
    struct Case
    {
        const char* what;
        int32_t resolveError;
        std::vector<unsigned char> txt;
        std::vector<unsigned char> record; // empty: no query is expected
    };
    const Case cases[] = {
        { "a resolve error", -65537, versions(), {} },
        { "no arcp_vers", 0, vmakeTxt ({ "router_vers=3.1.0" }), {} },
        { "a router_vers with major 0", 0, vmakeTxt ({ "arcp_vers=2.7.19", "router_vers=0.1.2" }), {} },
        { "an address record of 6 bytes", 0, versions(), { 192, 0, 2, 7, 0, 0 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        open ("Amp");
        ASSERT_TRUE (dnssd.answer ("Amp", "amp-host.local.", c.txt, deviceInterface, c.resolveError, htons (4440)));
        if (! c.record.empty())
        {
            ASSERT_TRUE (driver.pumpUntil ([this] { return ! dnssd.queriesOf ("amp-host.local.").empty(); }, 1000));
            ASSERT_TRUE (dnssd.answerQuery ("amp-host.local.", c.record, deviceInterface));
        }
        ASSERT_TRUE (driver.pumpUntil ([this] { return dnssd.liveCount() == 0; }, 1000));
        EXPECT_EQ (dr_device_get_state (device), DR_DEVICE_STATE_RESOLVING);
        dr_device_close (device);
        device = nullptr;
    }
}

TEST_F (ResolvingDevice, AResolvedDeviceComesUpToActiveAgainstTheSimulator)
{
    VDanteSimProcess sim ({ "--address", "127.0.66.40", "--port", "4450", "--name", "Resolved", "--tx", "2", "--rx", "2" });
    ASSERT_TRUE (sim.isReady());
    open ("Resolved");
    ASSERT_TRUE (dnssd.answer ("Resolved", "resolved.local.", versions(), deviceInterface, 0, htons (4450)));
    ASSERT_TRUE (driver.pumpUntil ([this] { return ! dnssd.queriesOf ("resolved.local.").empty(); }, 1000));
    ASSERT_TRUE (dnssd.answerQuery ("resolved.local.", { 127, 0, 66, 40 }, deviceInterface));
    ASSERT_TRUE (resolved());
    ASSERT_TRUE (driver.bringUp (device));
    EXPECT_STREQ (dr_device_get_name (device), "Resolved");
}
