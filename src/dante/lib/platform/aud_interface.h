#pragma once

// The host's IPv4 network interfaces for the Dante client library, read from getifaddrs, if_nametoindex,
// sysfs (/sys/class/net) and /proc (the routing table) and /etc/resolv.conf. Every call builds a fresh array
// that the caller frees with aud_interface_list_free; nothing is kept between calls.

#include "dante/lib/platform/aud_platform.h"

constexpr size_t AUD_INTERFACE_NAME_LENGTH = 64;

enum aud_interface_class : uint32_t
{
    AUD_INTERFACE_CLASS_UNREADABLE = 0,
    AUD_INTERFACE_CLASS_OTHER = 1,     // wired and every adapter not told apart below
    AUD_INTERFACE_CLASS_LOOPBACK = 2,
    AUD_INTERFACE_CLASS_WIRELESS = 3,
    AUD_INTERFACE_CLASS_SOFTWARE = 4,  // virtual adapters (veth, dummy, bridges, tunnels)
    AUD_INTERFACE_CLASS_IEEE1394 = 5,
    AUD_INTERFACE_CLASS_BLUETOOTH = 6,
    AUD_INTERFACE_CLASS_EXCLUDED = 7,
};

struct aud_interface
{
    aud_utf16_t name[AUD_INTERFACE_NAME_LENGTH] {};
    uint32_t index = 0;
    uint32_t interface_class = AUD_INTERFACE_CLASS_OTHER;
    uint8_t mac[6] {};
    aud_sockaddr address;
    aud_sockaddr netmask;
    uint32_t link_speed = 0; // Mbit/s
    uint32_t up = 0;
    uint32_t loopback = 0;
    uint32_t multicast = 0;
    uint32_t pktinfo_index = 0;
    aud_sockaddr gateway;
    aud_sockaddr dns_server;
    char dns_suffix[64] {};
    char adapter_name[256] {};
};

enum : uint32_t
{
    AUD_INTERFACE_SPEC_NOT_FOUND = 0,
    AUD_INTERFACE_SPEC_BY_NAME = 1,
    AUD_INTERFACE_SPEC_BY_INDEX = 2,
    AUD_INTERFACE_SPEC_RESOLVED = 3,
};

struct aud_interface_spec
{
    uint32_t flags = 0;
    aud_utf16_t name[AUD_INTERFACE_NAME_LENGTH] {};
    uint32_t index = 0;
};

/** What classification reads of one adapter; the list fills it from sysfs, tests may fill it themselves. */
struct aud_adapter_facts
{
    bool loopback = false;
    bool wireless = false;          // a wireless or phy80211 entry
    bool virtual_device = false;    // no device behind the interface (/sys/devices/virtual)
    bool ieee1394 = false;          // hardware type 24
    bool bluetooth = false;         // a bluetooth parent device or the bnep/bt type
    bool readable = true;           // sysfs could be read
};

aud_error_t aud_interface_list_with_env(aud_env* environment, aud_interface** interfaces, unsigned* count);
aud_error_t aud_interface_list(aud_interface** interfaces, unsigned* count);
void aud_interface_list_free(aud_interface* interfaces);
aud_error_t aud_interface_get_by_index(aud_interface* found, uint32_t index);
aud_error_t aud_interface_get_loopback(aud_interface* found);
aud_error_t aud_interface_resolve_specs(aud_env* environment, aud_interface_spec* specs, unsigned count);
uint32_t aud_interface_classify(const aud_adapter_facts* facts);
/** Sorts by class, then by index. */
void aud_interface_sort(aud_interface* interfaces, unsigned count);
aud_error_t aud_os_version(uint8_t* major, uint8_t* minor);
/** The netmask of a prefix length (0 gives 0.0.0.0, 32 or more 255.255.255.255), in network order. */
uint32_t aud_interface_prefix_to_netmask(unsigned prefixLength);
