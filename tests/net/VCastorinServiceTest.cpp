#include "net/VSimulatedSite.h"

#include "core/log/VDebugLog.h"
#include "core/util/VConversions.h"
#include "identities/VDSPCastorinParameterID.h"
#include "net/VCastorinFrame.h"
#include "net/VCastorinMessages.h"
#include "net/VFakeClock.h"
#include "support/VTestDisplay.h"
#include "support/VTestSingleHost.h"
#include "support/VTestWait.h"

#include <gtest/gtest.h>

#include <juce_cryptography/juce_cryptography.h>

#include <array>

namespace
{
namespace P = VCastorinProtocol;

std::vector<uint8_t> vpattern(size_t size, uint8_t seed)
{
    std::vector<uint8_t> bytes(size);
    for (size_t index = 0; index < size; ++index)
        bytes[index] = static_cast<uint8_t>(index * 31 + seed + (index >> 8));
    return bytes;
}

std::unique_ptr<VDSPCastorinParameterID> vparameter(int64_t deviceID, uint16_t moduleID, uint8_t param)
{
    auto parameter = std::make_unique<VDSPCastorinParameterID>();
    parameter->VsetDevicePhysicalID(deviceID);
    parameter->VsetModuleID(moduleID);
    parameter->VsetModuleType(1);
    parameter->VsetChannel(2);
    parameter->VsetParam(param);
    parameter->VcomputeKey32();
    parameter->VcomputeKey64();
    return parameter;
}

/** The MAC of test device index: 02-00 and the index in four bytes. */
std::array<uint8_t, 6> vdeviceMAC(int index)
{
    return { 2, 0, static_cast<uint8_t>(index >> 24), static_cast<uint8_t>(index >> 16), static_cast<uint8_t>(index >> 8),
             static_cast<uint8_t>(index) };
}

/** A device-information answer in the name of test device index that gives its address. */
juce::MemoryBlock vinfoDatagram(int index, const juce::String& address)
{
    VCastorinDeviceID record;
    const auto mac = vdeviceMAC(index);
    uint8_t ip[4];
    vtextToIP(address, ip);
    record.VsetMAC(mac.data());
    record.VsetIP(ip);
    record.VsetName("Forged " + juce::String(index));
    record.VsetModelName("DSP-880");
    VCastorinFrame frame;
    frame.cpuCode = P::cpuDeviceInfoReply;
    frame.payload = P::vencodeDeviceInfo(record);
    return frame.VencodeFrame();
}

/** A service on one host of its own: its console ports moved off the device ports. */
VCastorinServiceSettings vsingleHostSettings()
{
    VCastorinServiceSettings settings;
    settings.infoPort = 20002;
    settings.heartbeatPort = 20003;
    settings.reportPort = 20006;
    return settings;
}

/** Hands the datagram to the service as its server of that port would, from a device's port. */
void vreceive(VCastorinService& service, int port, const juce::MemoryBlock& bytes, const juce::String& from)
{
    service.VdatagramReceived(port, static_cast<const uint8_t*>(bytes.getData()), bytes.getSize(), from, 10002);
}

int64_t vforgedID(int index)
{
    return 0x020000000000LL | static_cast<uint32_t>(index);
}

/** A message that device index sends by itself: heartbeat, parameter report or notice. */
juce::MemoryBlock vdeviceMessage(int index, uint16_t cpuCode)
{
    const auto mac = vdeviceMAC(index);
    P::VPayloadWriter writer;
    writer.bytes(mac.data(), 6);
    if (cpuCode == P::cpuHeartbeat)
        writer.u16(1);
    if (cpuCode == P::cpuDSPReport)
        writer.u16(1).u16(0x12).u32(0x01020003).u32(5);
    VCastorinFrame frame;
    frame.cpuCode = cpuCode;
    frame.payload = writer.block;
    return frame.VencodeFrame();
}
} // namespace

TEST(VCastorinServiceNetworkTest, TwentySimulatedDevicesAreDiscoveredWithTheirIdentities)
{
    SKIP_WITHOUT_NAMESPACES();
    const juce::StringArray kinds { "kind=processor", "kind=touch", "kind=pc", "kind=mini", "kind=sitemaster", "kind=legacy" };
    juce::StringArray devices;
    for (int index = 0; index < 20; ++index)
        devices.add(kinds[index % kinds.size()] + ",name=Room " + juce::String(index + 1));
    VSimulatedSite site(devices);
    ASSERT_TRUE(site.isReady());
    ASSERT_TRUE(site.discoverAll());

    const std::pair<uint16_t, const char*> models[] = { { 0x0101, "DSP-880" }, { 0x0201, "TP-10" }, { 0x0301, "PC Panel" },
                                                        { 0x0401, "MP-4" },    { 0x0501, "SM-1" },  { 0x0601, "LC-16" } };
    for (int index = 0; index < 20; ++index)
    {
        const auto identity = site.deviceListener.identityOf(VSimulatedSite::deviceIDOf(index));
        ASSERT_NE(identity, nullptr) << index;
        EXPECT_EQ(identity->VgetName(), "Room " + juce::String(index + 1));
        EXPECT_EQ(identity->VgetIPText(), VSimulatedSite::deviceAddressOf(index));
        EXPECT_EQ(identity->VgetBootID(), models[index % 6].first);
        EXPECT_EQ(identity->VgetModelName(), models[index % 6].second);
        EXPECT_EQ(identity->VgetNetlistSize(), P::noDesignSize);
        EXPECT_EQ(site.getService().VgetKnownAddress(identity->VgetID()), VSimulatedSite::deviceAddressOf(index));
    }
    // The console's own broadcast, heard on its own port, is not a device.
    EXPECT_EQ(site.deviceListener.identities.size(), 20u);
}

