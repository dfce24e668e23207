#include "dante/VDanteBrowseFixture.h"

#include <cstring>
#include <gtest/gtest.h>
#include <tuple>
#include <unistd.h>

namespace
{
std::vector<std::string> diagnostics;

void captureDiagnostics(aud_env* env)
{
    diagnostics.clear();
    aud_logger_set_level(env->logger, AUD_LOG_DESTINATION_DEBUGGER, AUD_LOGLEVEL_ERROR);
    aud_logger_set_debug_output(env->logger, [](void*, const char* line) { diagnostics.push_back(line); }, nullptr);
}

bool diagnosed(const std::string& part)
{
    for (const auto& line : diagnostics)
        if (line.find(part) != std::string::npos)
            return true;
    return false;
}

struct DanteBrowse : ::testing::Test
{
    void SetUp() override { captureDiagnostics(fixture.env); }
    void TearDown() override
    {
        aud_logger_set_level(fixture.env->logger, AUD_LOG_DESTINATION_DEBUGGER, 0);
        aud_logger_set_debug_output(fixture.env->logger, nullptr, nullptr);
    }

    VDanteBrowseFixture fixture;
};

std::vector<unsigned char> channelTxt(const std::string& id, bool canonical = true, const std::string& enc = "24 32")
{
    if (canonical)
        return vmakeTxt({ "id=" + id, "default", "rate=48000", "enc=" + enc });
    return vmakeTxt({ "id=" + id, "rate=48000", "enc=" + enc });
}
} // namespace

TEST_F(DanteBrowse, BrowsesEveryTypeWithFlagsZeroAndStartsOnce)
{
    EXPECT_EQ(fixture.startResult, AUD_SUCCESS);
    for (const char* type : { vArcType, vChanType, vCmcType, vSafeType, vUpgradeType })
        EXPECT_NE(fixture.dnssd.browseOf(type), nullptr) << type;
    EXPECT_EQ(db_browse_start(fixture.browse), AUD_ERR_INVALIDSTATE);
    fixture.resolveInstance(vArcType, "dev", vmakeTxt({ "arcp_vers=2.7.0" }));
    for (uint32_t flags : fixture.dnssd.flagsSeen)
        EXPECT_EQ(flags, 0u);
    aud_fdset set;
    aud_fdset_zero(&set);
    EXPECT_EQ(db_browse_get_sockets(fixture.browse, &set), AUD_SUCCESS);
    EXPECT_EQ(set.count, 5u);
}

TEST_F(DanteBrowse, MediaChannelsBecomeChannelsOrLabels)
{
    fixture.resolveInstance(vChanType, "ch1@dev", channelTxt("3"));
    auto* device = fixture.device("dev");
    ASSERT_NE(device, nullptr);
    ASSERT_EQ(device->channels.size(), 1u);
    const auto* channel = device->channels[0];
    EXPECT_EQ(channel->id, 3);
    EXPECT_STREQ(channel->canonical_name, "ch1");
    EXPECT_EQ(channel->format.sample_rate, 48000u);
    EXPECT_EQ(channel->format.pcm_width_mask, 0b1100);
    EXPECT_TRUE(channel->labels.empty());

    fixture.resolveInstance(vChanType, "Vocal@dev", channelTxt("3", false));
    ASSERT_EQ(channel->labels.size(), 1u);
    EXPECT_STREQ(channel->labels[0]->name, "Vocal");
    EXPECT_EQ(fixture.takeEvents(), (std::vector<std::string> { "ADDED device dev", "ADDED channel ch1", "ADDED label Vocal" }));
}

