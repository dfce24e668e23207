// devsim: simulates devices of the processor family (processors, touch, PC and mini panels, site masters, the
// legacy console) for the console's tests and benchmarks. It answers discovery and every command of
// docs/device-protocol.md, keeps designs, presets, panel files and parameter values while it runs, sends
// heartbeats and parameter reports, and can be told to fail. One process plays many devices; each may live in
// a network namespace of its own (its sockets are opened inside it).
//
//   devsim [--lifetime S] [--watch-stdin] [--heartbeat-ms MS] [--console-ports INFO,HEARTBEAT,REPORT]
//          [--device-port P] [--tcp-port P] [--state-dir DIR] --device FIELDS [--device FIELDS ...]
//   FIELDS: key=value pairs joined by ",": ip=A.B.C.D (required), netns=NAME, mac=12 hex digits, kind=processor|
//         touch|pc|mini|sitemaster|legacy, name=TEXT, password=TEXT, count=N (N devices, addresses and MACs
//         counting up), design=BYTES (a stored netlist of that size), fail=silent|bad-checksum|drop-mid-transfer,
//         slow=MS (every reply that late), drop-after=N (segments before the drop, default 8; 0 also drops every
//         file write), check=images
//         (a netlist or preset that breaks docs/compiler.md's layout is refused at its commit, answer 1),
//         model=TEXT (the reported model name in place of the kind's), version=TEXT (the reported firmware
//         version, default 1.0.0), status=N (the heartbeat's status mask, 0 to 63, default 1: busy)
//   --generic FIELDS: a device of a generic protocol (DevsimGeneric.h): ip=, protocol=ID, netns=, library=, fail=
//
// Serial bridges (--bridge FIELDS) and 3rd-party devices (--thirdparty FIELDS) are played as well, on a thread of
// their own (DevsimSerial.h gives their fields); --check-golden DOCUMENT checks the simulator's codec of them
// against the document's examples and ends.
//
// A device sends its heartbeat by itself once a second, as a real one does from the moment it is switched on: to
// the console that last spoke to it, and until one has, to the broadcast address of its subnet, so that a console
// that knew it before a restart hears it come back. With --state-dir each device keeps its name, password, design,
// presets, panel files and parameter values in DIR/<mac>.state, written whenever they change and read at the start,
// so that a power cycle (the process killed and started again with the same DIR) can be rehearsed.
//
// It prints "READY <devices>" once every socket is open, and ends after its lifetime (default 120 s), or with
// --watch-stdin also when its standard input closes.
//
// The images it receives are checked for their size and hash; with check=images a netlist's and a preset's inner
// layout too (DevsimImageCheck), and a refusal is printed as "IMAGE-REJECTED kind slot reason" on stderr.

#include "DevsimCodec.h"
#include "DevsimGeneric.h"
#include "DevsimImageCheck.h"
#include "DevsimNetns.h"
#include "DevsimParameterStore.h"
#include "DevsimSerial.h"
#include "DevsimSerialCodec.h"

#include <juce_core/juce_core.h>
#include <juce_cryptography/juce_cryptography.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sched.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace devsim;

namespace
{
using Clock = std::chrono::steady_clock;

int64_t nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count();
}

struct Ports
{
    int info = 10002, heartbeat = 10003, report = 10006, device = 10002, tcp = 10001;
};

struct Staging
{
    uint32_t total = 0;
    Bytes bytes;
};

struct Device
{
    // identity
    uint8_t mac[6] {};
    uint16_t bootID = 0x0101;
    std::string name, model, version = "1.0.0", password;
    uint8_t ip[4] {}, gateway[4] {}, mask[4] { 255, 255, 255, 0 };
    uint8_t dhcp = 0;
    uint8_t dante[26] {};   // two interfaces of 13 bytes as the device information carries them
    uint8_t lastPreset = 0;
    uint8_t statusMask = 0x01;
    std::string netns;
    // failures
    bool silent = false, badChecksum = false, dropMidTransfer = false, checkImages = false;
    int slowMs = 0, dropAfter = 8, segmentsThisTransfer = 0;
    // state
    std::map<std::pair<uint8_t, uint8_t>, Bytes> images;
    std::map<std::pair<uint8_t, uint8_t>, Staging> staging;
    uint32_t netlistInfoSize = 0xFFFFFFFF, schematicInfoSize = 0xFFFFFFFF;
    std::string netlistName, schematicName;
    Bytes presetMask = Bytes(70, 0);
    std::map<std::string, Bytes> files;
    ParameterStore parameters;
    // sockets
    int udp = -1, listener = -1;
    uint32_t consoleAddress = 0;   // network order; 0 until a console spoke
    uint16_t reportSeq = 0;
    juce::MemoryBlock savedState;   // what the state file holds
};

struct Connection
{
    int fd = -1;
    Device* device = nullptr;
    Bytes input;
};

