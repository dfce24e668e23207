#include "dante/lib/platform/aud_log.h"
#include "dante/lib/platform/aud_platform.h"

#include <cerrno>
#include <cstring>
#include <iterator>

namespace
{
struct ErrorRow
{
    const char* name;
    const char* text;
};

// Indexed by the result code.
constexpr ErrorRow errorRows[] = {
    { "SUCCESS", "success" },
    { "DONE", "operation done" },
    { "SYSTEM", "system-specific error" },
    { "INVALIDPARAMETER", "invalid parameter" },
    { "INVALIDDATA", "invalid data" },
    { "INVALIDSTATE", "invalid state" },
    { "NOMEMORY", "out of memory" },
    { "INTERRUPTED", "interrupted" },
    { "TRUNCATED", "message truncated" },
    { "NOTSUPPORTED", "operation not supported" },
    { "TIMEDOUT", "operation timed out" },
    { "NOTFOUND", "object or item not found" },
    { "DNSSDFAIL", "DNS-SD system failed" },
    { "RANGE", "data out of range" },
    { "POLICY", "administrative policy violation" },
    { "VERSION", "unsupported version" },
    { "ACCES", "access" },
    { "ADDRINUSE", "address in use" },
    { "ADDRNOTAVAIL", "address not available" },
    { "AFNOSUPPORT", "address family not supported" },
    { "ALREADY", "operation already in progress" },
    { "BADF", "bad file" },
    { "CONNABORTED", "connection aborted" },
    { "CONNREFUSED", "connection refused" },
    { "CONNRESET", "connection reset" },
    { "DESTADDRREQ", "destination address required" },
    { "FAULT", "fault" },
    { "HOSTUNREACH", "host unreachable" },
    { "INPROGRESS", "operation in progress" },
    { "ISCONN", "socket already connected" },
    { "MFILE", "too many open files" },
    { "MSGSIZE", "message too long" },
    { "NETDOWN", "network down" },
    { "NETRESET", "network reset" },
    { "NETUNREACH", "network unreachable" },
    { "NOBUFS", "no buffers" },
    { "NODATA", "no data" },
    { "NODEV", "no such device" },
    { "NOPROTOOPT", "protocol not available" },
    { "NORECOVERY", "non-recoverable error" },
    { "NOTCONN", "not connected" },
    { "NOTINITIALISED", "not initialised" },
    { "NOTSOCK", "not a socket" },
    { "PROTONOSUPPORT", "unsupported protocol" },
    { "PROTOTYPE", "wrong protocol type for socket" },
    { "SHUTDOWN", "socket has shut down" },
    { "SOCKTNOSUPPORT", "socket type not supported" },
    { "TRYAGAIN", "try again" },
    { "NOTRUNNING", "not running" },
};

struct ExtendedRow
{
    aud_error_t code;
    const char* text;
};

constexpr ExtendedRow extendedRows[] = {
    { DANTE_ERR_INVALID_HANDLE, "invalid handle" },
    { DANTE_ERR_NO_MORE_HANDLES, "no more handles" },
    { DANTE_ERR_CAPABILITIES_CHANGED, "capabilities changed" },
    { DANTE_ERR_LABEL_IS_CANONICAL_NAME, "label error: the name is the canonical name of this channel" },
    { DANTE_ERR_LABEL_IS_OTHER_CANONICAL_NAME, "label error: the name is the canonical name of another channel" },
    { DANTE_ERR_LABEL_EXISTS_ON_OTHER_CHANNEL, "label error: the label exists on another channel" },
    { DANTE_ERR_LABEL_DOES_NOT_EXIST, "label error: the label doesn't exist" },
};

struct SystemRow
{
    aud_error_t code;
    int systemError;
};

// The POSIX counterparts of the socket and system errors, searched in order. EBADF and ENODEV have no row,
// so they report SYSTEM; a would-block answer counts as a time-out, as a blocked receive that timed out does.
constexpr SystemRow systemRows[] = {
    { AUD_SUCCESS, 0 },
    { AUD_ERR_INVALIDPARAMETER, EINVAL },
    { AUD_ERR_INVALIDPARAMETER, ENAMETOOLONG },
    { AUD_ERR_NOMEMORY, ENOMEM },
    { AUD_ERR_INTERRUPTED, EINTR },
    { AUD_ERR_NOTSUPPORTED, EOPNOTSUPP },
    { AUD_ERR_TIMEDOUT, ETIMEDOUT },
    { AUD_ERR_TIMEDOUT, EAGAIN },
    { AUD_ERR_TIMEDOUT, EWOULDBLOCK },
    { AUD_ERR_NOTFOUND, ENOENT },
    { AUD_ERR_NOTFOUND, ESRCH },
    { AUD_ERR_ACCES, EACCES },
    { AUD_ERR_ACCES, EPERM },
    { AUD_ERR_ADDRINUSE, EADDRINUSE },
    { AUD_ERR_ADDRNOTAVAIL, EADDRNOTAVAIL },
    { AUD_ERR_AFNOSUPPORT, EAFNOSUPPORT },
    { AUD_ERR_ALREADY, EALREADY },
    { AUD_ERR_CONNABORTED, ECONNABORTED },
    { AUD_ERR_CONNREFUSED, ECONNREFUSED },
    { AUD_ERR_CONNRESET, ECONNRESET },
    { AUD_ERR_DESTADDRREQ, EDESTADDRREQ },
    { AUD_ERR_FAULT, EFAULT },
    { AUD_ERR_HOSTUNREACH, EHOSTUNREACH },
    { AUD_ERR_INPROGRESS, EINPROGRESS },
    { AUD_ERR_ISCONN, EISCONN },
    { AUD_ERR_MFILE, EMFILE },
    { AUD_ERR_MSGSIZE, EMSGSIZE },
    { AUD_ERR_NETDOWN, ENETDOWN },
    { AUD_ERR_NETRESET, ENETRESET },
    { AUD_ERR_NETUNREACH, ENETUNREACH },
    { AUD_ERR_NOBUFS, ENOBUFS },
    { AUD_ERR_NOPROTOOPT, ENOPROTOOPT },
    { AUD_ERR_NOTCONN, ENOTCONN },
    { AUD_ERR_NOTSOCK, ENOTSOCK },
    { AUD_ERR_PROTONOSUPPORT, EPROTONOSUPPORT },
    { AUD_ERR_PROTOTYPE, EPROTOTYPE },
    { AUD_ERR_SHUTDOWN, ESHUTDOWN },
    { AUD_ERR_SOCKTNOSUPPORT, ESOCKTNOSUPPORT },
};

char systemMessage[1024];
} // namespace

