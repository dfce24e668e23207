#include "dr_internal.h"

#include "dante/lib/browse/db_dnssd.h"

// Routing-device address resolution through the DNS-SD client the browser uses: each address slot keeps its
// running operation (a resolve, then a record query) and answers arrive on that operation's socket.
namespace
{
    constexpr uint32_t queryFlags = 0x500; // long-lived, forced multicast; the Avahi client ignores them
    constexpr uint16_t recordTypeA = 1;
    constexpr uint16_t recordClassIn = 1;

    db_dnssd* clientOf (void* context) { return static_cast<db_dnssd*> (context); }

    void resolveReply (db_dnssd_ref*, uint32_t, uint32_t interfaceIndex, db_dnssd_error error, const char* fullName,
                       const char* hostTarget, uint16_t portNetworkOrder, uint16_t txtLength, const unsigned char* txt,
                       void* context)
    {
        dr_address_resolve_answer (static_cast<dr_address_slot*> (context), interfaceIndex, error, fullName, hostTarget,
                                   portNetworkOrder, txt, txtLength);
    }

    void queryReply (db_dnssd_ref*, uint32_t, uint32_t interfaceIndex, db_dnssd_error error, const char*, uint16_t,
                     uint16_t, uint16_t dataLength, const void* data, uint32_t, void* context)
    {
        dr_address_query_answer (static_cast<dr_address_slot*> (context), interfaceIndex, error, dataLength, data);
    }

    void endOperation (void* context, dr_address_slot* slot)
    {
        if (slot->service == nullptr)
            return;
        clientOf (context)->deallocate (slot->service);
        slot->service = nullptr;
    }

    aud_error_t resolve (void* context, dr_address_slot* slot, const char* name, const char* type, const char* domain)
    {
        endOperation (context, slot);
        if (name == nullptr || clientOf (context)->resolve (&slot->service, 0, 0, name, type, domain, resolveReply, slot) != 0)
        {
            slot->service = nullptr;
            return AUD_ERR_DNSSDFAIL;
        }
        return AUD_SUCCESS;
    }

    aud_error_t query (void* context, dr_address_slot* slot, const char* hostTarget)
    {
        endOperation (context, slot);
        if (hostTarget == nullptr
            || clientOf (context)->query_record (&slot->service, queryFlags, 0, hostTarget, recordTypeA, recordClassIn,
                                                 queryReply, slot) != 0)
        {
            slot->service = nullptr;
            return AUD_ERR_DNSSDFAIL;
        }
        return AUD_SUCCESS;
    }

    int socketOf (void* context, dr_address_slot* slot)
    {
        return slot->service != nullptr ? clientOf (context)->sock_fd (slot->service) : -1;
    }

    aud_error_t process (void* context, dr_address_slot* slot)
    {
        if (slot->service == nullptr)
            return AUD_ERR_INVALIDSTATE;
        return clientOf (context)->process_result (slot->service) == 0 ? AUD_SUCCESS : AUD_ERR_DNSSDFAIL;
    }
}

dr_resolver dr_resolver_for_dnssd (db_dnssd* dnssd)
{
    dr_resolver resolver;
    resolver.context = dnssd;
    resolver.resolve = resolve;
    resolver.query = query;
    resolver.socket = socketOf;
    resolver.process = process;
    resolver.end = endOperation;
    aud_interface loopback;
    if (aud_interface_get_loopback (&loopback) == AUD_SUCCESS)
    {
        resolver.loopback_index = loopback.index;
        resolver.loopback_address = loopback.address.in.sin_addr.s_addr;
    }
    return resolver;
}
