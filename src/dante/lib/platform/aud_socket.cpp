#include "dante/lib/platform/aud_interface.h"
#include "dante/lib/platform/aud_log.h"
#include "dante/lib/platform/aud_platform.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
aud_error_t lastError()
{
    return aud_error_from_system(errno);
}

aud_error_t setIntOption(aud_socket_t socket, int level, int option, int value)
{
    if (socket == AUD_SOCKET_INVALID)
        return AUD_ERR_INVALIDPARAMETER;
    return setsockopt(socket, level, option, &value, sizeof(value)) == 0 ? AUD_SUCCESS : lastError();
}

socklen_t addressLength(const aud_sockaddr* address)
{
    return address->length != 0 ? address->length : static_cast<socklen_t>(sizeof(sockaddr_in));
}

bool isMulticastGroup(uint32_t groupNetworkOrder)
{
    return (ntohl(groupNetworkOrder) & 0xF0000000u) == 0xE0000000u;
}

aud_error_t changeMembership(aud_socket_t socket, uint32_t group, const aud_interface* networkInterface, int option)
{
    if (socket == AUD_SOCKET_INVALID || !isMulticastGroup(group))
        return AUD_ERR_INVALIDPARAMETER;
    ip_mreqn request {};
    request.imr_multiaddr.s_addr = group;
    request.imr_ifindex = networkInterface != nullptr ? static_cast<int>(networkInterface->index) : 0;
    return setsockopt(socket, IPPROTO_IP, option, &request, sizeof(request)) == 0 ? AUD_SUCCESS : lastError();
}
} // namespace

// --- addresses --------------------------------------------------------------------------------------------
void aud_sockaddr_set_ipv4(aud_sockaddr* address, uint32_t ipv4NetworkOrder, uint16_t portHostOrder)
{
    *address = {};
    address->length = sizeof(sockaddr_in);
    address->in.sin_family = AF_INET;
    address->in.sin_port = htons(portHostOrder);
    address->in.sin_addr.s_addr = ipv4NetworkOrder;
}

aud_error_t aud_sockaddr_from_text(aud_sockaddr* address, int family, const char* dotted, uint16_t port)
{
    if (family == 0 || address == nullptr || dotted == nullptr)
        return AUD_ERR_INVALIDPARAMETER;
    if (family != AF_INET)
        return AUD_ERR_NOTSUPPORTED;
    uint32_t ipv4 = 0;
    if (aud_inet_aton(dotted, &ipv4) != AUD_SUCCESS)
        return AUD_ERR_INVALIDPARAMETER;
    aud_sockaddr_set_ipv4(address, ipv4, port);
    return AUD_SUCCESS;
}

uint16_t aud_sockaddr_get_port(const aud_sockaddr* address)
{
    return address->in.sin_family == AF_INET ? ntohs(address->in.sin_port) : 0;
}

const char* aud_sockaddr_to_text(const aud_sockaddr* address, char* buffer, size_t size)
{
    if (size == 0)
        return buffer;
    buffer[0] = 0;
    if (address == nullptr || address->in.sin_family != AF_INET)
        return buffer;
    if (aud_inet_ntoa(address->in.sin_addr.s_addr, buffer, size) == nullptr)
    {
        buffer[0] = 0;
        return buffer;
    }
    const size_t used = std::strlen(buffer);
    aud_snprintf(buffer + used, size - used, ":%u (len=%u)", static_cast<unsigned>(aud_sockaddr_get_port(address)),
                 static_cast<unsigned>(address->length));
    return buffer;
}

aud_error_t aud_inet_aton(const char* dotted, uint32_t* ipv4NetworkOrder)
{
    if (dotted == nullptr || ipv4NetworkOrder == nullptr)
        return AUD_ERR_INVALIDPARAMETER;
    if (std::strcmp(dotted, "255.255.255.255") == 0)
    {
        *ipv4NetworkOrder = 0xFFFFFFFFu;
        return AUD_SUCCESS;
    }
    in_addr parsed {};
    if (inet_pton(AF_INET, dotted, &parsed) != 1)
        return AUD_ERR_INVALIDPARAMETER;
    *ipv4NetworkOrder = parsed.s_addr;
    return AUD_SUCCESS;
}

