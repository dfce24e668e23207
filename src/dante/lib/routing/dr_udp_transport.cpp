#include "dr_routing.h"

#include <new>

// The console's ARCP socket: one IPv4 UDP socket of the platform layer, non-blocking and unbound (the system
// picks its port when it first sends).
namespace
{
    struct UdpContext
    {
        aud_socket_t socket = AUD_SOCKET_INVALID;
    };

    aud_socket_t socketOf (void* context) { return static_cast<UdpContext*> (context)->socket; }

    int rawSocket (void* context) { return socketOf (context); }

    aud_error_t sendTo (void* context, const aud_sockaddr* to, const uint8_t* data, size_t length)
    {
        size_t sent = length;
        const aud_error_t result = aud_socket_sendto (socketOf (context), data, &sent, to);
        if (result != AUD_SUCCESS)
            return result;
        return sent == length ? AUD_SUCCESS : AUD_ERR_TRUNCATED;
    }

    aud_error_t receiveFrom (void* context, uint8_t* buffer, size_t capacity, size_t* received, aud_sockaddr* from)
    {
        // The platform layer gives TIMEDOUT for a socket that would block, as the device set expects.
        size_t length = capacity;
        const aud_error_t result = aud_socket_recvfrom (socketOf (context), buffer, &length, from);
        if (result != AUD_SUCCESS)
            return result;
        *received = length;
        return AUD_SUCCESS;
    }

    void closeSocket (void* context)
    {
        auto* udp = static_cast<UdpContext*> (context);
        aud_socket_close (&udp->socket);
        delete udp;
    }
}

aud_error_t dr_transport_open_udp (dr_transport* transport)
{
    if (transport == nullptr)
        return AUD_ERR_INVALIDPARAMETER;
    auto* udp = new (std::nothrow) UdpContext;
    if (udp == nullptr)
        return AUD_ERR_NOMEMORY;
    aud_error_t result = aud_socket_open_udp (&udp->socket, AF_INET);
    if (result == AUD_SUCCESS)
        result = aud_socket_set_blocking (udp->socket, 0);
    if (result != AUD_SUCCESS)
    {
        closeSocket (udp);
        return result;
    }
    transport->context = udp;
    transport->socket = rawSocket;
    transport->send = sendTo;
    transport->receive = receiveFrom;
    transport->close = closeSocket;
    return AUD_SUCCESS;
}
