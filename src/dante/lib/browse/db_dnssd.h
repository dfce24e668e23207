#pragma once

// The DNS-SD client interface the browser is written against: the dns_sd calls it makes, behind a small
// class so that tests can answer them with a fake. db_dnssd_system() is the host's DNS-SD service through
// Debian's Avahi compatibility library. The TXT readers are the library's own and need no service.

#include <cstdint>

/** A DNS-SD operation of one client; each client derives its own. */
struct db_dnssd_ref
{
};

using db_dnssd_error = int32_t;
constexpr uint32_t DB_DNSSD_FLAG_ADD = 0x2;

using db_dnssd_browse_reply = void (*)(db_dnssd_ref* ref, uint32_t flags, uint32_t interfaceIndex,
                                       db_dnssd_error error, const char* instanceName, const char* serviceType,
                                       const char* domain, void* context);
using db_dnssd_resolve_reply = void (*)(db_dnssd_ref* ref, uint32_t flags, uint32_t interfaceIndex,
                                        db_dnssd_error error, const char* fullName, const char* hostTarget,
                                        uint16_t portNetworkOrder, uint16_t txtLength, const unsigned char* txt,
                                        void* context);

using db_dnssd_query_reply = void (*)(db_dnssd_ref* ref, uint32_t flags, uint32_t interfaceIndex,
                                      db_dnssd_error error, const char* fullName, uint16_t recordType,
                                      uint16_t recordClass, uint16_t dataLength, const void* data, uint32_t ttl,
                                      void* context);

class db_dnssd
{
public:
    virtual ~db_dnssd() = default;

    virtual db_dnssd_error browse(db_dnssd_ref** ref, uint32_t flags, uint32_t interfaceIndex, const char* type,
                                  const char* domain, db_dnssd_browse_reply reply, void* context) = 0;
    virtual db_dnssd_error resolve(db_dnssd_ref** ref, uint32_t flags, uint32_t interfaceIndex, const char* name,
                                   const char* type, const char* domain, db_dnssd_resolve_reply reply,
                                   void* context) = 0;
    /** A record query (the routing client asks for a device's address records). */
    virtual db_dnssd_error query_record(db_dnssd_ref** ref, uint32_t flags, uint32_t interfaceIndex,
                                        const char* fullName, uint16_t recordType, uint16_t recordClass,
                                        db_dnssd_query_reply reply, void* context) = 0;
    virtual int sock_fd(db_dnssd_ref* ref) = 0;
    /** Reads the pending answer of the reference and calls its reply function; 0 on success. */
    virtual db_dnssd_error process_result(db_dnssd_ref* ref) = 0;
    virtual void deallocate(db_dnssd_ref* ref) = 0;
    virtual db_dnssd_error reconfirm_record(uint32_t flags, uint32_t interfaceIndex, const char* fullName,
                                            uint16_t recordType, uint16_t recordClass, uint16_t dataLength,
                                            const void* data) = 0;
    /** The full service name into a buffer of 1024 bytes; 0 on success. */
    virtual int construct_full_name(char* fullName, const char* service, const char* type, const char* domain) = 0;
};

/** The host's DNS-SD service (Avahi). One instance for the process. */
db_dnssd& db_dnssd_system();

constexpr int DB_DNSSD_FULL_NAME_SIZE = 1024;

// TXT record readers (standard TXT layout: length-prefixed "key=value" strings).
bool db_txt_contains_key(uint16_t txtLength, const void* txt, const char* key);
/** The value of key and its length; null when the key is absent or has no value. */
const void* db_txt_get_value_ptr(uint16_t txtLength, const void* txt, const char* key, uint8_t* valueLength);
