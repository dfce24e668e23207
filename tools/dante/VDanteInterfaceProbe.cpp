// Prints the Dante library's interface list, one interface a line, for tests that run it inside a network
// namespace (sysfs shows the namespace the program was started in, so the list must be read from a process
// started there):
//   <name> class=<n> index=<n> up=<0|1> loopback=<0|1> multicast=<0|1> speed=<Mbit/s> address=<a> netmask=<m>
//   gateway=<g> dns=<d> mac=<hex>

#include "dante/lib/platform/aud_interface.h"

#include <cstdio>

int main()
{
    aud_interface* interfaces = nullptr;
    unsigned count = 0;
    const aud_error_t result = aud_interface_list(&interfaces, &count);
    if (result != AUD_SUCCESS)
    {
        std::printf("error %u\n", result);
        return 1;
    }
    auto dotted = [](const aud_sockaddr& address, char* text) {
        text[0] = 0;
        if (address.length != 0)
            aud_inet_ntoa(address.in.sin_addr.s_addr, text, 16);
        return text[0] != 0 ? text : "-";
    };
    for (unsigned i = 0; i < count; ++i)
    {
        const aud_interface& entry = interfaces[i];
        char address[16], netmask[16], gateway[16], dns[16];
        std::printf("%s class=%u index=%u up=%u loopback=%u multicast=%u speed=%u address=%s netmask=%s gateway=%s "
                    "dns=%s mac=%02x%02x%02x%02x%02x%02x\n",
                    entry.adapter_name, entry.interface_class, entry.index, entry.up, entry.loopback, entry.multicast,
                    entry.link_speed, dotted(entry.address, address), dotted(entry.netmask, netmask),
                    dotted(entry.gateway, gateway), dotted(entry.dns_server, dns), entry.mac[0], entry.mac[1],
                    entry.mac[2], entry.mac[3], entry.mac[4], entry.mac[5]);
    }
    aud_interface_list_free(interfaces);
    aud_interface loopback;
    std::printf("loopback %s\n", aud_interface_get_loopback(&loopback) == AUD_SUCCESS ? "found" : "none");
    return 0;
}
