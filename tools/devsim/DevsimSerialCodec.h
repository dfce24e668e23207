#pragma once

// The simulator's own codec of the serial-bridge protocol and of the 3rd-party device layouts, written from
// docs/device-protocol.md ("Serial bridges", "3rd-party devices") alone and sharing no code with the console.

#include "DevsimCodec.h"

#include <string>

namespace devsim
{
// --- serial bridges ------------------------------------------------------------------------------------------
struct Bridge
{
    uint8_t mac[6] {};
    uint16_t unitID = 0;
    uint8_t unitType = 0;
    std::string name, model = "SB-1", version = "1.3";
    uint8_t ip[4] {}, mask[4] { 255, 255, 255, 0 }, gateway[4] {};
    uint8_t dhcp = 0;
    uint16_t devicePort = 4001;
    uint8_t mode = 3;
    uint32_t baud = 9600;
    uint8_t line = 3;
    uint8_t target[4] {};
    uint16_t targetPort = 0;
};

enum BridgeCommand : uint8_t { discovery = 0x01, settings = 0x02, discoveryAnswer = 0x81, settingsAnswer = 0x82 };

Bytes packBridge(uint8_t command, const Bytes& payload);
/** A whole datagram: its command and payload, or false (header, length, checksum). */
bool unpackBridge(const uint8_t* data, size_t size, uint8_t& command, Bytes& payload);
Bytes bridgeAnswer(const Bridge& bridge);
/** Applies a settings request meant for this bridge; the status to answer (0 applied, 1 refused), or -1 when the
    request names another bridge or has the wrong size. */
int applyBridgeSettings(Bridge& bridge, const Bytes& payload);

// --- 3rd-party layouts ---------------------------------------------------------------------------------------
/** One simulated 3rd-party device kind: its framing, checksum and value coding, and its three messages as
    templates (the value and checksum fields zero). */
struct Layout
{
    std::string name;
    int startByte = -1;          // -1: none
    Bytes end;                   // end bytes, last one ends a command
    bool fixedLength = false;    // commands and replies are cut by length rather than by the end byte
    int checksum = 0;            // 0 none, 1 sum from the first byte, 2 after the start byte, 3 KT/KW
    int checksumStart = 0, checksumLength = 0;
    int valueFormat = 1, valueStart = 0, valueLength = 0, decimals = 0;
    Bytes read, write, reply;    // complete templates, framing included
    Bytes writeAnswer;           // what the device answers to a write (empty: nothing)
};

const Layout* findLayout(const std::string& name);

/** The console's checksum of a command (the document's "command" form) / of a reply (its "reply" form). */
void putCommandChecksum(const Layout& layout, Bytes& command);
void putReplyChecksum(const Layout& layout, Bytes& reply);
bool commandChecksumValid(const Layout& layout, const Bytes& command);
bool putValue(const Layout& layout, Bytes& message, int32_t value);
/** Decimal text as the document writes every device's decimal field: an optional "-" (not before 0), digits and,
    with decimals, a "." and at most that many digits (no blanks, no "+", no exponent, no hex); the value times
    10^decimals. The generic devices read theirs with it too. */
bool readDecimalText(const std::string& text, int decimals, int64_t& value);
bool getValue(const Layout& layout, const Bytes& message, int32_t& value);

Bytes readCommand(const Layout& layout);
Bytes writeCommand(const Layout& layout, int32_t value);
Bytes replyFor(const Layout& layout, int32_t value);
/** Whether a command matches a template outside its value and checksum fields. */
bool matchesTemplate(const Layout& layout, const Bytes& command, const Bytes& pattern);

/** Checks the simulator's codec against the golden-bridge and golden-3rdparty examples of the document:
    prints each mismatch, answers the number of examples checked, or -1 when one failed. */
int checkGolden(const std::string& documentPath);
} // namespace devsim
