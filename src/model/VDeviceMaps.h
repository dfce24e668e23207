#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

class VDeviceGenericParameterID;

/** The maps a project builds over its devices, keyed by each device's COMP_ID: the 64-bit address of every
    device (or of the DSP devices only), and every device's attribute list (owned by the devices). The panel
    controls point their parameters at the devices through them. */
using VDeviceIDMap = juce::HashMap<int32_t, int64_t>;
using VDeviceAttributeListMap = juce::HashMap<int32_t, VDeviceGenericParameterID*>;
