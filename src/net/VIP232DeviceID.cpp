#include "net/VIP232DeviceID.h"

#include "core/util/VConversions.h"
#include "core/util/VXmlAttributes.h"
#include "identities/VIdentityText.h"

bool VIP232DeviceID::VloadXMLAttribute(const juce::XmlElement& element)
{
    VDeviceID::VloadXMLAttribute(element);
    VsetConsoleName(vreadTextAttribute(element, "CONSOLE_NAME"));
    ip232Version = vreadTextAttribute(element, "IP232_VER");
    if (element.hasAttribute("TARGET_IP"))
        vreadIPAttribute(element, "TARGET_IP", targetIP.data());
    else
        targetIP.fill(0);
    targetIPText = vipToText(targetIP.data());
    targetPort = static_cast<uint16_t>(vreadIntAttribute(element, "TARGET_PORT", 0));
    devicePort = static_cast<uint16_t>(vreadIntAttribute(element, "DEVICE_PORT", 0));
    mode = static_cast<uint8_t>(vreadIntAttribute(element, "IP232_MODE", newMode));
    baudRate = vreadIntAttribute(element, "BAUDRATE", newBaudRate);
    lineParameters = static_cast<uint8_t>(vreadIntAttribute(element, "IP232_PARAM", newLineParameters));
    bridgeID = static_cast<uint16_t>(vreadIntAttribute(element, "IP232_ID", 0));
    bridgeIDType = static_cast<uint8_t>(vreadIntAttribute(element, "IP232_IDTYPE", 0));
    return true;
}

bool VIP232DeviceID::VwriteXML(juce::OutputStream& stream) const
{
    return vwriteElement(stream, elementName);
}

bool VIP232DeviceID::VwriteXMLAttribute(juce::OutputStream& stream) const
{
    return VDeviceID::VwriteXMLAttribute(stream)
           && (consoleName.isEmpty() || vwriteAttribute(stream, "CONSOLE_NAME", consoleName))
           && (ip232Version.isEmpty() || vwriteAttribute(stream, "IP232_VER", ip232Version))
           && vwriteAttribute(stream, "TARGET_IP", vipToText(targetIP.data()))
           && vwriteAttribute(stream, "TARGET_PORT", static_cast<int32_t>(targetPort))
           && vwriteAttribute(stream, "DEVICE_PORT", static_cast<int32_t>(devicePort))
           && vwriteAttribute(stream, "IP232_MODE", static_cast<int32_t>(mode))
           && vwriteAttribute(stream, "BAUDRATE", baudRate)
           && vwriteAttribute(stream, "IP232_PARAM", static_cast<int32_t>(lineParameters))
           && vwriteAttribute(stream, "IP232_ID", static_cast<int32_t>(bridgeID))
           && vwriteAttribute(stream, "IP232_IDTYPE", static_cast<int32_t>(bridgeIDType));
}

bool VIP232DeviceID::VisEqual(const VDeviceID& other) const
{
    const auto* bridge = dynamic_cast<const VIP232DeviceID*>(&other);
    if (bridge == nullptr)
        return false;
    // An answer that differs only in the bridge's own name changes nothing that is shown.
    if (consoleName.isNotEmpty() && bridge->consoleName.isEmpty())
    {
        VIP232DeviceID named;
        named.VcopyFrom(*bridge, true);
        named.VsetConsoleName(consoleName);
        return VisEqual(named);
    }
    return VDeviceID::VisEqual(other) && consoleName == bridge->consoleName && ip232Version == bridge->ip232Version
           && targetIP == bridge->targetIP && targetPort == bridge->targetPort && devicePort == bridge->devicePort
           && mode == bridge->mode && baudRate == bridge->baudRate && lineParameters == bridge->lineParameters
           && bridgeID == bridge->bridgeID && bridgeIDType == bridge->bridgeIDType;
}

void VIP232DeviceID::VcopyFrom(const VDeviceID& other, bool keepLocalPassword)
{
    VDeviceID::VcopyFrom(other, keepLocalPassword);
    const auto* bridge = dynamic_cast<const VIP232DeviceID*>(&other);
    // A record from the known-devices file brings the console's name; an answer has none and keeps ours.
    if (bridge != nullptr && bridge->consoleName.isNotEmpty())
        consoleName = bridge->consoleName;
    if (consoleName.isNotEmpty())
        VsetName(consoleName);
    if (bridge == nullptr || bridge == this)
        return;
    ip232Version = bridge->ip232Version;
    targetIP = bridge->targetIP;
    targetIPText = bridge->targetIPText;
    targetPort = bridge->targetPort;
    devicePort = bridge->devicePort;
    mode = bridge->mode;
    baudRate = bridge->baudRate;
    lineParameters = bridge->lineParameters;
    bridgeID = bridge->bridgeID;
    bridgeIDType = bridge->bridgeIDType;
}

void VIP232DeviceID::VsetConsoleName(const juce::String& newName)
{
    consoleName = newName;
    if (consoleName.isNotEmpty())
        VsetName(consoleName);
}

void VIP232DeviceID::VsetTargetIP(const uint8_t* addressBytes)
{
    if (addressBytes == nullptr)
        return;
    std::copy(addressBytes, addressBytes + targetIP.size(), targetIP.begin());
    targetIPText = vipToText(targetIP.data());
}