TEST_F(DanteBrowse, BadChannelRecordsAreDroppedWithADiagnostic)
{
    const struct
    {
        const char* name;
        std::vector<unsigned char> txt;
        const char* diagnostic;
        aud_error_t passResult;
    } cases[] = {
        { "a@dev", vmakeTxt({ "rate=48000", "enc=24" }), "'id' field missing or empty", AUD_SUCCESS },
        { "b@dev", vmakeTxt({ "id=1", "enc=24" }), "'rate' field missing or empty", AUD_SUCCESS },
        { "c@dev", vmakeTxt({ "id=1", "rate=48000" }), "'enc' field missing or empty", AUD_SUCCESS },
        { "d@dev", channelTxt("1", true, "1 2 3 4 5 6 7 8 9"), "out of memory while allocating encodings", AUD_ERR_NOMEMORY },
        // more encodings than the channel's list holds: a PCM depth and eight others
        { "e@dev", channelTxt("1", true, "24 100 101 102 103 104 105 106"), nullptr, AUD_SUCCESS },
        { "f@dev", channelTxt("1", true, "24 100 101 102 103 104 105 106 107"), "out of memory", AUD_ERR_NOMEMORY },
        { "g@dev", channelTxt("x1"), "'id' field invalid", AUD_SUCCESS },
        { "h@dev", channelTxt("1", true, "24  32"), "'enc' field invalid", AUD_SUCCESS },
        { "nochannel", channelTxt("1"), "no '@' in name", AUD_SUCCESS },
        { "averyveryveryverylongchannelname1@dev", channelTxt("1"), "name too long", AUD_SUCCESS },
    };
    for (const auto& row : cases)
    {
        diagnostics.clear();
        fixture.dnssd.advertise(vChanType, row.name, 2);
        fixture.settle();
        fixture.dnssd.answer(row.name, "host.local.", row.txt, 2);
        fixture.pass();
        EXPECT_EQ(fixture.lastResult, row.passResult) << row.name;
        if (row.diagnostic != nullptr)
        {
            EXPECT_TRUE(diagnosed(row.diagnostic)) << row.name;
        }
        fixture.settle();
    }
    // Only the record that fits reached the tree.
    auto* device = fixture.device("dev");
    ASSERT_NE(device, nullptr);
    ASSERT_EQ(device->channels.size(), 1u);
    EXPECT_STREQ(device->channels[0]->canonical_name, "e");
    EXPECT_EQ(device->channels[0]->encoding_count, 8);
    EXPECT_EQ(fixture.dnssd.liveResolveCount(), 0);
}

TEST_F(DanteBrowse, MediaDeviceRecordsAreCheckedAgainstTheirFields)
{
    fixture.resolveInstance(vArcType, "dev",
                            vmakeTxt({ "arcp_vers=2.7.1", "arcp_min=1.2.3", "router_vers=4.1.300", "router_info=DEVX",
                                       "mf=_00001DC1", "model=ABC", "model=_123", "unknown=1", "router_vers" }));
    auto* device = fixture.device("dev");
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->media.arcp_version, (db_version { 2, 7, 1 }));
    EXPECT_EQ(device->media.arcp_min_version, (db_version { 1, 2, 3 }));
    EXPECT_EQ(device->media.router_version, (db_version {})); // the later entry without a value
    EXPECT_STREQ(device->media.router_info, "DEVX");
    EXPECT_EQ(device->media.manufacturer_id.data[2], 0x1D);
    EXPECT_EQ(device->media.manufacturer_id.data[3], 0xC1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(device->media.model_id.data), 3), "ABC");
    EXPECT_STREQ(device->host_label, "host1");

    for (const auto& [name, txt, diagnostic] : {
             std::tuple<std::string, std::vector<unsigned char>, std::string> {
                 "v1", vmakeTxt({ "arcp_vers=2.7" }), "'arcp_vers' field is not a version" },
             { "v2", vmakeTxt({ "arcp_min=1.2.3.4" }), "'arcp_min' field is not a version" },
             { "v3", vmakeTxt({ "router_vers=a.b.c" }), "'router_vers' field is not a version" },
             { "r1", vmakeTxt({ "router_info=" + std::string(64, 'i') }), "'router_info' field too long" },
         })
    {
        diagnostics.clear();
        fixture.resolveInstance(vArcType, name, txt);
        EXPECT_TRUE(diagnosed(diagnostic)) << name;
        EXPECT_EQ(fixture.device(name.c_str()), nullptr) << name;
    }
}

TEST_F(DanteBrowse, ConmonDevicesNeedTheirIdsAndProcess)
{
    const std::string id = "id=0011223344556677";
    fixture.resolveInstance(vCmcType, "cm", vmakeTxt({ id, "process=4", "vid=FFEEDDCCBBAA9988", "vba=1.2.3.4", "mf=AB" }));
    auto* device = fixture.device("cm");
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->conmon.device_id.data[7], 0x77);
    EXPECT_EQ(device->conmon.process_id, 4);
    EXPECT_EQ(device->conmon.vendor_id.data[0], 0xFF);
    const auto* vba = reinterpret_cast<const uint8_t*>(&device->conmon.vendor_broadcast_address);
    EXPECT_EQ(vba[0], 1);
    EXPECT_EQ(vba[3], 4);

    for (const auto& [name, txt, diagnostic] : {
             std::tuple<std::string, std::vector<unsigned char>, std::string> {
                 "c15", vmakeTxt({ "id=001122334455667", "process=1" }), "'id' field missing or empty" },
             { "c17", vmakeTxt({ "id=00112233445566778", "process=1" }), "'id' field missing or empty" },
             { "cbad", vmakeTxt({ "id=00112233445566zz", "process=1" }), "'id' field has insufficient data" },
             { "cproc", vmakeTxt({ id }), "'process' field missing or empty" },
             { "cvid", vmakeTxt({ id, "process=1", "vid=12" }), "'vid' field missing or empty" },
             { "cvba", vmakeTxt({ id, "process=1", "vba=1.2.3" }), "'vsb' field has invalid data" },
         })
    {
        diagnostics.clear();
        fixture.resolveInstance(vCmcType, name, txt);
        EXPECT_TRUE(diagnosed(diagnostic)) << name;
        EXPECT_EQ(fixture.device(name.c_str()), nullptr) << name;
    }
}

