#!/usr/bin/python3
"""Advertises simulated Dante devices over multicast DNS with python3-zeroconf, a DNS-SD implementation
independent of Avahi. Each device offers its routing service, its control-and-monitoring service and its
transmit channels (canonical names and labels) with the TXT records Dante devices publish.

    simulated_dante_devices.py --address 192.0.2.2 --devices 8 --channels 2 [--prefix zdev] [--seconds 120]

Runs until it is killed or the given time has passed; it withdraws its services when it ends."""

import argparse
import asyncio
import signal
import socket
import sys

from zeroconf import IPVersion, ServiceInfo
from zeroconf.asyncio import AsyncZeroconf


def device_services(prefix, index, channels, address):
    name = f"{prefix}{index}"
    host = f"{name}-host.local."
    packed = socket.inet_aton(address)
    services = [
        ("_netaudio-arc._udp.local.", name, 4440,
         {"arcp_vers": "2.7.0", "arcp_min": "1.0.0", "router_vers": "4.0.2", "router_info": "SIM8",
          "mf": "_00001DC1", "model": "SIM8"}),
        ("_netaudio-cmc._udp.local.", name, 8800,
         {"id": f"001dc1fffe0000{index:02x}", "process": "1", "mf": "_00001DC1", "model": "SIM8"}),
    ]
    for channel in range(1, channels + 1):
        services.append(("_netaudio-chan._udp.local.", f"{channel:02d}@{name}", 4455,
                         {"id": str(channel), "default": None, "rate": "48000", "enc": "24 32"}))
    services.append(("_netaudio-chan._udp.local.", f"Vocal@{name}", 4455,
                     {"id": "1", "rate": "48000", "enc": "24 32"}))
    infos = []
    for service_type, instance, port, txt in services:
        properties = {key: (value.encode() if value is not None else None) for key, value in txt.items()}
        infos.append(ServiceInfo(service_type, f"{instance}.{service_type}", addresses=[packed], port=port,
                                 properties=properties, server=host))
    return infos


async def advertise(arguments):
    zeroconf = AsyncZeroconf(interfaces=[arguments.address], ip_version=IPVersion.V4Only)
    infos = []
    for index in range(arguments.devices):
        infos += device_services(arguments.prefix, index, arguments.channels, arguments.address)
    # Registrations probe their names concurrently, so that many services appear together.
    registrations = [await zeroconf.async_register_service(info, allow_name_change=False) for info in infos]
    await asyncio.gather(*registrations)
    print("registered", len(infos), flush=True)

    stopping = asyncio.Event()
    asyncio.get_running_loop().add_signal_handler(signal.SIGTERM, stopping.set)
    try:
        await asyncio.wait_for(stopping.wait(), timeout=arguments.seconds)
    except asyncio.TimeoutError:
        pass
    await zeroconf.async_unregister_all_services()
    await zeroconf.async_close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--address", required=True)
    parser.add_argument("--devices", type=int, default=8)
    parser.add_argument("--channels", type=int, default=2)
    parser.add_argument("--prefix", default="zdev")
    parser.add_argument("--seconds", type=float, default=120)
    asyncio.run(advertise(parser.parse_args()))
    return 0


if __name__ == "__main__":
    sys.exit(main())