TEST(VCastorinServiceNetworkTest, NetlistDownloadIn1024ByteSegmentsWithProgressAndHashVerification)
{
    SKIP_WITHOUT_NAMESPACES();
    VSimulatedSite site({ "" });
    ASSERT_TRUE(site.isReady());
    const auto record = VSimulatedSite::recordOf(0);
    auto& service = site.getService();

    uint32_t size = 0;
    juce::String name;
    ASSERT_TRUE(service.VsendNetlistInfoRequest(*record, size, name));
    EXPECT_EQ(size, P::noDesignSize);
    std::vector<uint8_t> nothing(65536, 0xAB);
    EXPECT_FALSE(service.VreadNetlistFromDevice(*record, nothing.data(), 65536));

    const auto netlist = vpattern(65536, 5);
    ASSERT_TRUE(service.VloadNetlistToDevice(*record, netlist.data(), 65536));
    ASSERT_TRUE(service.VloadNetlistInfoToDevice(*record, 4096, "Hall A"));

    {
        const juce::ScopedLock lock(site.deviceListener.lock);
        const auto& progress = site.deviceListener.progress;
        ASSERT_EQ(progress.size(), 1u + 64u + 1u);   // the failed read above, 64 segments, the end
        EXPECT_TRUE(progress[0].stepDone);
        EXPECT_EQ(progress[0].fraction, 0.0);
        for (size_t segment = 1; segment <= 64; ++segment)
        {
            EXPECT_FALSE(progress[segment].stepDone);
            EXPECT_EQ(progress[segment].flag, P::kindNetlist);
            EXPECT_DOUBLE_EQ(progress[segment].fraction, static_cast<double>(segment) / 64.0);
        }
        EXPECT_TRUE(progress.back().stepDone);
        EXPECT_EQ(progress.back().fraction, 1.0);
    }

    ASSERT_TRUE(service.VsendNetlistInfoRequest(*record, size, name));
    EXPECT_EQ(size, 4096u);
    EXPECT_EQ(name, "Hall A");
    std::vector<uint8_t> readBack(65536, 0);
    ASSERT_TRUE(service.VreadNetlistFromDevice(*record, readBack.data(), 65536));
    EXPECT_EQ(readBack, netlist);
}

TEST(VCastorinServiceNetworkTest, TransferBrokenOffMidwayFailsAndLeavesTheStoredDesign)
{
    SKIP_WITHOUT_NAMESPACES();
    VSimulatedSite site({ "design=4096,fail=drop-mid-transfer,drop-after=20" });
    ASSERT_TRUE(site.isReady());
    const auto record = VSimulatedSite::recordOf(0);
    auto& service = site.getService();

    const auto netlist = vpattern(65536, 9);
    EXPECT_FALSE(service.VloadNetlistToDevice(*record, netlist.data(), 65536));
    {
        const juce::ScopedLock lock(site.deviceListener.lock);
        const auto& progress = site.deviceListener.progress;
        ASSERT_FALSE(progress.empty());
        EXPECT_TRUE(progress.back().stepDone);
        EXPECT_EQ(progress.back().fraction, 0.0);
        EXPECT_EQ(progress.size(), 21u);   // 20 segments, then the failure
    }

    // The device still holds the design it had; the console reconnects for the next request.
    std::vector<uint8_t> stored(65536, 0xEE);
    ASSERT_TRUE(service.VreadNetlistFromDevice(*record, stored.data(), 65536));
    for (size_t index = 0; index < 4096; ++index)
        ASSERT_EQ(stored[index], static_cast<uint8_t>(index * 7)) << index;
    EXPECT_EQ(stored[4096], 0xEE);
}

TEST(VCastorinServiceNetworkTest, RepliesThatFailTheirChecksumOrNeverComeLeaveTheCallersBufferAlone)
{
    SKIP_WITHOUT_NAMESPACES();
    VSimulatedSite site({ "design=4096,fail=bad-checksum", "design=4096,fail=silent", "design=4096,slow=300" }, 1000);
    ASSERT_TRUE(site.isReady());
    auto& service = site.getService();

    for (int index = 0; index < 2; ++index)
    {
        std::vector<uint8_t> buffer(65536, 0x5A);
        const auto started = juce::Time::getMillisecondCounter();
        EXPECT_FALSE(service.VreadNetlistFromDevice(*VSimulatedSite::recordOf(index), buffer.data(), 65536)) << index;
        EXPECT_LT(juce::Time::getMillisecondCounter() - started, static_cast<juce::uint32>(vscaledTimeMs(2500))) << index;
        EXPECT_EQ(buffer, std::vector<uint8_t>(65536, 0x5A)) << index;
        EXPECT_FALSE(service.VperformTcpTest(*VSimulatedSite::recordOf(index))) << index;
    }
    // Slow, but within the reply time-out.
    EXPECT_TRUE(service.VperformTcpTest(*VSimulatedSite::recordOf(2)));
}

