// The monitoring processor's status handlers, fed status bodies as the client hands them over: what they store
// in the process device and which listener slots they call.

#include "core/lifetime/VSingletonRegistry.h"
#include "dante/VDanteConmonProcessor.h"
#include "dante/VDanteProcessDeviceList.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <map>
#include <string>
#include <vector>

namespace
{
    struct Slots : VDanteProcessorListener
    {
        std::vector<std::string> calls;
        void VdanteBrowseDeviceNodeChangedHandler(const juce::String&, int) override {}
        void VdeviceInterfaceUpdateHandler(VDanteProcessDevice*, int i) override { calls.push_back("interface " + std::to_string(i)); }
        void VdeviceInterfaceOnlineStatusUpdateHandler(VDanteProcessDevice*, int i, bool up, uint32_t speed) override
        {
            calls.push_back("link " + std::to_string(i) + (up ? " up " : " down ") + std::to_string(speed));
        }
        void VdeviceInterfaceDetailUpdateHandler(VDanteProcessDevice*, int i) override { calls.push_back("detail " + std::to_string(i)); }
        void VdeviceIfstatUpdateHandler(VDanteProcessDevice*, int i) override { calls.push_back("ifstats " + std::to_string(i)); }
        void VdeviceSampleRateUpdateHandler(VDanteProcessDevice*) override { calls.push_back("srate"); }
        void VdeviceVersionsUpdateHandler(VDanteProcessDevice*) override { calls.push_back("versions"); }
        void VdanteDeviceTxChannelChangeHandler(VDanteProcessDevice*) override { calls.push_back("tx change"); }
        std::vector<std::string> take() { auto t = calls; calls.clear(); return t; }
    };

    struct Body
    {
        std::vector<uint8_t> bytes;
        Body(uint16_t version, uint16_t type, size_t size) : bytes(size, 0)
        {
            conmon_put16be(bytes.data(), version);
            conmon_put16be(bytes.data() + 2, type);
        }
        void put16(size_t at, uint16_t v) { conmon_put16be(bytes.data() + at, v); }
        void put32(size_t at, uint32_t v) { conmon_put32be(bytes.data() + at, v); }
        conmon_body view() const { return { bytes.data(), bytes.size() }; }
    };

    struct ConmonStatus : ::testing::Test
    {
        Slots slots;
        VDanteConmonProcessor* processor = VDanteConmonProcessor::getInstance();
        VDanteProcessDevice::Ptr device = VDanteProcessDeviceList::getInstance()->VcreateProcessDevice("amp-1");

        void SetUp() override { processor->VaddListener(&slots); }
        void TearDown() override
        {
            device = nullptr;
            VSingletonRegistry::VdeleteAllInstances();
        }

        void feedInterfaces(std::vector<conmon_interface_record> records, const juce::String& name = "amp-1")
        {
            uint8_t body[CONMON_BODY_MAX] {};
            const size_t size = conmon_build_interface_status(body, records.data(), uint16_t(records.size()));
            processor->vdispatchStatus(name, { body, size });
        }
    };

    conmon_interface_record record(uint8_t last, uint32_t address, uint16_t flags = 0x0001)
    {
        conmon_interface_record r;
        r.link_speed = 1000;
        r.flags = flags;
        const uint8_t mac[6] = { 0x00, 0x1d, 0xc1, 0x12, 0x34, last };
        std::memcpy(r.mac, mac, 6);
        r.address = address;
        r.netmask = htonl(0xFFFFFF00);
        return r;
    }
}

TEST_F(ConmonStatus, InterfaceStatusTakesTheMacAsIdReportsChangesOnlyAndStoresTwoInterfaces)
{
    feedInterfaces({ record(0x56, htonl(0x0A000002)) });
    EXPECT_EQ(device->getDeviceID(), 0x001DC1123456u);
    EXPECT_EQ(slots.take(), (std::vector<std::string> { "interface 0", "link 0 up 1000", "detail 0" }));
    EXPECT_EQ(device->getInterface(0).dhcp, 1);

    // The same again: only the link report.
    feedInterfaces({ record(0x56, htonl(0x0A000002)) });
    EXPECT_EQ(slots.take(), (std::vector<std::string> { "link 0 up 1000" }));

    // A different MAC on interface 0 keeps the id; a third record is reported but not stored.
    feedInterfaces({ record(0x99, htonl(0x0A000002), 0x0003), record(0x57, htonl(0x0A000102)), record(0x58, htonl(0x0A000202)) });
    EXPECT_EQ(device->getDeviceID(), 0x001DC1123456u);
    EXPECT_EQ(device->getNumberOfInterfaces(), 3u);
    EXPECT_EQ(slots.take(), (std::vector<std::string> { "interface 0", "link 0 up 1000", "detail 0", "interface 1", "link 1 up 1000",
                                                        "detail 1", "link 2 up 1000" }));
    EXPECT_EQ(device->getInterface(0).dhcp, 0);
}

