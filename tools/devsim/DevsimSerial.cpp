#include "DevsimSerial.h"

#include "DevsimSerialCodec.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sched.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

namespace devsim
{
namespace
{
constexpr int bridgePort = 1500;

std::map<std::string, std::string> fieldsOf(const std::string& text)
{
    std::map<std::string, std::string> fields;
    std::istringstream parts(text);
    for (std::string part; std::getline(parts, part, ',');)
    {
        const auto equals = part.find('=');
        fields[part.substr(0, equals)] = equals == std::string::npos ? std::string() : part.substr(equals + 1);
    }
    return fields;
}

/** Moves the calling thread into a named network namespace for its lifetime (nothing for the empty name). */
class NamespaceEntry
{
public:
    explicit NamespaceEntry(const std::string& name)
    {
        if (name.empty())
            return;
        previous = ::open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
        const int target = ::open(("/run/netns/" + name).c_str(), O_RDONLY | O_CLOEXEC);
        entered = target >= 0 && setns(target, CLONE_NEWNET) == 0;
        if (target >= 0)
            ::close(target);
    }
    ~NamespaceEntry()
    {
        if (previous >= 0)
        {
            setns(previous, CLONE_NEWNET);
            ::close(previous);
        }
    }
    bool ok(const std::string& name) const { return name.empty() || entered; }

private:
    int previous = -1;
    bool entered = false;
};

sockaddr_in addressOf(const uint8_t* ip, int port)
{
    sockaddr_in address {};
    address.sin_family = AF_INET;
    if (ip != nullptr)
        std::memcpy(&address.sin_addr.s_addr, ip, 4);
    address.sin_port = htons(uint16_t(port));
    return address;
}

int listenOn(const uint8_t* ip, int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
    auto address = addressOf(ip, port);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || ::listen(fd, 8) != 0)
    {
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    return fd;
}

void sendAll(int fd, const Bytes& bytes)
{
    size_t sent = 0;
    while (fd >= 0 && sent < bytes.size())
    {
        pollfd writable { fd, POLLOUT, 0 };
        ::poll(&writable, 1, 1000);
        const auto count = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (count <= 0)
            return;
        sent += size_t(count);
    }
}

bool parseIP(const std::string& text, uint8_t* ip)
{
    in_addr address {};
    if (inet_pton(AF_INET, text.c_str(), &address) != 1)
        return false;
    std::memcpy(ip, &address.s_addr, 4);
    return true;
}

struct SimBridge
{
    Bridge state;
    std::string netns;
    int serialPort = 7000;
    bool silent = false;
    int udp = -1, serialListener = -1, deviceListener = -1, targetFd = -1;
    uint16_t listeningPort = 0;
    std::vector<int> networkClients, serialClients;
};

struct Party
{
    const Layout* layout = nullptr;
    uint8_t ip[4] {};
    int port = 5000;
    std::string netns, fail;
    int32_t value = 42;
    int listener = -1;
    std::map<int, Bytes> clients;
};

std::vector<std::unique_ptr<SimBridge>> bridges;
std::vector<std::unique_ptr<Party>> parties;
std::atomic<bool> stopping { false };
std::thread worker;

void relisten(SimBridge& b)
{
    if (b.deviceListener >= 0 && b.listeningPort == b.state.devicePort)
        return;
    NamespaceEntry entry(b.netns);
    if (b.deviceListener >= 0)
        ::close(b.deviceListener);
    b.deviceListener = listenOn(b.netns.empty() ? b.state.ip : nullptr, b.state.devicePort);
    b.listeningPort = b.state.devicePort;
}

void handleBridgeDatagram(SimBridge& b, const uint8_t* data, size_t size, const sockaddr_in& from)
{
    uint8_t command = 0;
    Bytes payload;
    if (b.silent || ! unpackBridge(data, size, command, payload))
        return;
    Bytes answer;
    if (command == discovery && payload.size() == 10)
        answer = packBridge(discoveryAnswer, bridgeAnswer(b.state));
    else if (command == settings)
    {
        const int status = applyBridgeSettings(b.state, payload);
        if (status < 0)
            return;   // meant for another bridge
        Bytes body { uint8_t(status) };
        const auto identity = bridgeAnswer(b.state);
        body.insert(body.end(), identity.begin(), identity.end());
        answer = packBridge(settingsAnswer, body);
        relisten(b);
        if (b.targetFd >= 0)
            ::close(b.targetFd), b.targetFd = -1;
    }
    else
        return;
    auto to = from;
    to.sin_port = htons(uint16_t(bridgePort));
    ::sendto(b.udp, answer.data(), answer.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof(to));
}

/** What the serial line sends: to the network clients in mode 3, to the target device in mode 1. */
void fromSerial(SimBridge& b, const Bytes& bytes)
{
    if (b.state.mode == 3)
        for (int fd : b.networkClients)
            sendAll(fd, bytes);
    else if (b.state.mode == 1 && b.state.targetPort != 0)
    {
        if (b.targetFd < 0)
        {
            NamespaceEntry entry(b.netns);
            b.targetFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            auto target = addressOf(b.state.target, b.state.targetPort);
            if (::connect(b.targetFd, reinterpret_cast<sockaddr*>(&target), sizeof(target)) != 0)
            {
                ::close(b.targetFd);
                b.targetFd = -1;
                return;
            }
        }
        sendAll(b.targetFd, bytes);
    }
}

Bytes faultyReply(const Party& p, Bytes reply)
{
    const Layout& l = *p.layout;
    const size_t endSize = l.end.size();
    if (p.fail == "bad-checksum" && l.checksum != 0)
    {
        const size_t at = l.checksum == 3 ? reply.size() - endSize - 1 : size_t(l.checksumStart - 1);
        reply[at] ^= 0x01;
    }
    else if (p.fail == "short")
    {
        if (l.fixedLength)
            reply.resize(reply.size() / 2);
        else
        {
            Bytes cut(reply.begin(), reply.begin() + (l.valueStart - 1));
            cut.insert(cut.end(), l.end.begin(), l.end.end());
            reply = cut;
        }
    }
    else if (p.fail == "long")
        reply.insert(reply.end() - long(endSize), uint8_t('0'));
    else if (p.fail == "stale")
        reply.insert(reply.begin(), { 0x55, 0xAA, 0x00 });
    return reply;
}

void handleCommand(Party& p, int fd, const Bytes& command)
{
    const Layout& l = *p.layout;
    if (! commandChecksumValid(l, command))
        return;
    if (command == readCommand(l))
    {
        if (p.fail != "silent")
            sendAll(fd, faultyReply(p, replyFor(l, p.value)));
    }
    else if (matchesTemplate(l, command, l.write))
    {
        getValue(l, command, p.value);
        if (! l.writeAnswer.empty() && p.fail != "silent")
            sendAll(fd, l.writeAnswer);
    }
}

/** Cuts whole commands off a connection's input by the layout's framing. */
void takeCommands(Party& p, int fd, Bytes& input)
{
    const Layout& l = *p.layout;
    for (;;)
    {
        size_t size = 0;
        if (l.fixedLength)
            size = input.size() >= l.read.size() ? l.read.size() : 0;
        else
            for (size_t i = 0; i < input.size() && size == 0; ++i)
                if (input[i] == l.end.back())
                    size = i + 1;
        if (size == 0)
        {
            if (input.size() > 4096)
                input.clear();
            return;
        }
        const Bytes command(input.begin(), input.begin() + long(size));
        input.erase(input.begin(), input.begin() + long(size));
        handleCommand(p, fd, command);
    }
}

/** Reads what a stream socket holds; false when it closed. */
bool readSome(int fd, Bytes& into)
{
    uint8_t buffer[4096];
    const auto count = ::read(fd, buffer, sizeof(buffer));
    if (count <= 0)
        return false;
    into.assign(buffer, buffer + count);
    return true;
}

void acceptInto(int listener, std::vector<int>& into)
{
    const int fd = ::accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd >= 0)
        into.push_back(fd);
}

void run()
{
    while (! stopping)
    {
        std::vector<pollfd> fds;
        for (auto& b : bridges)
        {
            fds.push_back({ b->udp, POLLIN, 0 });
            fds.push_back({ b->serialListener, POLLIN, 0 });
            fds.push_back({ b->deviceListener, POLLIN, 0 });
            for (int fd : b->networkClients)
                fds.push_back({ fd, POLLIN, 0 });
            for (int fd : b->serialClients)
                fds.push_back({ fd, POLLIN, 0 });
        }
        for (auto& p : parties)
        {
            fds.push_back({ p->listener, POLLIN, 0 });
            for (auto& [fd, input] : p->clients)
                fds.push_back({ fd, POLLIN, 0 });
        }
        ::poll(fds.data(), nfds_t(fds.size()), 20);

        size_t index = 0;
        auto ready = [&]() { return (fds[index++].revents & (POLLIN | POLLHUP | POLLERR)) != 0; };
        for (auto& b : bridges)
        {
            if (ready())
            {
                uint8_t buffer[512];
                sockaddr_in from {};
                socklen_t fromSize = sizeof(from);
                const auto size = ::recvfrom(b->udp, buffer, sizeof(buffer), 0, reinterpret_cast<sockaddr*>(&from), &fromSize);
                if (size > 0)
                    handleBridgeDatagram(*b, buffer, size_t(size), from);
            }
            const bool serialAccept = ready(), deviceAccept = ready();
            std::vector<int> closedNetwork, closedSerial;
            for (int fd : b->networkClients)
            {
                Bytes bytes;
                if (ready())
                {
                    if (! readSome(fd, bytes))
                        closedNetwork.push_back(fd);
                    else if (b->state.mode == 3)
                        for (int serial : b->serialClients)
                            sendAll(serial, bytes);
                }
            }
            for (int fd : b->serialClients)
            {
                Bytes bytes;
                if (ready())
                {
                    if (! readSome(fd, bytes))
                        closedSerial.push_back(fd);
                    else
                        fromSerial(*b, bytes);
                }
            }
            for (auto* list : { &closedNetwork, &closedSerial })
                for (int fd : *list)
                {
                    ::close(fd);
                    auto& from = list == &closedNetwork ? b->networkClients : b->serialClients;
                    from.erase(std::find(from.begin(), from.end(), fd));
                }
            if (serialAccept)
                acceptInto(b->serialListener, b->serialClients);
            if (deviceAccept && b->deviceListener >= 0)
                acceptInto(b->deviceListener, b->networkClients);
        }
        for (auto& p : parties)
        {
            const bool accept = ready();
            std::vector<int> closed;
            for (auto& [fd, input] : p->clients)
            {
                Bytes bytes;
                if (! ready())
                    continue;
                if (! readSome(fd, bytes))
                {
                    closed.push_back(fd);
                    continue;
                }
                input.insert(input.end(), bytes.begin(), bytes.end());
                takeCommands(*p, fd, input);
            }
            for (int fd : closed)
            {
                ::close(fd);
                p->clients.erase(fd);
            }
            if (accept)
            {
                const int fd = ::accept4(p->listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
                if (fd >= 0)
                    p->clients[fd] = {};
            }
        }
    }
}
} // namespace

bool addSerialBridge(const std::string& text)
{
    auto fields = fieldsOf(text);
    auto b = std::make_unique<SimBridge>();
    if (! parseIP(fields["ip"], b->state.ip))
        return false;
    const uint64_t mac = fields.count("mac") ? std::stoull(fields["mac"], nullptr, 16)
                                             : (0x02005e200000ull | (uint64_t(b->state.ip[2]) << 8) | b->state.ip[3]);
    for (int i = 0; i < 6; ++i)
        b->state.mac[i] = uint8_t(mac >> (40 - 8 * i));
    std::memcpy(b->state.gateway, b->state.ip, 3);
    b->state.gateway[3] = 1;
    b->state.name = fields.count("name") ? fields["name"] : "Bridge " + std::to_string(b->state.ip[3]);
    b->state.unitID = b->state.ip[3];
    b->state.unitType = 1;
    b->netns = fields["netns"];
    if (fields.count("serial")) b->serialPort = std::stoi(fields["serial"]);
    if (fields.count("port")) b->state.devicePort = uint16_t(std::stoi(fields["port"]));
    if (fields.count("mode")) b->state.mode = uint8_t(std::stoi(fields["mode"]));
    b->silent = fields["fail"] == "silent";
    bridges.push_back(std::move(b));
    return true;
}

bool addThirdPartyDevice(const std::string& text)
{
    auto fields = fieldsOf(text);
    auto p = std::make_unique<Party>();
    p->layout = findLayout(fields["layout"]);
    if (p->layout == nullptr || ! parseIP(fields["ip"], p->ip))
        return false;
    p->netns = fields["netns"];
    p->fail = fields["fail"];
    if (fields.count("port")) p->port = std::stoi(fields["port"]);
    if (fields.count("value")) p->value = int32_t(std::stol(fields["value"]));
    parties.push_back(std::move(p));
    return true;
}

bool openSerialSockets()
{
    for (auto& b : bridges)
    {
        NamespaceEntry entry(b->netns);
        if (! entry.ok(b->netns))
            return false;
        // Alone in a namespace a bridge hears broadcasts on any address; beside others it binds its own.
        auto address = addressOf(b->netns.empty() ? b->state.ip : nullptr, bridgePort);
        b->udp = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        int on = 1;
        setsockopt(b->udp, SOL_SOCKET, SO_BROADCAST, &on, sizeof(on));
        if (b->udp < 0 || ::bind(b->udp, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
            return false;
        b->serialListener = listenOn(b->state.ip, b->serialPort);
        b->deviceListener = listenOn(b->netns.empty() ? b->state.ip : nullptr, b->state.devicePort);
        b->listeningPort = b->state.devicePort;
        if (b->serialListener < 0 || b->deviceListener < 0)
            return false;
    }
    for (auto& p : parties)
    {
        NamespaceEntry entry(p->netns);
        if (! entry.ok(p->netns) || (p->listener = listenOn(p->ip, p->port)) < 0)
            return false;
    }
    return true;
}

size_t serialDeviceCount()
{
    return bridges.size() + parties.size();
}

void startSerialDevices()
{
    if (serialDeviceCount() > 0)
        worker = std::thread(run);
}

void stopSerialDevices()
{
    stopping = true;
    if (worker.joinable())
        worker.join();
}
} // namespace devsim
