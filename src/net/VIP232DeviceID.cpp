#include "net/VIP232DeviceID.h"

#include "core/util/VConversions.h"
#include "core/util/VXmlAttributes.h"
#include "devices/identities/VIdentityText.h"

bool VIP232DeviceID::VloadXMLAttribute(const juce::XmlElement& element)
{
    VDeviceID::VloadXMLAttribute(element);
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
    return bridge != nullptr && VDeviceID::VisEqual(other) && ip232Version == bridge->ip232Version
           && targetIP == bridge->targetIP && targetPort == bridge->targetPort && devicePort == bridge->devicePort
           && mode == bridge->mode && baudRate == bridge->baudRate && lineParameters == bridge->lineParameters
           && bridgeID == bridge->bridgeID && bridgeIDType == bridge->bridgeIDType;
}

void VIP232DeviceID::VcopyFrom(const VDeviceID& other, bool keepLocalPassword)
{
    VDeviceID::VcopyFrom(other, keepLocalPassword);
    const auto* bridge = dynamic_cast<const VIP232DeviceID*>(&other);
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

void VIP232DeviceID::VsetTargetIP(const uint8_t* addressBytes)
{
    if (addressBytes == nullptr)
        return;
    std::copy(addressBytes, addressBytes + targetIP.size(), targetIP.begin());
    targetIPText = vipToText(targetIP.data());
}