const char* aud_inet_ntoa(uint32_t ipv4NetworkOrder, char* buffer, size_t size)
{
    in_addr address {};
    address.s_addr = ipv4NetworkOrder;
    char dotted[INET_ADDRSTRLEN];
    if (inet_ntop(AF_INET, &address, dotted, sizeof(dotted)) == nullptr)
        return nullptr;
    if (aud_strlcpy(buffer, dotted, size) >= size)
        return nullptr;
    return buffer;
}

const char* aud_address_list_to_text(const aud_address_list* list, char* buffer, size_t size)
{
    if (size == 0)
        return buffer;
    aud_strlcpy(buffer, "[", size);
    for (uint16_t i = 0; list != nullptr && i < list->count; ++i)
    {
        const size_t used = std::strlen(buffer);
        if (used + 1 >= size)
            break;
        char dotted[INET_ADDRSTRLEN] = "";
        aud_inet_ntoa(list->entries[i].address, dotted, sizeof(dotted));
        aud_snprintf(buffer + used, size - used, "%s%s:%u", i == 0 ? "" : ",", dotted,
                     static_cast<unsigned>(list->entries[i].port));
    }
    aud_strlcat(buffer, "]", size);
    return buffer;
}

aud_error_t aud_address_lookup(aud_sockaddr* address, int family, const char* host, const char* service)
{
    if (address == nullptr)
        return AUD_ERR_INVALIDPARAMETER;
    addrinfo hints {};
    hints.ai_family = family;
    hints.ai_socktype = SOCK_DGRAM;
    hints.ai_protocol = IPPROTO_UDP;
    addrinfo* answers = nullptr;
    const int result = getaddrinfo(host, service, &hints, &answers);
    switch (result)
    {
        case 0: break;
        case EAI_AGAIN: return AUD_ERR_TRYAGAIN;
        case EAI_BADFLAGS: return AUD_ERR_INVALIDPARAMETER;
        case EAI_FAIL: return AUD_ERR_FAULT;
        case EAI_SOCKTYPE:
        case EAI_FAMILY: return AUD_ERR_NOTSUPPORTED;
        case EAI_MEMORY: return AUD_ERR_NOMEMORY;
        case EAI_NONAME: return AUD_ERR_NODATA;
        case EAI_SERVICE: return AUD_ERR_NOTFOUND;
        case EAI_SYSTEM: return lastError();
        default: return AUD_ERR_SYSTEM;
    }
    aud_error_t outcome = AUD_ERR_NOTFOUND;
    for (const addrinfo* answer = answers; answer != nullptr; answer = answer->ai_next)
    {
        if (answer->ai_family != AF_INET || answer->ai_addrlen > sizeof(sockaddr_in))
            continue;
        *address = {};
        std::memcpy(&address->in, answer->ai_addr, answer->ai_addrlen);
        address->length = static_cast<uint8_t>(answer->ai_addrlen);
        outcome = AUD_SUCCESS;
        break;
    }
    freeaddrinfo(answers);
    return outcome;
}

// --- sockets ----------------------------------------------------------------------------------------------
aud_error_t aud_socket_open_udp(aud_socket_t* socketSlot, int family)
{
    if (socketSlot == nullptr || *socketSlot != AUD_SOCKET_INVALID)
        return AUD_ERR_INVALIDPARAMETER;
    // Linux reports ICMP port-unreachable only on connected UDP sockets, which is the reporting the
    // connect below wants switched on; unconnected sockets never see it.
    const int opened = ::socket(family, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP);
    if (opened < 0)
        return lastError();
    *socketSlot = opened;
    return AUD_SUCCESS;
}

aud_error_t aud_socket_connect(aud_socket_t socket, const aud_sockaddr* address)
{
    if (socket == AUD_SOCKET_INVALID || address == nullptr)
        return AUD_ERR_INVALIDPARAMETER;
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&address->in), addressLength(address)) != 0)
        return lastError();
    return AUD_SUCCESS;
}

aud_error_t aud_socket_open_connected(aud_socket_t* socketSlot, const aud_sockaddr* address)
{
    if (address == nullptr)
        return AUD_ERR_INVALIDPARAMETER;
    aud_error_t result = aud_socket_open_udp(socketSlot, address->in.sin_family);
    if (result != AUD_SUCCESS)
        return result;
    result = aud_socket_connect(*socketSlot, address);
    if (result != AUD_SUCCESS)
        aud_socket_close(socketSlot);
    return result;
}

