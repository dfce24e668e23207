#include "dr_routing.h"

#include <juce_core/juce_core.h>

#include <arpa/inet.h>

// The console's ARCP socket: one unbound, non-blocking UDP socket, through JUCE's datagram socket.
namespace
{
    juce::DatagramSocket* socketOf (void* context) { return static_cast<juce::DatagramSocket*> (context); }

    int rawSocket (void* context) { return socketOf (context)->getRawSocketHandle(); }

    aud_error_t sendTo (void* context, const aud_sockaddr* to, const uint8_t* data, size_t length)
    {
        char host[INET_ADDRSTRLEN] {};
        inet_ntop (AF_INET, &to->in.sin_addr, host, sizeof (host));
        const int written = socketOf (context)->write (host, ntohs (to->in.sin_port), data, static_cast<int> (length));
        return written == static_cast<int> (length) ? AUD_SUCCESS : AUD_ERR_NOTCONN;
    }

    aud_error_t receiveFrom (void* context, uint8_t* buffer, size_t capacity, size_t* received, aud_sockaddr* from)
    {
        juce::DatagramSocket* socket = socketOf (context);
        if (socket->waitUntilReady (true, 0) != 1)
            return AUD_ERR_TIMEDOUT;
        juce::String senderAddress;
        int senderPort = 0;
        const int read = socket->read (buffer, static_cast<int> (capacity), false, senderAddress, senderPort);
        if (read < 0)
            return AUD_ERR_NOTCONN;
        if (read == 0 && senderPort == 0)
            return AUD_ERR_TIMEDOUT;
        *received = static_cast<size_t> (read);
        in_addr address {};
        inet_pton (AF_INET, senderAddress.toRawUTF8(), &address);
        aud_sockaddr_set_ipv4 (from, address.s_addr, static_cast<uint16_t> (senderPort));
        return AUD_SUCCESS;
    }

    void closeSocket (void* context) { delete socketOf (context); }
}

aud_error_t dr_transport_open_udp (dr_transport* transport)
{
    auto socket = std::make_unique<juce::DatagramSocket> (false);
    if (! socket->bindToPort (0) || socket->getRawSocketHandle() < 0)
        return AUD_ERR_NOTCONN;
    transport->context = socket.release();
    transport->socket = rawSocket;
    transport->send = sendTo;
    transport->receive = receiveFrom;
    transport->close = closeSocket;
    return AUD_SUCCESS;
}