TEST(VCastorinServiceNetworkTest, DSPWriteIsAcknowledgedReadAnsweredAndReportsFiltered)
{
    SKIP_WITHOUT_NAMESPACES();
    VSimulatedSite site({ "", "" });
    ASSERT_TRUE(site.isReady());
    ASSERT_TRUE(site.discoverAll());
    auto& service = site.getService();
    const auto first = VSimulatedSite::recordOf(0);
    const auto second = VSimulatedSite::recordOf(1);
    const auto firstID = first->VgetID();
    const auto secondID = second->VgetID();

    // Only the first device is in the filter and followed: the second one's report reaches no one.
    service.VaddMessageFilterDevice(firstID);
    service.VaddMessageFilterDevice(firstID);
    {
        const juce::ScopedLock lock(site.dspListener.lock);
        site.dspListener.followed = { firstID, secondID };
    }
    const auto parameterOwner = vparameter(firstID, 0x12, 3);
    const auto& parameter = *parameterOwner;
    ASSERT_TRUE(service.VsendDSPWriteCommand(*first, parameter, 0x400));
    ASSERT_TRUE(service.VsendDSPWriteCommand(*second, *vparameter(secondID, 0x12, 3), 0x500));
    uint32_t value = 0;
    ASSERT_TRUE(service.VsendDSPReadCommand(*first, parameter, value));
    EXPECT_EQ(value, 0x400u);

    ASSERT_TRUE(site.deviceListener.waitFor([&] { return site.deviceListener.reports[firstID] >= 1; }));
    juce::Thread::sleep(200);
    {
        const juce::ScopedLock lock(site.dspListener.lock);
        EXPECT_EQ(site.dspListener.values[std::make_pair(firstID, parameter.VgetKey32())], 0x400u);
        EXPECT_EQ(site.dspListener.values.count(std::make_pair(secondID, parameter.VgetKey32())), 0u);
    }
    EXPECT_EQ(site.deviceListener.reports.count(secondID), 0u);

    // A report in the first device's name from another address is dropped.
    VCastorinFrame forged;
    forged.cpuCode = P::cpuDSPReport;
    P::VPayloadWriter writer;
    const uint8_t mac[6] = { 0x02, 0x00, 0x5e, 0x00, 0x02, 11 };
    writer.bytes(mac, 6).u16(1).u16(0x12).u32(parameter.VgetKey32()).u32(0x777);
    forged.payload = writer.block;
    const auto bytes = forged.VencodeFrame();
    service.VdatagramReceived(service.VgetSettings().reportPort, static_cast<const uint8_t*>(bytes.getData()),
                              bytes.getSize(), VSimulatedSite::deviceAddressOf(1), 10002);
    {
        const juce::ScopedLock lock(site.dspListener.lock);
        EXPECT_EQ(site.dspListener.values[std::make_pair(firstID, parameter.VgetKey32())], 0x400u);
    }

    // Out of the filter, a new write's report reaches no one.
    service.VremoveMessageFilterDevice(firstID);
    const int valuesBefore = site.dspListener.valueCount;
    ASSERT_TRUE(service.VsendDSPWriteCommand(*first, parameter, 0x401));
    juce::Thread::sleep(300);
    EXPECT_EQ(site.dspListener.valueCount, valuesBefore);

    juce::String text;
    service.VobtainDSPWriteCommandText(*first, parameter, 0x400, text);
    EXPECT_TRUE(text.startsWith("a5 5a 00 0a 00 04 ")) << text;
    EXPECT_TRUE(text.contains(" 00 12 01 02 00 03 00 00 04 00 ")) << text;
    EXPECT_TRUE(text.endsWith(" "));
}

