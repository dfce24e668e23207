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

void dr_address_resolve_answer (dr_address_slot* slot, uint32_t interfaceIndex, int32_t errorCode, const char*,
                                const char* hostTarget, uint16_t portNetworkOrder, const uint8_t* txt, uint16_t txtLength)
{
    dr_address_set* set = slot->set;
    if (errorCode != 0)
    {
        set->error = AUD_ERR_DNSSDFAIL;
        return;
    }
    if (! acceptInterface (slot, interfaceIndex) || slot->pending_port != 0)
        return;
    const dr_resolver* resolver = resolverOf (set);
    const uint16_t port = ntohs (portNetworkOrder);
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
        device->safe_mode = 1;
        return;
    }
    uint8_t length = 0;
    auto* value = static_cast<const uint8_t*> (db_txt_get_value_ptr (txtLength, txt, "arcp_vers", &length));
    uint16_t arcpVersion = 0;
    if (value == nullptr || length == 0 || ! dr_parse_arcp_version (value, length, &arcpVersion))
    {
        set->error = AUD_ERR_DNSSDFAIL;
        return;
    }
    device->arcp_version = arcpVersion;
    value = static_cast<const uint8_t*> (db_txt_get_value_ptr (txtLength, txt, "router_vers", &length));
    if (value == nullptr || length == 0 || ! dr_parse_router_version (value, length, device->router_version))
        set->error = AUD_ERR_DNSSDFAIL;
}

void dr_address_query_answer (dr_address_slot* slot, uint32_t interfaceIndex, int32_t errorCode, uint16_t dataLength,
                              const void* data)
{
    if (slot->pending_port == 0)
        return;
    if (errorCode != 0)
    {
        slot->set->error = AUD_ERR_DNSSDFAIL;
        return;
    }
    if (! acceptInterface (slot, interfaceIndex))
        return;
    if (dataLength != 4 || data == nullptr)
    {
        slot->set->error = AUD_ERR_INVALIDDATA;
        return;
    }
    uint32_t ipv4;
    std::memcpy (&ipv4, data, 4);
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
    if (resolver->process (resolver->context, slot) != AUD_SUCCESS)
    {
        endOperation (slot);
        return AUD_ERR_DNSSDFAIL;
    }
    if (slot->set->error != AUD_SUCCESS)
    {
        endOperation (slot);
        return slot->set->error;
    }
    if ((slot->flags & DR_ADDRESS_QUERYING) != 0)
    {
        if ((slot->flags & DR_ADDRESS_STORED) != 0)
        {
            endOperation (slot);
            *resolved = true;
        }
        return AUD_SUCCESS;
    }
    if ((slot->flags & DR_ADDRESS_RESOLVING) != 0)
    {
        if ((slot->flags & DR_ADDRESS_STORED) != 0)
        {
            endOperation (slot);
            *resolved = true;
            return AUD_SUCCESS;
        }
        if (slot->host_target.empty())
            return AUD_SUCCESS;
        endOperation (slot);
        if (resolver->query == nullptr || resolver->query (resolver->context, slot, slot->host_target.c_str()) != AUD_SUCCESS)
            return AUD_ERR_DNSSDFAIL;
        slot->flags |= DR_ADDRESS_QUERYING;
        slot->socket = resolver->socket != nullptr ? resolver->socket (resolver->context, slot) : -1;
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
        aud_fdset_remove (ready, socket);
        if (result != AUD_SUCCESS)
            return result;
    }
    return AUD_SUCCESS;
}
