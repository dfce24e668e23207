#include "dr_internal.h"

#include "dante/lib/browse/db_dnssd.h"

#include <cstdio>

std::unique_ptr<dr_address_set> dr_address_set_new (dr_device* device, int count)
{
    auto set = std::make_unique<dr_address_set>();
    set->device = device;
    set->count = count < 1 ? 1 : (count > 2 ? 2 : count);
    for (dr_address_slot& slot : set->slots)
        slot.set = set.get();
    return set;
}

static dr_resolver* resolverOf (dr_address_set* set)
{
    dr_devices* devices = set->device->devices;
    return devices->has_resolver ? &devices->resolver : nullptr;
}

static void endOperation (dr_address_slot* slot)
{
    if ((slot->flags & (DR_ADDRESS_RESOLVING | DR_ADDRESS_QUERYING)) == 0 && slot->socket < 0)
        return;
    if (dr_resolver* resolver = resolverOf (slot->set); resolver != nullptr && resolver->end != nullptr)
        resolver->end (resolver->context, slot);
    slot->socket = -1;
    slot->flags &= ~(DR_ADDRESS_RESOLVING | DR_ADDRESS_QUERYING);
    dr_devices_note_sockets_changed (slot->set->device->devices);
}

void dr_address_set_delete (dr_address_set* set)
{
    if (set == nullptr)
        return;
    for (dr_address_slot& slot : set->slots)
        endOperation (&slot);
}

aud_error_t dr_device_addresses_resolve_address_at_index (dr_address_set* set, int index, uint32_t interfaceIndex)
{
    if (index < 0 || index >= set->count)
        return AUD_ERR_INVALIDPARAMETER;
    dr_address_slot* slot = &set->slots[index];
    endOperation (slot);
    slot->flags &= ~DR_ADDRESS_STORED;
    slot->host_target.clear();
    slot->pending_port = 0;
    slot->interface_index = interfaceIndex;
    // A new resolve starts clean: an error from an earlier answer must not fail this one.
    set->error = AUD_SUCCESS;
    dr_resolver* resolver = resolverOf (set);
    if (resolver == nullptr || resolver->resolve == nullptr)
        return AUD_ERR_DNSSDFAIL;
    if (resolver->resolve (resolver->context, slot, set->device->open_name, "_netaudio-arc._udp.", "local") != AUD_SUCCESS)
        return AUD_ERR_DNSSDFAIL;
    slot->socket = resolver->socket != nullptr ? resolver->socket (resolver->context, slot) : -1;
    dr_log (set->device->devices, AUD_LOGLEVEL_DEBUG, "%s: Resolving device '%s' on interface %d using socket %d\n",
            "dr_device_addresses_resolve_address_at_index", set->device->open_name, static_cast<int> (interfaceIndex),
            slot->socket);
    slot->flags |= DR_ADDRESS_RESOLVING;
    dr_devices_note_sockets_changed (set->device->devices);
    return AUD_SUCCESS;
}

void dr_device_addresses_set_address (dr_address_set* set, int index, const aud_sockaddr* address)
{
    if (index < 0 || index >= set->count)
        return;
    dr_address_slot* slot = &set->slots[index];
    endOperation (slot);
    if (address == nullptr || address->length == 0)
    {
        slot->flags &= ~DR_ADDRESS_STORED;
        return;
    }
    slot->address = *address;
    slot->flags |= DR_ADDRESS_STORED;
}

int dr_device_addresses_num_resolved (const dr_address_set* set)
{
    int resolved = 0;
    for (int i = 0; i < set->count; ++i)
        if ((set->slots[i].flags & DR_ADDRESS_STORED) != 0)
            ++resolved;
    return resolved;
}

const aud_sockaddr* dr_device_addresses_get (const dr_address_set* set, int index)
{
    if (set == nullptr || index < 0 || index >= set->count || (set->slots[index].flags & DR_ADDRESS_STORED) == 0)
        return nullptr;
    return &set->slots[index].address;
}

void dr_device_addresses_get_sockets (dr_address_set* set, aud_fdset* sockets)
{
    if (set == nullptr)
        return;
    for (int i = 0; i < set->count; ++i)
        if (set->slots[i].socket >= 0)
            aud_fdset_add (sockets, set->slots[i].socket);
}