TEST(VCastorinServiceNetworkTest, EveryCommandIsAnsweredBySimulatedDevices)
{
    SKIP_WITHOUT_NAMESPACES();
    VSimulatedSite site({ "kind=processor", "kind=pc" });
    ASSERT_TRUE(site.isReady());
    ASSERT_TRUE(site.discoverAll());
    auto& service = site.getService();
    const auto record = VSimulatedSite::recordOf(0);
    const auto panel = VSimulatedSite::recordOf(1);
    const auto deviceID = record->VgetID();
    const uint8_t address[4] = { 192, 0, 2, 11 }, mask[4] = { 255, 255, 255, 0 }, gateway[4] = { 192, 0, 2, 1 };

    const std::pair<const char*, std::function<bool()>> commands[] = {
        { "name", [&] { return service.VsendDeviceNameChangeRequest(*record, "Foyer"); } },
        { "password", [&] { return service.VsendDevicePasswordChangeRequest(*record, "12345678"); } },
        { "ethernet", [&] { return service.VsendDeviceEthernetSetupRequest(*record, address, gateway, mask, false, address,
                                                                           gateway, mask, true, address, gateway, mask, true); } },
        { "flash", [&] { return service.vtcpSendSimpleCPUActionCommandMessage(*record, P::cpuFlash, true); } },
        { "mute", [&] { return service.vtcpSendSimpleCPUActionCommandMessage(*record, P::cpuMute, false); } },
        { "initialise", [&] { return service.vtcpSendSimpleCPUActionCommandMessage(*record, P::cpuInitialise, true); } },
        { "netlist run", [&] { return service.VsendDeviceNetlistRunRequest(*record); } },
        { "firmware run", [&] { return service.VsendDeviceFirmwareUpgradeRunRequest(*record); } },
        { "preset recall", [&] { return service.VsendDevicePresetRecallRequest(*record, 3); } },
        { "tcp test", [&] { return service.VperformTcpTest(*record); } },
        { "udp test", [&] { return service.VperformUdpTest(*record); } },
        { "reset", [&] { return service.VsendRemoteResetRequest(*record, 0, true); } },
        { "schematic info", [&] { return service.VloadSchematicInfoToDevice(*record, 1800, "Hall A"); } },
        { "clear user data", [&] { return service.vtcpSendSimpleCPUCommandMessage(*panel); } },
        { "pc panel", [&] { return service.VloadPCPanelConfigToDevice(*panel, "PCPanel.xml", reinterpret_cast<const uint8_t*>("<P/>"), 4); } },
        { "panel image", [&] { const auto image = vpattern(70000, 1);
                               return service.VloadPCImageFileToDevice(*panel, "PanelImage_1", image.data(), 70000); } },
        { "android", [&] { const auto package = vpattern(300000, 2);
                           return service.VloadAndroidFirmwareToDevice(*panel, "AndroidApp.zip", package.data(), 300000); } },
    };
    juce::StringArray logged;
    {
        VDebugLog::VScopedSink sink([&logged](VDebugLogLevel, const juce::String& text) { logged.add(text); });
        const auto level = VDebugLog::getInstance().VgetLevel();
        VDebugLog::getInstance().VsetLevel(VDebugLogLevel::warning);
        for (const auto& [name, command] : commands)
            EXPECT_TRUE(command()) << name << "\n" << logged.joinIntoString("\n");
        VDebugLog::getInstance().VsetLevel(level);
    }

    ASSERT_TRUE(site.discoverAll());
    site.deviceListener.identities.clear();
    ASSERT_TRUE(site.discoverAll());
    EXPECT_EQ(site.deviceListener.identityOf(deviceID)->VgetName(), "Foyer");
    EXPECT_EQ(site.deviceListener.identityOf(deviceID)->VgetDevicePassword(), "12345678");
    EXPECT_TRUE(site.deviceListener.waitFor([&] { return site.deviceListener.notices[deviceID] >= 1; }));
    EXPECT_TRUE(site.deviceListener.waitFor([&] { return site.deviceListener.udpAnswers[deviceID] >= 1; }));
    EXPECT_TRUE(site.deviceListener.waitFor([&] { return site.deviceListener.heartbeats.count(deviceID) == 1; }, 3000));

    uint32_t size = 0;
    juce::String name;
    ASSERT_TRUE(service.VsendSchematicInfoRequest(*record, size, name));
    EXPECT_EQ(size, 1800u);
    EXPECT_EQ(name, "Hall A");

    // Texts that do not fit their fields are refused before anything is sent, not cut.
    EXPECT_FALSE(service.VsendDevicePasswordChangeRequest(*record, "123456789"));
    EXPECT_FALSE(service.VsendDeviceNameChangeRequest(*record, juce::String::repeatedString("x", 33)));
    EXPECT_FALSE(service.VsendDeviceNameChangeRequest(*record, {}));
    EXPECT_FALSE(service.VsendDevicePresetRecallRequest(*record, 70));
    site.deviceListener.identities.clear();
    ASSERT_TRUE(site.discoverAll());
    EXPECT_EQ(site.deviceListener.identityOf(deviceID)->VgetName(), "Foyer");
    EXPECT_EQ(site.deviceListener.identityOf(deviceID)->VgetDevicePassword(), "12345678");
}

