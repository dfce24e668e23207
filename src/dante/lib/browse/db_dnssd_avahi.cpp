// The host's DNS-SD service through Debian's Avahi compatibility library. Avahi refuses flags other than 0
// for browse, resolve and record queries, so none is passed on (the browser passes 0; the routing client's
// long-lived, multicast record query is what Avahi does anyway), and has no record reconfirmation: the daemon
// ages out stale records itself, so that call does nothing here.

#include "dante/lib/browse/db_dnssd.h"

#include <cstdlib>
#include <dns_sd.h>
#include <new>

namespace
{
/** The compatibility library prints a notice on the first use of any of its functions unless told not to. */
void silenceCompatibilityNotice()
{
    static const bool silenced = [] { return setenv("AVAHI_COMPAT_NOWARN", "1", 1) == 0; }();
    (void) silenced;
}

struct AvahiRef : db_dnssd_ref
{
    DNSServiceRef service = nullptr;
    db_dnssd_browse_reply browseReply = nullptr;
    db_dnssd_resolve_reply resolveReply = nullptr;
    db_dnssd_query_reply queryReply = nullptr;
    void* context = nullptr;
};

void DNSSD_API browseTrampoline(DNSServiceRef, DNSServiceFlags flags, uint32_t interfaceIndex,
                                DNSServiceErrorType error, const char* name, const char* type, const char* domain,
                                void* context)
{
    auto* ref = static_cast<AvahiRef*>(context);
    ref->browseReply(ref, flags, interfaceIndex, error, name, type, domain, ref->context);
}

void DNSSD_API resolveTrampoline(DNSServiceRef, DNSServiceFlags flags, uint32_t interfaceIndex,
                                 DNSServiceErrorType error, const char* fullName, const char* hostTarget,
                                 uint16_t port, uint16_t txtLength, const unsigned char* txt, void* context)
{
    auto* ref = static_cast<AvahiRef*>(context);
    ref->resolveReply(ref, flags, interfaceIndex, error, fullName, hostTarget, port, txtLength, txt, ref->context);
}

void DNSSD_API queryTrampoline(DNSServiceRef, DNSServiceFlags flags, uint32_t interfaceIndex, DNSServiceErrorType error,
                               const char* fullName, uint16_t recordType, uint16_t recordClass, uint16_t dataLength,
                               const void* data, uint32_t ttl, void* context)
{
    auto* ref = static_cast<AvahiRef*>(context);
    ref->queryReply(ref, flags, interfaceIndex, error, fullName, recordType, recordClass, dataLength, data, ttl,
                    ref->context);
}

class AvahiDnssd final : public db_dnssd
{
public:
    AvahiDnssd() { silenceCompatibilityNotice(); }

    db_dnssd_error browse(db_dnssd_ref** ref, uint32_t, uint32_t interfaceIndex, const char* type, const char* domain,
                          db_dnssd_browse_reply reply, void* context) override
    {
        auto* made = new (std::nothrow) AvahiRef;
        if (made == nullptr)
            return kDNSServiceErr_NoMemory;
        made->browseReply = reply;
        made->context = context;
        const auto error = DNSServiceBrowse(&made->service, 0, interfaceIndex, type, domain, browseTrampoline, made);
        if (error != kDNSServiceErr_NoError)
        {
            delete made;
            return error;
        }
        *ref = made;
        return 0;
    }

    db_dnssd_error resolve(db_dnssd_ref** ref, uint32_t, uint32_t interfaceIndex, const char* name, const char* type,
                           const char* domain, db_dnssd_resolve_reply reply, void* context) override
    {
        auto* made = new (std::nothrow) AvahiRef;
        if (made == nullptr)
            return kDNSServiceErr_NoMemory;
        made->resolveReply = reply;
        made->context = context;
        const auto error =
            DNSServiceResolve(&made->service, 0, interfaceIndex, name, type, domain, resolveTrampoline, made);
        if (error != kDNSServiceErr_NoError)
        {
            delete made;
            return error;
        }
        *ref = made;
        return 0;
    }

    db_dnssd_error query_record(db_dnssd_ref** ref, uint32_t, uint32_t interfaceIndex, const char* fullName,
                                uint16_t recordType, uint16_t recordClass, db_dnssd_query_reply reply,
                                void* context) override
    {
        auto* made = new (std::nothrow) AvahiRef;
        if (made == nullptr)
            return kDNSServiceErr_NoMemory;
        made->queryReply = reply;
        made->context = context;
        const auto error = DNSServiceQueryRecord(&made->service, 0, interfaceIndex, fullName, recordType, recordClass,
                                                 queryTrampoline, made);
        if (error != kDNSServiceErr_NoError)
        {
            delete made;
            return error;
        }
        *ref = made;
        return 0;
    }

    int sock_fd(db_dnssd_ref* ref) override { return ref != nullptr ? DNSServiceRefSockFD(static_cast<AvahiRef*>(ref)->service) : -1; }

    db_dnssd_error process_result(db_dnssd_ref* ref) override
    {
        return ref != nullptr ? DNSServiceProcessResult(static_cast<AvahiRef*>(ref)->service) : kDNSServiceErr_BadReference;
    }

    void deallocate(db_dnssd_ref* ref) override
    {
        if (ref == nullptr)
            return;
        auto* avahiRef = static_cast<AvahiRef*>(ref);
        DNSServiceRefDeallocate(avahiRef->service);
        delete avahiRef;
    }

    db_dnssd_error reconfirm_record(uint32_t, uint32_t, const char*, uint16_t, uint16_t, uint16_t, const void*) override
    {
        return 0;
    }

    int construct_full_name(char* fullName, const char* service, const char* type, const char* domain) override
    {
        return DNSServiceConstructFullName(fullName, service, type, domain);
    }
};
} // namespace

db_dnssd& db_dnssd_system()
{
    static AvahiDnssd instance;
    return instance;
}

bool db_txt_contains_key(uint16_t txtLength, const void* txt, const char* key)
{
    silenceCompatibilityNotice();
    return txt != nullptr && key != nullptr && TXTRecordContainsKey(txtLength, txt, key) != 0;
}

const void* db_txt_get_value_ptr(uint16_t txtLength, const void* txt, const char* key, uint8_t* valueLength)
{
    silenceCompatibilityNotice();
    if (txt == nullptr || key == nullptr || valueLength == nullptr)
        return nullptr;
    return TXTRecordGetValuePtr(txtLength, txt, key, valueLength);
}
