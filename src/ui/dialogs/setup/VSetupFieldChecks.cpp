#include "VSetupFieldChecks.h"

#if JUCE_LINUX || JUCE_MAC
 #include <arpa/inet.h>
 #include <ifaddrs.h>
 #include <netinet/in.h>
#endif

namespace
{
constexpr int32_t unusableAddressMessage = 252;
constexpr int32_t badMaskMessage = 253;
constexpr int32_t networkOrBroadcastMessage = 254;
constexpr int32_t badGatewayMessage = 255;

bool visBlank(juce::juce_wchar character)
{
    return character == ' ' || (character >= 9 && character <= 13);
}
} // namespace

int32_t vmessageForAddressProblem(VAddressProblem problem)
{
    switch (problem)
    {
        case VAddressProblem::unusableAddress: return unusableAddressMessage;
        case VAddressProblem::badMask: return badMaskMessage;
        case VAddressProblem::networkOrBroadcast: return networkOrBroadcastMessage;
        case VAddressProblem::badGateway: return badGatewayMessage;
        case VAddressProblem::none: break;
    }
    return 0;
}

VIPBytes vtoIPBytes(const uint8_t* source)
{
    VIPBytes bytes {};
    if (source != nullptr)
        std::copy(source, source + 4, bytes.begin());
    return bytes;
}

uint32_t vaddressValue(const VIPBytes& address)
{
    return (static_cast<uint32_t>(address[0]) << 24) | (static_cast<uint32_t>(address[1]) << 16)
           | (static_cast<uint32_t>(address[2]) << 8) | static_cast<uint32_t>(address[3]);
}

bool visContiguousMask(const VIPBytes& mask)
{
    const uint32_t value = vaddressValue(mask);
    if (value == 0)
        return false;
    const uint32_t inverted = ~value;
    // ones then zeros: the inverted mask plus one is a power of two (or wraps to 0 for /32)
    return (inverted & (inverted + 1)) == 0;
}

VAddressProblem vcheckNetworkSettings(const VIPBytes& address, const VIPBytes& mask, const VIPBytes& gateway,
                                      bool dhcp)
{
    if (dhcp)
        return VAddressProblem::none;

    const uint32_t value = vaddressValue(address);
    const uint32_t firstByte = value >> 24;
    if (value == 0 || value == 0xFFFFFFFFu || firstByte == 127 || firstByte >= 224)
        return VAddressProblem::unusableAddress;

    if (! visContiguousMask(mask))
        return VAddressProblem::badMask;

    const uint32_t maskValue = vaddressValue(mask);
    const uint32_t hostPart = value & ~maskValue;
    // /31 and /32 have no network or broadcast address of their own
    if (~maskValue > 1 && (hostPart == 0 || hostPart == ~maskValue))
        return VAddressProblem::networkOrBroadcast;

    const uint32_t gatewayValue = vaddressValue(gateway);
    if (gatewayValue != 0)
    {
        const uint32_t gatewayHost = gatewayValue & ~maskValue;
        const bool inside = (gatewayValue & maskValue) == (value & maskValue);
        const bool hostAddress = ~maskValue <= 1 || (gatewayHost != 0 && gatewayHost != ~maskValue);
        if (! inside || ! hostAddress || gatewayValue == value)
            return VAddressProblem::badGateway;
    }
    return VAddressProblem::none;
}

bool visSameSubnet(const VIPBytes& first, const VIPBytes& second, const VIPBytes& mask)
{
    const uint32_t maskValue = vaddressValue(mask);
    return (vaddressValue(first) & maskValue) == (vaddressValue(second) & maskValue);
}

bool visInConsoleSubnet(const VIPBytes& address, const juce::Array<std::pair<VIPBytes, VIPBytes>>& consoleInterfaces)
{
    if (consoleInterfaces.isEmpty())
        return true;
    for (const auto& [interfaceAddress, interfaceMask] : consoleInterfaces)
        if (visSameSubnet(address, interfaceAddress, interfaceMask))
            return true;
    return false;
}