TEST(VCastorinServiceNetworkTest, PresetsPanelsAndFirmwareRoundTripInTheirSegments)
{
    SKIP_WITHOUT_NAMESPACES();
    VSimulatedSite site({ "" });
    ASSERT_TRUE(site.isReady());
    auto& service = site.getService();
    const auto record = VSimulatedSite::recordOf(0);

    const auto preset = vpattern(P::presetSlotSize, 3);
    ASSERT_TRUE(service.VloadPresetToDevice(*record, 5, preset.data(), static_cast<int32_t>(preset.size())));
    std::vector<uint8_t> mask(70, 0);
    mask[5] = 1;
    ASSERT_TRUE(service.VloadPresetMaskToDevice(*record, mask.data()));
    std::vector<uint8_t> presetBack(P::presetSlotSize);
    ASSERT_TRUE(service.VreadPresetFromDevice(*record, 5, presetBack.data(), static_cast<int32_t>(presetBack.size())));
    EXPECT_EQ(presetBack, preset);
    uint8_t flags[70];
    juce::StringArray names, hashes;
    ASSERT_TRUE(service.VsendPresetInfoRequest(*record, flags, names, hashes));
    EXPECT_EQ(flags[5], 1);
    EXPECT_EQ(flags[4], 0xFF);
    EXPECT_EQ(hashes[5], juce::MD5(preset.data(), preset.size()).toHexString());
    EXPECT_TRUE(hashes[4].isEmpty());
    std::vector<uint8_t> current(P::presetSlotSize, 0x11);
    ASSERT_TRUE(service.VreadCurrentValuesFromDevice(*record, current.data()));
    EXPECT_EQ(current, std::vector<uint8_t>(P::presetSlotSize, 0));

    struct Case
    {
        const char* name;
        size_t size;
        std::function<bool(const uint8_t*, int32_t)> load;
        std::function<bool(uint8_t*, int32_t)> read;
    };
    const Case cases[] = {
        { "schematic", 5000, [&](auto* d, auto n) { return service.VloadSchematicToDevice(*record, d, n); },
          [&](auto* d, auto n) { return service.VreadSchematicFromDevice(*record, d, n); } },
        { "mini panel", 0x3C00, [&](auto* d, auto n) { return service.VloadPanelMiniToDevice(*record, d, n); },
          [&](auto* d, auto n) { return service.VreadPanelMiniFromDevice(*record, d, n); } },
        { "3rd party", 8192, [&](auto* d, auto n) { return service.Vload3rdPartyConfigToDevice(*record, d, n); },
          [&](auto* d, auto n) { return service.Vread3rdPartyConfigFromDevice(*record, d, n); } },
        { "firmware", 100000, [&](auto* d, auto n) { return service.VloadFirmwareToDevice(*record, d, n, 4096); },
          [&](auto* d, auto n) { return service.VreadFirmwareFromDevice(*record, d, n, 4096); } },
    };
    for (const auto& testCase : cases)
    {
        const auto image = vpattern(testCase.size, 7);
        ASSERT_TRUE(testCase.load(image.data(), static_cast<int32_t>(image.size()))) << testCase.name;
        std::vector<uint8_t> back(testCase.size);
        ASSERT_TRUE(testCase.read(back.data(), static_cast<int32_t>(back.size()))) << testCase.name;
        EXPECT_EQ(back, image) << testCase.name;
    }
    // A preset image larger than its slot is refused by the device and leaves nothing behind.
    const auto tooLarge = vpattern(P::presetSlotSize + 1, 1);
    EXPECT_FALSE(service.VloadPresetToDevice(*record, 6, tooLarge.data(), static_cast<int32_t>(tooLarge.size())));
    EXPECT_FALSE(service.VreadPresetFromDevice(*record, 6, presetBack.data(), static_cast<int32_t>(presetBack.size())));
    EXPECT_FALSE(service.VloadFirmwareToDevice(*record, preset.data(), 1024, 1024));
}

TEST(VCastorinServiceNetworkTest, APortInUseIsReportedAndTheOtherServersRun)
{
    ENTER_SINGLE_HOST("ports");

    juce::DatagramSocket holder;
    ASSERT_TRUE(holder.bindToPort(10003));
    juce::StringArray logged;
    VDebugLog::VScopedSink sink([&logged](VDebugLogLevel, const juce::String& text) { logged.add(text); });
    VCastorinService service;
    service.VinitClients();
    VCastorinDeviceID console;
    juce::Array<int> failedPorts;
    EXPECT_FALSE(service.VstartServers(console, failedPorts));
    EXPECT_EQ(failedPorts, juce::Array<int>({ 10003 }));
    EXPECT_TRUE(logged.contains("VUDPServer::VstartServer: Cannot bind UDP port 10003"));

    // The report server runs: a report datagram reaches it (and is dropped as unknown, but counted).
    juce::DatagramSocket sender;
    VCastorinFrame beat;
    beat.cpuCode = P::cpuDSPReport;
    P::VPayloadWriter writer;
    const uint8_t mac[6] = { 2, 0, 0, 0, 0, 9 };
    writer.bytes(mac, 6).u16(1).u16(1).u32(1).u32(1);
    beat.payload = writer.block;
    const auto bytes = beat.VencodeFrame();
    sender.write("127.0.0.1", 10006, bytes.getData(), static_cast<int>(bytes.getSize()));
    EXPECT_TRUE(vwaitUntil([&] { return service.VgetUnknownDeviceCount() > 0; }, 10000));
    EXPECT_EQ(service.VgetUnknownDeviceCount(), 1);

    // Stopping ends every thread within its bound.
    const auto started = juce::Time::getMillisecondCounter();
    service.VstartServiceThread();
    service.VstopServiceThread();
    service.VstopServers();
    EXPECT_LT(juce::Time::getMillisecondCounter() - started, static_cast<juce::uint32>(vscaledTimeMs(1000)));
}