static bool parseTriple (const uint8_t* value, size_t length, unsigned numbers[3])
{
    if (value == nullptr || length == 0 || length > 31)
        return false;
    char text[32];
    std::memcpy (text, value, length);
    text[length] = 0;
    int consumed = 0;
    return std::sscanf (text, "%u.%u.%u%n", &numbers[0], &numbers[1], &numbers[2], &consumed) == 3
           && static_cast<size_t> (consumed) == length;
}

bool dr_parse_arcp_version (const uint8_t* value, size_t length, uint16_t* version)
{
    unsigned numbers[3];
    if (! parseTriple (value, length, numbers))
        return false;
    *version = static_cast<uint16_t> ((numbers[0] << 12) | ((numbers[1] & 15) << 8) | (numbers[2] & 255));
    return true;
}

bool dr_parse_router_version (const uint8_t* value, size_t length, uint8_t version[3])
{
    unsigned numbers[3];
    if (! parseTriple (value, length, numbers) || numbers[0] == 0)
        return false;
    for (int i = 0; i < 3; ++i)
        version[i] = static_cast<uint8_t> (numbers[i]);
    return true;
}

static const dr_devices* devicesOf (const dr_address_slot* slot) { return slot->set->device->devices; }

static bool acceptInterface (dr_address_slot* slot, uint32_t interfaceIndex)
{
    if (slot->interface_index == 0)
    {
        slot->interface_index = interfaceIndex;
        return true;
    }
    const dr_resolver* resolver = resolverOf (slot->set);
    return interfaceIndex == slot->interface_index || (resolver != nullptr && interfaceIndex == resolver->loopback_index);
}

void dr_address_resolve_answer (dr_address_slot* slot, uint32_t interfaceIndex, int32_t errorCode, const char* fullName,
                                const char* hostTarget, uint16_t portNetworkOrder, const uint8_t* txt, uint16_t txtLength)
{
    static const char* const function = "device_address_resolve_callback";
    dr_address_set* set = slot->set;
    const dr_devices* devices = devicesOf (slot);
    const char* shownName = fullName != nullptr ? fullName : "";
    if (errorCode != 0)
    {
        dr_log (devices, AUD_LOGLEVEL_ERROR, "%s: dnssd error resolving record '%s': %d\n", function, shownName, errorCode);
        set->error = AUD_ERR_DNSSDFAIL;
        return;
    }
    if (! acceptInterface (slot, interfaceIndex))
    {
        dr_log (devices, AUD_LOGLEVEL_DEBUG, "%s: Resolved device '%s' on invalid interface index %u using socket %d\n",
                function, shownName, interfaceIndex, slot->socket);
        return;
    }
    if (slot->pending_port != 0)
        return;
    const dr_resolver* resolver = resolverOf (set);
    const uint16_t port = ntohs (portNetworkOrder);
    dr_log (devices, AUD_LOGLEVEL_DEBUG, "%s: Resolved device '%s' using socket %d\n", function, shownName, slot->socket);
    dr_log (devices, AUD_LOGLEVEL_DEBUG, "%s: interface_index=%u flags=0x%08x fullname=%s hosttarget=%s port=%u)\n",
            function, interfaceIndex, 0u, shownName, hostTarget != nullptr ? hostTarget : "", static_cast<unsigned> (port));
    if (resolver != nullptr && interfaceIndex == resolver->loopback_index)
    {
        aud_sockaddr_set_ipv4 (&slot->address, resolver->loopback_address, port);
        slot->flags |= DR_ADDRESS_STORED;
    }
    else
    {
        slot->host_target = hostTarget != nullptr ? std::string (hostTarget).substr (0, 1008) : std::string();
        slot->pending_port = port;
    }
    dr_device* device = set->device;
    if (db_txt_contains_key (txtLength, txt, "safe"))
    {
        dr_log (devices, AUD_LOGLEVEL_ERROR, "%s: txt record has 'safe' key, marking as being in safe mode\n", function);
        device->safe_mode = 1;
        return;
    }
    uint8_t length = 0;
    auto* value = static_cast<const uint8_t*> (db_txt_get_value_ptr (txtLength, txt, "arcp_vers", &length));
    uint16_t arcpVersion = 0;
    if (value == nullptr || length == 0)
        dr_log (devices, AUD_LOGLEVEL_ERROR, "%s: txt record has missing or empty field 'arcp_vers'\n", function);
    else if (! dr_parse_arcp_version (value, length, &arcpVersion))
        dr_log (devices, AUD_LOGLEVEL_ERROR, "%s: error parsing txt record field 'arcp_vers'\n", function);
    if (value == nullptr || length == 0 || ! dr_parse_arcp_version (value, length, &arcpVersion))
    {
        set->error = AUD_ERR_DNSSDFAIL;
        return;
    }
    device->arcp_version = arcpVersion;
    dr_log (devices, AUD_LOGLEVEL_DEBUG, "%s: device %s has arcp version %u.%u.%u (0x%04x)\n", function, device->open_name,
            static_cast<unsigned> (arcpVersion >> 12), static_cast<unsigned> ((arcpVersion >> 8) & 15),
            static_cast<unsigned> (arcpVersion & 255), static_cast<unsigned> (arcpVersion));
    value = static_cast<const uint8_t*> (db_txt_get_value_ptr (txtLength, txt, "router_vers", &length));
    if (value == nullptr || length == 0)
    {
        dr_log (devices, AUD_LOGLEVEL_ERROR, "%s: txt record has missing or empty field 'router_vers'\n", function);
        set->error = AUD_ERR_DNSSDFAIL;
    }
    else if (! dr_parse_router_version (value, length, device->router_version))
    {
        dr_log (devices, AUD_LOGLEVEL_ERROR, "%s: error parsing txt record field 'router_vers'\n", function);
        set->error = AUD_ERR_DNSSDFAIL;
    }
    else
        dr_log (devices, AUD_LOGLEVEL_DEBUG, "%s: device %s has apec version %u.%u.%u\n", function, device->open_name,
                device->router_version[0], device->router_version[1], device->router_version[2]);
}

