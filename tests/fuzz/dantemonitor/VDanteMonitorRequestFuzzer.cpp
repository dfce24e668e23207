// Feeds outside bytes to dantemonitor as a client's datagrams (and as an ARCP answer or a routing notice): the service knows two
// devices and one connected client, then takes the input as that client's next request, and once more as the
// request of a client that never connected. Its answers go to a socket that is not open.

#include "dantemonitor_service.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Service service;
    service.socket = -1;
    Device known;
    known.name = "amp-1";
    known.address = htonl(0x0A000002);
    service.devices.push_back(known);
    Device learned = known;
    learned.name = "stage";
    learned.learned = true;
    service.devices.push_back(learned);

    sockaddr_in peer {};
    peer.sin_family = AF_INET;
    peer.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    peer.sin_port = htons(40000);
    uint8_t connect[44] {};
    setLe16(connect, 0x1500);
    setLe16(connect + 2, sizeof(connect));
    setLe16(connect + 4, 1);
    setLe16(connect + 6, kConnect);
    std::memcpy(connect + 10, "fuzz", 4);
    service.handle(connect, sizeof(connect), peer);
    uint8_t registration[16] {};
    setLe16(registration, 0x1500);
    setLe16(registration + 2, sizeof(registration));
    setLe16(registration + 4, 2);
    setLe16(registration + 6, kRegister);
    setLe16(registration + 10, kStatusChannel);
    setLe16(registration + 12, 1);
    service.handle(registration, sizeof(registration), peer);

    service.handle(data, size, peer);
    service.handle(data, size, peer); // a second time: the state the first one left
    sockaddr_in stranger = peer;
    stranger.sin_port = htons(40001);
    service.handle(data, size, stranger);
    for (const Device& device : service.devices)
        service.tellSubscribers(device, false);
    arcpAnswerSucceeded(data, size);
    if (const uint16_t notice = routingNoticeType(data, size); notice != 0)
        service.forwardRoutingNotice(service.devices.front(), notice);
    return 0;
}