TEST(VCastorinServiceNetworkTest, UnknownDevicesAreBoundedAndAskedAgainAtALimitedRate)
{
    ENTER_SINGLE_HOST("unknown");

    const auto settings = vsingleHostSettings();
    VFakeClock clock;
    VCastorinService service(settings, clock);
    service.VinitClients();
    service.VstartServiceThread();

    for (int round = 0; round < 3; ++round)
        for (int device = 0; device < 400; ++device)
            vreceive(service, settings.heartbeatPort, vdeviceMessage(device, P::cpuHeartbeat), "127.0.0.1");
    EXPECT_EQ(service.VgetUnknownDeviceCount(), settings.maxUnknownDevices);

    // Each remembered device is asked once, no more than ten in a second: while the clock stands, the thread
    // sends what the second allows and then waits for the clock.
    auto askedAndWaiting = [&](int count) {
        return vwaitUntil([&] { return service.VgetRediscoveryCount() >= count && clock.VblockedCount() == 1; }, 10000);
    };
    const int perSecond = settings.maxRediscoveriesPerSecond;
    for (int second = 1; second * perSecond < settings.maxUnknownDevices; ++second)
    {
        ASSERT_TRUE(askedAndWaiting(second * perSecond)) << second << ": " << service.VgetRediscoveryCount();
        ASSERT_EQ(service.VgetRediscoveryCount(), second * perSecond);
        ASSERT_EQ(clock.VnextDeadline(), VFakeClock::startTime + second * 1000) << "the rest of the second is waited";
        clock.VadvanceBy(1000);
    }
    ASSERT_TRUE(askedAndWaiting(settings.maxUnknownDevices));
    clock.VadvanceBy(1000);
    ASSERT_TRUE(askedAndWaiting(settings.maxUnknownDevices));
    EXPECT_EQ(service.VgetRediscoveryCount(), settings.maxUnknownDevices);

    // Heard again, a device is asked again once the interval since its last request has passed, not before.
    const int askedBefore = service.VgetRediscoveryCount();
    auto hearDevice = [&] { vreceive(service, settings.heartbeatPort, vdeviceMessage(0, P::cpuHeartbeat), "127.0.0.1"); };
    hearDevice();   // its first request is long past
    ASSERT_TRUE(askedAndWaiting(askedBefore + 1));
    hearDevice();
    clock.VadvanceBy(settings.rediscoveryIntervalMs - 1);
    hearDevice();
    clock.VadvanceBy(1);
    hearDevice();
    ASSERT_TRUE(askedAndWaiting(askedBefore + 2));
    clock.VadvanceBy(1000);
    ASSERT_TRUE(askedAndWaiting(askedBefore + 2));
    EXPECT_EQ(service.VgetRediscoveryCount(), askedBefore + 2);
    service.VstopServiceThread();
}

TEST(VCastorinServiceNetworkTest, ABroadcastAskedForSoonAfterAnotherStandsOverButAnExplicitOneAlwaysGoes)
{
    ENTER_SINGLE_HOST("coalesce");

    VCastorinServiceSettings settings;
    settings.devicePort = 20022;
    settings.broadcastAddress = "127.0.0.1";
    VFakeClock clock;
    VCastorinService service(settings, clock);
    constexpr int intervalMs = 400;
    // A broadcast that could not go out (no client yet) stands for nothing: the next is tried again.
    EXPECT_FALSE(service.VsendDeviceInfoRequest());
    EXPECT_FALSE(service.VsendDeviceInfoRequestUnlessRecent(intervalMs));
    service.VinitClients();
    juce::DatagramSocket devices(false);
    ASSERT_TRUE(devices.bindToPort(settings.devicePort, "127.0.0.1"));
    // The information requests that reached the devices' port so far.
    auto requestsHeard = [&devices] {
        int heard = 0;
        while (devices.waitUntilReady(true, 200) == 1)
        {
            uint8_t buffer[64];
            juce::String from;
            int fromPort = 0;
            const int size = devices.read(buffer, sizeof(buffer), false, from, fromPort);
            VCastorinFrame frame;
            if (size > 0 && VCastorinFrame::VdecodeDatagram(buffer, static_cast<size_t>(size), frame) == VCastorinFrame::Result::complete
                && frame.cpuCode == P::cpuDeviceInfo)
                ++heard;
        }
        return heard;
    };

    EXPECT_TRUE(service.VsendDeviceInfoRequestUnlessRecent(intervalMs));   // none went out before
    EXPECT_EQ(requestsHeard(), 1);
    EXPECT_TRUE(service.VsendDeviceInfoRequestUnlessRecent(intervalMs));   // the one just sent stands for it
    EXPECT_TRUE(service.VsendDeviceInfoRequest());                         // the user's discovery is never held back
    EXPECT_EQ(requestsHeard(), 1);
    clock.VadvanceBy(intervalMs - 1);
    EXPECT_TRUE(service.VsendDeviceInfoRequestUnlessRecent(intervalMs));
    EXPECT_EQ(requestsHeard(), 0);
    clock.VadvanceBy(1);
    EXPECT_TRUE(service.VsendDeviceInfoRequestUnlessRecent(intervalMs));
    EXPECT_EQ(requestsHeard(), 1);
    service.VdeleteClients();
}