struct Pending
{
    int64_t due = 0;
    int fd = -1;             // TCP connection, or -1 for UDP
    Device* device = nullptr;
    uint32_t address = 0;    // UDP destination (network order)
    int port = 0;
    Bytes bytes;
};

Ports ports;
std::vector<std::unique_ptr<Device>> devices;
std::map<int, Connection> connections;
std::vector<Pending> pending;

/** What a bulk transfer of one kind may carry: its longest segment, its largest image and whether that size is
    the only one taken (a preset slot, a 3rd-party configuration). */
struct TransferKind
{
    uint32_t segment = 0, largest = 0;
    bool exactSize = false;
};

const TransferKind* transferKind(uint8_t kind)
{
    static const std::map<uint8_t, TransferKind> kinds {
        { 1, { 1024, uint32_t(netlistImageSize), false } }, { 2, { 512, 4194304, false } },
        { 3, { 512, uint32_t(presetSlotSize), true } },     { 4, { 1024, 0x3C00, false } },
        // Firmware goes in segments of 512 or 4096 bytes, as the console chooses.
        { 5, { 4096, 64u * 1024 * 1024, false } },          { 6, { 1024, 8192, true } },
    };
    const auto found = kinds.find(kind);
    return found != kinds.end() ? &found->second : nullptr;
}

constexpr uint8_t presetKind = 3, presetSlots = 70, currentValuesSlot = 70;

/** Every kind has the one slot 0, but presets 0 to 69, and slot 70 of the presets (the current values) is read only. */
bool slotOfKind(uint8_t kind, uint8_t slot, bool reading)
{
    if (transferKind(kind) == nullptr)
        return false;
    if (kind != presetKind)
        return slot == 0;
    return slot < presetSlots || (reading && slot == currentValuesSlot);
}

const Bytes* storedNetlist(const Device& d)
{
    const auto found = d.images.find({ 1, 0 });
    return found != d.images.end() ? &found->second : nullptr;
}

/** The stored image of a kind and slot, or null when none is; the current values are made from the parameter
    store into scratch, so that a read of them always shows what DSP reads show. */
const Bytes* storedImage(const Device& d, uint8_t kind, uint8_t slot, Bytes& scratch)
{
    if (kind == presetKind && slot == currentValuesSlot)
    {
        scratch = d.parameters.currentValues(storedNetlist(d));
        return &scratch;
    }
    const auto found = d.images.find({ kind, slot });
    return found != d.images.end() ? &found->second : nullptr;
}

Bytes md5(const Bytes& data)
{
    const auto block = juce::MD5(data.data(), data.size()).getRawChecksumData();
    const auto* start = static_cast<const uint8_t*>(block.getData());
    return Bytes(start, start + block.getSize());
}

Bytes deviceInfo(const Device& d)
{
    Bytes out;
    putBytes(out, d.mac, 6);
    put16(out, d.bootID);
    putText(out, d.name, 32);
    putText(out, d.model, 32);
    putText(out, d.version, 16);
    putBytes(out, d.ip, 4);
    putBytes(out, d.gateway, 4);
    putBytes(out, d.mask, 4);
    put8(out, d.dhcp);
    putText(out, d.password, 8);
    for (uint8_t b : { 3, 1, 5, 2, 255, 1 })
        put8(out, b);
    put8(out, d.lastPreset);
    put8(out, 0);
    putBytes(out, d.dante, 26);
    // The sizes the console gave with the design information (0x0012, 0x001A), as 0x0011 and 0x0019 report them.
    put32(out, d.netlistInfoSize);
    put32(out, d.schematicInfoSize);
    put16(out, d.statusMask);
    return out;
}

void queue(Device& d, int fd, uint32_t address, int port, const Message& message)
{
    Pending item;
    item.due = nowMs() + d.slowMs;
    item.fd = fd;
    item.device = &d;
    item.address = address;
    item.port = port;
    item.bytes = pack(message, d.badChecksum);
    pending.push_back(std::move(item));
}

void sendUDP(Device& d, uint32_t address, int port, const Message& message)
{
    if (address != 0)
        queue(d, -1, address, port, message);
}

Message reply(const Message& request, uint8_t status, const Bytes& data = {})
{
    Message out;
    out.cpu = request.extended ? request.cpu : uint16_t(request.cpu | 0x8000);
    out.seq = request.seq;
    out.body.push_back(status);
    if (status == 0)
        out.body.insert(out.body.end(), data.begin(), data.end());
    return out;
}

void sendReport(Device& d, uint16_t module, uint32_t key, uint32_t value)
{
    Message report;
    report.cpu = 0x8002;
    report.seq = ++d.reportSeq;
    putBytes(report.body, d.mac, 6);
    put16(report.body, 1);
    put16(report.body, module);
    put32(report.body, key);
    put32(report.body, value);
    sendUDP(d, d.consoleAddress, ports.report, report);
}

void closeConnection(int fd)
{
    ::close(fd);
    connections.erase(fd);
    for (auto& item : pending)
        if (item.fd == fd)
            item.fd = -2;   // dropped
}

