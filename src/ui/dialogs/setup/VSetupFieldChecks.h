#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>

// The checks that the setup screens run on what the user typed or chose before anything is sent to a device:
// addresses for their form and for their meaning, ports, device names, the serial line byte of a bridge and the
// comparison of a typed password with the one the device reports. Plain functions, without a window, so that
// each rule is tested on its own; the screens only show the message a check names.

using VIPBytes = std::array<uint8_t, 4>;

/** What is wrong with a set of network settings; each problem names the message that explains it. */
enum class VAddressProblem
{
    none,
    unusableAddress,       // 0.0.0.0, 255.255.255.255, 127/8, 224/4 or 240/4
    badMask,               // not contiguous, or /0
    networkOrBroadcast,    // the subnet's own network or broadcast address
    badGateway             // neither 0.0.0.0 nor an address inside the subnet other than the device's
};

/** The message id of a problem (0 for none). */
int32_t vmessageForAddressProblem(VAddressProblem problem);

/** Four address bytes copied from a device getter; 0.0.0.0 for null. */
VIPBytes vtoIPBytes(const uint8_t* source);

/** The address as one number, the first byte most significant. */
uint32_t vaddressValue(const VIPBytes& address);

/** Whether a mask is a run of ones followed by zeros, with at least one leading one (so /0 is refused). */
bool visContiguousMask(const VIPBytes& mask);

/** The meaning of static settings: with DHCP on nothing is checked (the device takes what the server gives). */
VAddressProblem vcheckNetworkSettings(const VIPBytes& address, const VIPBytes& mask, const VIPBytes& gateway,
                                      bool dhcp);

/** Whether two addresses lie in the same subnet of the mask. */
bool visSameSubnet(const VIPBytes& first, const VIPBytes& second, const VIPBytes& mask);

/** Whether the address lies in the subnet of one of the console's own interfaces (address and mask pairs); true
    when the console knows none, so that no warning is given on a guess. */
bool visInConsoleSubnet(const VIPBytes& address, const juce::Array<std::pair<VIPBytes, VIPBytes>>& consoleInterfaces);

/** The host's IPv4 interfaces with their masks, loopback left out. */
juce::Array<std::pair<VIPBytes, VIPBytes>> vgetConsoleInterfaces();

/** A port typed as decimal digits only, 1 to 65535; false (port untouched) for anything else, the empty text,
    blanks and signs included. */
bool vparsePortText(const juce::String& text, uint16_t& port);

/** The parts of a bridge's serial line byte (16550 line control layout): data size in bits 0-1, stop bits in bit
    2, parity in bits 3-5. */
struct VSerialLine
{
    static constexpr uint8_t dataSizeMask = 0x03;
    static constexpr uint8_t stopBitsMask = 0x04;
    static constexpr uint8_t parityMask = 0x38;
};

/** The line byte from the three combo boxes' selected ids (value + 1 each; 0 for a combo box without a
    selection). A combo box without a selection keeps that part of the reported byte, so that no broken byte is
    ever built; a selected id that is no value of its part is refused (false, line byte untouched). */
bool vbuildLineParameters(int32_t dataSizeId, int32_t stopBitsId, int32_t parityId, uint8_t reported,
                          uint8_t& lineParameters);

/** The value of a combo box whose item ids are value + 1, or the reported value when nothing is selected:
    a bridge's mode or baud rate that the list has no item for is kept as it was, never sent as -1 or 255. */
int32_t vselectedValueOrReported(int32_t selectedId, int32_t reported);

/** True when the name holds no character other than blanks (space and the characters 9 to 13). */
bool visBlankName(const juce::String& name);

/** What a typed device name fails, as the message that says so (0 when it may be sent): 101 the same as the
    current name, 51 blank, 52 carried by another device. */
int32_t vcheckNewDeviceName(const juce::String& newName, const juce::String& currentName, bool nameIsFree);

/** Compares a typed password with the one the device reports in a time that depends only on their lengths, not
    on where they first differ. */
bool vpasswordsMatch(const juce::String& typed, const juce::String& stored);