aud_error_t aud_socket_bind(aud_socket_t socket, const aud_sockaddr* address)
{
    if (socket == AUD_SOCKET_INVALID || address == nullptr)
        return AUD_ERR_INVALIDPARAMETER;
    if (::bind(socket, reinterpret_cast<const sockaddr*>(&address->in), addressLength(address)) != 0)
        return lastError();
    return AUD_SUCCESS;
}

aud_error_t aud_socket_get_local_address(aud_socket_t socket, aud_sockaddr* address)
{
    if (socket == AUD_SOCKET_INVALID || address == nullptr)
        return AUD_ERR_INVALIDPARAMETER;
    sockaddr_in local {};
    socklen_t length = sizeof(local);
    if (getsockname(socket, reinterpret_cast<sockaddr*>(&local), &length) != 0)
        return lastError();
    *address = {};
    address->in = local;
    address->length = static_cast<uint8_t>(length);
    return AUD_SUCCESS;
}

aud_error_t aud_socket_close(aud_socket_t* socketSlot)
{
    if (socketSlot == nullptr)
        return AUD_ERR_INVALIDPARAMETER;
    if (*socketSlot == AUD_SOCKET_INVALID)
        return AUD_SUCCESS;
    ::close(*socketSlot);
    *socketSlot = AUD_SOCKET_INVALID;
    return AUD_SUCCESS;
}

aud_bool_t aud_socket_is_valid(aud_socket_t socket)
{
    return socket != AUD_SOCKET_INVALID;
}

aud_error_t aud_socket_set_blocking(aud_socket_t socket, aud_bool_t blocking)
{
    if (socket == AUD_SOCKET_INVALID)
        return AUD_ERR_INVALIDPARAMETER;
    const int flags = fcntl(socket, F_GETFL);
    if (flags < 0)
        return lastError();
    const int wanted = blocking ? (flags & ~O_NONBLOCK) : (flags | O_NONBLOCK);
    return fcntl(socket, F_SETFL, wanted) == 0 ? AUD_SUCCESS : lastError();
}

aud_error_t aud_socket_set_reuse_address(aud_socket_t socket, int on)
{
    return setIntOption(socket, SOL_SOCKET, SO_REUSEADDR, on == 1 ? 1 : 0);
}

aud_error_t aud_socket_set_reuse_port(aud_socket_t, int)
{
    return AUD_ERR_NOTSUPPORTED;
}

aud_error_t aud_socket_set_multicast_loopback(aud_socket_t socket, int on)
{
    return setIntOption(socket, IPPROTO_IP, IP_MULTICAST_LOOP, on == 1 ? 1 : 0);
}

aud_error_t aud_socket_set_pktinfo(aud_socket_t socket, int on)
{
    return setIntOption(socket, IPPROTO_IP, IP_PKTINFO, on == 1 ? 1 : 0);
}

aud_error_t aud_socket_set_multicast_interface(aud_socket_t socket, const aud_interface* networkInterface)
{
    if (socket == AUD_SOCKET_INVALID)
        return AUD_ERR_INVALIDPARAMETER;
    ip_mreqn request {};
    request.imr_ifindex = networkInterface != nullptr ? static_cast<int>(networkInterface->index) : 0;
    return setsockopt(socket, IPPROTO_IP, IP_MULTICAST_IF, &request, sizeof(request)) == 0 ? AUD_SUCCESS
                                                                                            : lastError();
}

aud_error_t aud_socket_join_multicast(aud_socket_t socket, uint32_t group, const aud_interface* networkInterface)
{
    return changeMembership(socket, group, networkInterface, IP_ADD_MEMBERSHIP);
}

aud_error_t aud_socket_leave_multicast(aud_socket_t socket, uint32_t group, const aud_interface* networkInterface)
{
    return changeMembership(socket, group, networkInterface, IP_DROP_MEMBERSHIP);
}