/** Handles one request; false when the connection must be dropped (a simulated failure). */
bool handle(Device& d, const Message& m, int fd, uint32_t from)
{
    const auto& b = m.body;
    const size_t n = b.size();
    auto answer = [&](uint8_t status, const Bytes& data = {}) {
        if (fd >= 0)
            queue(d, fd, 0, 0, reply(m, status, data));
    };
    auto onOff = [&]() -> bool { return n == 1 && b[0] <= 1; };

    // UDP carries discovery, the heartbeat request, the UDP test and the remote reset, and nothing else; those
    // three that are answered by UDP are no TCP requests.
    const bool udpMessage = m.cpu == 0x0000 || m.cpu == 0x000E || m.cpu == 0x0037;
    if (fd < 0 && ! udpMessage && m.cpu != 0x0001)
        return true;
    if (fd >= 0 && udpMessage)
        return answer(2), true;
    // A UDP request of the wrong length has no status to carry the refusal: it is dropped.
    if (fd < 0 && n != (m.cpu == 0x000E ? 10u : 0u))
        return true;
    // Only a request the device takes makes its sender the console that heartbeats and reports go to.
    d.consoleAddress = from;

    switch (m.cpu)
    {
        case 0x0000: {   // heartbeat request: the answer copies its sequence, as every answer does
            Message beat;
            beat.cpu = 0x8000;
            beat.seq = m.seq;
            putBytes(beat.body, d.mac, 6);
            put16(beat.body, d.statusMask);
            sendUDP(d, from, ports.heartbeat, beat);
            return true;
        }
        case 0x000E: {   // device information
            Message info;
            info.cpu = 0x800E;
            info.seq = m.seq;
            info.body = deviceInfo(d);
            sendUDP(d, from, ports.info, info);
            return true;
        }
        case 0x0037: {   // UDP test
            Message test;
            test.cpu = 0x8037;
            test.seq = m.seq;
            putBytes(test.body, d.mac, 6);
            sendUDP(d, from, ports.heartbeat, test);
            return true;
        }
        case 0x0001:
            d.staging.clear();
            answer(n == 0 ? 0 : 1);
            return true;
        case 0x0003:
            if (n != 8) return answer(1), true;
            d.password = getText(b.data(), 8);
            return answer(0), true;
        case 0x000B: {
            const auto newName = n == 32 ? getText(b.data(), 32) : std::string();
            if (newName.empty()) return answer(1), true;
            d.name = newName;
            return answer(0), true;
        }
        case 0x000C:
            if (n != 39) return answer(1), true;
            std::memcpy(d.mask, b.data() + 4, 4);
            std::memcpy(d.gateway, b.data() + 8, 4);
            d.dhcp = b[12];
            return answer(0), true;   // the address itself stays: the simulator keeps its sockets
        case 0x000D: case 0x002A: case 0x0050:
            if (! onOff()) return answer(1), true;
            // The heartbeat's status mask says what the device does: bit 1 front panel flashing, bit 2 muted.
            if (m.cpu == 0x000D || m.cpu == 0x002A)
            {
                const uint8_t bit = m.cpu == 0x000D ? 0x02 : 0x04;
                d.statusMask = uint8_t(b[0] ? d.statusMask | bit : d.statusMask & ~bit);
            }
            return answer(0), true;
        case 0x000F: {
            Bytes data;
            Bytes flags(70, 0xFF);
            for (int slot = 0; slot < 70; ++slot)
                if (d.images.count({ 3, uint8_t(slot) }))
                    flags[size_t(slot)] = d.presetMask[size_t(slot)];
            data = flags;
            for (int slot = 0; slot < 70; ++slot)
                if (flags[size_t(slot)] != 0xFF)
                {
                    // The name field of the stored slot as it is, and the slot's image hash (not the content
                    // hash the slot carries in its own hash field).
                    const auto& stored = d.images[{ 3, uint8_t(slot) }];
                    putBytes(data, stored.data() + 2, 16);
                    const auto hash = md5(stored);
                    static const char* hex = "0123456789abcdef";
                    std::string text;
                    for (auto byte : hash) { text += hex[byte >> 4]; text += hex[byte & 15]; }
                    putText(data, text, 32);
                }
            return answer(0, data), true;
        }
        case 0x0010:
            if (n != 70) return answer(1), true;
            d.presetMask.assign(b.begin(), b.end());
            return answer(0), true;
        case 0x0011: case 0x0019: {
            Bytes data;
            const bool netlist = m.cpu == 0x0011;
            put32(data, netlist ? d.netlistInfoSize : d.schematicInfoSize);
            putText(data, netlist ? d.netlistName : d.schematicName, 32);
            return answer(0, data), true;
        }
        case 0x0012: case 0x001A:
            if (n != 36) return answer(1), true;
            (m.cpu == 0x0012 ? d.netlistInfoSize : d.schematicInfoSize) = get32(b.data());
            (m.cpu == 0x0012 ? d.netlistName : d.schematicName) = getText(b.data() + 4, 32);
            return answer(0), true;
        case 0x0027: case 0x0029: case 0x0036: case 0x0049:
            if (n != 0) return answer(1), true;
            if (m.cpu == 0x0049)
            {
                d.images.clear();
                d.staging.clear();
                d.files.clear();
                d.parameters.clear();
                d.presetMask.assign(presetSlots, 0);
                d.netlistInfoSize = d.schematicInfoSize = 0xFFFFFFFF;
                d.netlistName.clear();
                d.schematicName.clear();
            }
            return answer(0), true;
        case 0x0031: {
            if (n != 1 || b[0] >= 70) return answer(1), true;
            d.lastPreset = b[0];
            const auto* netlist = storedNetlist(d);
            if (const auto preset = d.images.find({ 3, b[0] }); preset != d.images.end() && netlist != nullptr)
                d.parameters.recall(*netlist, preset->second);
            answer(0);
            Message notice;
            notice.cpu = 0x8035;
            notice.seq = ++d.reportSeq;
            putBytes(notice.body, d.mac, 6);
            sendUDP(d, from, ports.report, notice);
            return true;
        }
        case 0x0004: {
            if (n != 10) return answer(1), true;
            const auto module = get16(b.data());
            const auto key = get32(b.data() + 2);
            const auto value = get32(b.data() + 6);
            d.parameters.write({ module, key }, value);
            answer(0);
            sendReport(d, module, key, value);
            return true;
        }
        case 0x0005: {
            if (n != 6) return answer(1), true;
            Bytes data(b.begin(), b.end());
            put32(data, d.parameters.read({ get16(b.data()), get32(b.data() + 2) }));
            return answer(0, data), true;
        }
        case 0x0020: {   // bulk write segment
            if (n < 12) return answer(1), true;
            const uint8_t kind = b[0], slot = b[1];
            const auto total = get32(b.data() + 2), offset = get32(b.data() + 6);
            const auto length = get16(b.data() + 10);
            const auto* limits = transferKind(kind);
            if (n != size_t(12) + length || ! slotOfKind(kind, slot, false) || length == 0 || length > limits->segment
                || total == 0 || total > limits->largest || (limits->exactSize && total != limits->largest))
                return answer(1), true;
            auto& stage = d.staging[{ kind, slot }];
            if (offset == 0)
            {
                stage.total = total;
                stage.bytes.clear();
                d.segmentsThisTransfer = 0;
            }
            if (stage.total != total || offset != stage.bytes.size() || size_t(offset) + length > total)
                return answer(1), true;
            if (d.dropMidTransfer && ++d.segmentsThisTransfer > d.dropAfter)
            {
                d.staging.clear();
                return false;   // breaks the connection off, as a device that lost power would
            }
            stage.bytes.insert(stage.bytes.end(), b.begin() + 12, b.end());
            Bytes data;
            put32(data, uint32_t(stage.bytes.size()));
            return answer(0, data), true;
        }
        case 0x0022: {   // commit
            if (n != 22 || ! slotOfKind(b[0], b[1], false)) return answer(1), true;
            const std::pair<uint8_t, uint8_t> key { b[0], b[1] };
            const auto found = d.staging.find(key);
            const bool matches = found != d.staging.end() && found->second.bytes.size() == get32(b.data() + 2)
                              && found->second.bytes.size() == found->second.total
                              && md5(found->second.bytes) == Bytes(b.begin() + 6, b.end());
            if (! matches)
            {
                if (found != d.staging.end())
                    d.staging.erase(found);
                return answer(3), true;
            }
            if (d.checkImages && (key.first == 1 || key.first == 3))
            {
                const auto stored = d.images.find({ 1, 0 });
                const auto reason = key.first == 1 ? checkNetlistImage(found->second.bytes)
                                                   : checkPresetImage(found->second.bytes,
                                                                      stored != d.images.end() ? &stored->second : nullptr);
                if (! reason.empty())
                {
                    // The bytes arrived as sent (their hash matched): what is wrong is the image itself.
                    std::fprintf(stderr, "IMAGE-REJECTED %d %d %s\n", key.first, key.second, reason.c_str());
                    d.staging.erase(found);
                    return answer(1), true;
                }
            }
            d.images[key] = std::move(found->second.bytes);
            d.staging.erase(found);
            return answer(0), true;
        }
        case 0x0021: {   // bulk read segment
            if (n != 8 || ! slotOfKind(b[0], b[1], true)) return answer(1), true;
            Bytes scratch;
            const auto* image = storedImage(d, b[0], b[1], scratch);
            const auto offset = get32(b.data() + 2);
            const auto length = get16(b.data() + 6);
            if (image == nullptr || length == 0 || length > transferKind(b[0])->segment
                || size_t(offset) + length > image->size())
                return answer(1), true;
            Bytes data;
            put32(data, offset);
            put16(data, length);
            putBytes(data, image->data() + offset, length);
            return answer(0, data), true;
        }
        case 0x0023: {
            if (n != 2 || ! slotOfKind(b[0], b[1], true)) return answer(1), true;
            Bytes scratch;
            const auto* image = storedImage(d, b[0], b[1], scratch);
            Bytes data;
            if (image == nullptr)
            {
                put32(data, 0xFFFFFFFF);
                data.resize(20, 0);
            }
            else
            {
                put32(data, uint32_t(image->size()));
                const auto hash = md5(*image);
                data.insert(data.end(), hash.begin(), hash.end());
            }
            return answer(0, data), true;
        }
        case 0x8200: case 0x8202: case 0x8204: {
            if (! m.extended || n < 1 || b[0] == 0 || b[0] > 64 || n < size_t(1) + b[0])
                return answer(1), true;
            if (d.dropMidTransfer && d.dropAfter == 0)
                return false;   // a file comes in one message: only drop-after=0 breaks it off
            d.files[std::string(b.begin() + 1, b.begin() + 1 + b[0])] = Bytes(b.begin() + 1 + b[0], b.end());
            return answer(0), true;
        }
        default:
            answer(2);
            return true;
    }
}