juce::Array<std::pair<VIPBytes, VIPBytes>> vgetConsoleInterfaces()
{
    juce::Array<std::pair<VIPBytes, VIPBytes>> interfaces;
#if JUCE_LINUX || JUCE_MAC
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return interfaces;
    for (auto* entry = list; entry != nullptr; entry = entry->ifa_next)
    {
        if (entry->ifa_addr == nullptr || entry->ifa_netmask == nullptr || entry->ifa_addr->sa_family != AF_INET)
            continue;
        const uint32_t address = ntohl(reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr.s_addr);
        const uint32_t mask = ntohl(reinterpret_cast<const sockaddr_in*>(entry->ifa_netmask)->sin_addr.s_addr);
        if ((address >> 24) == 127)
            continue;
        auto toBytes = [](uint32_t value) {
            return VIPBytes { static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16),
                              static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value) };
        };
        interfaces.add({ toBytes(address), toBytes(mask) });
    }
    freeifaddrs(list);
#endif
    return interfaces;
}

bool vparsePortText(const juce::String& text, uint16_t& port)
{
    if (text.isEmpty() || text.length() > 5 || ! text.containsOnly("0123456789"))
        return false;
    const int32_t value = text.getIntValue();
    if (value < 1 || value > 65535)
        return false;
    port = static_cast<uint16_t>(value);
    return true;
}

bool vbuildLineParameters(int32_t dataSizeId, int32_t stopBitsId, int32_t parityId, uint8_t reported,
                          uint8_t& lineParameters)
{
    auto part = [reported](int32_t selectedId, uint8_t mask, std::initializer_list<int32_t> values, uint8_t& out) {
        if (selectedId <= 0)
        {
            out = static_cast<uint8_t>(reported & mask);
            return true;
        }
        for (const int32_t value : values)
            if (selectedId == value + 1)
            {
                out = static_cast<uint8_t>(value);
                return true;
            }
        return false;
    };
    uint8_t dataSize = 0, stopBits = 0, parity = 0;
    if (! part(dataSizeId, VSerialLine::dataSizeMask, { 0, 1, 2, 3 }, dataSize)
        || ! part(stopBitsId, VSerialLine::stopBitsMask, { 0, 4 }, stopBits)
        || ! part(parityId, VSerialLine::parityMask, { 0, 8, 24, 40, 56 }, parity))
        return false;
    lineParameters = static_cast<uint8_t>(dataSize | stopBits | parity);
    return true;
}

int32_t vselectedValueOrReported(int32_t selectedId, int32_t reported)
{
    return selectedId > 0 ? selectedId - 1 : reported;
}

bool visBlankName(const juce::String& name)
{
    for (auto pointer = name.getCharPointer(); ! pointer.isEmpty(); ++pointer)
        if (! visBlank(*pointer))
            return false;
    return true;
}

int32_t vcheckNewDeviceName(const juce::String& newName, const juce::String& currentName, bool nameIsFree)
{
    if (newName == currentName)
        return 101;
    if (visBlankName(newName))
        return 51;
    if (! nameIsFree)
        return 52;
    return 0;
}

bool vpasswordsMatch(const juce::String& typed, const juce::String& stored)
{
    const auto typedBytes = typed.toStdString();
    const auto storedBytes = stored.toStdString();
    const size_t length = std::max(typedBytes.size(), storedBytes.size());
    uint32_t difference = static_cast<uint32_t>(typedBytes.size() ^ storedBytes.size());
    for (size_t index = 0; index < length; ++index)
    {
        const auto typedByte = index < typedBytes.size() ? static_cast<uint8_t>(typedBytes[index]) : uint8_t { 0 };
        const auto storedByte = index < storedBytes.size() ? static_cast<uint8_t>(storedBytes[index]) : uint8_t { 0 };
        difference |= static_cast<uint32_t>(typedByte ^ storedByte);
    }
    return difference == 0;
}
