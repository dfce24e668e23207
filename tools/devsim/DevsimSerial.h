#pragma once

// Serial bridges and 3rd-party devices of the simulator (docs/device-protocol.md, "Serial bridges" and
// "3rd-party devices"). They run on a thread of their own beside the processor-family devices of DevsimMain.

#include <cstddef>
#include <string>

namespace devsim
{
/** --bridge FIELDS: ip=A.B.C.D (required), netns=NAME, mac=12 hex digits, name=TEXT, serial=PORT (the test
    socket that plays the equipment on the serial line, default 7000), port=P (the Ethernet port, default 4001),
    mode=1|2|3 (default 3), fail=silent. */
bool addSerialBridge(const std::string& fields);
/** --thirdparty FIELDS: ip=A.B.C.D (required), netns=NAME, port=P (default 5000), layout=projector|camera|
    amplifier|matrix|processor|mixer (required), value=N (the value it holds first, default 42),
    fail=bad-checksum|short|long|stale|silent. */
bool addThirdPartyDevice(const std::string& fields);

bool openSerialSockets();
size_t serialDeviceCount();
void startSerialDevices();
void stopSerialDevices();
} // namespace devsim