// --- the state kept across a restart ----------------------------------------------------------------------------

juce::File stateFolder;

juce::File stateFileOf(const Device& d)
{
    juce::String name;
    for (auto byte : d.mac)
        name << juce::String::toHexString(byte).paddedLeft('0', 2);
    return stateFolder.getChildFile(name + ".state");
}

constexpr uint32_t stateMagic = 0x44535431; // "DST1"

void writeBlock(juce::MemoryOutputStream& out, const Bytes& bytes)
{
    out.writeInt(int(bytes.size()));
    out.write(bytes.data(), bytes.size());
}

void writeText(juce::MemoryOutputStream& out, const std::string& text)
{
    writeBlock(out, Bytes(text.begin(), text.end()));
}

/** What the device keeps when it is switched off: its settings, its design, presets, files and values. */
juce::MemoryBlock stateOf(const Device& d)
{
    juce::MemoryOutputStream out;
    out.writeInt(int(stateMagic));
    writeText(out, d.name);
    writeText(out, d.password);
    out.write(d.gateway, 4);
    out.write(d.mask, 4);
    out.writeByte(char(d.dhcp));
    out.writeByte(char(d.lastPreset));
    out.writeInt(int(d.netlistInfoSize));
    out.writeInt(int(d.schematicInfoSize));
    writeText(out, d.netlistName);
    writeText(out, d.schematicName);
    writeBlock(out, d.presetMask);
    out.writeInt(int(d.images.size()));
    for (const auto& [place, bytes] : d.images)
    {
        out.writeByte(char(place.first));
        out.writeByte(char(place.second));
        writeBlock(out, bytes);
    }
    out.writeInt(int(d.files.size()));
    for (const auto& [name, bytes] : d.files)
    {
        writeText(out, name);
        writeBlock(out, bytes);
    }
    const auto& values = d.parameters.all();
    out.writeInt(int(values.size()));
    for (const auto& [parameter, value] : values)
    {
        out.writeShort(short(parameter.module));
        out.writeInt(int(parameter.key));
        out.writeInt(int(value));
    }
    return out.getMemoryBlock();
}