TEST(VCastorinServiceNetworkTest, AFloodOfForgedDeviceAnswersLeavesRoomForARealDevice)
{
    SKIP_WITHOUT_NAMESPACES();
    // The real device sends no heartbeat by itself: only the discovery after the flood may bring it.
    VSimulatedSite site({ "" }, 2000, { "--heartbeat-ms", "0" });
    ASSERT_TRUE(site.isReady());
    auto& service = site.getService();
    const auto realID = VSimulatedSite::deviceIDOf(0);

    // 20,000 answers with distinct ids from the console's own loopback, each naming an address nobody has,
    // paced so that the server's socket keeps up with them.
    auto flood = [&service](int firstIndex) {
        juce::DatagramSocket forger;
        for (int index = firstIndex; index < firstIndex + 20000; ++index)
        {
            const auto bytes = vinfoDatagram(index, "198.51.100." + juce::String(1 + index % 250));
            forger.write("127.0.0.1", service.VgetSettings().infoPort, bytes.getData(), static_cast<int>(bytes.getSize()));
            if (index % 100 == 99)
                juce::Thread::sleep(1);
        }
        juce::Thread::sleep(200);
    };
    flood(1);
    EXPECT_EQ(service.VgetUnconfirmedDeviceCount(), service.VgetSettings().maxUnconfirmedDevices);
    {
        const juce::ScopedLock lock(site.deviceListener.lock);
        EXPECT_TRUE(site.deviceListener.identities.empty()) << "unconfirmed answers reached the listeners";
    }

    // The real device answers the next discovery and confirms from its address.
    const auto started = juce::Time::getMillisecondCounter();
    ASSERT_TRUE(service.VsendDeviceInfoRequest());
    ASSERT_TRUE(site.deviceListener.waitFor([&] { return site.deviceListener.identities.count(realID) == 1; }, 5000));
    RecordProperty("RealDeviceTakenAfterFloodMs", static_cast<int>(juce::Time::getMillisecondCounter() - started));
    EXPECT_EQ(service.VgetKnownAddress(realID), VSimulatedSite::deviceAddressOf(0));

    // Another flood leaves the confirmed device where it is, and no forged answer ever became a device.
    flood(30000);
    EXPECT_EQ(service.VgetKnownAddress(realID), VSimulatedSite::deviceAddressOf(0));
    const juce::ScopedLock lock(site.deviceListener.lock);
    EXPECT_EQ(site.deviceListener.identities.size(), 1u);
}

TEST(VCastorinServiceNetworkTest, AnAnswerBecomesADeviceOnlyWhenTheDeviceSpeaksFromTheAddressItGave)
{
    ENTER_SINGLE_HOST("confirm");

    auto settings = vsingleHostSettings();
    settings.maxUnconfirmedDevices = 8;
    settings.confirmTimeoutMs = 400;
    const juce::String named = "127.0.0.20", other = "127.0.0.21";

    struct Case
    {
        const char* name;
        int port;              // 0: nothing follows the answer
        uint16_t cpuCode;
        juce::String from;
        bool confirmed;
    };
    const Case cases[] = {
        { "heartbeat from the named address", settings.heartbeatPort, P::cpuHeartbeat, named, true },
        { "report from the named address", settings.reportPort, P::cpuDSPReport, named, true },
        { "notice from the named address", settings.reportPort, P::cpuNotice, named, true },
        { "heartbeat from another address", settings.heartbeatPort, P::cpuHeartbeat, other, false },
        { "nothing", 0, 0, named, false },
    };
    for (const auto& testCase : cases)
    {
        VFakeClock clock;
        VCastorinService service(settings, clock);
        VRecordingDeviceListener listener;
        service.VaddDeviceListener(&listener);
        service.VinitClients();
        service.VstartServiceThread();

        vreceive(service, settings.infoPort, vinfoDatagram(7, named), named);
        EXPECT_EQ(service.VgetUnconfirmedDeviceCount(), 1) << testCase.name;
        EXPECT_TRUE(service.VgetKnownAddress(vforgedID(7)).isEmpty()) << testCase.name;
        if (testCase.port != 0)
            vreceive(service, testCase.port, vdeviceMessage(7, testCase.cpuCode), testCase.from);
        EXPECT_EQ(listener.identityOf(vforgedID(7)) != nullptr, testCase.confirmed) << testCase.name;
        EXPECT_EQ(service.VgetKnownAddress(vforgedID(7)), testCase.confirmed ? named : juce::String()) << testCase.name;

        // An unconfirmed answer ages out; a confirmed device stays.
        clock.VadvanceBy(settings.confirmTimeoutMs);
        EXPECT_TRUE(vwaitUntil([&] { return service.VgetUnconfirmedDeviceCount() == 0; }, 10000)) << testCase.name;
        vreceive(service, settings.heartbeatPort, vdeviceMessage(7, P::cpuHeartbeat), named);
        EXPECT_EQ(service.VgetKnownAddress(vforgedID(7)), testCase.confirmed ? named : juce::String()) << testCase.name;
        service.VstopServiceThread();
        service.VremoveDeviceListener(&listener);
    }

    VFakeClock clock;
    VCastorinService service(settings, clock);
    VRecordingDeviceListener listener;
    service.VaddDeviceListener(&listener);
    service.VinitClients();

    // The share is bounded and the oldest answer gives way: answer 1 is gone, answer 9 confirms.
    for (int index = 1; index <= 9; ++index)
    {
        vreceive(service, settings.infoPort, vinfoDatagram(index, named), named);
        clock.VadvanceBy(1);
    }
    EXPECT_EQ(service.VgetUnconfirmedDeviceCount(), settings.maxUnconfirmedDevices);
    vreceive(service, settings.heartbeatPort, vdeviceMessage(1, P::cpuHeartbeat), named);
    vreceive(service, settings.heartbeatPort, vdeviceMessage(9, P::cpuHeartbeat), named);
    EXPECT_TRUE(service.VgetKnownAddress(vforgedID(1)).isEmpty());
    EXPECT_EQ(service.VgetKnownAddress(vforgedID(9)), named);

    // A device heard before its answer (the answer to the request its heartbeat brought) is taken at once, and
    // a known device heard from a new address is asked again there and moves.
    vreceive(service, settings.heartbeatPort, vdeviceMessage(20, P::cpuHeartbeat), other);
    vreceive(service, settings.infoPort, vinfoDatagram(20, other), other);
    EXPECT_EQ(service.VgetKnownAddress(vforgedID(20)), other);

    // An address names one device: ids confirmed one after another from one sender leave only the last.
    const juce::String sender = "127.0.0.30";
    for (int index = 100; index < 400; ++index)
    {
        vreceive(service, settings.heartbeatPort, vdeviceMessage(index, P::cpuHeartbeat), sender);
        vreceive(service, settings.infoPort, vinfoDatagram(index, sender), sender);
    }
    EXPECT_EQ(service.VgetKnownAddress(vforgedID(399)), sender);
    for (int index = 100; index < 399; index += 37)
        EXPECT_TRUE(service.VgetKnownAddress(vforgedID(index)).isEmpty()) << index;
    EXPECT_EQ(service.VgetKnownAddress(vforgedID(9)), named);
    service.VstartServiceThread();
    // The requests already queued (device 1, heard unknown) go out first; then the thread waits for more.
    ASSERT_TRUE(vwaitUntil([&] { return service.VgetRediscoveryCount() > 0 && clock.VblockedCount() == 1; }, 10000));
    const int askedBefore = service.VgetRediscoveryCount();
    vreceive(service, settings.heartbeatPort, vdeviceMessage(9, P::cpuHeartbeat), other);
    EXPECT_TRUE(vwaitUntil([&] { return service.VgetRediscoveryCount() == askedBefore + 1; }, 10000));
    vreceive(service, settings.infoPort, vinfoDatagram(9, other), other);
    EXPECT_EQ(service.VgetKnownAddress(vforgedID(9)), other);
    service.VstopServiceThread();
    service.VremoveDeviceListener(&listener);
}

