#pragma once

#include "net/VCastorinFrame.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

class VCastorinDeviceID;

/** The CPU codes, ports, status bytes, transfer kinds and payload layouts of the processor-family device
    protocol (docs/device-protocol.md), with the readers and writers of the payloads the console builds and
    parses. Free of state; any thread. */
namespace VCastorinProtocol
{
// Ports.
constexpr int tcpPort = 10001;
constexpr int devicePort = 10002;
constexpr int infoPort = 10002;
constexpr int heartbeatPort = 10003;
constexpr int reportPort = 10006;

// CPU codes of requests; the reply sets bit 15.
constexpr uint16_t replyBit = 0x8000;
constexpr uint16_t cpuHeartbeatRequest = 0x0000;
constexpr uint16_t cpuRemoteReset = 0x0001;
constexpr uint16_t cpuPasswordChange = 0x0003;
constexpr uint16_t cpuDSPWrite = 0x0004;
constexpr uint16_t cpuDSPRead = 0x0005;
constexpr uint16_t cpuNameChange = 0x000B;
constexpr uint16_t cpuEthernetSetup = 0x000C;
constexpr uint16_t cpuFlash = 13;
constexpr uint16_t cpuDeviceInfo = 0x000E;
constexpr uint16_t cpuPresetInfo = 0x000F;
constexpr uint16_t cpuPresetMask = 0x0010;
constexpr uint16_t cpuNetlistInfo = 0x0011;
constexpr uint16_t cpuLoadNetlistInfo = 0x0012;
constexpr uint16_t cpuSchematicInfo = 0x0019;
constexpr uint16_t cpuLoadSchematicInfo = 0x001A;
constexpr uint16_t cpuBulkWrite = 0x0020;
constexpr uint16_t cpuBulkRead = 0x0021;
constexpr uint16_t cpuBulkCommit = 0x0022;
constexpr uint16_t cpuBulkHash = 0x0023;
constexpr uint16_t cpuNetlistRun = 0x0027;
constexpr uint16_t cpuFirmwareRun = 0x0029;
constexpr uint16_t cpuMute = 42;
constexpr uint16_t cpuPresetRecall = 0x0031;
constexpr uint16_t cpuTCPTest = 0x0036;
constexpr uint16_t cpuUDPTest = 0x0037;
constexpr uint16_t cpuClearUserData = 0x0049;
constexpr uint16_t cpuInitialise = 80;
// Sent by devices on their own.
constexpr uint16_t cpuHeartbeat = 0x8000;
constexpr uint16_t cpuDSPReport = 0x8002;
constexpr uint16_t cpuNotice = 0x8035;
constexpr uint16_t cpuUDPTestAnswer = 0x8037;
constexpr uint16_t cpuDeviceInfoReply = 0x800E;
// Files in extended frames; the reply keeps the code.
constexpr uint16_t cpuPCPanelFile = 0x8200;
constexpr uint16_t cpuPanelImageFile = 0x8202;
constexpr uint16_t cpuAndroidPackage = 0x8204;

// Reply status bytes.
constexpr uint8_t statusDone = 0;
constexpr uint8_t statusRefused = 1;
constexpr uint8_t statusUnknown = 2;
constexpr uint8_t statusVerifyFailed = 3;

// Bulk-transfer kinds.
constexpr uint8_t kindNetlist = 1;
constexpr uint8_t kindSchematic = 2;
constexpr uint8_t kindPreset = 3;
constexpr uint8_t kindMiniPanel = 4;
constexpr uint8_t kindFirmware = 5;
constexpr uint8_t kind3rdPartyConfig = 6;

// Field sizes.
constexpr int32_t nameFieldSize = 32;
constexpr int32_t passwordFieldSize = 8;
constexpr int32_t versionFieldSize = 16;
constexpr int32_t presetNameFieldSize = 16;
constexpr int32_t hashTextSize = 32;
constexpr int32_t presetCount = 70;
constexpr uint8_t currentValuesSlot = 70;
constexpr uint32_t presetSlotSize = 0x5200;
constexpr int32_t ethernetInfoSize = 39;
constexpr size_t deviceInfoSize = 153;
constexpr size_t reportEntrySize = 10;
constexpr size_t maxReportEntries = 400;
constexpr uint32_t noDesignSize = 0xFFFFFFFFu;
constexpr size_t maxFileNameSize = 64;

/** Appends big-endian numbers and fixed text fields to a payload. */
class VPayloadWriter
{
public:
    VPayloadWriter& u8(uint8_t value);
    VPayloadWriter& u16(uint16_t value);
    VPayloadWriter& u32(uint32_t value);
    VPayloadWriter& bytes(const void* data, size_t size);
    /** The text's UTF-8 bytes padded with 0 to the field; false (and nothing appended) when they do not fit. */
    bool text(const juce::String& value, int32_t fieldSize);

    juce::MemoryBlock block;
};

/** Reads big-endian numbers and fields from a payload; every read past the end fails and leaves the reader
    failed, so a caller checks ok() once at the end. */
class VPayloadReader
{
public:
    VPayloadReader(const void* data, size_t size) noexcept : bytesStart(static_cast<const uint8_t*>(data)), total(size) {}
    explicit VPayloadReader(const juce::MemoryBlock& block) noexcept : VPayloadReader(block.getData(), block.getSize()) {}

    uint8_t u8();
    uint16_t u16();
    uint32_t u32();
    /** A pointer to the next size bytes, or null (and failed) when fewer are left. */
    const uint8_t* take(size_t size);
    /** A fixed text field (bytes up to the first 0 or 0xFF). */
    juce::String text(int32_t fieldSize);

    size_t remaining() const noexcept { return total - position; }
    bool ok() const noexcept { return ! failed; }
    bool atEnd() const noexcept { return ! failed && position == total; }

private:
    const uint8_t* bytesStart;
    size_t total;
    size_t position = 0;
    bool failed = false;
};

/** One value of a parameter report or read. */
struct VParameterValue
{
    uint16_t moduleID = 0;
    uint32_t key32 = 0;
    uint32_t value = 0;
};

/** The 153-byte device information of a record (and its status mask). */
juce::MemoryBlock vencodeDeviceInfo(const VCastorinDeviceID& record);
/** Fills the record from a device information payload; false (record untouched) when the size is wrong. */
bool vdecodeDeviceInfo(const juce::MemoryBlock& payload, VCastorinDeviceID& record);

/** The entries of a parameter report with the sending device's id; false when the payload is not exactly
    8 + 10 n bytes with n from 1 to 400 and the count n. */
bool vdecodeParameterReport(const juce::MemoryBlock& payload, int64_t& deviceID, std::vector<VParameterValue>& values);

/** The MAC at the start of a heartbeat, notice or UDP test answer as the device id; false when it is short. */
bool vdecodeDeviceMAC(const juce::MemoryBlock& payload, int64_t& deviceID);
} // namespace VCastorinProtocol
