#pragma once

// What the routing client takes from the Dante platform layer: the result codes, sockets and select sets, IPv4
// socket addresses, the sample-format record, the bounded text helpers and the loopback interface record.

#include "dante/lib/platform/aud_interface.h"
#include "dante/lib/platform/aud_platform.h"