void dr_address_query_answer (dr_address_slot* slot, uint32_t interfaceIndex, int32_t errorCode, uint16_t dataLength,
                              const void* data)
{
    static const char* const function = "device_address_query_callback";
    const dr_devices* devices = devicesOf (slot);
    const char* shownName = slot->set->device->open_name;
    if (slot->pending_port == 0)
        return;
    if (errorCode != 0)
    {
        dr_log (devices, AUD_LOGLEVEL_DEBUG, "%s: dnssd error querying device %s: %d\n", function, shownName, errorCode);
        slot->set->error = AUD_ERR_DNSSDFAIL;
        return;
    }
    if (! acceptInterface (slot, interfaceIndex))
    {
        dr_log (devices, AUD_LOGLEVEL_DEBUG, "%s: Query result for %s on invalid interface %u\n", function, shownName,
                interfaceIndex);
        return;
    }
    if (dataLength != 4 || data == nullptr)
    {
        dr_log (devices, AUD_LOGLEVEL_DEBUG, "%s: invalid rdlen querying device %s: %d\n", function, shownName,
                static_cast<int> (dataLength));
        slot->set->error = AUD_ERR_INVALIDDATA;
        return;
    }
    uint32_t ipv4;
    std::memcpy (&ipv4, data, 4);
    const auto* bytes = static_cast<const uint8_t*> (data);
    char host[16];
    aud_snprintf (host, sizeof (host), "%u.%u.%u.%u", bytes[0], bytes[1], bytes[2], bytes[3]);
    dr_log (devices, AUD_LOGLEVEL_DEBUG, "%s: queried device %s on interface %u using socket %d (flags=0x%08x host=%s)\n",
            function, shownName, interfaceIndex, slot->socket, 0u, host);
    aud_sockaddr_set_ipv4 (&slot->address, ipv4, slot->pending_port);
    slot->host_target.clear();
    slot->flags |= DR_ADDRESS_STORED;
    slot->pending_port = 0;
}

