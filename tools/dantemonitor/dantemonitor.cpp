// dantemonitor: the host's Dante control-and-monitoring service for Linux. It listens on UDP 127.0.0.1:8900
// (--port), answers Connect (both layouts), Disconnect, keepalive, Register/Deregister, Subscribe/Unsubscribe and
// Send Message (whose conmon message it passes on to the device), and tells each client about the Dante devices it knows: a subscription list entry with the
// device's status, and the device's INTERFACE_STATUS (link, address, MAC) as a named channel message on the
// status channel. Its own small codec (docs/dante-monitoring.md); none of the console's code.
//
//   dantemonitor [--address A] [--port P] [--version 0xVVVV] [--name NAME] [--no-browse]
//                [--device NAME=IPV4[/MAC]]... [--lifetime SECONDS]
//
// It learns devices by itself: it browses the routing service "_netaudio-arc._udp" through the host's DNS-SD
// service, resolves each instance to its host, port and IPv4 address, and asks each device with an ARCP ping
// every second whether it answers (status 0x0011) or not (0x0102 after three silent seconds); the clients that
// subscribed a device hear of every change. A device that answers is asked for its routing change notices,
// which go on to the clients that subscribed it as its status messages, and so do the statuses a device sends
// (sample rate and encoding, and its clocking, versions and manufacturer versions, which answer a client's
// queries passed on with Send Message). Devices can also be given with --device (always answering). It
// prints READY once bound, and ends after --lifetime seconds or on SIGTERM.

#include "dantemonitor_service.h"

#include <dns_sd.h>