/** Reads the state back; false (the device as its fields make it) for a file that is not whole. */
bool readState(Device& d, const juce::MemoryBlock& block)
{
    juce::MemoryInputStream in(block, false);
    bool whole = true;
    auto readBlock = [&](Bytes& bytes) {
        const auto size = in.readInt();
        if (size < 0 || size > in.getNumBytesRemaining())
            return whole = false;
        bytes.resize(size_t(size));
        return whole = in.read(bytes.data(), size) == size;
    };
    auto readText = [&](std::string& text) {
        Bytes bytes;
        if (! readBlock(bytes))
            return false;
        text.assign(bytes.begin(), bytes.end());
        return true;
    };
    auto readCount = [&](int entrySize) {
        const auto count = in.readInt();
        if (count < 0 || int64_t(count) * entrySize > in.getNumBytesRemaining())
            return whole = false, 0;
        return count;
    };
    if (uint32_t(in.readInt()) != stateMagic)
        return false;
    Device read;
    if (! readText(read.name) || ! readText(read.password) || in.read(read.gateway, 4) != 4 || in.read(read.mask, 4) != 4)
        return false;
    read.dhcp = uint8_t(in.readByte());
    read.lastPreset = uint8_t(in.readByte());
    read.netlistInfoSize = uint32_t(in.readInt());
    read.schematicInfoSize = uint32_t(in.readInt());
    if (! readText(read.netlistName) || ! readText(read.schematicName) || ! readBlock(read.presetMask)
        || read.presetMask.size() != d.presetMask.size())
        return false;
    for (int count = readCount(6); whole && count-- > 0;)
    {
        const auto kind = uint8_t(in.readByte());
        const auto slot = uint8_t(in.readByte());
        readBlock(read.images[{ kind, slot }]);
    }
    for (int count = readCount(8); whole && count-- > 0;)
    {
        std::string name;
        if (readText(name))
            readBlock(read.files[name]);
    }
    for (int count = readCount(10); whole && count-- > 0;)
    {
        ParameterName parameter;
        parameter.module = uint16_t(in.readShort());
        parameter.key = uint32_t(in.readInt());
        read.parameters.write(parameter, uint32_t(in.readInt()));
    }
    if (! whole || ! in.isExhausted())
        return false;
    d.name = read.name;
    d.password = read.password;
    std::memcpy(d.gateway, read.gateway, 4);
    std::memcpy(d.mask, read.mask, 4);
    d.dhcp = read.dhcp;
    d.lastPreset = read.lastPreset;
    d.netlistInfoSize = read.netlistInfoSize;
    d.schematicInfoSize = read.schematicInfoSize;
    d.netlistName = read.netlistName;
    d.schematicName = read.schematicName;
    d.presetMask = read.presetMask;
    d.images = std::move(read.images);
    d.files = std::move(read.files);
    d.parameters = read.parameters;
    return true;
}