static aud_error_t processSlot (dr_address_slot* slot, bool* resolved)
{
    dr_resolver* resolver = resolverOf (slot->set);
    if (resolver == nullptr || resolver->process == nullptr)
        return AUD_ERR_INVALIDSTATE;
    // Delivering answers reads the operation's socket, which would block the routing thread when none waits.
    aud_fdset readable;
    aud_fdset_zero (&readable);
    aud_fdset_add (&readable, slot->socket);
    int readyCount = 0;
    const aud_error_t selected = aud_select (&readable, 0, &readyCount);
    if (selected == AUD_SUCCESS && readyCount == 0)
    {
        std::fprintf (stderr, "%s(device=%s state=%d socket=%d): ERROR, about to read blocked mDNS socket (select returned %d)\n",
                      "dr_device_address_process_socket", slot->set->device->open_name, static_cast<int> (slot->set->device->state),
                      slot->socket, readyCount);
        return AUD_ERR_INVALIDSTATE;
    }
    static const char* const function = "dr_device_address_process_socket";
    const dr_devices* devices = devicesOf (slot);
    dr_log (devices, AUD_LOGLEVEL_DEBUG, "%s: DNSServiceProcessResult starting!\n", function);
    if (const aud_error_t processed = resolver->process (resolver->context, slot); processed != AUD_SUCCESS)
    {
        dr_log (devices, AUD_LOGLEVEL_DEBUG, "%s: DNSServiceProcessResult finished, dns error=%d!\n", function, processed);
        endOperation (slot);
        return AUD_ERR_DNSSDFAIL;
    }
    if (slot->set->error != AUD_SUCCESS)
    {
        dr_log (devices, AUD_LOGLEVEL_DEBUG, "%s: DNSServiceProcessResult finished, audinate error=%d!\n", function,
                slot->set->error);
        endOperation (slot);
        return slot->set->error;
    }
    if ((slot->flags & DR_ADDRESS_QUERYING) != 0)
    {
        if ((slot->flags & DR_ADDRESS_STORED) != 0)
        {
            dr_log (devices, AUD_LOGLEVEL_DEBUG, "%s: DNSServiceProcessResult finished, queried an address\n", function);
            endOperation (slot);
            *resolved = true;
        }
        else
            dr_log (devices, AUD_LOGLEVEL_DEBUG, "%s: DNSServiceProcessResult finished, query still pending\n", function);
        return AUD_SUCCESS;
    }
    if ((slot->flags & DR_ADDRESS_RESOLVING) != 0)
    {
        if ((slot->flags & DR_ADDRESS_STORED) != 0)
        {
            dr_log (devices, AUD_LOGLEVEL_DEBUG, "%s: DNSServiceProcessResult finished, resolved an address\n", function);
            endOperation (slot);
            *resolved = true;
            return AUD_SUCCESS;
        }
        if (slot->host_target.empty())
        {
            dr_log (devices, AUD_LOGLEVEL_DEBUG, "%s: DNSServiceProcessResult finished, resolve still pending\n", function);
            return AUD_SUCCESS;
        }
        endOperation (slot);
        dr_log (devices, AUD_LOGLEVEL_DEBUG, "%s: DNSServiceProcessResult finished, resolve finished, time to query\n",
                function);
        const aud_error_t queried = resolver->query != nullptr
                                        ? resolver->query (resolver->context, slot, slot->host_target.c_str())
                                        : AUD_ERR_DNSSDFAIL;
        if (queried != AUD_SUCCESS)
        {
            dr_log (devices, AUD_LOGLEVEL_ERROR, "%s: Error querying device %s: %d\n", function,
                    slot->host_target.c_str(), queried);
            return AUD_ERR_DNSSDFAIL;
        }
        slot->flags |= DR_ADDRESS_QUERYING;
        slot->socket = resolver->socket != nullptr ? resolver->socket (resolver->context, slot) : -1;
        dr_log (devices, AUD_LOGLEVEL_DEBUG, "%s: Querying device %s using socket %d\n", function,
                slot->host_target.c_str(), slot->socket);
        dr_devices_note_sockets_changed (slot->set->device->devices);
        return AUD_SUCCESS;
    }
    return AUD_ERR_INVALIDSTATE;
}

aud_error_t dr_device_addresses_process_sockets (dr_address_set* set, aud_fdset* ready, bool* resolved)
{
    if (set == nullptr)
        return AUD_SUCCESS;
    for (int i = 0; i < set->count; ++i)
    {
        dr_address_slot* slot = &set->slots[i];
        if (slot->socket < 0 || ready == nullptr || ! aud_fdset_is_set (ready, slot->socket))
            continue;
        const int socket = slot->socket;
        const aud_error_t result = processSlot (slot, resolved);
        dr_log (devicesOf (slot), AUD_LOGLEVEL_DEBUG, "%s: removing processed socket %d (%s) from active sockets\n",
                "dr_device_addresses_process_sockets", socket, dr_device_get_name (set->device));
        aud_fdset_remove (ready, socket);
        if (result != AUD_SUCCESS)
            return result;
    }
    return AUD_SUCCESS;
}
