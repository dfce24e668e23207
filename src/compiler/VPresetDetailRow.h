#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

/** One value of a project preset as the preset detail list shows it: which device, module and parameter, and the
    value held for the preset. Made by the schematic that holds the value; owned by the list's holder. */
class VPresetDetailRow
{
public:
    juce::String deviceName;
    juce::String moduleName;
    uint16_t moduleCompID = 0;
    juce::String parameterName;
    int32_t channel = 0;
    int32_t aux = 0;
    uint32_t parameterKey = 0;
    int32_t rawValue = 0;
    juce::String valueText;
};