TEST_F(DanteBrowse, SafeAndUpgradeModeDevicesAreAddedEvenWithoutIdAndProcess)
{
    fixture.resolveInstance(vSafeType, "safe", vmakeTxt({ "safe=3" }));
    fixture.resolveInstance(vUpgradeType, "upgr", vmakeTxt({}));
    ASSERT_NE(fixture.device("safe"), nullptr);
    EXPECT_EQ(fixture.device("safe")->safe_mode.version, 3);
    EXPECT_EQ(fixture.device("safe")->safe_mode.process_id, 0);
    ASSERT_NE(fixture.device("upgr"), nullptr);
    EXPECT_TRUE(diagnosed("for upgrade mode conmon device"));
}

TEST(DanteBrowseIds, DeviceIdTextsAndVersions)
{
    const struct
    {
        const char* text;
        bool valid;
        db_device_id expected;
    } cases[] = {
        { "_00001DC1", true, { { 0x00, 0x00, 0x1D, 0xC1 } } },
        { "ABC", true, { { 'A', 'B', 'C' } } },
        { "_123", false, {} },
        { "_", false, {} },
        { "", false, {} },
        { "ABCDEFGHI", false, {} },
        { "_00112233445566778899", false, {} },
        { "_0g", false, {} },
        { "_aBcD", true, { { 0xAB, 0xCD } } },
    };
    for (const auto& row : cases)
    {
        db_device_id id;
        EXPECT_EQ(db_parse_device_id_text(row.text, std::strlen(row.text), &id), row.valid) << row.text;
        if (row.valid)
        {
            EXPECT_EQ(std::memcmp(id.data, row.expected.data, 8), 0) << row.text;
        }
    }
    db_version version;
    EXPECT_TRUE(db_parse_version_text("4.300.70000", 11, &version));
    EXPECT_EQ(version, (db_version { 4, 44, 4464 })); // cut to the field widths
    for (const char* bad : { "", "1", "1.2", "1..2", "1.2.3.", ".1.2", "1.2.x", "1.2.3.4" })
        EXPECT_FALSE(db_parse_version_text(bad, std::strlen(bad), &version)) << bad;
}

TEST(DanteBrowseTxt, ReaderRefusesStringsPastTheEndAndA33rdString)
{
    db_txt_entry entries[DB_TXT_MAX_ENTRIES];
    auto txt = vmakeTxt({ "a=1", "", "flag", "b=" });
    txt.insert(txt.begin() + 4, 0); // an empty string is skipped
    ASSERT_EQ(db_txt_parse(static_cast<uint16_t>(txt.size()), txt.data(), entries), 3);
    EXPECT_STREQ(entries[0].text, "a");
    EXPECT_EQ(std::string(entries[0].value, entries[0].value_length), "1");
    EXPECT_EQ(entries[1].value, nullptr);
    EXPECT_EQ(entries[2].value_length, 0);
    const unsigned char cut[] = { 5, 'a', '=', '1' };
    EXPECT_EQ(db_txt_parse(sizeof(cut), cut, entries), -3);
    std::vector<unsigned char> many;
    for (int i = 0; i < 33; ++i)
        many.insert(many.end(), { 1, 'k' });
    EXPECT_EQ(db_txt_parse(static_cast<uint16_t>(many.size()), many.data(), entries), -1);
}