TEST_F(ConmonStatus, ASecondDeviceReportingAnothersMacKeepsItsMacUnknown)
{
    feedInterfaces({ record(0x56, htonl(0x0A000002)) });
    VDanteProcessDevice::Ptr second = VDanteProcessDeviceList::getInstance()->VcreateProcessDevice("amp-2");
    feedInterfaces({ record(0x56, htonl(0x0A000003)) }, "amp-2");
    EXPECT_TRUE(second->VhasPlaceholderID());
    const uint8_t unknown[6] {};
    EXPECT_EQ(std::memcmp(second->getInterface(0).mac, unknown, 6), 0) << "shown with amp-1's MAC";
    EXPECT_EQ(second->getInterface(0).address, htonl(0x0A000003));
    EXPECT_EQ(device->getDeviceID(), 0x001DC1123456u);
    second = nullptr;
}

TEST_F(ConmonStatus, InterfaceStatisticsAreScaledInSixtyFourBitsAndClamped)
{
    const std::vector<std::pair<uint32_t, uint32_t>> cases = {
        { 1024000, 8000 }, { 0xFFFFFFFFu, 0x1FFFFFFu }, { 127, 0 }, { 0x20000000u, 0x400000u },
    };
    for (const auto& [raw, stored] : cases)
        EXPECT_EQ(VDanteConmonProcessor::vutilisation(raw), stored) << raw;

    Body body(0x0200, CONMON_MSG_IFSTATS_STATUS, 12 + 24);
    body.put16(8, 1);
    body.put32(12, 1024000);
    body.put32(16, 0xFFFFFFFFu);
    body.put32(20, 3);
    processor->vdispatchStatus("amp-1", body.view());
    EXPECT_EQ(device->getInterface(0).txUtilisation, 8000u);
    EXPECT_EQ(device->getInterface(0).rxUtilisation, 0x1FFFFFFu);
    EXPECT_EQ(device->getInterface(0).txErrors, 3u);
    processor->vdispatchStatus("amp-1", body.view());
    EXPECT_EQ(slots.take(), (std::vector<std::string> { "ifstats 0" }));
}

TEST_F(ConmonStatus, SampleRateListsAndVersionsReportOnlyWhatChanged)
{
    Body rates(0x0100, CONMON_MSG_SRATE_STATUS, 28);
    rates.put16(8, 16);
    rates.put16(10, 2);
    rates.put32(12, 48000);
    rates.put32(16, 44100);
    rates.put32(20, 48000);
    processor->vdispatchStatus("amp-1", rates.view());
    processor->vdispatchStatus("amp-1", rates.view());
    Body more(0x0100, CONMON_MSG_SRATE_STATUS, 28);
    more.bytes = rates.bytes;
    more.put16(10, 3);
    more.put32(24, 96000);
    processor->vdispatchStatus("amp-1", more.view());
    EXPECT_EQ(slots.take(), (std::vector<std::string> { "srate", "srate" }));
    EXPECT_EQ(device->getAvailableSampleRates().size(), 3);

    Body versions(0x0600, CONMON_MSG_VERSIONS_STATUS, 100);
    versions.put32(8, 0x04020011);
    versions.put32(40, 9);
    processor->vdispatchStatus("amp-1", versions.view());
    EXPECT_EQ(device->getSoftwareVersion(), "4.2.17.0");
    EXPECT_EQ(device->getVersionModelName(), "");
    EXPECT_EQ(slots.take(), (std::vector<std::string> { "versions" }));

    // A sender the list does not hold, and a change notice of a device without a routing device: nothing.
    processor->vdispatchStatus("nobody", rates.view());
    processor->vdispatchStatus("amp-1", Body(0x0100, CONMON_MSG_TX_CHANNEL_CHANGE, 8).view());
    EXPECT_TRUE(slots.take().empty());
}