/** Writes the device's state when it differs from what was last written (whole files only: a new file
    replaces the old one). */
void saveStateIfChanged(Device& d)
{
    if (stateFolder == juce::File())
        return;
    auto state = stateOf(d);
    if (state == d.savedState)
        return;
    if (stateFileOf(d).replaceWithData(state.getData(), state.getSize()))
        d.savedState = std::move(state);
    else
        std::fprintf(stderr, "devsim: cannot write %s\n", stateFileOf(d).getFullPathName().toRawUTF8());
}

void loadState(Device& d)
{
    const auto file = stateFileOf(d);
    juce::MemoryBlock block;
    if (! file.existsAsFile())
        return;
    if (file.loadFileAsData(block) && readState(d, block))
        d.savedState = block;
    else
        std::fprintf(stderr, "devsim: ignoring the unreadable %s\n", file.getFullPathName().toRawUTF8());
}

/** Where a device's own heartbeat goes before a console spoke to it: its subnet's broadcast address. */
uint32_t subnetBroadcastOf(const Device& d)
{
    uint32_t address = 0, mask = 0;
    std::memcpy(&address, d.ip, 4);
    std::memcpy(&mask, d.mask, 4);
    return address | ~mask;
}

bool parseAddress(const std::string& text, uint8_t* bytes)
{
    in_addr address {};
    if (inet_pton(AF_INET, text.c_str(), &address) != 1)
        return false;
    std::memcpy(bytes, &address.s_addr, 4);
    return true;
}