TEST_F(DanteBrowse, AtMostSixteenResolvesRunAndTheSeventeenthWaits)
{
    for (int i = 0; i < 17; ++i)
        fixture.dnssd.advertise(vArcType, "dev" + std::to_string(i), 2);
    fixture.settle();
    EXPECT_EQ(db_browse_active_resolve_count(fixture.browse), 16u);
    EXPECT_EQ(db_browse_queued_resolve_count(fixture.browse), 1u);
    EXPECT_EQ(fixture.dnssd.liveResolveCount(), 16);
    EXPECT_TRUE(fixture.dnssd.resolvesOf("dev16").empty());

    fixture.dnssd.answer("dev3", "h.local.", vmakeTxt({}), 2);
    fixture.pass();
    EXPECT_EQ(db_browse_active_resolve_count(fixture.browse), 16u);
    EXPECT_EQ(db_browse_queued_resolve_count(fixture.browse), 0u);
    EXPECT_EQ(fixture.dnssd.resolvesOf("dev16").size(), 1u);
    EXPECT_NE(fixture.device("dev3"), nullptr);
}

TEST_F(DanteBrowse, RemovalCancelsQueuedAndRunningResolvesOfTheInstance)
{
    for (int i = 0; i < 16; ++i)
        fixture.dnssd.advertise(vArcType, "busy" + std::to_string(i), 2);
    fixture.dnssd.advertise(vChanType, "ch1@dev", 2); // queued behind sixteen
    fixture.settle();
    ASSERT_EQ(db_browse_queued_resolve_count(fixture.browse), 1u);
    fixture.dnssd.advertise(vChanType, "ch1@dev", 2, false);
    fixture.dnssd.advertise(vArcType, "busy0", 2, false); // in progress
    fixture.settle();
    EXPECT_EQ(db_browse_queued_resolve_count(fixture.browse), 0u);
    EXPECT_TRUE(fixture.dnssd.resolvesOf("busy0").empty());
    EXPECT_TRUE(fixture.dnssd.resolvesOf("ch1@dev").empty());
    EXPECT_EQ(fixture.dnssd.liveResolveCount(), 15);
    EXPECT_EQ(fixture.device("dev"), nullptr);
    EXPECT_EQ(fixture.device("busy0"), nullptr);
}

TEST_F(DanteBrowse, AdvertisementsOnOtherInterfacesAreIgnoredOnceTheNetworkIsFixed)
{
    fixture.resolveInstance(vArcType, "first", vmakeTxt({}), 5);
    EXPECT_EQ(fixture.browse->config.interface_indexes[0], 5u);
    fixture.dnssd.advertise(vArcType, "elsewhere", 9);
    fixture.settle();
    EXPECT_TRUE(fixture.dnssd.resolvesOf("elsewhere").empty());
    // An answer on another interface than the network's is ignored and the resolve keeps waiting.
    fixture.dnssd.advertise(vArcType, "second", 5);
    fixture.settle();
    fixture.dnssd.answer("second", "h.local.", vmakeTxt({}), 9);
    fixture.settle();
    EXPECT_EQ(fixture.device("second"), nullptr);
    EXPECT_EQ(fixture.dnssd.resolvesOf("second").size(), 1u);
}

TEST(DanteBrowseTimeouts, ResolvesWithoutAnswerAreGivenUpAndReconfirmed)
{
    db_browse_config config;
    config.resolve_timeout = { 0, 0 };
    VDanteBrowseFixture fixture(DB_TYPE_ALL, &config);
    fixture.dnssd.advertise(vArcType, "silent", 2);
    fixture.pass(); // queues and starts the resolve
    ASSERT_EQ(fixture.dnssd.liveResolveCount(), 1);
    usleep(2000);
    aud_time deadline;
    aud_fdset none;
    aud_fdset_zero(&none);
    db_browse_process(fixture.browse, &none, &deadline);
    EXPECT_EQ(fixture.dnssd.liveResolveCount(), 0);
    ASSERT_EQ(fixture.dnssd.reconfirmed.size(), 1u);
    EXPECT_EQ(fixture.dnssd.reconfirmed[0], "silent._netaudio-arc._udp.local.");
    EXPECT_EQ(deadline.seconds, 0);
}

TEST(DanteBrowseStart, FailedBrowseStopsEverythingStarted)
{
    VFakeDnssd dnssd;
    dnssd.failBrowse = true;
    db_browse* browse = nullptr;
    ASSERT_EQ(db_browse_new_with_dnssd(nullptr, DB_TYPE_ALL, &dnssd, &browse), AUD_SUCCESS);
    EXPECT_EQ(db_browse_start(browse), AUD_ERR_DNSSDFAIL);
    EXPECT_EQ(browse->state, 0);
    db_browse_delete(browse);
    EXPECT_EQ(db_browse_new_with_dnssd(nullptr, 0x20, &dnssd, &browse), AUD_ERR_INVALIDPARAMETER);
}
