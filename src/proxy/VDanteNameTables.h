#pragma once

#include <cstdint>
#include <juce_core/juce_core.h>

/** Texts of Dante codes for the Dante device proxies, the Dante facade's diagnostics and the Dante device views:
    receive status, control-and-monitoring message types and channels, clock servo and port states, and the
    default names of receive channels. They live with the proxies, the lowest of their users, so that the Dante
    control above reaches them without the proxies reaching up. Pure lookups; any thread. */
juce::String VgetRxStatusName(uint16_t status);
juce::String VgetConmonChannelName(uint16_t index);
juce::String VgetConmonMessageTypeName(uint16_t type);
juce::String VgetClockServoStateName(uint32_t state);
juce::String VgetClockPortStateName(uint32_t state);

/** The default names of receive channels 0 to 127: "01" to "09", then "10" to "128". */
const juce::StringArray& vdefaultReceiveChannelNames();
