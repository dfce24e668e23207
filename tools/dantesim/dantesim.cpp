// dantesim: a simulated Dante device (or several) that answers the routing protocol (ARCP) over UDP, for the
// console's tests and benchmarks. It keeps its own small codec on purpose: it is written from the wire format,
// not from the console's classes, so that the two check each other.
//
//   dantesim [--address 127.0.0.2] [--count 1] [--port 4440] [--name sim] [--tx 8] [--rx 8] [--labels 16]
//            [--rate 48000] [--encoding 24] [--page 16] [--arcp 2.7.19] [--router 3.1.0]
//            [--subscribe RX=CHANNEL@DEVICE]... [--label TX=NAME]... [--mode normal|silence|slow:MS|malformed|wrongport]
//            [--rates R1,R2,...] [--encodings E1,E2,...] [--control-log PATH] [--lifetime SECONDS]
//            [--manufacturer NAME] [--model NAME] [--version 1.2.3]
//   dantesim --help     prints this usage and ends
//
// Device i of --count listens on the address after the one of device i-1. It prints "READY" once every socket
// is bound, and ends after --lifetime seconds (default 600), or on SIGTERM.
//
// A monitoring service that asks a device for its routing change notices (a conmon message with the vendor
// "Audinate" at 16 and body type 0x01F0 at 26, docs/dante-monitoring.md) gets one from then on whenever a
// request changes the device's routing: 0x0101 for its transmit channels (enable, mute), 0x0102 for its receive
// channels (rename, subscribe, unsubscribe, mute), 0x0103 for its transmit labels, 0x0106 for its properties.
// Each device keeps the last four that asked.
//
// The console's device settings that travel as conmon control messages (the same head, forwarded to the
// device's ARCP port by the monitoring service) are taken too: sample rate (body type 0x81), encoding (0x83),
// clocking (0x21: the preferred-master flag), interface addressing (0x13: static address, mask and gateway, or
// DHCP) and the system reset (0x90). With --control-log each setting taken, and each unicast latency set through
// ARCP, is appended to the file as one line: "<device> rate 96000", "<device> encoding 32",
// "<device> preferred-master 1", "<device> interface 1 static 192.168.1.77 255.255.255.0 192.168.1.1",
// "<device> interface 0 dhcp", "<device> reset", "<device> latency 5000" (microseconds); so is each routing
// request that subscribes or unsubscribes a receive channel: "<device> subscribe 2 Tx1@other", "<device> unsubscribe 2".
// Started with --rates and --encodings (comma-separated lists), a device also tells each monitoring service
// that asks for its notices, every two seconds and after a rate or encoding control, its sample rate and its
// encoding with the lists it offers (conmon status 0x80 and 0x82, docs/dante-monitoring.md).
//
// As a device does, it answers the queries of its identity, in the same conmon form, to the service that sent
// them: the versions query (0x61) with its versions status (0x60: software and firmware 4.2.1.3, the Dante model
// text "DSIM"), the manufacturer versions query (0xC1) with its manufacturer versions status (0xC0: --manufacturer,
// default "Simulated Audio", --model, default "SIM4", and the product --version, default 1.2.3), and every
// clocking control (0x21, also the one without settings that only asks) with its clocking status (0x20: servo
// state SYNC, one port, MASTER while it is the preferred master, else SLAVE).

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace
{
    using Bytes = std::vector<uint8_t>;

    uint16_t get16 (const Bytes& b, size_t at) { return at + 1 < b.size() ? uint16_t ((b[at] << 8) | b[at + 1]) : 0; }
    void put16 (Bytes& b, size_t at, uint16_t v) { b[at] = uint8_t (v >> 8); b[at + 1] = uint8_t (v); }

    // An answer under construction: header, record area, then the variable parts.
    struct Answer
    {
        Bytes bytes;

        Answer (const Bytes& request, uint16_t status)
        {
            bytes.assign (10, 0);
            put16 (bytes, 0, get16 (request, 0));
            put16 (bytes, 4, get16 (request, 4));
            put16 (bytes, 6, get16 (request, 6));
            put16 (bytes, 8, status);
        }
        void records (uint8_t count, size_t size)
        {
            bytes.resize (12 + count * size, 0);
            bytes[10] = 0;
            bytes[11] = count;
        }
        uint8_t* record (size_t index, size_t size) { return bytes.data() + 12 + index * size; }
        uint16_t block (const void* data, size_t length, size_t alignment)
        {
            while (bytes.size() % alignment != 0)
                bytes.push_back (0);
            const size_t at = bytes.size();
            bytes.insert (bytes.end(), static_cast<const uint8_t*> (data), static_cast<const uint8_t*> (data) + length);
            return uint16_t (at);
        }
        uint16_t text (const std::string& s) { return s.empty() ? 0 : block (s.c_str(), s.size() + 1, 1); }
        Bytes finish()
        {
            put16 (bytes, 2, uint16_t (bytes.size()));
            return bytes;
        }
    };

    void set16 (uint8_t* at, uint16_t v) { at[0] = uint8_t (v >> 8); at[1] = uint8_t (v); }

    struct Settings
    {
        std::string address = "127.0.0.2";
        int count = 1;
        int port = 4440;
        std::string name = "sim";
        int tx = 8, rx = 8, labels = 16;
        uint32_t rate = 48000;
        uint16_t encoding = 24;
        int page = 16;
        uint16_t arcp = 0x2713;
        uint8_t router[3] { 3, 1, 0 };
        std::vector<std::string> subscriptions, labelSpecs;
        std::string mode = "normal";
        int slowMs = 0;
        int lifetime = 600;
        std::string controlLog;
        std::vector<uint32_t> rates, encodings; // offered; empty: not reported
        std::string manufacturer = "Simulated Audio", model = "SIM4";
        uint32_t productVersion = 0x01020003; // major, minor, build (low 16 bits)
    };

    std::vector<uint32_t> parseList (const char* text)
    {
        std::vector<uint32_t> values;
        for (const char* at = text; *at != 0;)
        {
            char* end = nullptr;
            values.push_back (uint32_t (std::strtoul (at, &end, 0)));
            if (end == at)
                break;
            at = *end == ',' ? end + 1 : end;
        }
        return values;
    }

    struct RxChannel
    {
        std::string name, txChannel, txDevice;
        bool muted = false;
    };

    struct TxChannel
    {
        std::string name;
        bool enabled = true, muted = false;
    };

    struct Device
    {
        std::string name;
        std::vector<TxChannel> tx;
        std::vector<RxChannel> rx;
        std::vector<std::pair<uint16_t, std::string>> labels; // index = label id - 1; channel 0 = free
        uint32_t txLatencyNs = 1000000, rxLatencyNs = 1000000;
        uint16_t fpp = 16;
        uint32_t rate = 48000;
        uint16_t encoding = 24;
        bool preferredMaster = false;
        int socket = -1, otherSocket = -1;
        sockaddr_in bound {};
        int malformedTurn = 0;
        std::vector<sockaddr_in> monitors; // the services that asked for routing change notices
    };

    constexpr size_t kNoticeSize = 24 + 8;
    constexpr uint16_t kNoticesWanted = 0x01F0, kTxChannelChange = 0x0101, kRxChannelChange = 0x0102,
                       kTxLabelChange = 0x0103, kPropertyChange = 0x0106;
    constexpr size_t kMaxMonitors = 4;

    bool isNoticeRequest (const Bytes& b)
    {
        return b.size() >= kNoticeSize && std::memcmp (b.data() + 16, "Audinate", 8) == 0
               && get16 (b, 2) >= kNoticeSize && get16 (b, 2) <= b.size() && get16 (b, 26) == kNoticesWanted;
    }

    // A conmon control message: the 24-byte head with vendor "Audinate", then the body (version at 24, type at
    // 26, argument at 28, fields from 32).
    constexpr uint16_t kRateStatus = 0x80, kEncodingStatus = 0x82;
    constexpr uint16_t kRateControl = 0x81, kEncodingControl = 0x83, kClockingControl = 0x21,
                       kInterfaceControl = 0x13, kSystemReset = 0x90;
    constexpr uint16_t kVersionsQuery = 0x61, kVersionsStatus = 0x60, kManufacturerQuery = 0xC1,
                       kManufacturerStatus = 0xC0, kClockingStatus = 0x20;
    constexpr size_t kControlFields = 32;

    uint32_t get32 (const Bytes& b, size_t at) { return (uint32_t (get16 (b, at)) << 16) | get16 (b, at + 2); }

    uint16_t controlType (const Bytes& b)
    {
        if (b.size() < kControlFields || std::memcmp (b.data() + 16, "Audinate", 8) != 0 || get16 (b, 2) > b.size())
            return 0;
        const uint16_t type = get16 (b, 26);
        return type == kRateControl || type == kEncodingControl || type == kClockingControl
                       || type == kInterfaceControl || type == kSystemReset || type == kVersionsQuery
                       || type == kManufacturerQuery
                   ? type
                   : 0;
    }

    // An address the message carries as its four bytes in order.
    std::string dotted (const Bytes& b, size_t at)
    {
        if (at + 4 > b.size())
            return "0.0.0.0";
        return std::to_string (b[at]) + "." + std::to_string (b[at + 1]) + "." + std::to_string (b[at + 2]) + "."
               + std::to_string (b[at + 3]);
    }

    struct Pending
    {
        std::chrono::steady_clock::time_point due;
        Device* device;
        sockaddr_in to;
        Bytes bytes;
    };

    volatile sig_atomic_t stopRequested = 0;
    void onSignal (int) { stopRequested = 1; }

    bool parseVersion (const char* text, unsigned v[3]) { return std::sscanf (text, "%u.%u.%u", &v[0], &v[1], &v[2]) == 3; }

    const char* const usage =
        "usage: dantesim [--address 127.0.0.2] [--count 1] [--port 4440] [--name sim] [--tx 8] [--rx 8] [--labels 16]\n"
        "                [--rate 48000] [--encoding 24] [--page 16] [--arcp 2.7.19] [--router 3.1.0]\n"
        "                [--subscribe RX=CHANNEL@DEVICE]... [--label TX=NAME]...\n"
        "                [--mode normal|silence|slow:MS|malformed|wrongport]\n"
        "                [--rates R1,R2,...] [--encodings E1,E2,...] [--control-log PATH] [--lifetime SECONDS]\n"
        "                [--manufacturer NAME] [--model NAME] [--version 1.2.3]\n"
        "       dantesim --help\n"
        "Simulated Dante devices on UDP: device i of --count listens on the address after the one of device i-1.\n"
        "Prints READY once every socket is bound; ends after --lifetime seconds (default 600) or on SIGTERM.\n";

    bool asksForHelp (int argc, char** argv)
    {
        for (int i = 1; i < argc; ++i)
            if (std::strcmp (argv[i], "--help") == 0 || std::strcmp (argv[i], "-h") == 0)
                return true;
        return false;
    }

    Settings parse (int argc, char** argv)
    {
        Settings s;
        for (int i = 1; i + 1 < argc; i += 2)
        {
            const std::string key = argv[i];
            const char* value = argv[i + 1];
            unsigned v[3];
            if (key == "--address") s.address = value;
            else if (key == "--count") s.count = std::atoi (value);
            else if (key == "--port") s.port = std::atoi (value);
            else if (key == "--name") s.name = value;
            else if (key == "--tx") s.tx = std::atoi (value);
            else if (key == "--rx") s.rx = std::atoi (value);
            else if (key == "--labels") s.labels = std::atoi (value);
            else if (key == "--rate") s.rate = uint32_t (std::strtoul (value, nullptr, 0));
            else if (key == "--encoding") s.encoding = uint16_t (std::strtoul (value, nullptr, 0));
            else if (key == "--page") s.page = std::max (1, std::atoi (value));
            else if (key == "--arcp" && parseVersion (value, v)) s.arcp = uint16_t ((v[0] << 12) | ((v[1] & 15) << 8) | (v[2] & 255));
            else if (key == "--router" && parseVersion (value, v)) { s.router[0] = uint8_t (v[0]); s.router[1] = uint8_t (v[1]); s.router[2] = uint8_t (v[2]); }
            else if (key == "--subscribe") s.subscriptions.push_back (value);
            else if (key == "--label") s.labelSpecs.push_back (value);
            else if (key == "--mode")
            {
                s.mode = value;
                if (s.mode.rfind ("slow:", 0) == 0)
                {
                    s.slowMs = std::atoi (value + 5);
                    s.mode = "slow";
                }
            }
            else if (key == "--lifetime") s.lifetime = std::atoi (value);
            else if (key == "--control-log") s.controlLog = value;
            else if (key == "--rates") s.rates = parseList (value);
            else if (key == "--encodings") s.encodings = parseList (value);
            else if (key == "--manufacturer") s.manufacturer = value;
            else if (key == "--model") s.model = value;
            else if (key == "--version" && parseVersion (value, v))
                s.productVersion = (uint32_t (v[0] & 255) << 24) | (uint32_t (v[1] & 255) << 16) | (v[2] & 0xFFFF);
        }
        return s;
    }

    // Ids a request range covers, as the protocol reads them.
    void rangeIds (uint16_t first, uint16_t last, int max, std::vector<int>& ids)
    {
        if (first == 0)
        {
            if (last >= 1 && last <= max)
                ids.push_back (last);
            return;
        }
        const int to = (last == 0 || last > max) ? max : last;
        for (int id = first; id <= to; ++id)
            ids.push_back (id);
    }

    std::vector<int> requestIds (const Bytes& request, int max)
    {
        std::vector<int> ids;
        const int count = request.size() > 11 ? request[11] : 0;
        for (int r = 0; r < count && 12 + r * 4 + 4 <= int (request.size()); ++r)
            rangeIds (get16 (request, 12 + r * 4), get16 (request, 14 + r * 4), max, ids);
        return ids;
    }

    std::string stringAt (const Bytes& b, uint16_t offset)
    {
        if (offset < 12 || offset >= b.size())
            return {};
        std::string s;
        for (size_t i = offset; i < b.size() && b[i] != 0; ++i)
            s.push_back (char (b[i]));
        return s;
    }

    class Simulator
    {
    public:
        explicit Simulator (const Settings& settingsIn) : settings (settingsIn) {}

        bool start()
        {
            in_addr base {};
            if (inet_pton (AF_INET, settings.address.c_str(), &base) != 1)
                return false;
            devices.resize (size_t (settings.count));
            for (int i = 0; i < settings.count; ++i)
            {
                Device& d = devices[size_t (i)];
                d.name = settings.count == 1 ? settings.name : settings.name + "-" + std::to_string (i + 1);
                d.rate = settings.rate;
                d.encoding = settings.encoding;
                for (int t = 0; t < settings.tx; ++t)
                    d.tx.push_back ({ "Tx" + std::to_string (t + 1) });
                for (int r = 0; r < settings.rx; ++r)
                    d.rx.push_back ({ "Rx" + std::to_string (r + 1), {}, {} });
                d.labels.assign (size_t (settings.labels), { 0, {} });
                for (const std::string& entry : settings.subscriptions)
                {
                    const size_t eq = entry.find ('='), at = entry.find ('@');
                    const int index = std::atoi (entry.substr (0, eq).c_str());
                    if (eq != std::string::npos && at != std::string::npos && index >= 1 && index <= settings.rx)
                    {
                        d.rx[size_t (index - 1)].txChannel = entry.substr (eq + 1, at - eq - 1);
                        d.rx[size_t (index - 1)].txDevice = entry.substr (at + 1);
                    }
                }
                for (const std::string& entry : settings.labelSpecs)
                {
                    const size_t eq = entry.find ('=');
                    const int channel = std::atoi (entry.substr (0, eq).c_str());
                    for (auto& label : d.labels)
                        if (label.first == 0 && eq != std::string::npos && channel >= 1 && channel <= settings.tx)
                        {
                            label = { uint16_t (channel), entry.substr (eq + 1) };
                            break;
                        }
                }
                sockaddr_in address {};
                address.sin_family = AF_INET;
                address.sin_port = htons (uint16_t (settings.port));
                address.sin_addr.s_addr = htonl (ntohl (base.s_addr) + uint32_t (i));
                d.bound = address;
                d.socket = openSocket (address);
                if (d.socket < 0)
                    return false;
                if (settings.mode == "wrongport")
                {
                    sockaddr_in other = address;
                    other.sin_port = 0;
                    d.otherSocket = openSocket (other);
                    if (d.otherSocket < 0)
                        return false;
                }
            }
            return true;
        }

        void run()
        {
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds (settings.lifetime);
            std::vector<pollfd> fds;
            for (Device& d : devices)
                fds.push_back ({ d.socket, POLLIN, 0 });
            while (! stopRequested && std::chrono::steady_clock::now() < end)
            {
                int timeout = 100;
                if (! pending.empty())
                    timeout = std::max (0, int (std::chrono::duration_cast<std::chrono::milliseconds> (
                                                   pending.front().due - std::chrono::steady_clock::now()).count()));
                if (poll (fds.data(), fds.size(), std::min (timeout, 100)) < 0)
                    continue;
                for (size_t i = 0; i < devices.size(); ++i)
                    if ((fds[i].revents & POLLIN) != 0)
                        receive (devices[i]);
                // as a device does, it repeats its statuses, so that a client that subscribes later hears them
                if (const auto now = std::chrono::steady_clock::now(); now >= nextStatusReport)
                {
                    nextStatusReport = now + std::chrono::seconds (2);
                    for (Device& d : devices)
                        reportValues (d, nullptr);
                }
                flushPending();
            }
        }

    private:
        static int openSocket (const sockaddr_in& address)
        {
            const int s = socket (AF_INET, SOCK_DGRAM, 0);
            const int yes = 1;
            setsockopt (s, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof (yes));
            if (s < 0 || bind (s, reinterpret_cast<const sockaddr*> (&address), sizeof (address)) != 0)
                return -1;
            return s;
        }

        void receive (Device& d)
        {
            for (;;)
            {
                uint8_t buffer[2048];
                sockaddr_in from {};
                socklen_t fromLength = sizeof (from);
                const ssize_t got = recvfrom (d.socket, buffer, sizeof (buffer), MSG_DONTWAIT,
                                              reinterpret_cast<sockaddr*> (&from), &fromLength);
                if (got <= 0)
                    return;
                Bytes request (buffer, buffer + got);
                if (isNoticeRequest (request))
                {
                    addMonitor (d, from);
                    continue;
                }
                if (const uint16_t type = controlType (request); type != 0)
                {
                    takeControl (d, type, request, from);
                    continue;
                }
                if (request.size() < 10 || get16 (request, 2) > request.size() || get16 (request, 8) != 0)
                    continue;
                request.resize (get16 (request, 2));
                if (settings.mode == "silence")
                    continue;
                Bytes answer = handle (d, request);
                if (answer.empty())
                    continue;
                if (settings.mode == "malformed")
                    answer = malform (d, answer);
                const auto due = std::chrono::steady_clock::now() + std::chrono::milliseconds (settings.slowMs);
                pending.push_back ({ due, &d, from, answer });
                if (const uint16_t notice = noticeFor (request, answer); notice != 0 && settings.mode != "malformed")
                    for (const sockaddr_in& monitor : d.monitors)
                        pending.push_back ({ due, &d, monitor, routingNotice (notice) });
            }
        }

        void addMonitor (Device& d, const sockaddr_in& from)
        {
            for (const sockaddr_in& known : d.monitors)
                if (known.sin_addr.s_addr == from.sin_addr.s_addr && known.sin_port == from.sin_port)
                    return;
            if (d.monitors.size() >= kMaxMonitors)
                d.monitors.erase (d.monitors.begin());
            d.monitors.push_back (from);
            reportValues (d, &from);
        }

        // A value with the list it is chosen from: the body's list offset at 8, count at 10, current at 12.
        Bytes valueStatus (uint16_t type, uint32_t current, const std::vector<uint32_t>& list)
        {
            Bytes message = statusMessage (type, 0x0100, 16 + 4 * list.size());
            put16 (message, 32, 16);
            put16 (message, 34, uint16_t (list.size()));
            put16 (message, 36, uint16_t (current >> 16));
            put16 (message, 38, uint16_t (current));
            for (size_t i = 0; i < list.size(); ++i)
            {
                put16 (message, 40 + 4 * i, uint16_t (list[i] >> 16));
                put16 (message, 42 + 4 * i, uint16_t (list[i]));
            }
            return message;
        }

        // The rate and encoding statuses, to one monitoring service or (none given) to all that asked.
        void reportValues (Device& d, const sockaddr_in* only)
        {
            const auto now = std::chrono::steady_clock::now();
            for (const sockaddr_in& monitor : d.monitors)
            {
                if (only != nullptr && (monitor.sin_addr.s_addr != only->sin_addr.s_addr || monitor.sin_port != only->sin_port))
                    continue;
                if (! settings.rates.empty())
                    pending.push_back ({ now, &d, monitor, valueStatus (kRateStatus, d.rate, settings.rates) });
                if (! settings.encodings.empty())
                    pending.push_back ({ now, &d, monitor, valueStatus (kEncodingStatus, d.encoding, settings.encodings) });
            }
        }

        // The notice a request that succeeded gives, after its answer; 0 for none.
        static uint16_t noticeFor (const Bytes& request, const Bytes& answer)
        {
            if (answer.size() < 10 || get16 (answer, 8) != 0x0001)
                return 0;
            switch (get16 (request, 6))
            {
                case 0x3001: case 0x3010: case 0x3014: case 0x3030: case 0x3031: return kRxChannelChange;
                case 0x2020: case 0x2021: case 0x2030: case 0x2031: return kTxChannelChange;
                case 0x2011: return kTxLabelChange;
                case 0x1101: return kPropertyChange;
                default: return 0;
            }
        }

        Bytes routingNotice (uint16_t type)
        {
            return statusMessage (type, 0x0100, kNoticeSize - 24);
        }

        // Three kinds of damage in turn: a length beyond the datagram, a datagram shorter than a header, and a
        // record count whose records run past the message.
        static Bytes malform (Device& d, Bytes answer)
        {
            switch (d.malformedTurn++ % 3)
            {
                case 0: put16 (answer, 2, uint16_t (answer.size() + 40)); break;
                case 1: answer.resize (6); break;
                default:
                    if (answer.size() < 12)
                        answer.resize (12, 0);
                    answer[11] = 200;
                    put16 (answer, 2, uint16_t (answer.size()));
                    break;
            }
            return answer;
        }

        void flushPending()
        {
            const auto now = std::chrono::steady_clock::now();
            while (! pending.empty() && pending.front().due <= now)
            {
                Pending& p = pending.front();
                const int s = p.device->otherSocket >= 0 ? p.device->otherSocket : p.device->socket;
                sendto (s, p.bytes.data(), p.bytes.size(), 0, reinterpret_cast<const sockaddr*> (&p.to), sizeof (p.to));
                pending.pop_front();
            }
        }

        uint16_t encodingBlock (Answer& a)
        {
            uint8_t block[16] {};
            block[0] = uint8_t (settings.rate >> 24);
            block[1] = uint8_t (settings.rate >> 16);
            block[2] = uint8_t (settings.rate >> 8);
            block[3] = uint8_t (settings.rate);
            block[4] = 1; // one slot
            block[5] = 1; // one encoding
            set16 (block + 6, settings.encoding);
            set16 (block + 10, settings.encoding);                                          // native
            set16 (block + 12, settings.encoding <= 64 ? settings.encoding : 0);           // first PCM depth
            set16 (block + 14, settings.encoding <= 64 ? uint16_t (1u << ((settings.encoding + 7) / 8 - 1)) : 0);
            return a.block (block, sizeof (block), 4);
        }

        Bytes handle (Device& d, const Bytes& q)
        {
            const uint16_t opcode = get16 (q, 6);
            switch (opcode)
            {
                case 0x3030: case 0x3031:
                    for (int id : requestIds (q, int (d.rx.size())))
                        d.rx[size_t (id - 1)].muted = opcode == 0x3031;
                    return Answer (q, 0x0001).finish();
                case 0x2030: case 0x2031:
                    for (int id : requestIds (q, int (d.tx.size())))
                        d.tx[size_t (id - 1)].muted = opcode == 0x2031;
                    return Answer (q, 0x0001).finish();
                case 0x2020: case 0x2021:
                    for (int id : requestIds (q, int (d.tx.size())))
                        d.tx[size_t (id - 1)].enabled = opcode == 0x2020;
                    return Answer (q, 0x0001).finish();
                case 0x0000: case 0x1F11: case 0x3210: case 0x2200: case 0x3200:
                {
                    Answer a (q, 0x0001);
                    if (opcode == 0x2200 || opcode == 0x3200)
                        a.records (0, 2);
                    return a.finish();
                }
                case 0x1000: return capabilities (q);
                case 0x1001:
                    if (q.size() > 10 && std::memchr (q.data() + 10, 0, q.size() - 10) != nullptr && q[10] != 0)
                        d.name = reinterpret_cast<const char*> (q.data() + 10);
                    return Answer (q, 0x0001).finish();
                case 0x1002:
                {
                    Answer a (q, 0x0001);
                    a.block (d.name.c_str(), d.name.size() + 1, 1);
                    return a.finish();
                }
                case 0x1102: return availability (q);
                case 0x1100: return properties (d, q);
                case 0x1101: return setProperties (d, q);
                case 0x3300:
                {
                    Answer a (q, 0x0001);
                    a.bytes.resize (18, 0);
                    put16 (a.bytes, 14, 5);
                    put16 (a.bytes, 16, 6);
                    return a.finish();
                }
                case 0x2000: return txChannels (d, q);
                case 0x3000: return rxChannels (d, q);
                case 0x2010: return labelQuery (d, q);
                case 0x2011: return labelChange (d, q);
                case 0x3001:
                    if (q.size() >= 16 && q[11] == 1)
                    {
                        const int id = get16 (q, 12);
                        if (id >= 1 && id <= int (d.rx.size()))
                        {
                            const std::string name = stringAt (q, get16 (q, 14));
                            d.rx[size_t (id - 1)].name = name.empty() ? "Rx" + std::to_string (id) : name;
                        }
                    }
                    return Answer (q, 0x0001).finish();
                case 0x3010:
                    if (q.size() >= 32 && q[11] == 1)
                    {
                        const int id = get16 (q, 12);
                        if (id < 1 || id > int (d.rx.size()))
                            return Answer (q, 0x0103).finish();
                        d.rx[size_t (id - 1)].txChannel = stringAt (q, get16 (q, 14));
                        d.rx[size_t (id - 1)].txDevice = stringAt (q, get16 (q, 16));
                        logControl (d, "subscribe " + std::to_string (id) + " " + d.rx[size_t (id - 1)].txChannel + "@"
                                           + d.rx[size_t (id - 1)].txDevice);
                    }
                    return Answer (q, 0x0001).finish();
                case 0x3014:
                    for (int id : requestIds (q, int (d.rx.size())))
                    {
                        d.rx[size_t (id - 1)].txChannel.clear();
                        d.rx[size_t (id - 1)].txDevice.clear();
                        logControl (d, "unsubscribe " + std::to_string (id));
                    }
                    return Answer (q, 0x0001).finish();
                default: return Answer (q, 0x0031).finish(); // not supported
            }
        }

        Bytes capabilities (const Bytes& q)
        {
            Answer a (q, 0x0001);
            a.bytes.resize (40, 0);
            put16 (a.bytes, 10, 0x0000);
            put16 (a.bytes, 12, uint16_t (settings.tx));
            put16 (a.bytes, 14, uint16_t (settings.rx));
            put16 (a.bytes, 18, 8);
            put16 (a.bytes, 20, 8);
            put16 (a.bytes, 22, 32);
            put16 (a.bytes, 24, 32);
            put16 (a.bytes, 26, uint16_t (settings.labels));
            put16 (a.bytes, 30, 2);
            put16 (a.bytes, 32, 0x0002); // feature flags, high word
            put16 (a.bytes, 34, 0x0000);
            return a.finish();
        }

        Bytes availability (const Bytes& q)
        {
            static const uint16_t ids[] = { 0x8204, 0x8205, 0x0210, 0x0211, 0x8301, 0x8302, 0x8306, 0x8304,
                                            0x0310, 0x0311, 0x0303, 0x8021, 0x00F0, 0x0022, 0x0201 };
            Answer a (q, 0x0001);
            a.records (uint8_t (std::size (ids)), 4);
            for (size_t i = 0; i < std::size (ids); ++i)
            {
                set16 (a.record (i, 4), ids[i]);
                set16 (a.record (i, 4) + 2, 3);
            }
            return a.finish();
        }

        Bytes properties (Device& d, const Bytes& q)
        {
            std::vector<uint16_t> asked;
            for (int i = 0; i < (q.size() > 11 ? q[11] : 0) && 12 + i * 2 + 2 <= int (q.size()); ++i)
                asked.push_back (get16 (q, 12 + size_t (i) * 2));
            Answer a (q, 0x0001);
            a.records (uint8_t (asked.size()), 4);
            for (size_t i = 0; i < asked.size(); ++i)
            {
                const uint16_t id = asked[i];
                uint16_t value = 0;
                if (id == 0x8021)
                    value = a.block ("simulated device", 16, 1);
                else if (id & 0x8000)
                {
                    const uint32_t v = id == 0x8205 ? d.txLatencyNs : id == 0x8306 || id == 0x8301 ? d.rxLatencyNs : 7;
                    const uint8_t bytes[4] = { uint8_t (v >> 24), uint8_t (v >> 16), uint8_t (v >> 8), uint8_t (v) };
                    value = a.block (bytes, 4, 4);
                }
                else
                    value = id == 0x0210 || id == 0x0310 ? d.fpp : 1;
                set16 (a.record (i, 4), id);
                set16 (a.record (i, 4) + 2, value);
            }
            return a.finish();
        }

        Bytes setProperties (Device& d, const Bytes& q)
        {
            const int count = q.size() > 11 ? q[11] : 0;
            for (int i = 0; i < count && 16 + i * 4 <= int (q.size()); ++i)
            {
                const uint16_t id = get16 (q, 12 + size_t (i) * 4), value = get16 (q, 14 + size_t (i) * 4);
                const uint32_t v32 = (id & 0x8000) && value + 4u <= q.size()
                                         ? (uint32_t (get16 (q, value)) << 16) | get16 (q, value + 2u) : value;
                if (id == 0x8205)
                {
                    d.txLatencyNs = v32;
                    logControl (d, "latency " + std::to_string (v32 / 1000));
                }
                if (id == 0x8301) d.rxLatencyNs = v32;
                if (id == 0x0310) d.fpp = uint16_t (v32);
            }
            Bytes echo = q;
            put16 (echo, 8, 0x0001);
            return echo;
        }

        // A status message of the device: the 24-byte head, then a body of the given size with its version and
        // type; the fields are filled in by the caller.
        Bytes statusMessage (uint16_t type, uint16_t bodyVersion, size_t bodySize)
        {
            Bytes message (24 + bodySize, 0);
            put16 (message, 0, 0xFFFF);
            put16 (message, 2, uint16_t (message.size()));
            put16 (message, 4, ++noticeSequence);
            std::memcpy (message.data() + 16, "Audinate", 8);
            put16 (message, 24, bodyVersion);
            put16 (message, 26, type);
            return message;
        }

        static void put32 (Bytes& b, size_t at, uint32_t v)
        {
            put16 (b, at, uint16_t (v >> 16));
            put16 (b, at + 2, uint16_t (v));
        }

        static void putText (Bytes& b, size_t at, const std::string& text, size_t width)
        {
            std::memcpy (b.data() + at, text.data(), std::min (text.size(), width - 1));
        }

        // Versions 4.2.1 with the fourth part 3 for software and firmware, the Dante model text at 64.
        Bytes versionsStatus()
        {
            Bytes m = statusMessage (kVersionsStatus, 0x070C, 96);
            constexpr uint32_t version = 0x04020001;
            put32 (m, 24 + 8, version);
            put32 (m, 24 + 12, version);
            put32 (m, 24 + 40, 3);
            put32 (m, 24 + 44, 3);
            putText (m, 24 + 64, "DSIM", 32);
            return m;
        }

        // The manufacturer's name at 52, its model name at 180, the product version at 308 (ids 0).
        Bytes manufacturerStatus()
        {
            Bytes m = statusMessage (kManufacturerStatus, 0x0704, 312);
            putText (m, 24 + 52, settings.manufacturer, 128);
            putText (m, 24 + 180, settings.model, 128);
            put32 (m, 24 + 308, settings.productVersion);
            return m;
        }

        // Servo state SYNC, the preferred-master flag, one port: MASTER (6) while preferred, else SLAVE (9).
        static Bytes clockingStatusOf (const Device& d, Bytes m)
        {
            put16 (m, 24 + 10, 3);
            m[24 + 14] = d.preferredMaster ? 1 : 0;
            put16 (m, 24 + 20, 1);
            put16 (m, 24 + 24, d.preferredMaster ? 6 : 9);
            return m;
        }

        void takeControl (Device& d, uint16_t type, const Bytes& m, const sockaddr_in& from)
        {
            const auto now = std::chrono::steady_clock::now();
            if (type == kVersionsQuery)
                return pending.push_back ({ now, &d, from, versionsStatus() });
            if (type == kManufacturerQuery)
                return pending.push_back ({ now, &d, from, manufacturerStatus() });
            const size_t f = kControlFields;
            if (type == kRateControl && get32 (m, f) != 0)
            {
                d.rate = get32 (m, f + 4);
                logControl (d, "rate " + std::to_string (d.rate));
                reportValues (d, nullptr);
            }
            else if (type == kEncodingControl && get32 (m, f) != 0)
            {
                d.encoding = uint16_t (get32 (m, f + 4));
                logControl (d, "encoding " + std::to_string (d.encoding));
                reportValues (d, nullptr);
            }
            else if (type == kClockingControl && get16 (m, f) == 2 && m.size() > f + 4)
            {
                d.preferredMaster = m[f + 4] != 0;
                logControl (d, std::string ("preferred-master ") + (d.preferredMaster ? "1" : "0"));
            }
            else if (type == kInterfaceControl && m.size() > f + 3)
            {
                const size_t count = m[f], size = m[f + 1], first = m[f + 3];
                for (size_t i = 0; i < count && 24 + first + (i + 1) * size <= m.size() && size >= 20; ++i)
                {
                    const size_t r = 24 + first + i * size;
                    const std::string line = "interface " + std::to_string (get16 (m, r));
                    if (get16 (m, r + 2) == 2)
                        logControl (d, line + " static " + dotted (m, r + 4) + " " + dotted (m, r + 8) + " "
                                           + dotted (m, r + 12));
                    else
                        logControl (d, line + " dhcp");
                }
            }
            else if (type == kSystemReset)
                logControl (d, "reset");
            // every clocking control is answered with the state it leaves, the one that only asks too
            if (type == kClockingControl)
                pending.push_back ({ now, &d, from, clockingStatusOf (d, statusMessage (kClockingStatus, 0x0100, 28)) });
        }

        void logControl (const Device& d, const std::string& line)
        {
            if (settings.controlLog.empty())
                return;
            if (FILE* log = std::fopen (settings.controlLog.c_str(), "a"))
            {
                std::fprintf (log, "%s %s\n", d.name.c_str(), line.c_str());
                std::fclose (log);
            }
        }

        template <typename Record>
        Bytes channelPage (const Bytes& q, int count, size_t recordSize, Record fill)
        {
            const uint16_t first = q.size() >= 16 ? std::max<uint16_t> (1, get16 (q, 12)) : 1;
            const int last = std::min (count, first + settings.page - 1);
            const int records = std::max (0, last - first + 1);
            Answer a (q, last < count ? 0x8112 : 0x0001);
            a.records (uint8_t (records), recordSize);
            const uint16_t encoding = records > 0 ? encodingBlock (a) : 0;
            for (int i = 0; i < records; ++i)
                fill (a, size_t (i), first + i, encoding);
            return a.finish();
        }

        // An enabled transmit channel reports 0x0006: the console shows 0x0002 as enabled, and its routing client
        // keeps 0x0004 as the bit its enable requests set and clear. 0x0008 is the mute.
        static uint16_t txFlags (const TxChannel& c)
        {
            return uint16_t ((c.enabled ? 0x0006 : 0) | (c.muted ? 0x0008 : 0));
        }

        Bytes txChannels (Device& d, const Bytes& q)
        {
            return channelPage (q, int (d.tx.size()), 8, [&d] (Answer& a, size_t index, int id, uint16_t encoding) {
                const TxChannel& c = d.tx[size_t (id - 1)];
                const uint16_t name = a.text (c.name);
                uint8_t* r = a.record (index, 8);
                set16 (r, uint16_t (id));
                set16 (r + 2, txFlags (c));
                set16 (r + 4, encoding);
                set16 (r + 6, name);
            });
        }

        // A subscribed receive channel reports 0x0006, or 0x000f when the channel it takes is one of its own
        // device's (0x0008 marks that); 0x0010 is the mute, which a subscription is not.
        static uint16_t rxFlags (const Device& d, const RxChannel& c)
        {
            const uint16_t mute = c.muted ? 0x0010 : 0;
            if (c.txChannel.empty())
                return mute;
            return uint16_t ((c.txDevice == "." || c.txDevice == d.name ? 0x000f : 0x0006) | mute);
        }

        Bytes rxChannels (Device& d, const Bytes& q)
        {
            return channelPage (q, int (d.rx.size()), 20, [&d] (Answer& a, size_t index, int id, uint16_t encoding) {
                const RxChannel& c = d.rx[size_t (id - 1)];
                const uint16_t name = a.text (c.name);
                const uint16_t txChannel = a.text (c.txChannel), txDevice = a.text (c.txDevice);
                uint8_t* r = a.record (index, 20);
                set16 (r, uint16_t (id));
                set16 (r + 2, rxFlags (d, c));
                set16 (r + 4, encoding);
                set16 (r + 6, txChannel);
                set16 (r + 8, txDevice);
                set16 (r + 10, name);
                r[12] = 1;
                r[13] = 1;
                set16 (r + 14, c.txChannel.empty() ? 0 : 9);
            });
        }

        Bytes labelQuery (Device& d, const Bytes& q)
        {
            std::vector<int> ids;
            for (int id : requestIds (q, int (d.labels.size())))
                if (d.labels[size_t (id - 1)].first != 0)
                    ids.push_back (id);
            Answer a (q, 0x0001);
            a.records (uint8_t (ids.size()), 6);
            for (size_t i = 0; i < ids.size(); ++i)
            {
                const auto& label = d.labels[size_t (ids[i] - 1)];
                const uint16_t name = a.text (label.second);
                uint8_t* r = a.record (i, 6);
                set16 (r, uint16_t (ids[i]));
                set16 (r + 2, label.first);
                set16 (r + 4, name);
            }
            return a.finish();
        }

        Bytes labelChange (Device& d, const Bytes& q)
        {
            if (q.size() < 18 || q[11] != 1)
                return Answer (q, 0x0101).finish();
            const int labelId = get16 (q, 12), channel = get16 (q, 14);
            const std::string name = stringAt (q, get16 (q, 16));
            Answer a (q, 0x0001);
            a.records (1, 4);
            if (channel == 0)
            {
                if (labelId >= 1 && labelId <= int (d.labels.size()))
                    d.labels[size_t (labelId - 1)] = { 0, {} };
                set16 (a.record (0, 4), uint16_t (labelId));
                set16 (a.record (0, 4) + 2, uint16_t (labelId));
                return a.finish();
            }
            int slot = labelId;
            if (slot == 0)
                for (size_t i = 0; i < d.labels.size() && slot == 0; ++i)
                    if (d.labels[i].first == 0)
                        slot = int (i) + 1;
            if (slot < 1 || slot > int (d.labels.size()))
                return Answer (q, 0x0111).finish();
            d.labels[size_t (slot - 1)] = { uint16_t (channel), name };
            set16 (a.record (0, 4), uint16_t (labelId));
            set16 (a.record (0, 4) + 2, uint16_t (slot));
            return a.finish();
        }

        Settings settings;
        std::vector<Device> devices;
        std::deque<Pending> pending;
        uint16_t noticeSequence = 0;
        std::chrono::steady_clock::time_point nextStatusReport {};
    };
}

int main (int argc, char** argv)
{
    signal (SIGTERM, onSignal);
    signal (SIGINT, onSignal);
    signal (SIGPIPE, SIG_IGN);
    if (asksForHelp (argc, argv))
    {
        std::fputs (usage, stdout);
        return 0;
    }
    Simulator simulator (parse (argc, argv));
    if (! simulator.start())
    {
        std::fprintf (stderr, "dantesim: cannot bind its sockets\n");
        return 1;
    }
    std::printf ("READY\n");
    std::fflush (stdout);
    simulator.run();
    return 0;
}