const char* aud_error_get_name(aud_error_t result)
{
    return result < std::size(errorRows) ? errorRows[result].name : nullptr;
}

const char* aud_error_get_message(aud_error_t result)
{
    return result < std::size(errorRows) ? errorRows[result].text : nullptr;
}

const char* aud_error_message(aud_error_t result, char* buffer)
{
    if (result == AUD_SUCCESS)
        aud_strlcpy(buffer, "success", AUD_ERROR_MESSAGE_SIZE);
    else if (result == AUD_ERR_SYSTEM)
        aud_snprintf(buffer, AUD_ERROR_MESSAGE_SIZE, "System error: %s: (0x%04x)", "", 0u);
    else
        aud_snprintf(buffer, AUD_ERROR_MESSAGE_SIZE, "%s: (0x%04x=%s)", aud_error_get_name(result), result,
                     aud_error_get_message(result));
    return buffer;
}

const char* dante_error_message(aud_error_t result, char* buffer)
{
    for (const auto& row : extendedRows)
        if (row.code == result)
        {
            aud_snprintf(buffer, AUD_ERROR_MESSAGE_SIZE, "%s", row.text);
            return buffer;
        }
    return aud_error_message(result, buffer);
}

aud_error_t aud_error_from_system(int systemError)
{
    for (const auto& row : systemRows)
        if (row.systemError == systemError)
            return row.code;
    return AUD_ERR_SYSTEM;
}

const char* aud_system_error_message(int systemError)
{
    if (systemError == 0)
    {
        systemMessage[0] = 0;
        return systemMessage;
    }
    // The GNU strerror_r may return a static text instead of filling the buffer.
    const char* text = strerror_r(systemError, systemMessage, sizeof(systemMessage));
    if (text != systemMessage)
        aud_strlcpy(systemMessage, text, sizeof(systemMessage));
    return systemMessage;
}
