#include "dante/lib/platform/aud_interface.h"
#include "dante/lib/platform/aud_log.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <ifaddrs.h>
#include <net/if_arp.h>
#include <netpacket/packet.h>
#include <net/if.h>
#include <string>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>
#include <vector>

namespace
{
std::string readSysfs(const std::string& interfaceName, const char* entry)
{
    std::ifstream file("/sys/class/net/" + interfaceName + "/" + entry);
    std::string value;
    if (file)
        std::getline(file, value);
    return value;
}

bool sysfsExists(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

aud_adapter_facts readFacts(const std::string& interfaceName, unsigned flags)
{
    aud_adapter_facts facts;
    const std::string base = "/sys/class/net/" + interfaceName;
    facts.loopback = (flags & IFF_LOOPBACK) != 0;
    if (!sysfsExists(base))
    {
        facts.readable = false;
        return facts;
    }
    facts.wireless = sysfsExists(base + "/wireless") || sysfsExists(base + "/phy80211");
    facts.virtual_device = !sysfsExists(base + "/device");
    const int hardwareType = std::atoi(readSysfs(interfaceName, "type").c_str());
    facts.ieee1394 = hardwareType == ARPHRD_IEEE1394;
    char resolved[4096];
    const auto subsystem = base + "/device/subsystem";
    const ssize_t length = ::readlink(subsystem.c_str(), resolved, sizeof(resolved) - 1);
    if (length > 0)
    {
        resolved[length] = 0;
        facts.bluetooth = std::strstr(resolved, "/bluetooth") != nullptr;
    }
    if (interfaceName.rfind("bnep", 0) == 0)
        facts.bluetooth = true;
    return facts;
}

/** The default gateway of an interface from the kernel's IPv4 routing table, in network order; 0 if none. */
uint32_t readGateway(const std::string& interfaceName)
{
    std::ifstream routes("/proc/net/route");
    std::string line;
    std::getline(routes, line); // header
    while (std::getline(routes, line))
    {
        char name[64] = "";
        unsigned long destination = 0;
        unsigned long gateway = 0;
        unsigned flags = 0;
        if (std::sscanf(line.c_str(), "%63s %lx %lx %x", name, &destination, &gateway, &flags) != 4)
            continue;
        // The table prints the addresses as host-order words of network-order numbers.
        if (interfaceName == name && destination == 0 && (flags & 0x2) != 0 && gateway != 0)
            return static_cast<uint32_t>(gateway);
    }
    return 0;
}

struct ResolverFacts
{
    uint32_t nameServer = 0;
    std::string suffix;
};

/** The first IPv4 name server and the DNS suffix (domain, else the first search entry) of the resolver. */
ResolverFacts readResolver()
{
    ResolverFacts facts;
    std::ifstream file("/etc/resolv.conf");
    std::string line;
    std::string firstSearch;
    while (std::getline(file, line))
    {
        char keyword[32] = "";
        char value[256] = "";
        if (std::sscanf(line.c_str(), "%31s %255s", keyword, value) != 2)
            continue;
        in_addr parsed {};
        if (std::strcmp(keyword, "nameserver") == 0 && facts.nameServer == 0 && inet_pton(AF_INET, value, &parsed) == 1)
            facts.nameServer = parsed.s_addr;
        else if (std::strcmp(keyword, "domain") == 0 && facts.suffix.empty())
            facts.suffix = value;
        else if (std::strcmp(keyword, "search") == 0 && firstSearch.empty())
            firstSearch = value;
    }
    if (facts.suffix.empty())
        facts.suffix = firstSearch;
    return facts;
}

void widen(const char* text, aud_utf16_t* wide, size_t size)
{
    size_t i = 0;
    for (; text[i] != 0 && i + 1 < size; ++i)
        wide[i] = static_cast<unsigned char>(text[i]);
    wide[i] = 0;
}

/** Up when the kernel's operational state says so; interfaces without carrier detection (loopback, dummy)
    report "unknown" and count as up while they are administratively up and running. */
bool isUp(const std::string& interfaceName, unsigned flags)
{
    const auto state = readSysfs(interfaceName, "operstate");
    if (state == "up")
        return true;
    return state == "unknown" && (flags & IFF_UP) != 0 && (flags & IFF_RUNNING) != 0;
}

struct Adapter
{
    std::string name;
    unsigned flags = 0;
    bool hasPacket = false;
    uint8_t mac[6] {};
    bool hasAddress = false;
    sockaddr_in address {};
    sockaddr_in netmask {};
};
} // namespace

uint32_t aud_interface_prefix_to_netmask(unsigned prefixLength)
{
    if (prefixLength == 0)
        return 0;
    if (prefixLength >= 32)
        return 0xFFFFFFFFu;
    return htonl(0xFFFFFFFFu << (32 - prefixLength));
}

uint32_t aud_interface_classify(const aud_adapter_facts* facts)
{
    if (facts == nullptr)
        return AUD_INTERFACE_CLASS_OTHER;
    if (facts->loopback)
        return AUD_INTERFACE_CLASS_LOOPBACK;
    if (!facts->readable)
        return AUD_INTERFACE_CLASS_OTHER;
    if (facts->wireless)
        return AUD_INTERFACE_CLASS_WIRELESS;
    if (facts->ieee1394)
        return AUD_INTERFACE_CLASS_IEEE1394;
    if (facts->bluetooth)
        return AUD_INTERFACE_CLASS_BLUETOOTH;
    if (facts->virtual_device)
        return AUD_INTERFACE_CLASS_SOFTWARE;
    return AUD_INTERFACE_CLASS_OTHER;
}

void aud_interface_sort(aud_interface* interfaces, unsigned count)
{
    if (count < 2)
        return;
    std::stable_sort(interfaces, interfaces + count, [](const aud_interface& a, const aud_interface& b) {
        if (a.interface_class != b.interface_class)
            return a.interface_class < b.interface_class;
        return a.index < b.index;
    });
}

aud_error_t aud_interface_list_with_env(aud_env* environment, aud_interface** interfaces, unsigned* count)
{
    if (interfaces == nullptr || count == nullptr)
        return AUD_ERR_INVALIDPARAMETER;
    aud_logger* logger = environment != nullptr ? environment->logger : nullptr;
    ifaddrs* table = nullptr;
    if (getifaddrs(&table) != 0)
        return aud_error_from_system(errno);

    // One adapter per interface name, in the table's order; its first IPv4 address is the one it reports.
    std::vector<Adapter> adapters;
    auto adapterNamed = [&adapters](const char* name) -> Adapter& {
        for (auto& adapter : adapters)
            if (adapter.name == name)
                return adapter;
        adapters.push_back({});
        adapters.back().name = name;
        return adapters.back();
    };
    for (const ifaddrs* entry = table; entry != nullptr; entry = entry->ifa_next)
    {
        if (entry->ifa_name == nullptr)
            continue;
        auto& adapter = adapterNamed(entry->ifa_name);
        adapter.flags = entry->ifa_flags;
        if (entry->ifa_addr == nullptr)
            continue;
        if (entry->ifa_addr->sa_family == AF_PACKET && !adapter.hasPacket)
        {
            const auto* link = reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
            std::memcpy(adapter.mac, link->sll_addr, std::min<size_t>(6, link->sll_halen));
            adapter.hasPacket = true;
        }
        else if (entry->ifa_addr->sa_family == AF_INET && !adapter.hasAddress)
        {
            adapter.address = *reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
            if (entry->ifa_netmask != nullptr)
                adapter.netmask = *reinterpret_cast<const sockaddr_in*>(entry->ifa_netmask);
            adapter.hasAddress = true;
        }
    }
    freeifaddrs(table);

    *interfaces = nullptr;
    *count = 0;
    if (adapters.empty())
        return AUD_SUCCESS;

    auto* list = static_cast<aud_interface*>(std::calloc(adapters.size(), sizeof(aud_interface)));
    if (list == nullptr)
        return AUD_ERR_NOMEMORY;
    const ResolverFacts resolver = readResolver();
    unsigned filled = 0;
    for (const auto& adapter : adapters)
    {
        const auto facts = readFacts(adapter.name, adapter.flags);
        const uint32_t interfaceClass = aud_interface_classify(&facts);
        if (interfaceClass >= AUD_INTERFACE_CLASS_EXCLUDED)
            continue;
        aud_interface& record = list[filled];
        record = {};
        record.interface_class = interfaceClass;
        widen(adapter.name.c_str(), record.name, AUD_INTERFACE_NAME_LENGTH - 1);
        aud_strlcpy(record.adapter_name, adapter.name.c_str(), sizeof(record.adapter_name));
        record.index = if_nametoindex(adapter.name.c_str());
        record.pktinfo_index = record.index & 0xFFFFu;
        if (record.index > 0xFFFFu)
            aud_log(logger, AUD_LOGLEVEL_WARNING,
                    "%s: Possible windows interface index corruption: interface %s claims to have index "
                    "%d.Setting pktinfo_index to %d.\n",
                    "aud_interface_list_with_env", adapter.name.c_str(), static_cast<int>(record.index),
                    static_cast<int>(record.pktinfo_index));
        std::memcpy(record.mac, adapter.mac, sizeof(record.mac));
        if (adapter.hasAddress)
        {
            aud_sockaddr_set_ipv4(&record.address, adapter.address.sin_addr.s_addr, 0);
            aud_sockaddr_set_ipv4(&record.netmask, adapter.netmask.sin_addr.s_addr, 0);
        }
        record.loopback = facts.loopback ? 1 : 0;
        record.multicast = (adapter.flags & IFF_MULTICAST) != 0 ? 1 : 0;
        record.up = isUp(adapter.name, adapter.flags) ? 1 : 0;
        if (!facts.loopback)
        {
            if (const uint32_t gateway = readGateway(adapter.name); gateway != 0)
                aud_sockaddr_set_ipv4(&record.gateway, gateway, 0);
            if (resolver.nameServer != 0)
                aud_sockaddr_set_ipv4(&record.dns_server, resolver.nameServer, 0);
            aud_strlcpy(record.dns_suffix, resolver.suffix.c_str(), sizeof(record.dns_suffix));
        }
        // The link speed in Mbit/s; interfaces without one (virtual, down, unknown) read -1 or fail.
        record.link_speed = 0;
        if (record.up != 0)
        {
            const auto speedText = readSysfs(adapter.name, "speed");
            const long speed = speedText.empty() ? -1 : std::strtol(speedText.c_str(), nullptr, 10);
            if (speed > 0)
                record.link_speed = static_cast<uint32_t>(speed);
        }
        const unsigned long long bitsPerSecond = record.link_speed * 1000000ull;
        aud_log(logger, AUD_LOGLEVEL_WARNING, "UP=%u TX=%llu RX=%llu\n", record.up, bitsPerSecond, bitsPerSecond);
        ++filled;
    }
    aud_interface_sort(list, filled);
    *interfaces = list;
    *count = filled;
    return AUD_SUCCESS;
}

aud_error_t aud_interface_list(aud_interface** interfaces, unsigned* count)
{
    return aud_interface_list_with_env(nullptr, interfaces, count);
}

void aud_interface_list_free(aud_interface* interfaces)
{
    std::free(interfaces);
}

namespace
{
/** Copies the first interface that matches into found (when given); NOTFOUND when none does. */
template <typename Matches>
aud_error_t findInterface(aud_interface* found, Matches&& matches)
{
    aud_interface* interfaces = nullptr;
    unsigned count = 0;
    const aud_error_t result = aud_interface_list(&interfaces, &count);
    if (result != AUD_SUCCESS)
        return result;
    aud_error_t outcome = AUD_ERR_NOTFOUND;
    for (unsigned i = 0; i < count; ++i)
        if (matches(interfaces[i]))
        {
            if (found != nullptr)
                *found = interfaces[i];
            outcome = AUD_SUCCESS;
            break;
        }
    aud_interface_list_free(interfaces);
    return outcome;
}
} // namespace

aud_error_t aud_interface_get_by_index(aud_interface* found, uint32_t index)
{
    return findInterface(found, [index](const aud_interface& entry) { return entry.index == index; });
}

aud_error_t aud_interface_get_loopback(aud_interface* found)
{
    if (found == nullptr)
        return AUD_ERR_INVALIDPARAMETER;
    return findInterface(found, [](const aud_interface& entry) { return entry.loopback != 0; });
}

aud_error_t aud_interface_resolve_specs(aud_env* environment, aud_interface_spec* specs, unsigned count)
{
    if (specs == nullptr || count == 0)
        return AUD_ERR_INVALIDPARAMETER;
    aud_interface* interfaces = nullptr;
    unsigned interfaceCount = 0;
    const aud_error_t result = aud_interface_list_with_env(environment, &interfaces, &interfaceCount);
    if (result != AUD_SUCCESS)
        return result;
    if (interfaceCount == 0)
    {
        aud_interface_list_free(interfaces);
        return AUD_ERR_NOTFOUND;
    }
    auto sameName = [](const aud_utf16_t* a, const aud_utf16_t* b) {
        size_t i = 0;
        for (; i < AUD_INTERFACE_NAME_LENGTH && a[i] == b[i]; ++i)
            if (a[i] == 0)
                return true;
        return i == AUD_INTERFACE_NAME_LENGTH;
    };
    for (unsigned s = 0; s < count; ++s)
    {
        auto& spec = specs[s];
        const uint32_t asked = spec.flags;
        spec.flags = AUD_INTERFACE_SPEC_NOT_FOUND;
        for (unsigned i = 0; i < interfaceCount; ++i)
        {
            if (asked == AUD_INTERFACE_SPEC_BY_INDEX && interfaces[i].index == spec.index)
            {
                aud_wcslcpy(spec.name, interfaces[i].name, AUD_INTERFACE_NAME_LENGTH);
                spec.flags = AUD_INTERFACE_SPEC_RESOLVED;
                break;
            }
            if (asked == AUD_INTERFACE_SPEC_BY_NAME && sameName(interfaces[i].name, spec.name))
            {
                spec.index = interfaces[i].index;
                spec.flags = AUD_INTERFACE_SPEC_RESOLVED;
                break;
            }
        }
    }
    aud_interface_list_free(interfaces);
    return AUD_SUCCESS;
}

aud_error_t aud_os_version(uint8_t* major, uint8_t* minor)
{
    if (major == nullptr || minor == nullptr)
        return AUD_ERR_INVALIDPARAMETER;
    utsname names {};
    if (uname(&names) != 0)
        return aud_error_from_system(errno);
    unsigned majorNumber = 0;
    unsigned minorNumber = 0;
    std::sscanf(names.release, "%u.%u", &majorNumber, &minorNumber);
    *major = static_cast<uint8_t>(majorNumber);
    *minor = static_cast<uint8_t>(minorNumber);
    return AUD_SUCCESS;
}
