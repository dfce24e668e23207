#pragma once

// The request side of dantemonitor: the service's state, its own small codec and its answers to the clients'
// datagrams, apart from its sockets' loop and the DNS-SD learning, so that the fuzz target feeds it the same way.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{
    // --- byte order: the service head is little-endian, device messages big-endian ---
    uint16_t le16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
    void setLe16(uint8_t* p, uint16_t v) { p[0] = uint8_t(v); p[1] = uint8_t(v >> 8); }
    void setBe16(uint8_t* p, uint16_t v) { p[0] = uint8_t(v >> 8); p[1] = uint8_t(v); }
    void setBe32(uint8_t* p, uint32_t v) { for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (24 - 8 * i)); }

    enum : uint16_t
    {
        kKeepalive = 0x0000, kConnect = 0x0100, kDisconnect = 0x0101, kRegister = 0x0300, kDeregister = 0x0301,
        kSubscribe = 0x0310, kUnsubscribe = 0x0311, kSendMessage = 0x0400, kNamedChannelMessage = 0x0511,
        kSubscriptionsChanged = 0x0521,
    };
    enum : uint16_t { kRequest = 0, kResponse = 1, kEvent = 2, kInvalidSize = 4, kInvalidOpcode = 5, kInvalidData = 7 };
    // The protocol versions at which the messages' layouts change: from 1.1 the requests carry two more header
    // bytes and a subscribing client hears events; from 1.2 the connect reply is the long one.
    constexpr uint16_t kVersion1_1 = 0x1100, kVersion1_2 = 0x1200;
    constexpr uint16_t kStatusChannel = 2;
    constexpr uint16_t kStatusUnicast = 0x0011, kStatusUnresolved = 0x0010, kStatusPreparing = 0x0001,
                       kStatusNoConnection = 0x0102;
    constexpr size_t kNameSize = 32;
    constexpr size_t kMaxDatagram = 6940;
    constexpr size_t kMaxClients = 32;
    constexpr size_t kMaxSubscriptions = 256; // per client; the console's own table holds 96

    struct Device
    {
        std::string name;
        uint32_t address = 0; // network order
        uint8_t mac[6] {};
        uint16_t arcpPort = 4440;
        bool learned = false;       // through DNS-SD: its status follows its ARCP answers
        bool answering = false;
        bool macKnown = false;
        std::chrono::steady_clock::time_point lastAnswer {};
        std::chrono::steady_clock::time_point lastPing {};

        uint16_t status() const { return ! learned || answering ? kStatusUnicast : (macKnown ? kStatusNoConnection : kStatusPreparing); }
    };

    struct Client
    {
        sockaddr_in peer {};
        uint16_t version = 0;
        bool registered[9][2] {};
        std::vector<std::string> subscriptions;
        std::chrono::steady_clock::time_point lastHeard;
    };

    struct Service
    {
        int socket = -1;
        uint16_t ownVersion = 0x1500;
        std::string serverName = "tenoro-monitor";
        std::vector<Device> devices;
        std::vector<Client> clients;
        uint16_t messageSequence = 0;
        // Where the conmon message of a Send Message to a known device goes: on to the device itself. Set by the
        // program; left empty, the message is only answered.
        std::function<void(const Device&, const uint8_t* message, size_t size)> forwardToDevice;

        const Device* find(const char* name) const
        {
            for (const Device& device : devices)
                if (device.name == name)
                    return &device;
            return nullptr;
        }

        void send(const sockaddr_in& to, const std::vector<uint8_t>& datagram) const
        {
            ::sendto(socket, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof(to));
        }

        static std::vector<uint8_t> head(uint16_t version, size_t length, uint16_t sequence, uint16_t opcode,
                                         uint16_t status)
        {
            std::vector<uint8_t> datagram(length, 0);
            setLe16(datagram.data(), version);
            setLe16(datagram.data() + 2, uint16_t(length));
            setLe16(datagram.data() + 4, sequence);
            setLe16(datagram.data() + 6, opcode);
            setLe16(datagram.data() + 8, status);
            return datagram;
        }

        std::vector<uint8_t> connectReply(uint16_t version, uint16_t sequence) const
        {
            if (version < kVersion1_2)
            {
                std::vector<uint8_t> reply = head(version, 56, sequence, kConnect, kResponse);
                std::memcpy(reply.data() + 12, serverName.data(), std::min(serverName.size(), kNameSize - 1));
                return reply; // no networks of its own
            }
            std::vector<uint8_t> reply = head(version, 324, sequence, kConnect, kResponse);
            std::memcpy(reply.data() + 12, serverName.data(), std::min(serverName.size(), kNameSize - 1));
            std::memcpy(reply.data() + 44, "local", 5);
            setLe16(reply.data() + 312, 36);
            setLe16(reply.data() + 314, 324);
            return reply;
        }

        // One subscription list entry (72 bytes) for a device name.
        void putEntry(uint8_t* entry, const std::string& deviceName) const
        {
            const Device* device = find(deviceName.c_str());
            entry[0] = device != nullptr ? 0x03 : 0x00;
            setLe16(entry + 2, 6);
            std::memcpy(entry + 4, deviceName.data(), std::min(deviceName.size(), kNameSize - 1));
            if (device != nullptr)
            {
                std::memcpy(entry + 36, device->mac, 6);
                setLe16(entry + 52, 1);
                setLe16(entry + 54, 1);
                std::memcpy(entry + 56, &device->address, 4);
                setLe16(entry + 60, 4440);
            }
            setLe16(entry + 46, device != nullptr ? device->status() : kStatusUnresolved);
        }

        std::vector<uint8_t> subscriptionList(uint16_t version, uint16_t sequence, uint16_t opcode, uint16_t status,
                                              const std::vector<std::string>& names) const
        {
            std::vector<uint8_t> list = head(version, 16 + 72 * names.size(), sequence, opcode, status);
            setLe16(list.data() + 10, uint16_t(names.size()));
            setLe16(list.data() + 12, 1);
            for (size_t i = 0; i < names.size(); ++i)
                putEntry(list.data() + 16 + 72 * i, names[i]);
            return list;
        }

        // A status message of the device as a named channel message on the status channel: the conmon head
        // carries the device's instance id (its MAC and two zero bytes), the body follows it.
        std::vector<uint8_t> namedStatus(uint16_t version, const Device& device, const uint8_t* body, size_t bodySize)
        {
            const size_t messageSize = 24 + bodySize;
            std::vector<uint8_t> event = head(version, 48 + messageSize, 0, kNamedChannelMessage, kEvent);
            setLe16(event.data() + 10, kStatusChannel);
            setLe16(event.data() + 12, 1);
            std::memcpy(event.data() + 16, device.name.data(), std::min(device.name.size(), kNameSize - 1));
            uint8_t* message = event.data() + 48;
            setBe16(message + 2, uint16_t(messageSize));
            setBe16(message + 4, ++messageSequence);
            std::memcpy(message + 8, device.mac, 6);
            std::memcpy(message + 16, "Audinate", 8);
            std::memcpy(message + 24, body, bodySize);
            return event;
        }

        std::vector<uint8_t> interfaceStatus(uint16_t version, const Device& device)
        {
            uint8_t body[12 + 28] {};
            setBe16(body, 0x0100);
            setBe16(body + 2, 0x11);
            setBe16(body + 8, 1);
            uint8_t* record = body + 12;
            setBe32(record, 1000);
            // Link up, and a static address: the address the device was found at is the one its host was given,
            // and it stays the same whatever the console asks of the device's addressing.
            setBe16(record + 4, 0x0003);
            std::memcpy(record + 6, device.mac, 6);
            std::memcpy(record + 12, &device.address, 4);
            setBe32(record + 16, 0xFFFFFF00);
            return namedStatus(version, device, body, sizeof(body));
        }

        Client* clientFor(const sockaddr_in& peer, bool create)
        {
            for (Client& client : clients)
                if (client.peer.sin_addr.s_addr == peer.sin_addr.s_addr && client.peer.sin_port == peer.sin_port)
                    return &client;
            if (! create)
                return nullptr;
            if (clients.size() >= kMaxClients)
            {
                // The client heard from longest ago makes room: UDP tells of no client that went away.
                auto oldest = std::min_element(clients.begin(), clients.end(), [](const Client& a, const Client& b)
                                               { return a.lastHeard < b.lastHeard; });
                clients.erase(oldest);
            }
            clients.emplace_back();
            clients.back().peer = peer;
            return &clients.back();
        }

        static bool wantsStatus(const Client& client)
        {
            return client.registered[kStatusChannel][0] || client.registered[kStatusChannel][1];
        }

        // A client follows a device when it subscribed it and speaks a version that has events.
        static bool follows(const Client& client, const Device& device)
        {
            return client.version >= kVersion1_1
                   && std::find(client.subscriptions.begin(), client.subscriptions.end(), device.name)
                          != client.subscriptions.end();
        }

        // A device's status changed (it answers now, or went silent, or went away): every client that
        // subscribed it hears of it, and one that wants status gets its interface status once it answers.
        void tellSubscribers(const Device& device, bool gone)
        {
            for (const Client& client : clients)
            {
                if (! follows(client, device))
                    continue;
                std::vector<uint8_t> list = subscriptionList(client.version, 0, kSubscriptionsChanged, kEvent, { device.name });
                if (gone)
                {
                    uint8_t* entry = list.data() + 16;
                    std::memset(entry + 36, 0, 20);
                    entry[0] = 0;
                    setLe16(entry + 46, kStatusUnresolved);
                }
                send(client.peer, list);
                if (! gone && device.status() == kStatusUnicast && wantsStatus(client))
                    send(client.peer, interfaceStatus(client.version, device));
            }
        }

        // A routing change notice of an answering device goes on to every client that subscribed the device
        // and registered the status channel, as the device's own status message.
        void forwardRoutingNotice(const Device& device, uint16_t type)
        {
            if (device.status() != kStatusUnicast)
                return;
            uint8_t body[8] {};
            setBe16(body, 0x0100);
            setBe16(body + 2, type);
            for (const Client& client : clients)
                if (wantsStatus(client) && follows(client, device))
                    send(client.peer, namedStatus(client.version, device, body, sizeof(body)));
        }

        // A device's own status message goes on the same way, with its body.
        void forwardDeviceStatus(const Device& device, const uint8_t* body, size_t bodySize)
        {
            if (device.status() != kStatusUnicast)
                return;
            for (const Client& client : clients)
                if (wantsStatus(client) && follows(client, device))
                    send(client.peer, namedStatus(client.version, device, body, bodySize));
        }

        static bool nameEnds(const uint8_t* datagram, size_t size, size_t offset)
        {
            return offset < size && std::memchr(datagram + offset, 0, std::min(size - offset, kNameSize)) != nullptr;
        }

        void handle(const uint8_t* datagram, size_t size, const sockaddr_in& peer)
        {
            if (size < 10 || (le16(datagram) & 0xF000) != 0x1000 || le16(datagram + 2) != size)
                return;
            const uint16_t version = le16(datagram);
            const uint16_t sequence = le16(datagram + 4);
            const uint16_t opcode = le16(datagram + 6);
            const bool wantsReply = (le16(datagram + 8) & 0xF000) == 0;
            if ((le16(datagram + 8) & 0x0FFF) != kRequest)
                return;
            const uint16_t replyVersion = std::min(version, ownVersion);
            auto refuse = [&](uint16_t status) { send(peer, head(replyVersion, 10, sequence, opcode, status)); };

            if (opcode == kConnect)
            {
                if (! nameEnds(datagram, size, 10))
                    return refuse(kInvalidData);
                if (ownVersion < 0x1400 && version >= 0x1400)
                    return send(peer, head(ownVersion, 10, sequence, opcode, kInvalidSize));
                Client* client = clientFor(peer, true);
                *client = Client();
                client->peer = peer;
                client->version = replyVersion;
                client->lastHeard = std::chrono::steady_clock::now();
                return send(peer, connectReply(replyVersion, sequence));
            }
            Client* client = clientFor(peer, false);
            if (client == nullptr)
                return refuse(11); // Invalid State: not connected
            client->lastHeard = std::chrono::steady_clock::now();
            const uint16_t cv = client->version;
            switch (opcode)
            {
                case kKeepalive: return send(peer, head(cv, 10, sequence, opcode, kResponse));
                case kDisconnect:
                    clients.erase(clients.begin() + (client - clients.data()));
                    return;
                case kRegister:
                case kDeregister:
                {
                    if (size < (cv >= kVersion1_1 ? 16u : 14u))
                        return refuse(kInvalidSize);
                    const uint16_t channel = le16(datagram + 10), origin = le16(datagram + 12);
                    if (channel >= 9 || origin > 1)
                        return refuse(kInvalidData);
                    client->registered[channel][origin] = opcode == kRegister;
                    return send(peer, head(cv, 10, sequence, opcode, kResponse));
                }
                case kSubscribe:
                case kUnsubscribe:
                {
                    const size_t nameAt = cv >= kVersion1_1 ? 14 : 12;
                    if (size < nameAt + 1 || ! nameEnds(datagram, size, nameAt))
                        return refuse(kInvalidData);
                    const std::string name(reinterpret_cast<const char*>(datagram + nameAt));
                    auto& list = client->subscriptions;
                    const auto found = std::find(list.begin(), list.end(), name);
                    if (opcode == kUnsubscribe)
                    {
                        if (found != list.end())
                            list.erase(found);
                        return send(peer, head(cv, 10, sequence, opcode, kResponse));
                    }
                    if (name.empty())
                        return send(peer, subscriptionList(cv, sequence, opcode, kResponse, {}));
                    if (found == list.end())
                    {
                        if (list.size() >= kMaxSubscriptions)
                            return refuse(12); // No Buffers
                        list.push_back(name);
                    }
                    if (cv < kVersion1_1)
                        return send(peer, head(cv, 10, sequence, opcode, kResponse));
                    send(peer, subscriptionList(cv, sequence, opcode, kResponse, { name }));
                    const Device* device = find(name.c_str());
                    if (device != nullptr && device->status() == kStatusUnicast && wantsStatus(*client))
                        send(peer, interfaceStatus(cv, *device));
                    return;
                }
                case kSendMessage:
                    if (size < 76 || ! nameEnds(datagram, size, 20))
                        return refuse(kInvalidData);
                {
                    const Device* device = find(reinterpret_cast<const char*>(datagram + 20));
                    if (wantsReply)
                        send(peer, head(cv, 10, sequence, opcode, device != nullptr ? kResponse : kInvalidData));
                    if (device != nullptr && forwardToDevice)
                        forwardToDevice(*device, datagram + 52, size - 52);
                    return;
                }
                default: return refuse(kInvalidOpcode);
            }
        }
    };

    // The routing change notices a device sends to the services that asked for them: a conmon message (24-byte
    // head, big-endian, vendor "Audinate" at 16, its length at 2) whose body type, at 26, is one of the notices
    // the console reads (0x0101 transmit channels, 0x0102 receive channels, 0x0103 transmit labels, 0x0105
    // receive flows, 0x0106 properties). The service asks each device for them once it answers, with a message
    // of the same head whose body type is kRoutingNoticesWanted.
    constexpr uint16_t kRoutingNoticesWanted = 0x01F0;
    constexpr size_t kNoticeSize = 24 + 8;

    [[maybe_unused]] std::vector<uint8_t> routingNoticeRequest(uint16_t sequence)
    {
        std::vector<uint8_t> message(kNoticeSize, 0);
        setBe16(message.data(), 0xFFFF);
        setBe16(message.data() + 2, uint16_t(kNoticeSize));
        setBe16(message.data() + 4, sequence);
        std::memcpy(message.data() + 16, "Audinate", 8);
        setBe16(message.data() + 24, 0x0100);
        setBe16(message.data() + 26, kRoutingNoticesWanted);
        return message;
    }

    // The type of a device's routing change notice, or 0 when the datagram is none.
    uint16_t routingNoticeType(const uint8_t* datagram, size_t size)
    {
        if (size < kNoticeSize || std::memcmp(datagram + 16, "Audinate", 8) != 0)
            return 0;
        const size_t length = size_t((datagram[2] << 8) | datagram[3]);
        if (length < kNoticeSize || length > size)
            return 0;
        const uint16_t type = uint16_t((datagram[26] << 8) | datagram[27]);
        return (type >= 0x0101 && type <= 0x0103) || type == 0x0105 || type == 0x0106 ? type : 0;
    }

    // An ARCP answer as the service reads it: at least the 10-byte head, its length field within the datagram;
    // whether its status tells success (low 12 bits 0x001, or bit 0x8000). False for anything else.
    bool arcpAnswerSucceeded(const uint8_t* datagram, size_t size)
    {
        if (size < 10 || size_t((datagram[2] << 8) | datagram[3]) > size)
            return false;
        const uint16_t status = uint16_t((datagram[8] << 8) | datagram[9]);
        return (status & 0x0FFF) == 1 || (status & 0x8000) != 0;
    }
}