#include <arpa/inet.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
    volatile sig_atomic_t stopping = 0;
    void onSignal(int) { stopping = 1; }

    // A status of the device's own that the console reads: its clocking (0x20), versions (0x60), sample rate
    // (0x80), encoding (0x82) or manufacturer versions (0xC0), sent as the answer to a client's query or by itself:
    // true, with the body (from 24 to the message's length), when the datagram is one.
    bool deviceStatus(const uint8_t* datagram, size_t size, size_t* bodySize)
    {
        if (size < kNoticeSize || std::memcmp(datagram + 16, "Audinate", 8) != 0)
            return false;
        const size_t length = size_t((datagram[2] << 8) | datagram[3]);
        if (length < kNoticeSize || length > size)
            return false;
        const uint16_t type = uint16_t((datagram[26] << 8) | datagram[27]);
        *bodySize = length - 24;
        return type == 0x0020 || type == 0x0060 || type == 0x0080 || type == 0x0082 || type == 0x00C0;
    }

    // --- learning devices: DNS-SD browse, resolve and address query, then ARCP pings ---
    struct ServiceRef
    {
        DNSServiceRef ref = nullptr;
        ~ServiceRef() { if (ref != nullptr) DNSServiceRefDeallocate(ref); }
    };

    struct Instance
    {
        std::string name;
        uint32_t interfaceIndex = 0;
        std::unique_ptr<ServiceRef> resolve, query;
        uint16_t port = 0;
        std::string host;
    };

    struct Learner
    {
        Service& service;
        int arcpSocket = -1;
        uint16_t arcpSequence = 0;
        std::unique_ptr<ServiceRef> browse;
        std::map<std::string, Instance> instances;

        explicit Learner(Service& s) : service(s) {}

        bool start()
        {
            arcpSocket = ::socket(AF_INET, SOCK_DGRAM, 0);
            browse = std::make_unique<ServiceRef>();
            const DNSServiceErrorType error = DNSServiceBrowse(&browse->ref, 0, 0, "_netaudio-arc._udp", "local.",
                                                               onBrowse, this);
            if (error != kDNSServiceErr_NoError)
            {
                std::fprintf(stderr, "dantemonitor: DNS-SD browse not started (%d); only --device devices\n", int(error));
                browse.reset();
                return false;
            }
            return true;
        }

        // The descriptors to wait on, with the reference each belongs to.
        void descriptors(std::vector<pollfd>& fds, std::vector<DNSServiceRef>& refs) const
        {
            auto add = [&](const std::unique_ptr<ServiceRef>& r) {
                if (r != nullptr && r->ref != nullptr)
                {
                    fds.push_back({ DNSServiceRefSockFD(r->ref), POLLIN, 0 });
                    refs.push_back(r->ref);
                }
            };
            add(browse);
            for (const auto& [name, instance] : instances)
            {
                add(instance.resolve);
                add(instance.query);
            }
            if (arcpSocket >= 0)
            {
                fds.push_back({ arcpSocket, POLLIN, 0 });
                refs.push_back(nullptr);
            }
        }

        static void DNSSD_API onBrowse(DNSServiceRef, DNSServiceFlags flags, uint32_t interfaceIndex,
                                       DNSServiceErrorType error, const char* name, const char* type,
                                       const char* domain, void* context)
        {
            auto* self = static_cast<Learner*>(context);
            if (error != kDNSServiceErr_NoError || name == nullptr || std::strlen(name) >= kNameSize)
                return;
            if ((flags & kDNSServiceFlagsAdd) == 0)
                return self->forget(name);
            Instance& instance = self->instances[name];
            if (instance.resolve != nullptr || instance.query != nullptr)
                return; // already resolving (another interface's announcement)
            instance.name = name;
            instance.interfaceIndex = interfaceIndex;
            instance.resolve = std::make_unique<ServiceRef>();
            if (DNSServiceResolve(&instance.resolve->ref, 0, interfaceIndex, name, type, domain, onResolve, self)
                != kDNSServiceErr_NoError)
                instance.resolve.reset();
        }

        Instance* instanceOf(DNSServiceRef ref)
        {
            for (auto& [name, instance] : instances)
                if ((instance.resolve != nullptr && instance.resolve->ref == ref)
                    || (instance.query != nullptr && instance.query->ref == ref))
                    return &instance;
            return nullptr;
        }

        static void DNSSD_API onResolve(DNSServiceRef ref, DNSServiceFlags, uint32_t interfaceIndex,
                                        DNSServiceErrorType error, const char*, const char* hostTarget,
                                        uint16_t portNetworkOrder, uint16_t, const unsigned char*, void* context)
        {
            auto* self = static_cast<Learner*>(context);
            Instance* instance = self->instanceOf(ref);
            if (instance == nullptr || error != kDNSServiceErr_NoError || hostTarget == nullptr)
                return;
            instance->port = ntohs(portNetworkOrder);
            instance->host = hostTarget;
            if (interfaceIndex == if_nametoindex("lo"))
                return self->learn(*instance, htonl(INADDR_LOOPBACK));
            auto query = std::make_unique<ServiceRef>();
            if (DNSServiceQueryRecord(&query->ref, 0, interfaceIndex, hostTarget, kDNSServiceType_A,
                                      kDNSServiceClass_IN, onAddress, self) == kDNSServiceErr_NoError)
                instance->query = std::move(query);
        }

        static void DNSSD_API onAddress(DNSServiceRef ref, DNSServiceFlags flags, uint32_t, DNSServiceErrorType error,
                                        const char*, uint16_t type, uint16_t, uint16_t length, const void* data,
                                        uint32_t, void* context)
        {
            auto* self = static_cast<Learner*>(context);
            Instance* instance = self->instanceOf(ref);
            if (instance == nullptr || error != kDNSServiceErr_NoError || (flags & kDNSServiceFlagsAdd) == 0
                || type != kDNSServiceType_A || length != 4 || data == nullptr)
                return;
            uint32_t address = 0;
            std::memcpy(&address, data, 4);
            self->learn(*instance, address);
        }

        // The handles are dropped on the next pass, outside the DNS-SD callback that answered.
        std::vector<std::unique_ptr<ServiceRef>> finished;

        void learn(Instance& instance, uint32_t address)
        {
            if (instance.resolve != nullptr)
                finished.push_back(std::move(instance.resolve));
            if (instance.query != nullptr)
                finished.push_back(std::move(instance.query));
            for (Device& device : service.devices)
                if (device.name == instance.name)
                {
                    const bool moved = device.address != address || device.arcpPort != instance.port;
                    device.address = address;
                    device.arcpPort = instance.port;
                    if (moved)
                        device.answering = false;
                    return;
                }
            Device device;
            device.name = instance.name;
            device.address = address;
            device.arcpPort = instance.port;
            device.learned = true;
            service.devices.push_back(device);
            ping(service.devices.back());
        }

        void forget(const std::string& name)
        {
            instances.erase(name);
            for (auto i = service.devices.begin(); i != service.devices.end(); ++i)
                if (i->name == name && i->learned)
                {
                    const Device gone = *i;
                    service.devices.erase(i);
                    service.tellSubscribers(gone, true);
                    return;
                }
        }

        void ping(Device& device)
        {
            if (arcpSocket < 0)
                return;
            uint8_t request[10] {};
            setBe16(request, 0x2713);
            setBe16(request + 2, 10);
            setBe16(request + 4, ++arcpSequence);
            sockaddr_in to {};
            to.sin_family = AF_INET;
            to.sin_addr.s_addr = device.address;
            to.sin_port = htons(device.arcpPort);
            ::sendto(arcpSocket, request, sizeof(request), 0, reinterpret_cast<const sockaddr*>(&to), sizeof(to));
            device.lastPing = std::chrono::steady_clock::now();
        }

        // Once the device answers it is asked for its routing change notices, which then arrive on this socket.
        void askForRoutingNotices(const Device& device)
        {
            const std::vector<uint8_t> request = routingNoticeRequest(++arcpSequence);
            sockaddr_in to {};
            to.sin_family = AF_INET;
            to.sin_addr.s_addr = device.address;
            to.sin_port = htons(device.arcpPort);
            ::sendto(arcpSocket, request.data(), request.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof(to));
        }

        // A client's Send Message goes on to the device as it came, from the socket the device knows.
        void sendToDevice(const Device& device, const uint8_t* message, size_t size)
        {
            if (arcpSocket < 0)
                return;
            sockaddr_in to {};
            to.sin_family = AF_INET;
            to.sin_addr.s_addr = device.address;
            to.sin_port = htons(device.arcpPort);
            ::sendto(arcpSocket, message, size, 0, reinterpret_cast<const sockaddr*>(&to), sizeof(to));
        }

        // The MAC of a neighbour from the kernel's table; false when it has none, or when another device already
        // carries that MAC (simulated devices behind one link), which would make two devices one id.
        bool neighbourMac(const Device& device, uint8_t mac[6]) const
        {
            std::ifstream table("/proc/net/arp");
            std::string line;
            std::getline(table, line);
            char text[16] {};
            ::inet_ntop(AF_INET, &device.address, text, sizeof(text));
            while (std::getline(table, line))
            {
                std::istringstream fields(line);
                std::string ip, hwType, flags, hw;
                fields >> ip >> hwType >> flags >> hw;
                unsigned b[6];
                if (ip != text || flags == "0x0"
                    || std::sscanf(hw.c_str(), "%x:%x:%x:%x:%x:%x", &b[0], &b[1], &b[2], &b[3], &b[4], &b[5]) != 6)
                    continue;
                for (int i = 0; i < 6; ++i)
                    mac[i] = uint8_t(b[i]);
                for (const Device& other : service.devices)
                    if (&other != &device && other.macKnown && std::memcmp(other.mac, mac, 6) == 0)
                        return false;
                return std::memcmp(mac, "\0\0\0\0\0\0", 6) != 0;
            }
            return false;
        }

        void settleMac(Device& device)
        {
            if (device.macKnown)
                return;
            if (! neighbourMac(device, device.mac))
            {
                // A locally administered MAC made of the ARCP port and the address.
                device.mac[0] = 0x02;
                device.mac[1] = uint8_t(device.arcpPort);
                std::memcpy(device.mac + 2, &device.address, 4);
            }
            device.macKnown = true;
        }

        void readArcp()
        {
            uint8_t answer[1500];
            sockaddr_in from {};
            socklen_t length = sizeof(from);
            const ssize_t got = ::recvfrom(arcpSocket, answer, sizeof(answer), MSG_DONTWAIT,
                                           reinterpret_cast<sockaddr*>(&from), &length);
            if (got <= 0)
                return;
            const uint16_t notice = routingNoticeType(answer, size_t(got));
            size_t statusSize = 0;
            const bool status = deviceStatus(answer, size_t(got), &statusSize);
            const bool success = arcpAnswerSucceeded(answer, size_t(got));
            for (Device& device : service.devices)
                if (device.learned && device.address == from.sin_addr.s_addr && device.arcpPort == ntohs(from.sin_port))
                {
                    if (notice != 0)
                        return service.forwardRoutingNotice(device, notice);
                    if (status)
                        return service.forwardDeviceStatus(device, answer + 24, statusSize);
                    if (! success)
                        return;
                    device.lastAnswer = std::chrono::steady_clock::now();
                    if (! device.answering)
                    {
                        settleMac(device);
                        device.answering = true;
                        askForRoutingNotices(device);
                        service.tellSubscribers(device, false);
                    }
                    return;
                }
        }

        // Once a second each learned device is pinged; three silent seconds mark it as not answering.
        void tick()
        {
            finished.clear();
            const auto now = std::chrono::steady_clock::now();
            for (Device& device : service.devices)
            {
                if (! device.learned)
                    continue;
                if (now - device.lastPing >= std::chrono::seconds(1))
                    ping(device);
                if (device.answering && now - device.lastAnswer > std::chrono::seconds(3))
                {
                    device.answering = false;
                    service.tellSubscribers(device, false);
                }
            }
        }
    };

    bool parseDevice(const char* text, Device* device)
    {
        const char* equals = std::strchr(text, '=');
        if (equals == nullptr || equals == text || size_t(equals - text) >= kNameSize)
            return false;
        device->name.assign(text, size_t(equals - text));
        std::string rest(equals + 1);
        std::string mac;
        if (const auto slash = rest.find('/'); slash != std::string::npos)
        {
            mac = rest.substr(slash + 1);
            rest.resize(slash);
        }
        in_addr address {};
        if (::inet_pton(AF_INET, rest.c_str(), &address) != 1)
            return false;
        device->address = address.s_addr;
        if (mac.empty())
        {
            // A locally administered MAC made of the address, so that every device has a stable id.
            device->mac[0] = 0x02;
            std::memcpy(device->mac + 2, &device->address, 4);
            return true;
        }
        unsigned bytes[6];
        if (std::sscanf(mac.c_str(), "%x:%x:%x:%x:%x:%x", &bytes[0], &bytes[1], &bytes[2], &bytes[3], &bytes[4],
                        &bytes[5]) != 6)
            return false;
        for (int i = 0; i < 6; ++i)
            device->mac[i] = uint8_t(bytes[i]);
        return true;
    }
}

