#include "identities/VCastorinDeviceID.h"
#include "identities/VDSPCastorinParameterID.h"
#include "net/VCastorinMessages.h"
#include "net/VCastorinService.h"
#include "net/VGoldenFrames.h"
#include "net/VTCPServer.h"

#include "support/VTestSingleHost.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
namespace P = VCastorinProtocol;

/** A device that records each request and answers it with status 0 (and the documented data where the
    console expects some). */
class VRecordingDevice : public VTCPServerListener
{
public:
    std::optional<VCastorinFrame> VframeReceived(const VCastorinFrame& request, const juce::String&) override
    {
        {
            const juce::ScopedLock lock(guard);
            requests.push_back({ request.cpuCode, request.payload, request.extended });
        }
        VCastorinFrame reply;
        reply.cpuCode = request.extended ? request.cpuCode : static_cast<uint16_t>(request.cpuCode | P::replyBit);
        reply.sequence = request.sequence;
        reply.payload.append("\0", 1);
        if (request.cpuCode == P::cpuDSPRead)
        {
            reply.payload.append(request.payload.getData(), request.payload.getSize());
            reply.payload.append("\0\0\x04\0", 4);
        }
        return reply;
    }

    struct Request
    {
        uint16_t cpuCode;
        juce::MemoryBlock payload;
        bool extended;
    };
    juce::CriticalSection guard;
    std::vector<Request> requests;
};
} // namespace

TEST(VCastorinServiceRequestTest, TheServiceSendsTheDocumentedBytesForEveryCommand)
{
    ENTER_SINGLE_HOST("requests");

    VRecordingDevice device;
    VTCPServer server(20101, device);
    ASSERT_TRUE(server.VstartServer());
    VCastorinServiceSettings settings;
    settings.tcpPort = 20101;
    VCastorinService service(settings);
    service.VinitClients();
    VCastorinDeviceID record;
    const uint8_t loopback[4] = { 127, 0, 0, 1 };
    record.VsetIP(loopback);

    VDSPCastorinParameterID parameter;
    parameter.VsetModuleID(0x12);
    parameter.VsetModuleType(1);
    parameter.VsetChannel(2);
    parameter.VsetParam(3);
    parameter.VcomputeKey32();
    const uint8_t address[4] = { 192, 0, 2, 21 }, mask[4] = { 255, 255, 255, 0 }, gateway[4] = { 192, 0, 2, 1 };
    const uint8_t dante1[4] = { 192, 0, 2, 121 }, none[4] = {};
    std::vector<uint8_t> presetMask(70, 0);
    presetMask[0] = 1;

    const std::pair<const char*, std::function<bool()>> cases[] = {
        { "reset", [&] { return service.VsendRemoteResetRequest(record, 0, false); } },
        { "password", [&] { return service.VsendDevicePasswordChangeRequest(record, "s3cret"); } },
        { "name", [&] { return service.VsendDeviceNameChangeRequest(record, "Hall B"); } },
        { "ethernet", [&] { return service.VsendDeviceEthernetSetupRequest(record, address, gateway, mask, false, dante1, gateway,
                                                                           mask, false, none, none, none, true); } },
        { "flash", [&] { return service.vtcpSendSimpleCPUActionCommandMessage(record, P::cpuFlash, true); } },
        { "mute", [&] { return service.vtcpSendSimpleCPUActionCommandMessage(record, P::cpuMute, false); } },
        { "initialise", [&] { return service.vtcpSendSimpleCPUActionCommandMessage(record, P::cpuInitialise, true); } },
        { "preset-mask", [&] { return service.VloadPresetMaskToDevice(record, presetMask.data()); } },
        { "netlist-info-load", [&] { return service.VloadNetlistInfoToDevice(record, 4096, "Hall A"); } },
        { "schematic-info-load", [&] { return service.VloadSchematicInfoToDevice(record, 1800, "Hall A"); } },
        { "netlist-run", [&] { return service.VsendDeviceNetlistRunRequest(record); } },
        { "firmware-run", [&] { return service.VsendDeviceFirmwareUpgradeRunRequest(record); } },
        { "preset-recall", [&] { return service.VsendDevicePresetRecallRequest(record, 3); } },
        { "tcp-test", [&] { return service.VperformTcpTest(record); } },
        { "clear-user-data", [&] { return service.vtcpSendSimpleCPUCommandMessage(record); } },
        { "dsp-write", [&] { return service.VsendDSPWriteCommand(record, parameter, 0x400); } },
        { "dsp-read", [&] { uint32_t value = 0; return service.VsendDSPReadCommand(record, parameter, value) && value == 0x400; } },
        { "pc-panel-file", [&] { return service.VloadPCPanelConfigToDevice(record, "PCPanel.xml",
                                                                           reinterpret_cast<const uint8_t*>("<P/>"), 4); } },
    };
    for (const auto& [name, command] : cases)
    {
        ASSERT_TRUE(command()) << name;
        const juce::ScopedLock lock(device.guard);
        ASSERT_FALSE(device.requests.empty()) << name;
        const auto expected = vdecodeGolden(name);
        const auto& sent = device.requests.back();
        EXPECT_EQ(sent.cpuCode, expected.cpuCode) << name;
        EXPECT_EQ(sent.payload, expected.payload) << name;
        EXPECT_EQ(sent.extended, expected.extended) << name;
    }
    EXPECT_EQ(device.requests.size(), std::size(cases));
    server.VstopServer();
}