TEST(VCastorinServiceNetworkTest, ADeviceSwitchedOffAndOnSpeaksByItselfAndKeepsItsStateInItsStateFolder)
{
    SKIP_WITHOUT_NAMESPACES();
    const juce::TemporaryFile folder;
    VSimulatedSite site({ "name=Rack A" }, 2000, { "--state-dir", folder.getFile().getFullPathName() });
    ASSERT_TRUE(site.isReady());
    ASSERT_TRUE(site.discoverAll());
    const auto record = VSimulatedSite::recordOf(0);
    const auto deviceID = VSimulatedSite::deviceIDOf(0);
    auto& service = site.getService();
    const auto netlist = vpattern(65536, 9);
    ASSERT_TRUE(service.VloadNetlistToDevice(*record, netlist.data(), 65536));
    ASSERT_TRUE(service.VloadNetlistInfoToDevice(*record, 4096, "Hall A"));
    ASSERT_TRUE(service.VsendDeviceNameChangeRequest(*record, "Rack North"));
    const auto parameter = vparameter(deviceID, 0x12, 3);
    ASSERT_TRUE(service.VsendDSPWriteCommand(*record, *parameter, 0x321));

    ASSERT_TRUE(site.restartDevices());
    {
        const juce::ScopedLock lock(site.deviceListener.lock);
        site.deviceListener.heartbeats.clear();
        site.deviceListener.identities.clear();
    }
    // Nobody asks: the device's own heartbeat, to its subnet, says it is back.
    ASSERT_TRUE(site.deviceListener.waitFor([&] { return site.deviceListener.heartbeats.count(deviceID) != 0; }, 10000))
        << "no heartbeat after the restart";
    ASSERT_TRUE(site.discoverAll());
    EXPECT_EQ(site.deviceListener.identityOf(deviceID)->VgetName(), "Rack North");
    EXPECT_EQ(site.deviceListener.identityOf(deviceID)->VgetNetlistSize(), 4096u);

    uint32_t size = 0;
    juce::String name;
    ASSERT_TRUE(service.VsendNetlistInfoRequest(*record, size, name));
    EXPECT_EQ(name, "Hall A");
    std::vector<uint8_t> readBack(65536, 0);
    ASSERT_TRUE(service.VreadNetlistFromDevice(*record, readBack.data(), 65536));
    EXPECT_EQ(readBack, netlist);
    uint32_t value = 0;
    ASSERT_TRUE(service.VsendDSPReadCommand(*record, *parameter, value));
    EXPECT_EQ(value, 0x321u);

    // A state file that is not whole is passed over: the device starts as its fields make it.
    const auto stateFiles = folder.getFile().findChildFiles(juce::File::findFiles, false, "*.state");
    ASSERT_EQ(stateFiles.size(), 1);
    juce::MemoryBlock state;
    ASSERT_TRUE(stateFiles[0].loadFileAsData(state));
    ASSERT_TRUE(stateFiles[0].replaceWithData(state.getData(), state.getSize() / 2));
    ASSERT_TRUE(site.restartDevices());
    ASSERT_TRUE(site.discoverAll(10000));
    ASSERT_TRUE(site.deviceListener.waitFor([&] {
        const auto identity = site.deviceListener.identityOf(deviceID);
        return identity != nullptr && identity->VgetName() == "Rack A";
    }, 10000));
    EXPECT_EQ(site.deviceListener.identityOf(deviceID)->VgetNetlistSize(), P::noDesignSize);
}
