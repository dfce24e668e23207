#include "DevsimSerialCodec.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

namespace devsim
{
// --- serial bridges ------------------------------------------------------------------------------------------
namespace
{
uint8_t bridgeChecksum(const uint8_t* data, size_t size)
{
    unsigned sum = 0;
    for (size_t i = 0; i < size; ++i)
        sum += data[i];
    return uint8_t(-sum);
}

void putSettings(Bytes& out, const Bridge& b)
{
    putBytes(out, b.ip, 4);
    putBytes(out, b.mask, 4);
    putBytes(out, b.gateway, 4);
    put8(out, b.dhcp);
    put16(out, b.devicePort);
    put8(out, b.mode);
    put32(out, b.baud);
    put8(out, b.line);
    putBytes(out, b.target, 4);
    put16(out, b.targetPort);
}

bool knownBaudRate(uint32_t baud)
{
    for (uint32_t rate : { 600u, 1200u, 2400u, 9600u, 14400u, 19200u, 38400u, 56000u, 57600u, 115200u })
        if (rate == baud)
            return true;
    return false;
}
} // namespace

Bytes packBridge(uint8_t command, const Bytes& payload)
{
    Bytes out { 0x49, 0x32, command, uint8_t(payload.size()) };
    putBytes(out, payload.data(), payload.size());
    put8(out, bridgeChecksum(out.data(), out.size()));
    return out;
}

bool unpackBridge(const uint8_t* data, size_t size, uint8_t& command, Bytes& payload)
{
    if (size < 5 || data[0] != 0x49 || data[1] != 0x32 || data[3] > 200 || size != size_t(data[3]) + 5)
        return false;
    if (bridgeChecksum(data, size - 1) != data[size - 1])
        return false;
    command = data[2];
    payload.assign(data + 4, data + size - 1);
    return true;
}

Bytes bridgeAnswer(const Bridge& b)
{
    Bytes out;
    putBytes(out, b.mac, 6);
    put16(out, b.unitID);
    put8(out, b.unitType);
    putText(out, b.name, 16);
    putText(out, b.model, 16);
    putText(out, b.version, 8);
    putSettings(out, b);
    return out;
}

int applyBridgeSettings(Bridge& b, const Bytes& p)
{
    if (p.size() != 33 || std::memcmp(p.data(), b.mac, 6) != 0)
        return -1;
    const uint8_t* s = p.data() + 6;
    const uint8_t mode = s[15];
    const uint32_t baud = get32(s + 16);
    const uint8_t line = s[20];
    // A line byte uses bits 0 to 5 only; parity 16 alone (even without parity on) is no setting.
    if ((mode != 1 && mode != 2 && mode != 3) || ! knownBaudRate(baud) || (line & 0xC0) != 0 || (line & 0x18) == 0x10)
        return 1;
    std::memcpy(b.ip, s, 4);
    std::memcpy(b.mask, s + 4, 4);
    std::memcpy(b.gateway, s + 8, 4);
    b.dhcp = s[12];
    b.devicePort = get16(s + 13);
    b.mode = mode;
    b.baud = baud;
    b.line = line;
    std::memcpy(b.target, s + 21, 4);
    b.targetPort = get16(s + 25);
    return 0;
}

// --- 3rd-party layouts ---------------------------------------------------------------------------------------
namespace
{
Bytes text(const std::string& characters)
{
    return Bytes(characters.begin(), characters.end());
}

std::vector<Layout> makeLayouts()
{
    std::vector<Layout> all;
    {
        Layout l;   // a projector: ASCII, CR, a three-digit volume
        l.name = "projector";
        l.end = { 0x0D };
        l.valueFormat = 1, l.valueStart = 5, l.valueLength = 3;
        l.read = text("VOL?\r");
        l.write = text("VOL=000\r");
        l.reply = text("VOL=000\r");
        l.writeAnswer = text("OK\r");
        all.push_back(l);
    }
    {
        Layout l;   // a camera: ASCII, CR and the end byte 0x0F, a zoom with one decimal
        l.name = "camera";
        l.end = { 0x0D, 0x0F };
        l.valueFormat = 1, l.valueStart = 6, l.valueLength = 5, l.decimals = 1;
        l.read = text("ZOOM?\r\x0f");
        l.write = text("ZOOM 000.0\r\x0f");
        l.reply = text("ZOOM 000.0\r\x0f");
        all.push_back(l);
    }
    {
        Layout l;   // an amplifier: STX ... ETX frames of 7 bytes, sum after the start byte, a 16-bit level
        l.name = "amplifier";
        l.startByte = 0x02;
        l.end = { 0x03 };
        l.fixedLength = true;
        l.checksum = 2, l.checksumStart = 6, l.checksumLength = 1;
        l.valueFormat = 3, l.valueStart = 4, l.valueLength = 2;
        l.read = { 0x02, 0x10, 0x01, 0x00, 0x00, 0x00, 0x03 };
        l.write = { 0x02, 0x20, 0x01, 0x00, 0x00, 0x00, 0x03 };
        l.reply = { 0x02, 0x90, 0x01, 0x00, 0x00, 0x00, 0x03 };
        all.push_back(l);
    }
    {
        Layout l;   // a matrix switcher: 9-byte frames without end bytes, a 16-bit sum, a 32-bit input number
        l.name = "matrix";
        l.fixedLength = true;
        l.checksum = 1, l.checksumStart = 8, l.checksumLength = 2;
        l.valueFormat = 2, l.valueStart = 4, l.valueLength = 4;
        l.read = { 0xA5, 0x11, 0x03, 0, 0, 0, 0, 0, 0 };
        l.write = { 0xA5, 0x21, 0x03, 0, 0, 0, 0, 0, 0 };
        l.reply = { 0xA5, 0x91, 0x03, 0, 0, 0, 0, 0, 0 };
        all.push_back(l);
    }
    {
        Layout l;   // a processor of the KT/KW kind: ASCII, base-96 value, the checksum byte before CR
        l.name = "processor";
        l.end = { 0x0D };
        l.checksum = 3;
        l.valueFormat = 5, l.valueStart = 3, l.valueLength = 3;
        l.read = text("GV1?\r");
        l.write = text("S1   ?\r");
        l.reply = text("V1   ?\r");
        all.push_back(l);
    }
    {
        Layout l;   // a mixer: 4-byte frames ending in 0x0F, a signed 8-bit gain
        l.name = "mixer";
        l.end = { 0x0F };
        l.fixedLength = true;
        l.valueFormat = 4, l.valueStart = 3, l.valueLength = 1;
        l.read = { 100, 2, 0, 0x0F };
        l.write = { 200, 2, 0, 0x0F };
        l.reply = { 228, 2, 0, 0x0F };
        all.push_back(l);
    }
    return all;
}

int64_t checksumFirst(const Layout& l)
{
    return l.checksum == 1 ? 1 : (l.startByte >= 0 ? 2 : 1);
}

bool fieldFits(const Layout& l, size_t n)
{
    return l.checksumStart > (l.startByte >= 0 ? 1 : 0)
           && size_t(l.checksumStart - 1 + l.checksumLength) + l.end.size() <= n;
}
} // namespace

const Layout* findLayout(const std::string& name)
{
    static const std::vector<Layout> layouts = makeLayouts();
    for (const auto& layout : layouts)
        if (layout.name == name)
            return &layout;
    return nullptr;
}

void putCommandChecksum(const Layout& l, Bytes& c)
{
    const int64_t n = int64_t(c.size()), m = n - int64_t(l.end.size());
    if (l.checksum == 3 && n >= 3 && m >= 1)
    {
        unsigned sum = 0;
        for (int64_t p = 1; p < m; ++p)
            sum += c[size_t(p - 1)];
        c[size_t(m - 1)] = uint8_t((sum % 256) % 96 + 0x20);
        return;
    }
    if ((l.checksum != 1 && l.checksum != 2) || ! fieldFits(l, c.size()))
        return;
    for (int i = 0; i < l.checksumLength; ++i)
        c[size_t(l.checksumStart - 1 + i)] = 0;
    int32_t sum = 0;   // the bytes as signed numbers, low byte first
    for (int64_t p = checksumFirst(l); p <= m; ++p)
        sum += int8_t(c[size_t(p - 1)]);
    for (int i = 0; i < l.checksumLength; ++i)
        c[size_t(l.checksumStart - 1 + i)] = uint8_t(uint32_t(sum) >> (8 * i));
}

void putReplyChecksum(const Layout& l, Bytes& r)
{
    const int64_t n = int64_t(r.size()), m = n - int64_t(l.end.size());
    if (l.checksum == 3 && n >= 3 && m >= 1)
    {
        unsigned sum = 0;   // the full sum, not the sum modulo 256 of a command
        for (int64_t p = 1; p < m; ++p)
            sum += r[size_t(p - 1)];
        r[size_t(m - 1)] = uint8_t(sum % 96 + 0x20);
        return;
    }
    if ((l.checksum != 1 && l.checksum != 2) || ! fieldFits(l, r.size()))
        return;
    for (int i = 0; i < l.checksumLength; ++i)
        r[size_t(l.checksumStart - 1 + i)] = 0;
    uint32_t sum = 0;   // unsigned bytes, high byte first
    for (int64_t p = checksumFirst(l); p <= m; ++p)
        sum += r[size_t(p - 1)];
    for (int i = 0; i < l.checksumLength; ++i)
        r[size_t(l.checksumStart - 1 + i)] = uint8_t(sum >> (8 * (l.checksumLength - 1 - i)));
}

bool commandChecksumValid(const Layout& l, const Bytes& c)
{
    Bytes copy = c;
    putCommandChecksum(l, copy);
    return copy == c;
}

bool readDecimalText(const std::string& text, int decimals, int64_t& value)
{
    size_t at = ! text.empty() && text[0] == '-' ? 1 : 0;
    const size_t first = at;
    int64_t whole = 0, fraction = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9' && at - first < 12; ++at)
        whole = whole * 10 + (text[at] - '0');
    if (at == first)
        return false;
    int fractionDigits = 0;
    if (at < text.size() && text[at] == '.' && decimals > 0)
    {
        for (++at; at < text.size() && text[at] >= '0' && text[at] <= '9' && fractionDigits < decimals; ++at)
            fraction = fraction * 10 + (text[at] - '0'), ++fractionDigits;
        if (fractionDigits == 0)
            return false;
    }
    if (at != text.size())
        return false;
    for (int i = 0; i < decimals; ++i)
        whole *= 10;
    for (int i = fractionDigits; i < decimals; ++i)
        fraction *= 10;
    value = (first == 1 ? -1 : 1) * (whole + fraction);
    return ! (first == 1 && value == 0);
}

bool putValue(const Layout& l, Bytes& message, int32_t value)
{
    if (l.valueStart < 1 || size_t(l.valueStart - 1 + l.valueLength) > message.size())
        return false;
    uint8_t* at = message.data() + (l.valueStart - 1);
    switch (l.valueFormat)
    {
        case 1: {
            char digits[64];
            int written = 0;
            if (l.decimals >= 1 && l.decimals <= 4)
                written = std::snprintf(digits, sizeof(digits), "%0*.*f", l.valueLength, l.decimals, value / std::pow(10.0, l.decimals));
            else
                written = std::snprintf(digits, sizeof(digits), "%0*d", l.valueLength, int(value));
            // A text longer than its field would go out cut, as another value.
            if (written != l.valueLength)
                return false;
            std::memcpy(at, digits, size_t(l.valueLength));
            return true;
        }
        case 2: if (l.valueLength != 4) return false; for (int i = 0; i < 4; ++i) at[i] = uint8_t(uint32_t(value) >> (24 - 8 * i)); return true;
        case 3: if (l.valueLength != 2 || value < 0 || value > 0xFFFF) return false; at[0] = uint8_t(uint32_t(value) >> 8), at[1] = uint8_t(value); return true;
        case 4: if (l.valueLength != 1 || value < -128 || value > 127) return false; at[0] = uint8_t(value); return true;
        case 5: {
            int64_t v = value;
            if (v < 0)
                return false;
            for (int i = l.valueLength - 1; i >= 0; --i)
            {
                at[i] = uint8_t(0x20 + v % 96);
                v /= 96;
            }
            return v == 0;
        }
        default: return false;
    }
}

bool getValue(const Layout& l, const Bytes& message, int32_t& value)
{
    if (l.valueStart < 1 || size_t(l.valueStart - 1 + l.valueLength) > message.size())
        return false;
    const uint8_t* at = message.data() + (l.valueStart - 1);
    int64_t v = 0;
    switch (l.valueFormat)
    {
        case 1: {
            // The field's text up to a zero byte, as the console reads it.
            std::string digits;
            for (int i = 0; i < l.valueLength && at[i] != 0; ++i)
                digits += char(at[i]);
            if (! readDecimalText(digits, l.decimals >= 1 && l.decimals <= 4 ? l.decimals : 0, v))
                return false;
            break;
        }
        case 2: v = int32_t(get32(at)); break;
        case 3: v = get16(at); break;
        case 4: v = int8_t(at[0]); break;
        case 5:
            for (int i = 0; i < l.valueLength; ++i)
            {
                if (at[i] < 0x20 || at[i] > 0x7F)
                    return false;
                v = v * 96 + (at[i] - 0x20);
                if (v > INT32_MAX)
                    return false;
            }
            break;
        default: return false;
    }
    if (v < INT32_MIN || v > INT32_MAX)
        return false;
    value = int32_t(v);
    return true;
}

Bytes readCommand(const Layout& l)
{
    Bytes c = l.read;
    putCommandChecksum(l, c);
    return c;
}

Bytes writeCommand(const Layout& l, int32_t value)
{
    Bytes c = l.write;
    putValue(l, c, value);
    putCommandChecksum(l, c);
    return c;
}

Bytes replyFor(const Layout& l, int32_t value)
{
    Bytes r = l.reply;
    putValue(l, r, value);
    putReplyChecksum(l, r);
    return r;
}

bool matchesTemplate(const Layout& l, const Bytes& command, const Bytes& pattern)
{
    if (command.size() != pattern.size())
        return false;
    const int64_t m = int64_t(command.size()) - int64_t(l.end.size());
    for (int64_t p = 1; p <= int64_t(command.size()); ++p)
    {
        const bool inValue = l.valueStart > 0 && p >= l.valueStart && p < l.valueStart + l.valueLength;
        const bool inChecksum = (l.checksum == 3 && p == m)
                             || ((l.checksum == 1 || l.checksum == 2) && p >= l.checksumStart
                                 && p < l.checksumStart + l.checksumLength);
        if (! inValue && ! inChecksum && command[size_t(p - 1)] != pattern[size_t(p - 1)])
            return false;
    }
    return true;
}

// --- the document's examples -----------------------------------------------------------------------------------
namespace
{
Bridge exampleBridge()
{
    Bridge b;
    const uint8_t mac[6] = { 0x02, 0x00, 0x5e, 0x20, 0x00, 0x1e };
    std::memcpy(b.mac, mac, 6);
    b.unitID = 7;
    b.unitType = 1;
    b.name = "Lobby Bridge";
    const uint8_t ip[4] = { 192, 0, 2, 30 }, gateway[4] = { 192, 0, 2, 1 };
    std::memcpy(b.ip, ip, 4);
    std::memcpy(b.gateway, gateway, 4);
    return b;
}

std::string hex(const Bytes& bytes)
{
    std::string out;
    char pair[4];
    for (size_t i = 0; i < bytes.size(); ++i)
    {
        std::snprintf(pair, sizeof(pair), i == 0 ? "%02x" : " %02x", bytes[i]);
        out += pair;
    }
    return out;
}
} // namespace

int checkGolden(const std::string& documentPath)
{
    std::ifstream document(documentPath);
    std::map<std::string, Bytes> bridgeExamples, partyExamples, refusedExamples;
    for (std::string line; std::getline(document, line);)
    {
        const bool bridge = line.rfind("golden-bridge ", 0) == 0, party = line.rfind("golden-3rdparty ", 0) == 0;
        const bool refusedParty = line.rfind("golden-3rdparty-refused ", 0) == 0;
        if (! bridge && ! party && ! refusedParty)
            continue;
        const auto colon = line.find(':');
        const auto space = line.find(' ');
        if (colon == std::string::npos)
            continue;
        Bytes bytes;
        std::istringstream tokens(line.substr(colon + 1));
        for (std::string token; tokens >> token;)
            bytes.push_back(uint8_t(std::stoul(token, nullptr, 16)));
        (bridge ? bridgeExamples : refusedParty ? refusedExamples : partyExamples)[line.substr(space + 1, colon - space - 1)] = bytes;
    }

    int checked = 0;
    bool failed = false;
    auto expect = [&](const std::string& name, const std::map<std::string, Bytes>& examples, const Bytes& made) {
        const auto found = examples.find(name);
        ++checked;
        if (found == examples.end() || found->second != made)
        {
            std::fprintf(stderr, "devsim: example %s differs; the simulator makes: %s\n", name.c_str(), hex(made).c_str());
            failed = true;
        }
    };

    Bridge bridge = exampleBridge();
    const uint8_t consoleMAC[6] = { 0x02, 0, 0, 0, 0, 0x01 }, consoleIP[4] = { 192, 0, 2, 10 };
    Bytes request;
    putBytes(request, consoleMAC, 6);
    putBytes(request, consoleIP, 4);
    expect("discovery-request", bridgeExamples, packBridge(discovery, request));
    expect("discovery-answer", bridgeExamples, packBridge(discoveryAnswer, bridgeAnswer(bridge)));
    uint8_t command = 0;
    Bytes payload;
    const auto settingsRequest = bridgeExamples.find("settings-request");
    if (settingsRequest == bridgeExamples.end()
        || ! unpackBridge(settingsRequest->second.data(), settingsRequest->second.size(), command, payload)
        || command != settings || applyBridgeSettings(bridge, payload) != 0)
    {
        std::fprintf(stderr, "devsim: example settings-request is not a settings request for the example bridge\n");
        failed = true;
    }
    Bytes answer { 0 };
    const auto identity = bridgeAnswer(bridge);
    answer.insert(answer.end(), identity.begin(), identity.end());
    expect("settings-answer", bridgeExamples, packBridge(settingsAnswer, answer));

    // 3rd-party examples are named <layout>-read, <layout>-write-<value> and <layout>-reply-<value>.
    for (const auto& [name, bytes] : partyExamples)
    {
        const auto dash = name.find('-');
        const Layout* layout = findLayout(name.substr(0, dash));
        const auto rest = dash == std::string::npos ? std::string() : name.substr(dash + 1);
        if (layout == nullptr)
        {
            std::fprintf(stderr, "devsim: example %s names no layout\n", name.c_str());
            failed = true;
            continue;
        }
        if (rest == "read")
            expect(name, partyExamples, readCommand(*layout));
        else if (rest.rfind("write-", 0) == 0)
            expect(name, partyExamples, writeCommand(*layout, int32_t(std::stol(rest.substr(6)))));
        else if (rest.rfind("reply-", 0) == 0)
            expect(name, partyExamples, replyFor(*layout, int32_t(std::stol(rest.substr(6)))));
    }

    // What the document refuses: a write of a value its field cannot hold, a reply whose value field is not in the
    // form its format writes.
    for (const auto& [name, bytes] : refusedExamples)
    {
        const auto dash = name.find('-');
        const Layout* layout = findLayout(name.substr(0, dash));
        const auto rest = dash == std::string::npos ? std::string() : name.substr(dash + 1);
        Bytes message = layout != nullptr ? layout->write : Bytes();
        int32_t value = 0;
        const bool refused = layout != nullptr
                             && (rest.rfind("write-", 0) == 0 ? ! putValue(*layout, message, int32_t(std::stol(rest.substr(6))))
                                                              : ! getValue(*layout, bytes, value));
        ++checked;
        if (! refused)
        {
            std::fprintf(stderr, "devsim: refused example %s is taken by the simulator\n", name.c_str());
            failed = true;
        }
    }
    return failed ? -1 : checked;
}
} // namespace devsim
