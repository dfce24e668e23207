#include "identities/VDeviceID.h"

#include "core/util/VConversions.h"
#include "core/util/VXmlAttributes.h"
#include "identities/VIdentityText.h"

#include <algorithm>

bool VDeviceID::VloadXML(const juce::XmlElement& element)
{
    return VloadXMLAttribute(element);
}

bool VDeviceID::VloadXMLAttribute(const juce::XmlElement& element)
{
    // Every attribute is read, absent ones taking their "missing" value (DHCP off, although a new record
    // has it on). The id is written unsigned, so it is read with the unsigned rules and keeps all 64 bits.
    id = static_cast<int64_t>(vreadUnsigned64Attribute(element, "ID"));
    name = vreadTextAttribute(element, "NAME");
    modelName = vreadTextAttribute(element, "MODEL_NAME");
    version = vreadTextAttribute(element, "VERSION");
    vreadMACAttribute(element, "MAC", mac.data());
    vreadIPAttribute(element, "IP", ip.data());
    vreadIPAttribute(element, "GATEWAY", gateway.data());
    vreadIPAttribute(element, "SUBNET_MASK", subnetMask.data());
    dhcp = static_cast<uint8_t>(vreadIntAttribute(element, "DHCP", 0)) != 0;
    ipText = vipToText(ip.data());
    return true;
}

bool VDeviceID::VwriteXML(juce::OutputStream& stream) const
{
    return vwriteElement(stream, elementName);
}

bool VDeviceID::vwriteElement(juce::OutputStream& stream, const char* kindElementName) const
{
    return vwriteToStream(stream, juce::String("\n<") + kindElementName)
           && VwriteXMLAttribute(stream)
           && vwriteToStream(stream, juce::String(">\n</") + kindElementName + ">");
}

bool VDeviceID::VwriteXMLAttribute(juce::OutputStream& stream) const
{
    return vwriteAttribute(stream, "ID", static_cast<uint64_t>(id))
           && (name.isEmpty() || vwriteAttribute(stream, "NAME", name))
           && (modelName.isEmpty() || vwriteAttribute(stream, "MODEL_NAME", modelName))
           && (version.isEmpty() || vwriteAttribute(stream, "VERSION", version))
           && vwriteAttribute(stream, "MAC", vmacToText(mac.data()))
           && vwriteAttribute(stream, "IP", vipToText(ip.data()))
           && vwriteAttribute(stream, "GATEWAY", vipToText(gateway.data()))
           && vwriteAttribute(stream, "SUBNET_MASK", vipToText(subnetMask.data()))
           && vwriteAttribute(stream, "DHCP", dhcp ? 1 : 0);
}

bool VDeviceID::VisEqual(const VDeviceID& other) const
{
    return id == other.id && name == other.name && modelName == other.modelName && version == other.version
           && mac == other.mac && ip == other.ip && gateway == other.gateway && subnetMask == other.subnetMask
           && dhcp == other.dhcp;
}

void VDeviceID::VcopyFrom(const VDeviceID& other, bool keepLocalPassword)
{
    juce::ignoreUnused(keepLocalPassword);
    if (&other == this)
        return;
    id = other.id;
    name = other.name;
    modelName = other.modelName;
    version = other.version;
    ipText = other.ipText;
    mac = other.mac;
    ip = other.ip;
    gateway = other.gateway;
    subnetMask = other.subnetMask;
    dhcp = other.dhcp;
}

void VDeviceID::VsetMAC(const uint8_t* macBytes) noexcept
{
    if (macBytes != nullptr)
        std::copy(macBytes, macBytes + mac.size(), mac.begin());
}

void VDeviceID::VsetIP(const uint8_t* addressBytes)
{
    if (addressBytes == nullptr)
        return;
    std::copy(addressBytes, addressBytes + ip.size(), ip.begin());
    ipText = vipToText(ip.data());
}

void VDeviceID::VsetGateway(const uint8_t* addressBytes) noexcept
{
    if (addressBytes != nullptr)
        std::copy(addressBytes, addressBytes + gateway.size(), gateway.begin());
}

void VDeviceID::VsetSubnetMask(const uint8_t* addressBytes) noexcept
{
    if (addressBytes != nullptr)
        std::copy(addressBytes, addressBytes + subnetMask.size(), subnetMask.begin());
}

uint16_t VDeviceID::VgetStatusFlags() const noexcept
{
    uint16_t mask = 0;
    for (int32_t flag = 0; flag < statusFlagCount; ++flag)
        if (statusFlags[static_cast<size_t>(flag)])
            mask = static_cast<uint16_t>(mask | (1u << flag));
    return mask;
}

void VDeviceID::VsetStatusFlags(uint16_t mask) noexcept
{
    for (int32_t flag = 0; flag < statusFlagCount; ++flag)
        statusFlags[static_cast<size_t>(flag)] = (mask & (1u << flag)) != 0;
}

void VDeviceID::VsetProgress(const juce::String& text, double value)
{
    inProgress = true;
    progressText = text;
    progressValue = value;
}

void VDeviceID::VclearProgress()
{
    inProgress = false;
    progressText.clear();
    progressValue = 0.0;
}