aud_error_t aud_socket_send(aud_socket_t socket, const void* data, size_t* length)
{
    if (socket == AUD_SOCKET_INVALID || data == nullptr || length == nullptr)
        return AUD_ERR_INVALIDPARAMETER;
    const ssize_t sent = ::send(socket, data, *length, MSG_NOSIGNAL);
    if (sent < 0)
        return lastError();
    *length = static_cast<size_t>(sent);
    return AUD_SUCCESS;
}

aud_error_t aud_socket_sendto(aud_socket_t socket, const void* data, size_t* length, const aud_sockaddr* address)
{
    if (socket == AUD_SOCKET_INVALID || data == nullptr || length == nullptr || address == nullptr)
        return AUD_ERR_INVALIDPARAMETER;
    const ssize_t sent = ::sendto(socket, data, *length, MSG_NOSIGNAL,
                                  reinterpret_cast<const sockaddr*>(&address->in), addressLength(address));
    if (sent < 0)
        return lastError();
    *length = static_cast<size_t>(sent);
    return AUD_SUCCESS;
}

aud_error_t aud_socket_recv(aud_socket_t socket, void* buffer, size_t* length)
{
    return aud_socket_recvfrom(socket, buffer, length, nullptr);
}

aud_error_t aud_socket_recvfrom(aud_socket_t socket, void* buffer, size_t* length, aud_sockaddr* source)
{
    if (socket == AUD_SOCKET_INVALID || buffer == nullptr || length == nullptr)
        return AUD_ERR_INVALIDPARAMETER;
    sockaddr_in from {};
    socklen_t fromLength = sizeof(from);
    const ssize_t received = ::recvfrom(socket, buffer, *length, 0, reinterpret_cast<sockaddr*>(&from), &fromLength);
    if (received < 0)
        return lastError();
    *length = static_cast<size_t>(received);
    if (source != nullptr)
    {
        *source = {};
        std::memcpy(&source->in, &from, fromLength < sizeof(from) ? fromLength : sizeof(from));
        source->length = static_cast<uint8_t>(fromLength);
    }
    return AUD_SUCCESS;
}

aud_error_t aud_socket_recvmsg(aud_socket_t socket, void* buffer, size_t* length, aud_recvinfo* info)
{
    if (socket == AUD_SOCKET_INVALID || buffer == nullptr || length == nullptr || info == nullptr)
        return AUD_ERR_INVALIDPARAMETER;
    const uint32_t wanted = info->flags & 0xFFu;
    sockaddr_in from {};
    iovec part { buffer, *length };
    alignas(cmsghdr) unsigned char control[1024];
    msghdr message {};
    message.msg_name = &from;
    message.msg_namelen = sizeof(from);
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof(control);
    const ssize_t received = ::recvmsg(socket, &message, 0);
    if (received < 0)
        return lastError();
    *length = static_cast<size_t>(received);
    info->flags = 0;
    for (cmsghdr* header = CMSG_FIRSTHDR(&message); header != nullptr; header = CMSG_NXTHDR(&message, header))
    {
        if (header->cmsg_level != IPPROTO_IP || header->cmsg_type != IP_PKTINFO)
            continue;
        in_pktinfo packetInfo {};
        std::memcpy(&packetInfo, CMSG_DATA(header), sizeof(packetInfo));
        if ((wanted & AUD_RECVINFO_DESTINATION) != 0)
        {
            aud_sockaddr local;
            const uint16_t port = aud_socket_get_local_address(socket, &local) == AUD_SUCCESS
                                      ? aud_sockaddr_get_port(&local) : 0;
            aud_sockaddr_set_ipv4(&info->destination, packetInfo.ipi_addr.s_addr, port);
            info->flags |= AUD_RECVINFO_DESTINATION;
        }
        if ((wanted & AUD_RECVINFO_INTERFACE) != 0)
        {
            info->interface_index = static_cast<uint8_t>(packetInfo.ipi_ifindex & 0xFF);
            info->flags |= AUD_RECVINFO_INTERFACE;
        }
    }
    if ((wanted & AUD_RECVINFO_SOURCE) != 0)
    {
        info->source = {};
        info->source.in = from;
        info->source.length = sizeof(sockaddr_in);
        info->flags |= AUD_RECVINFO_SOURCE;
    }
    return AUD_SUCCESS;
}
