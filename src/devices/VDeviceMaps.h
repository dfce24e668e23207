#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

class VDeviceGenericParameterID;

/** The maps a project builds over its devices for the ONLINE road, keyed by each device's COMP_ID: the 64-bit
    address of the live counterpart of every device (or of the DSP devices only), and every device's attribute
    list. Hash maps of 101 buckets. */
using VDeviceIDMap = juce::HashMap<int32_t, int64_t>;
using VDeviceAttributeListMap = juce::HashMap<int32_t, VDeviceGenericParameterID*>;
