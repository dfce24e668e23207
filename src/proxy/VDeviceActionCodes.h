#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

/** The one-letter action codes that device proxies send to their physical device and its manager through
    their juce::ActionBroadcaster: 37 texts, "a" to "z", "A" to "J" and the empty text, picked by index. A
    message is the code alone or the code, "@" and a decimal number (a channel, or an interface for "J").
    Senders pick a code by index; receivers decode the text once (vdecodeActionMessage). The table is built once and
    only read afterwards, so any thread may use it. */
namespace VDeviceActionCode
{
inline constexpr int32_t identityChanged = 0;        // "a": a new identity record was accepted
inline constexpr int32_t readyChanged = 1;           // "b"
inline constexpr int32_t onlineChanged = 2;          // "c"
inline constexpr int32_t nameChanged = 3;            // "d"
inline constexpr int32_t statusFlagsChanged = 4;     // "e"
inline constexpr int32_t progressReported = 5;       // "f"
inline constexpr int32_t tcpTestChanged = 6;         // "g"
inline constexpr int32_t udpTestChanged = 7;         // "h"
inline constexpr int32_t downloadChecked = 8;        // "i": the manager saves the known-devices file
inline constexpr int32_t firmwareUpgradeStarted = 9; // "j": the manager saves the known-devices file
inline constexpr int32_t danteBaseInformation = 10;  // "k"
inline constexpr int32_t danteOnlineChanged = 11;    // "l"
inline constexpr int32_t danteInterfacesChanged = 12;  // "m"
inline constexpr int32_t danteLinksChanged = 13;       // "n"
inline constexpr int32_t danteDetailsChanged = 14;     // "o"
inline constexpr int32_t danteChannelCountsChanged = 15; // "p"
// Channel codes, each followed by "@" and the channel: changed by the device...
inline constexpr int32_t transmitNameChanged = 16;       // "q"
inline constexpr int32_t transmitLabelChanged = 17;      // "r"
inline constexpr int32_t transmitSampleRateChanged = 18; // "s"
inline constexpr int32_t transmitMuteChanged = 19;       // "t"
inline constexpr int32_t transmitEnableChanged = 20;     // "u"
inline constexpr int32_t receiveNameChanged = 21;        // "v"
inline constexpr int32_t receiveSampleRateChanged = 22;  // "w"
inline constexpr int32_t receiveMuteChanged = 23;        // "x"
inline constexpr int32_t receiveSubscriptionChanged = 24; // "y"
// ...and confirmed after a request of the console.
inline constexpr int32_t transmitNameConfirmed = 25;         // "z"
inline constexpr int32_t transmitLabelConfirmed = 26;        // "A"
inline constexpr int32_t transmitMuteConfirmed = 27;         // "B"
inline constexpr int32_t transmitEnableConfirmed = 28;       // "C"
inline constexpr int32_t receiveNameConfirmed = 29;          // "D"
inline constexpr int32_t receiveMuteConfirmed = 30;          // "E"
inline constexpr int32_t receiveSubscriptionConfirmed = 31;  // "F"
inline constexpr int32_t danteLatencyChanged = 32;           // "G"
inline constexpr int32_t notSent = 33;                       // "H": no proxy sends it
inline constexpr int32_t danteClockingChanged = 34;          // "I"
inline constexpr int32_t danteInterfaceStatistics = 35;      // "J", followed by "@" and the interface
inline constexpr int32_t bridgeOnlineChanged = 36;           // the empty text: a serial bridge's online flag

inline constexpr int32_t count = 37;
} // namespace VDeviceActionCode

/** The code's text; the empty text for an index outside the table (as for index 36). */
const juce::String& vgetActionCodeText(int32_t index);

/** The code's text alone, or followed by "@" and the value in decimal ("a@-5"). */
juce::String vmakeActionMessage(int32_t index);
juce::String vmakeActionMessage(int32_t index, int32_t value);

/** Takes a message apart as a physical device does: the codes "a" to "p", "G", "I" and the empty code stand
    alone, the channel codes "q" to "F" and "J" may carry "@" and a number. True with the code's index and the
    number (0 for codes without one); false for an unknown message ("H", "k@3", "a@1"), leaving both as they
    were. One look at the code's letter, no search through the table. */
bool vdecodeActionMessage(const juce::String& message, int32_t& index, int32_t& number);

/** Whether the code is answered by the Dante proxy of a physical device (indexes 10 to 35). */
constexpr bool visDanteActionCode(int32_t index) noexcept
{
    return index >= VDeviceActionCode::danteBaseInformation && index <= VDeviceActionCode::danteInterfaceStatistics;
}
