#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>

// The values the Dante setup screens show and offer, as plain functions so that each rule is tried without a
// window: the item texts of the encodings, the unicast latency choices with the one a reported latency falls
// on and those a device's lowest latency allows, the utilisation texts of the interface statistics and the
// clock state summary.

namespace VDanteSetupValues
{
/** The encoding the device calls raw 32-bit (0x1300); every other value is a PCM sample size. */
inline constexpr int64_t raw32Encoding = 4864;

/** "RAW 32" for the raw encoding, otherwise "PCM" followed by the value ("PCM24"). */
juce::String vencodingText(int64_t encoding);

/** The unicast latency choices in microseconds, in the order of their toggles, with their UI text ids. */
inline constexpr std::array<int64_t, 6> latencyChoices { 150, 250, 500, 1000, 2000, 5000 };
inline constexpr std::array<int32_t, 6> latencyTextIds { 366, 367, 368, 369, 370, 371 };

/** The lowest latency taken when the device reports none. */
inline constexpr int64_t defaultMinimumLatency = 200;

/** The index of the smallest choice not below the latency (the last one for anything above 2000). */
int32_t vlatencyChoiceFor(int64_t latency);

/** Whether the choice may be offered to a device whose lowest latency is the minimum (0: the default). */
bool vlatencyChoiceAllowed(int32_t choice, int64_t minimum);

/** A utilisation in kbit/s: "999Kbps" below 1000, whole megabits above ("1Mbps" for 1000 to 1999), with the
    units of the current text language. */
juce::String vutilisationText(uint32_t kilobits);
/** The units of a rate, in the current text language: "Mbps" and "Kbps". */
inline constexpr int32_t megabitsTextID = 780;
inline constexpr int32_t kilobitsTextID = 781;

/** The clock port state of an interface that is its network's clock master, and the servo state in sync. */
inline constexpr int32_t masterPortState = 6;
inline constexpr int32_t servoSynchronised = 3;

/** The clock states as the screens show them, in the current language: port states 0 to 9 from the text id
    firstPortStateTextID on, servo states 0 to 6 from firstServoStateTextID on, any other state the unknown
    state's text. The device's own names stay what its facade reports. */
inline constexpr int32_t firstPortStateTextID = 735;
inline constexpr int32_t portStateCount = 10;
inline constexpr int32_t firstServoStateTextID = 745;
inline constexpr int32_t servoStateCount = 7;
inline constexpr int32_t unknownClockStateTextID = 752;
juce::String vclockPortStateText(int32_t state);
juce::String vclockServoStateText(int32_t state);

/** The interface line: "Primary: " and the first interface's port state, then for a second interface
    "    Secondary: " and its state; empty without an interface. */
juce::String vinterfaceClockLine(int32_t interfaceCount, int32_t primaryState, int32_t secondaryState);

/** What the clock line shows: "SYNC" and green when an interface is master; otherwise the servo's name, green
    only while the servo is in sync. */
struct VClockSummary
{
    juce::String text;
    bool green = false;
};
VClockSummary vclockSummary(bool anyInterfaceMaster, int32_t servoState, const juce::String& servoStateName);
} // namespace VDanteSetupValues