bool openSockets(Device& d)
{
    const ScopedNetns space(d.netns);
    if (! space.entered())
        return false;

    sockaddr_in address {};
    address.sin_family = AF_INET;
    // Alone in a namespace a device hears broadcasts on any address; beside others it binds its own.
    if (d.netns.empty())
        std::memcpy(&address.sin_addr.s_addr, d.ip, 4);
    address.sin_port = htons(uint16_t(ports.device));
    d.udp = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    int on = 1;
    setsockopt(d.udp, SOL_SOCKET, SO_BROADCAST, &on, sizeof(on));
    bool ok = d.udp >= 0 && ::bind(d.udp, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;

    sockaddr_in tcpAddress {};
    tcpAddress.sin_family = AF_INET;
    std::memcpy(&tcpAddress.sin_addr.s_addr, d.ip, 4);
    tcpAddress.sin_port = htons(uint16_t(ports.tcp));
    d.listener = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    setsockopt(d.listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
    ok = ok && d.listener >= 0 && ::bind(d.listener, reinterpret_cast<sockaddr*>(&tcpAddress), sizeof(tcpAddress)) == 0
         && ::listen(d.listener, 16) == 0;
    return ok;
}

std::map<std::string, std::string> parseFields(const std::string& text)
{
    std::map<std::string, std::string> fields;
    for (const auto& part : juce::StringArray::fromTokens(juce::String(text), ",", ""))
        fields[part.upToFirstOccurrenceOf("=", false, false).toStdString()]
            = part.fromFirstOccurrenceOf("=", false, false).toStdString();
    return fields;
}

bool addDevices(const std::string& description)
{
    auto fields = parseFields(description);
    static const std::map<std::string, std::pair<uint16_t, const char*>> kinds {
        { "processor", { 0x0101, "DSP-880" } }, { "touch", { 0x0201, "TP-10" } }, { "pc", { 0x0301, "PC Panel" } },
        { "mini", { 0x0401, "MP-4" } },         { "sitemaster", { 0x0501, "SM-1" } }, { "legacy", { 0x0601, "LC-16" } },
    };
    const auto kind = kinds.find(fields.count("kind") ? fields["kind"] : "processor");
    uint8_t ip[4];
    if (kind == kinds.end() || ! parseAddress(fields["ip"], ip))
        return false;
    const int count = fields.count("count") ? std::stoi(fields["count"]) : 1;
    uint64_t mac = fields.count("mac") ? std::stoull(fields["mac"], nullptr, 16)
                                       : (0x02005e000000ull | (uint64_t(ip[2]) << 8) | ip[3]);
    for (int index = 0; index < count; ++index)
    {
        auto d = std::make_unique<Device>();
        uint32_t address = (uint32_t(ip[0]) << 24 | uint32_t(ip[1]) << 16 | uint32_t(ip[2]) << 8 | ip[3]) + uint32_t(index);
        for (int i = 0; i < 4; ++i)
            d->ip[i] = uint8_t(address >> (24 - 8 * i));
        std::memcpy(d->gateway, d->ip, 3);
        d->gateway[3] = 1;
        for (int i = 0; i < 6; ++i)
            d->mac[i] = uint8_t((mac + uint64_t(index)) >> (40 - 8 * i));
        d->bootID = kind->second.first;
        d->model = fields.count("model") ? fields["model"] : kind->second.second;
        d->name = fields.count("name") ? fields["name"] : "Device " + std::to_string(address & 0xFFFF);
        if (count > 1 && fields.count("name"))
            d->name += " " + std::to_string(index + 1);
        d->password = fields["password"];
        if (fields.count("version")) d->version = fields["version"];
        d->netns = fields["netns"];
        d->silent = fields["fail"] == "silent";
        d->badChecksum = fields["fail"] == "bad-checksum";
        d->dropMidTransfer = fields["fail"] == "drop-mid-transfer";
        if (fields.count("slow")) d->slowMs = std::stoi(fields["slow"]);
        if (fields.count("drop-after")) d->dropAfter = std::stoi(fields["drop-after"]);
        d->checkImages = fields["check"] == "images";
        if (fields.count("status")) d->statusMask = uint8_t(std::stoul(fields["status"]) & 0x3F);
        d->dante[12] = 1;
        d->dante[25] = 1;
        if (fields.count("design"))
        {
            Bytes netlist(size_t(std::stoul(fields["design"])));
            for (size_t i = 0; i < netlist.size(); ++i)
                netlist[i] = uint8_t(i * 7);
            d->images[{ 1, 0 }] = netlist;
            d->netlistInfoSize = uint32_t(netlist.size());
            d->netlistName = "Stored";
        }
        devices.push_back(std::move(d));
    }
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    int lifetimeS = 120, heartbeatMs = 1000;
    bool watchStdin = false;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        const std::string value = i + 1 < argc ? argv[i + 1] : "";
        if (arg == "--lifetime") lifetimeS = std::stoi(value), ++i;
        else if (arg == "--watch-stdin") watchStdin = true;
        else if (arg == "--heartbeat-ms") heartbeatMs = std::stoi(value), ++i;
        else if (arg == "--device-port") ports.device = std::stoi(value), ++i;
        else if (arg == "--tcp-port") ports.tcp = std::stoi(value), ++i;
        else if (arg == "--state-dir")
        {
            stateFolder = juce::File(juce::File::getCurrentWorkingDirectory().getChildFile(juce::String(value)));
            if (! stateFolder.createDirectory()) { std::fprintf(stderr, "devsim: cannot make %s\n", value.c_str()); return 2; }
            ++i;
        }
        else if (arg == "--console-ports")
        {
            const auto parts = juce::StringArray::fromTokens(juce::String(value), ",", "");
            if (parts.size() != 3) return 2;
            ports.info = parts[0].getIntValue();
            ports.heartbeat = parts[1].getIntValue();
            ports.report = parts[2].getIntValue();
            ++i;
        }
        else if (arg == "--generic")
        {
            if (! addGenericDevice(value)) { std::fprintf(stderr, "devsim: bad generic device %s\n", value.c_str()); return 2; }
            ++i;
        }
        else if (arg == "--bridge" || arg == "--thirdparty")
        {
            if (! (arg == "--bridge" ? devsim::addSerialBridge(value) : devsim::addThirdPartyDevice(value)))
            {
                std::fprintf(stderr, "devsim: bad %s %s\n", arg.c_str(), value.c_str());
                return 2;
            }
            ++i;
        }
        else if (arg == "--check-golden")
        {
            const int checked = devsim::checkGolden(value);
            std::printf("CHECKED %d\n", checked);
            return checked > 0 ? 0 : 1;
        }
        else if (arg == "--device")
        {
            if (! addDevices(value)) { std::fprintf(stderr, "devsim: bad device %s\n", value.c_str()); return 2; }
            ++i;
        }
        else { std::fprintf(stderr, "devsim: unknown argument %s\n", arg.c_str()); return 2; }
    }
    for (auto& d : devices)
        loadState(*d);
    for (auto& d : devices)
        if (! openSockets(*d)) { std::fprintf(stderr, "devsim: cannot open the sockets of %s\n", d->name.c_str()); return 3; }
    if (! startGenericDevices()) { std::fprintf(stderr, "devsim: cannot open the sockets of a generic device\n"); return 3; }
    if (! devsim::openSerialSockets()) { std::fprintf(stderr, "devsim: cannot open the sockets of a bridge or 3rd-party device\n"); return 3; }
    devsim::startSerialDevices();
    std::printf("READY %zu\n", devices.size() + genericDeviceCount() + devsim::serialDeviceCount());
    std::fflush(stdout);

    const auto endAt = nowMs() + int64_t(lifetimeS) * 1000;
    auto nextBeat = nowMs(); // the first heartbeat at once: a device says it is there as soon as it is on
    std::vector<uint8_t> buffer(70000);
    while (nowMs() < endAt)
    {
        std::vector<pollfd> fds { { watchStdin ? STDIN_FILENO : -1, POLLIN, 0 } };
        for (auto& d : devices)
        {
            fds.push_back({ d->udp, POLLIN, 0 });
            fds.push_back({ d->listener, POLLIN, 0 });
        }
        for (auto& [fd, connection] : connections)
            fds.push_back({ fd, POLLIN, 0 });
        ::poll(fds.data(), nfds_t(fds.size()), pending.empty() ? 20 : 1);

        if (fds[0].revents & (POLLIN | POLLHUP))
        {
            char ignored[64];
            if (::read(STDIN_FILENO, ignored, sizeof(ignored)) <= 0)
                break;
        }
        size_t index = 1;
        for (auto& d : devices)
        {
            const auto udpEvents = fds[index++].revents;
            const auto listenEvents = fds[index++].revents;
            if (udpEvents & POLLIN)
            {
                sockaddr_in from {};
                socklen_t fromSize = sizeof(from);
                const auto size = ::recvfrom(d->udp, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from), &fromSize);
                Message message;
                size_t used = 0;
                if (size > 0 && ! d->silent && unpack(buffer.data(), size_t(size), message, used) == Parse::ok
                    && used == size_t(size))
                    handle(*d, message, -1, from.sin_addr.s_addr);
            }
            if (listenEvents & POLLIN)
            {
                const int fd = ::accept4(d->listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
                if (fd >= 0)
                    connections[fd] = Connection { fd, d.get(), {} };
            }
        }
        std::vector<int> closing;
        for (; index < fds.size(); ++index)
        {
            if (! (fds[index].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            auto& connection = connections[fds[index].fd];
            const auto size = ::read(connection.fd, buffer.data(), buffer.size());
            if (size <= 0) { closing.push_back(connection.fd); continue; }
            connection.input.insert(connection.input.end(), buffer.begin(), buffer.begin() + size);
            for (;;)
            {
                Message message;
                size_t used = 0;
                const auto parsed = unpack(connection.input.data(), connection.input.size(), message, used);
                if (parsed == Parse::more)
                    break;
                sockaddr_in peer {};
                socklen_t peerSize = sizeof(peer);
                getpeername(connection.fd, reinterpret_cast<sockaddr*>(&peer), &peerSize);
                if (parsed == Parse::bad || (! connection.device->silent && ! handle(*connection.device, message, connection.fd, peer.sin_addr.s_addr)))
                {
                    closing.push_back(connection.fd);
                    break;
                }
                connection.input.erase(connection.input.begin(), connection.input.begin() + long(used));
            }
        }
        for (int fd : closing)
            if (connections.count(fd))
                closeConnection(fd);

        const auto now = nowMs();
        if (heartbeatMs > 0 && now >= nextBeat)
        {
            nextBeat = now + heartbeatMs;
            for (auto& d : devices)
                if (! d->silent)
                {
                    Message beat;
                    beat.cpu = 0x8000;
                    beat.seq = ++d->reportSeq;
                    putBytes(beat.body, d->mac, 6);
                    put16(beat.body, d->statusMask);
                    sendUDP(*d, d->consoleAddress != 0 ? d->consoleAddress : subnetBroadcastOf(*d), ports.heartbeat, beat);
                }
        }
        for (auto& d : devices)
            saveStateIfChanged(*d);
        for (auto it = pending.begin(); it != pending.end();)
        {
            if (it->fd == -2) { it = pending.erase(it); continue; }
            if (it->due > now) { ++it; continue; }
            if (it->fd >= 0)
            {
                size_t sent = 0;
                while (sent < it->bytes.size())
                {
                    pollfd writable { it->fd, POLLOUT, 0 };
                    ::poll(&writable, 1, 1000);
                    const auto count = ::send(it->fd, it->bytes.data() + sent, it->bytes.size() - sent, MSG_NOSIGNAL);
                    if (count <= 0) break;
                    sent += size_t(count);
                }
            }
            else
            {
                sockaddr_in to {};
                to.sin_family = AF_INET;
                to.sin_addr.s_addr = it->address;
                to.sin_port = htons(uint16_t(it->port));
                ::sendto(it->device->udp, it->bytes.data(), it->bytes.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof(to));
            }
            it = pending.erase(it);
        }
    }
    stopGenericDevices();
    devsim::stopSerialDevices();
    return 0;
}
