#include "DevsimGeneric.h"
#include "DevsimNetns.h"
#include "DevsimSerialCodec.h"

#include <juce_core/juce_core.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#ifndef DEVSIM_GENERIC_LIBRARY
#define DEVSIM_GENERIC_LIBRARY "VorlanGenericProtocolConf.xml"
#endif

namespace devsim
{
namespace
{
using Bytes = std::vector<uint8_t>;

// --- the protocol as the simulator reads it -------------------------------------------------------------------

struct Field
{
    std::string kind, format;   // CONST KEY DEVICE VALUE ARG; BINARY DECIMAL HEX RAW TABLE
    Bytes constant;
    int index = 0, size = 0, decimals = 0, table = 0;
    bool little = false, isSigned = false;
};

struct Msg
{
    int id = 0, reply = 0, length = 0;
    std::vector<Field> fields;
    bool hasValue() const
    {
        for (auto& f : fields)
            if (f.kind == "VALUE")
                return true;
        return false;
    }
};

struct Param
{
    int type = 0;
    std::string defaultText;
};

struct Protocol
{
    int id = 0, transport = 0, remotePort = 0, localPort = 0, serverPort = 0, frameType = 0, frameLength = 0, lengthSize = 0,
        lengthAdjust = 0, checksum = 0, checksumStart = 0, maxLength = 256;
    bool needServer = false;
    Bytes start, stop;
    std::vector<Param> keys, deviceParams;
    std::map<int, std::vector<std::pair<std::string, int64_t>>> tables;
    std::vector<Msg> messages;
    const Msg* find(int wanted) const
    {
        for (auto& m : messages)
            if (m.id == wanted)
                return &m;
        return nullptr;
    }
};

Bytes hexBytes(const juce::String& text)
{
    Bytes out;
    for (auto& token : juce::StringArray::fromTokens(text, " \t\r\n", ""))
        if (token.isNotEmpty())
            out.push_back(uint8_t(token.getHexValue32()));
    return out;
}

bool loadProtocol(const std::string& path, int id, Protocol& p)
{
    auto document = juce::XmlDocument::parse(juce::File(path));
    if (document == nullptr)
        return false;
    for (auto* library : document->getChildWithTagNameIterator("LIBRARY"))
        for (auto* d : library->getChildWithTagNameIterator("DEFINITION"))
        {
            if (d->getIntAttribute("ID") != id)
                continue;
            p.id = id;
            p.transport = d->getIntAttribute("TRANSPORT");
            p.remotePort = d->getIntAttribute("REMOTE_PORT");
            p.serverPort = d->getIntAttribute("UDP_SERVER_PORT");
            p.localPort = d->getIntAttribute("LOCAL_UDP_PORT");
            p.needServer = d->getStringAttribute("NEED_UDP_SERVER") == "TRUE";
            p.frameType = d->getIntAttribute("FRAME_TYPE");
            p.frameLength = d->getIntAttribute("FRAME_LENGTH");
            p.lengthSize = d->getIntAttribute("LENGTH_SIZE");
            p.lengthAdjust = d->getIntAttribute("LENGTH_ADJUST");
            p.checksum = d->getIntAttribute("CHECKSUM_TYPE");
            p.checksumStart = d->getIntAttribute("CHECKSUM_START");
            p.maxLength = d->getIntAttribute("MAX_LENGTH", 256);
            p.start = hexBytes(d->getStringAttribute("START_BYTES"));
            p.stop = hexBytes(d->getStringAttribute("STOP_BYTES"));
            for (auto* k : d->getChildWithTagNameIterator("KEY_PARAM_ID"))
                p.keys.push_back({ k->getIntAttribute("PARAM_ID_D_TYPE"), k->getStringAttribute("DEFAULT").toStdString() });
            for (auto* k : d->getChildWithTagNameIterator("DEVICE_PARAM_ID"))
                p.deviceParams.push_back({ k->getIntAttribute("PARAM_ID_D_TYPE"), k->getStringAttribute("DEFAULT").toStdString() });
            for (auto* t : d->getChildWithTagNameIterator("STRING_TO_INT_TABLE"))
                for (auto* e : t->getChildWithTagNameIterator("ENTRY"))
                    p.tables[t->getIntAttribute("TABLE_ID")].push_back(
                        { e->getStringAttribute("STRING").toStdString(), e->getStringAttribute("INT").getLargeIntValue() });
            for (auto* m : d->getChildWithTagNameIterator("MSG"))
            {
                Msg msg;
                msg.id = m->getIntAttribute("ID");
                msg.reply = m->getIntAttribute("REPLY_MSG_ID");
                msg.length = m->getIntAttribute("FRAME_LENGTH");
                for (auto* f : m->getChildWithTagNameIterator("MSG_FIELD"))
                {
                    Field field;
                    field.kind = f->getStringAttribute("FIELD_TYPE").toStdString();
                    field.format = f->getStringAttribute("FORMAT", "BINARY").toStdString();
                    if (f->hasAttribute("HEX"))
                        field.constant = hexBytes(f->getStringAttribute("HEX"));
                    else
                    {
                        const auto t = f->getStringAttribute("TEXT").toStdString();
                        field.constant.assign(t.begin(), t.end());
                    }
                    field.index = f->getIntAttribute("INDEX");
                    field.size = f->getIntAttribute("SIZE");
                    field.decimals = f->getIntAttribute("DECIMALS");
                    field.table = f->getIntAttribute("TABLE");
                    field.little = f->getStringAttribute("ENDIAN") == "LITTLE";
                    field.isSigned = f->getStringAttribute("SIGNED") == "TRUE";
                    msg.fields.push_back(field);
                }
                p.messages.push_back(msg);
            }
            return true;
        }
    return false;
}

// --- checksums and frames -----------------------------------------------------------------------------------------

Bytes checksum(int type, const uint8_t* data, size_t size)
{
    unsigned sum = 0, x = 0;
    for (size_t i = 0; i < size; ++i)
        sum += data[i], x ^= data[i];
    switch (type)
    {
        case 1: return { uint8_t(sum & 0xFF) };
        case 2: return { uint8_t(x) };
        case 3: return { uint8_t((256 - (sum & 0xFF)) & 0xFF) };
        case 4: {
            unsigned crc = 0xFFFF;
            for (size_t i = 0; i < size; ++i)
            {
                crc ^= data[i];
                for (int b = 0; b < 8; ++b)
                    crc = (crc & 1) ? (crc >> 1) ^ 0xA001 : crc >> 1;
            }
            return { uint8_t(crc & 0xFF), uint8_t(crc >> 8) };
        }
        case 5: {
            unsigned crc = 0xFFFF;
            for (size_t i = 0; i < size; ++i)
            {
                crc ^= unsigned(data[i]) << 8;
                for (int b = 0; b < 8; ++b)
                    crc = (crc & 0x8000) ? ((crc << 1) ^ 0x1021) & 0xFFFF : (crc << 1) & 0xFFFF;
            }
            return { uint8_t(crc >> 8), uint8_t(crc & 0xFF) };
        }
        case 6: {
            static const char* hex = "0123456789ABCDEF";
            return { uint8_t(hex[(sum >> 4) & 15]), uint8_t(hex[sum & 15]) };
        }
        case 7: return { uint8_t(sum % 96 + 0x20) };
        default: return {};
    }
}

size_t checksumSize(int type)
{
    return checksum(type, nullptr, 0).size();
}

Bytes frame(const Protocol& p, const Bytes& payload)
{
    Bytes out = p.start;
    if (p.frameType == 3)
    {
        const auto length = payload.size() + size_t(p.lengthAdjust);
        if (p.lengthSize == 2)
            out.push_back(uint8_t(length >> 8));
        out.push_back(uint8_t(length));
    }
    out.insert(out.end(), payload.begin(), payload.end());
    const auto sum = checksum(p.checksum, out.data() + p.checksumStart, out.size() - size_t(p.checksumStart));
    out.insert(out.end(), sum.begin(), sum.end());
    out.insert(out.end(), p.stop.begin(), p.stop.end());
    return out;
}

/** The payload of a whole frame, or false when the frame is damaged. */
bool unframe(const Protocol& p, const Bytes& f, Bytes& payload)
{
    const size_t lengthSize = p.frameType == 3 ? size_t(p.lengthSize) : 0;
    const size_t head = p.start.size() + lengthSize, tail = checksumSize(p.checksum) + p.stop.size();
    if (f.size() < head + tail || ! std::equal(p.start.begin(), p.start.end(), f.begin())
        || ! std::equal(p.stop.begin(), p.stop.end(), f.end() - long(p.stop.size())))
        return false;
    const size_t checksumAt = f.size() - tail;
    if (size_t(p.checksumStart) > checksumAt)
        return false;
    const auto sum = checksum(p.checksum, f.data() + p.checksumStart, checksumAt - size_t(p.checksumStart));
    if (! std::equal(sum.begin(), sum.end(), f.begin() + long(checksumAt)))
        return false;
    payload.assign(f.begin() + long(head), f.begin() + long(checksumAt));
    if (lengthSize > 0)
    {
        const size_t length = lengthSize == 2 ? size_t(f[p.start.size()]) << 8 | f[p.start.size() + 1] : f[p.start.size()];
        if (length != payload.size() + size_t(p.lengthAdjust))
            return false;
    }
    return true;
}

// --- fields ------------------------------------------------------------------------------------------------------

struct Val
{
    bool number = true;
    int64_t n = 0;
    Bytes bytes;
};

Val defaultOf(const Param& param)
{
    Val v;
    if (param.type == 1 || param.type == 12)
    {
        v.number = false;
        if (param.type == 12)
            v.bytes.assign(param.defaultText.begin(), param.defaultText.end());
        else
            v.bytes = hexBytes(param.defaultText);
    }
    else
        v.n = std::atoll(param.defaultText.c_str());
    return v;
}

bool encode(const Protocol& p, const Field& f, const Val& v, Bytes& out)
{
    if (f.format == "RAW")
    {
        Bytes b = v.bytes;
        if (f.size > 0)
            b.resize(size_t(f.size), 0);
        out.insert(out.end(), b.begin(), b.end());
        return true;
    }
    if (f.format == "BINARY")
    {
        // Only what the field holds as typed: the other side would read anything else as another value.
        if (f.size < 8)
        {
            const int64_t half = int64_t(1) << (8 * f.size - 1);
            if (f.isSigned ? (v.n < -half || v.n >= half) : (v.n < 0 || v.n >= 2 * half))
                return false;
        }
        else if (! f.isSigned && v.n < 0)
            return false;
        for (int i = 0; i < f.size; ++i)
            out.push_back(uint8_t(uint64_t(v.n) >> (8 * (f.little ? i : f.size - 1 - i))));
        return true;
    }
    std::string text;
    if (f.format == "DECIMAL")
    {
        int64_t scale = 1;
        for (int i = 0; i < f.decimals; ++i)
            scale *= 10;
        const uint64_t magnitude = v.n < 0 ? uint64_t(-v.n) : uint64_t(v.n);
        text = std::to_string(magnitude / uint64_t(scale));
        if (f.decimals > 0)
        {
            auto fraction = std::to_string(magnitude % uint64_t(scale));
            text += "." + std::string(size_t(f.decimals) - fraction.size(), '0') + fraction;
        }
        const std::string sign = v.n < 0 ? "-" : "";
        if (f.size > 0 && text.size() + sign.size() < size_t(f.size))
            text = std::string(size_t(f.size) - text.size() - sign.size(), '0') + text;
        text = sign + text;
    }
    else if (f.format == "HEX")
    {
        if (v.n < 0)
            return false;
        char buffer[32];
        std::snprintf(buffer, sizeof(buffer), "%0*llX", f.size, (unsigned long long) v.n);
        text = buffer;
    }
    else if (f.format == "TABLE")
    {
        const auto table = p.tables.find(f.table);
        if (table == p.tables.end())
            return false;
        for (auto& [word, n] : table->second)
            if (n == v.n)
                text = word;
        if (text.empty())
            return false;
    }
    if (f.size > 0 && f.format != "TABLE" && text.size() > size_t(f.size))
        return false;
    out.insert(out.end(), text.begin(), text.end());
    return true;
}

bool decode(const Protocol& p, const Field& f, const uint8_t* b, size_t size, Val& v)
{
    if (f.format == "RAW")
    {
        v.number = false;
        v.bytes.assign(b, b + size);
        return true;
    }
    if (f.format == "BINARY")
    {
        uint64_t raw = 0;
        for (size_t i = 0; i < size; ++i)
            raw |= uint64_t(b[f.little ? i : size - 1 - i]) << (8 * i);
        if (f.isSigned && size < 8 && (raw >> (8 * size - 1)))
            raw |= ~uint64_t(0) << (8 * size);
        v.n = int64_t(raw);
        return true;
    }
    const std::string text(b, b + size);
    if (text.empty())
        return false;
    if (f.format == "TABLE")
    {
        const auto table = p.tables.find(f.table);
        if (table != p.tables.end())
            for (auto& [word, n] : table->second)
                if (word == text)
                    return v.n = n, true;
        return false;
    }
    if (f.format == "HEX")
    {
        if (text.size() > 16)
            return false;
        uint64_t raw = 0;
        for (const char c : text)
        {
            if (! std::isxdigit(uint8_t(c)))
                return false;
            raw = raw * 16 + uint64_t(std::isdigit(uint8_t(c)) ? c - '0' : std::tolower(uint8_t(c)) - 'a' + 10);
        }
        v.n = int64_t(raw);
        return true;
    }
    return readDecimalText(text, f.decimals, v.n);
}

struct Decoded
{
    std::map<int, Val> keys, devices;
    bool hasValue = false;
    int64_t value = 0;
};

bool parse(const Protocol& p, const Msg& m, const Bytes& payload, Decoded& out)
{
    size_t at = 0;
    for (size_t i = 0; i < m.fields.size(); ++i)
    {
        const auto& f = m.fields[i];
        size_t size = 0;
        if (f.kind == "CONST")
            size = f.constant.size();
        else if (f.format == "BINARY" || (f.size > 0 && f.format != "TABLE"))
            size = size_t(f.size);
        else if (i + 1 < m.fields.size() && m.fields[i + 1].kind == "CONST")
        {
            const auto& next = m.fields[i + 1].constant;
            const auto found = std::search(payload.begin() + long(at), payload.end(), next.begin(), next.end());
            if (found == payload.end())
                return false;
            size = size_t(found - payload.begin()) - at;
        }
        else
            size = payload.size() - at;
        if (at + size > payload.size())
            return false;
        const uint8_t* b = payload.data() + at;
        if (f.kind == "CONST")
        {
            if (! std::equal(f.constant.begin(), f.constant.end(), b))
                return false;
        }
        else
        {
            Val v;
            if (! decode(p, f, b, size, v))
                return false;
            if (f.kind == "KEY") out.keys[f.index] = v;
            else if (f.kind == "DEVICE") out.devices[f.index] = v;
            else if (f.kind == "VALUE") out.hasValue = true, out.value = v.n;
        }
        at += size;
    }
    return at == payload.size();
}

bool build(const Protocol& p, const Msg& m, const Decoded& d, int64_t value, Bytes& payload)
{
    for (auto& f : m.fields)
    {
        if (f.kind == "CONST")
            payload.insert(payload.end(), f.constant.begin(), f.constant.end());
        else if (f.kind == "KEY" || f.kind == "DEVICE")
        {
            const auto& known = f.kind == "KEY" ? d.keys : d.devices;
            const auto& params = f.kind == "KEY" ? p.keys : p.deviceParams;
            const auto found = known.find(f.index);
            const Val v = found != known.end() ? found->second
                                               : (size_t(f.index) < params.size() ? defaultOf(params[size_t(f.index)]) : Val {});
            if (! encode(p, f, v, payload))
                return false;
        }
        else
        {
            Val v;
            v.n = f.kind == "VALUE" ? value : 0;
            if (! encode(p, f, v, payload))
                return false;
        }
    }
    return true;
}

std::string keyText(const Decoded& d)
{
    std::string text;
    for (auto& [index, v] : d.keys)
        text += std::to_string(index) + "=" + (v.number ? std::to_string(v.n) : std::string(v.bytes.begin(), v.bytes.end())) + ";";
    return text;
}

// --- the devices ----------------------------------------------------------------------------------------------------

struct GenericDevice
{
    Protocol protocol;
    uint8_t ip[4] {};
    std::string netns, fail;
    bool push = false;   // a report of the next parameter goes out before every TCP reply
    int socket = -1;   // UDP socket, or the TCP listener
    std::map<int, Bytes> connections;
    std::map<std::string, int64_t> values;
};

std::vector<std::unique_ptr<GenericDevice>> devices;
std::thread server;
std::atomic<bool> stopping { false };

/** The answer to one request frame, empty when there is none (a frame it does not understand). */
Bytes answer(GenericDevice& d, const Bytes& request)
{
    const auto& p = d.protocol;
    Bytes payload;
    if (! unframe(p, request, payload))
        return {};
    for (auto& m : p.messages)
    {
        Decoded decoded;
        // A fixed-length frame is exactly its length, its message's own or the protocol's.
        if (p.frameType == 2 && size_t(m.length > 0 ? m.length : p.frameLength) != request.size())
            continue;
        if (! parse(p, m, payload, decoded))
            continue;
        // A request for another unit on the same bus is not for this device.
        bool mine = true;
        for (auto& [index, v] : decoded.devices)
            if (size_t(index) < p.deviceParams.size() && v.n != defaultOf(p.deviceParams[size_t(index)]).n)
                mine = false;
        if (! mine)
            return {};
        const auto key = keyText(decoded);
        if (decoded.hasValue)
            d.values[key] = decoded.value;
        const auto* reply = p.find(m.reply);
        if (reply == nullptr)
            return {};
        Bytes out;
        if (! build(p, *reply, decoded, d.values[key], out))
            return {};
        auto bytes = frame(p, out);
        if (d.fail == "bad-checksum" && p.checksum != 0)
            bytes[bytes.size() - p.stop.size() - 1] ^= 0x01;
        if (d.fail == "short")
            bytes.erase(bytes.end() - long(p.stop.size()) - 1);
        if (d.push && p.transport == 0)
        {
            // The same reply for the next parameter (key 0 one up, or a text with an X), with the value 99.
            auto next = decoded;
            auto& first = next.keys[0];
            if (first.number)
                ++first.n;
            else
                first.bytes.push_back('X');
            Bytes report;
            if (build(p, *reply, next, 99, report))
            {
                auto pushed = frame(p, report);
                bytes.insert(bytes.begin(), pushed.begin(), pushed.end());
            }
        }
        return bytes;
    }
    return {};
}

/** Whether what follows the frame at the start of the input begins another frame of a fixed-length protocol: its
    start bytes (the part of them that has arrived), or, without start bytes, whole frames. */
bool beginsFrame(const Protocol& p, const Bytes& input, size_t length)
{
    const size_t rest = input.size() - length;
    if (p.start.empty())
        return rest % length == 0;
    const size_t compared = std::min(rest, p.start.size());
    return std::equal(p.start.begin(), p.start.begin() + long(compared), input.begin() + long(length));
}

/** One whole frame at the start of a TCP stream: its size, 0 when more is needed; bytes before the start bytes
    are dropped, and so is a fixed-length write longer than its frame. */
size_t takeFrame(const Protocol& p, Bytes& input)
{
    if (! p.start.empty())
    {
        const auto found = std::search(input.begin(), input.end(), p.start.begin(), p.start.end());
        input.erase(input.begin(), found);
    }
    if (p.frameType == 1)
    {
        const auto found = std::search(input.begin() + long(std::min(input.size(), p.start.size())), input.end(),
                                       p.stop.begin(), p.stop.end());
        return found == input.end() ? 0 : size_t(found - input.begin()) + p.stop.size();
    }
    if (p.frameType == 2)
    {
        // The bytes after a frame must begin the next one: a longer write is refused whole, never answered as its
        // first frame with the rest left to spoil the next.
        const size_t length = size_t(p.frameLength);
        while (input.size() > length && ! beginsFrame(p, input, length))
        {
            input.erase(input.begin(), input.begin() + long(length));
            if (p.start.empty())
                input.clear();
            else
                input.erase(input.begin(), std::search(input.begin(), input.end(), p.start.begin(), p.start.end()));
        }
        return length > 0 && input.size() >= length ? length : 0;
    }
    if (p.frameType == 3)
    {
        const size_t head = p.start.size() + size_t(p.lengthSize);
        if (input.size() < head)
            return 0;
        const size_t length = p.lengthSize == 2 ? size_t(input[p.start.size()]) << 8 | input[p.start.size() + 1]
                                                : input[p.start.size()];
        const size_t total = head + length - size_t(p.lengthAdjust) + checksumSize(p.checksum) + p.stop.size();
        return input.size() >= total ? total : 0;
    }
    return input.size();
}

bool openSocket(GenericDevice& d)
{
    const ScopedNetns space(d.netns);
    if (! space.entered())
        return false;
    sockaddr_in address {};
    address.sin_family = AF_INET;
    std::memcpy(&address.sin_addr.s_addr, d.ip, 4);
    address.sin_port = htons(uint16_t(d.protocol.remotePort));
    const bool udp = d.protocol.transport == 1;
    d.socket = ::socket(AF_INET, (udp ? SOCK_DGRAM : SOCK_STREAM) | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    int on = 1;
    setsockopt(d.socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
    bool ok = d.socket >= 0 && ::bind(d.socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0
              && (udp || ::listen(d.socket, 16) == 0);
    return ok;
}

void serve()
{
    std::vector<uint8_t> buffer(65536);
    while (! stopping)
    {
        std::vector<pollfd> fds;
        std::vector<std::pair<GenericDevice*, int>> owners;   // device, connection fd (-1: its own socket)
        for (auto& d : devices)
        {
            fds.push_back({ d->socket, POLLIN, 0 });
            owners.push_back({ d.get(), -1 });
            for (auto& [fd, input] : d->connections)
            {
                fds.push_back({ fd, POLLIN, 0 });
                owners.push_back({ d.get(), fd });
            }
        }
        if (::poll(fds.data(), nfds_t(fds.size()), 50) <= 0)
            continue;
        for (size_t i = 0; i < fds.size(); ++i)
        {
            if (! (fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            auto& d = *owners[i].first;
            const int fd = owners[i].second;
            if (fd < 0 && d.protocol.transport == 1)
            {
                sockaddr_in from {};
                socklen_t fromSize = sizeof(from);
                const auto size = ::recvfrom(d.socket, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from), &fromSize);
                // A device whose protocol names the console's source port takes commands only from that port.
                if (size <= 0 || (d.protocol.localPort > 0 && ntohs(from.sin_port) != d.protocol.localPort))
                    continue;
                const auto reply = answer(d, Bytes(buffer.begin(), buffer.begin() + size));
                if (reply.empty())
                    continue;
                if (d.protocol.needServer)
                    from.sin_port = htons(uint16_t(d.protocol.serverPort));
                ::sendto(d.socket, reply.data(), reply.size(), 0, reinterpret_cast<sockaddr*>(&from), sizeof(from));
            }
            else if (fd < 0)
            {
                const int accepted = ::accept4(d.socket, nullptr, nullptr, SOCK_CLOEXEC);
                if (accepted >= 0)
                    d.connections[accepted] = {};
            }
            else
            {
                const auto size = ::read(fd, buffer.data(), buffer.size());
                if (size <= 0)
                {
                    ::close(fd);
                    d.connections.erase(fd);
                    continue;
                }
                auto& input = d.connections[fd];
                input.insert(input.end(), buffer.begin(), buffer.begin() + size);
                for (size_t used = takeFrame(d.protocol, input); used > 0; used = takeFrame(d.protocol, input))
                {
                    const auto reply = answer(d, Bytes(input.begin(), input.begin() + long(used)));
                    input.erase(input.begin(), input.begin() + long(used));
                    if (! reply.empty())
                        ::send(fd, reply.data(), reply.size(), MSG_NOSIGNAL);
                }
                if (input.size() > 65536)
                    input.clear();
            }
        }
    }
}
} // namespace

bool addGenericDevice(const std::string& description)
{
    std::map<std::string, std::string> fields;
    for (const auto& part : juce::StringArray::fromTokens(juce::String(description), ",", ""))
        fields[part.upToFirstOccurrenceOf("=", false, false).toStdString()] = part.fromFirstOccurrenceOf("=", false, false).toStdString();
    auto d = std::make_unique<GenericDevice>();
    in_addr address {};
    if (inet_pton(AF_INET, fields["ip"].c_str(), &address) != 1)
        return false;
    std::memcpy(d->ip, &address.s_addr, 4);
    d->netns = fields["netns"];
    d->fail = fields["fail"];
    d->push = fields["push"] == "1";
    const auto library = fields.count("library") ? fields["library"] : std::string(DEVSIM_GENERIC_LIBRARY);
    if (! loadProtocol(library, std::atoi(fields["protocol"].c_str()), d->protocol))
        return false;
    devices.push_back(std::move(d));
    return true;
}

bool startGenericDevices()
{
    for (auto& d : devices)
        if (! openSocket(*d))
            return false;
    if (! devices.empty())
        server = std::thread(serve);
    return true;
}

void stopGenericDevices()
{
    stopping = true;
    if (server.joinable())
        server.join();
    for (auto& d : devices)
    {
        for (auto& [fd, input] : d->connections)
            ::close(fd);
        if (d->socket >= 0)
            ::close(d->socket);
    }
    devices.clear();
}

size_t genericDeviceCount()
{
    return devices.size();
}
} // namespace devsim
