#pragma once

#include "net/VIP232DeviceID.h"

class VPhysicalDevice;

/** A copy of the bridge's identity and settings as its proxy holds them, taken under the proxy's record lock:
    the working copy that the bridge's setup screens fill and send. Null when the device is no serial bridge or
    its proxy holds no bridge record yet (the bridge has not reported). */
VIP232DeviceID::Ptr vcopyBridgeRecord(VPhysicalDevice* device);
