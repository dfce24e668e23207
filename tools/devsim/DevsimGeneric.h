#pragma once

// The simulator's generic devices: a device that speaks one of the XML-defined generic protocols of the console's
// library 15, read from the same XML document with a codec of the simulator's own (written from
// docs/device-protocol.md, "Generic protocols", sharing no code with the console). Each keeps the values written
// to it by parameter key and answers every message with the reply message its definition names; it reads fields
// only as the document writes them, and a fixed-length device refuses a longer write whole.

#include <cstddef>
#include <string>

namespace devsim
{
/** Adds a generic device from "key=value" fields joined by ",": ip=A.B.C.D (required), protocol=ID (required),
    netns=NAME, library=PATH (the protocol document), fail=bad-checksum|short (every reply so damaged), push=1
    (on TCP, the reply for the next parameter with the value 99 goes out before every reply, as a device that
    reports changes on its connection). */
bool addGenericDevice(const std::string& fields);
/** Opens every generic device's socket and starts the thread that serves them; false when one cannot open. */
bool startGenericDevices();
void stopGenericDevices();
size_t genericDeviceCount();
} // namespace devsim