int main(int argc, char** argv)
{
    Service service;
    bool browsing = true;
    std::string address = "127.0.0.1";
    int port = 8900;
    double lifetime = 0;
    for (int i = 1; i < argc; ++i)
    {
        const std::string option = argv[i];
        if (option == "--no-browse")
        {
            browsing = false;
            continue;
        }
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (value == nullptr)
        {
            std::fprintf(stderr, "dantemonitor: %s needs a value\n", option.c_str());
            return 2;
        }
        ++i;
        if (option == "--address")
            address = value;
        else if (option == "--port")
            port = std::atoi(value);
        else if (option == "--version")
            service.ownVersion = uint16_t(std::strtoul(value, nullptr, 0));
        else if (option == "--name")
            service.serverName = value;
        else if (option == "--lifetime")
            lifetime = std::atof(value);
        else if (option == "--device")
        {
            Device device;
            if (! parseDevice(value, &device))
            {
                std::fprintf(stderr, "dantemonitor: bad device %s (NAME=IPV4[/MAC])\n", value);
                return 2;
            }
            service.devices.push_back(device);
        }
        else
        {
            std::fprintf(stderr, "dantemonitor: unknown option %s\n", option.c_str());
            return 2;
        }
    }
    if ((service.ownVersion & 0xF000) != 0x1000 || port <= 0 || port > 65535)
    {
        std::fprintf(stderr, "dantemonitor: bad version or port\n");
        return 2;
    }

    service.socket = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in bound {};
    bound.sin_family = AF_INET;
    bound.sin_port = htons(uint16_t(port));
    if (service.socket < 0 || ::inet_pton(AF_INET, address.c_str(), &bound.sin_addr) != 1
        || ::bind(service.socket, reinterpret_cast<sockaddr*>(&bound), sizeof(bound)) != 0)
    {
        std::fprintf(stderr, "dantemonitor: cannot bind %s:%d: %s\n", address.c_str(), port, std::strerror(errno));
        return 1;
    }
    signal(SIGTERM, onSignal);
    signal(SIGINT, onSignal);
    Learner learner(service);
    service.forwardToDevice = [&learner](const Device& device, const uint8_t* message, size_t size) {
        learner.sendToDevice(device, message, size);
    };
    if (browsing)
        learner.start();
    std::printf("READY\n");
    std::fflush(stdout);

    const auto start = std::chrono::steady_clock::now();
    uint8_t buffer[kMaxDatagram];
    while (! stopping)
    {
        if (lifetime > 0 && std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > lifetime)
            break;
        std::vector<pollfd> fds { { service.socket, POLLIN, 0 } };
        std::vector<DNSServiceRef> refs { nullptr };
        if (browsing)
            learner.descriptors(fds, refs);
        if (::poll(fds.data(), nfds_t(fds.size()), 200) > 0)
        {
            if (fds[0].revents & POLLIN)
            {
                sockaddr_in peer {};
                socklen_t peerLength = sizeof(peer);
                const ssize_t got = ::recvfrom(service.socket, buffer, sizeof(buffer), 0,
                                               reinterpret_cast<sockaddr*>(&peer), &peerLength);
                if (got > 0)
                    service.handle(buffer, size_t(got), peer);
            }
            for (size_t i = 1; i < fds.size(); ++i)
            {
                if ((fds[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0)
                    continue;
                if (refs[i] == nullptr)
                    learner.readArcp();
                else if (DNSServiceProcessResult(refs[i]) != kDNSServiceErr_NoError && refs[i] == learner.browse->ref)
                {
                    std::fprintf(stderr, "dantemonitor: DNS-SD browse ended\n");
                    learner.browse.reset();
                }
                // A callback may have dropped references this pass listed: they are not touched again.
                if (refs[i] != nullptr)
                    break;
            }
        }
        if (browsing)
            learner.tick();
    }
    ::close(service.socket);
    if (learner.arcpSocket >= 0)
        ::close(learner.arcpSocket);
    return 0;
}
