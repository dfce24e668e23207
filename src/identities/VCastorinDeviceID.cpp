#include "identities/VCastorinDeviceID.h"

#include "core/util/VConversions.h"
#include "core/util/VXmlAttributes.h"
#include "identities/VIdentityText.h"

#include <algorithm>

namespace
{
uint8_t vreadByte(const juce::XmlElement& element, juce::StringRef name)
{
    return static_cast<uint8_t>(vreadIntAttribute(element, name, 0));
}
} // namespace

void VCastorinDeviceID::vcopyAddress(std::array<uint8_t, 4>& target, const uint8_t* bytes) noexcept
{
    if (bytes != nullptr)
        std::copy(bytes, bytes + target.size(), target.begin());
}

bool VCastorinDeviceID::VloadXMLAttribute(const juce::XmlElement& element)
{
    VDeviceID::VloadXMLAttribute(element);

    // A hashed LOCAL_PASS is taken as it stands; a clear one (an older file) is hashed now, so that only the
    // hash is ever written back. PASSWORD0 is not read: it comes from the device, never from a file.
    localPassword.VloadStoredValue(vreadTextAttribute(element, "LOCAL_PASS"));
    devicePassword.clear();

    bootID = static_cast<uint16_t>(vreadIntAttribute(element, "BOOT_ID", 0));
    analogBoard = { vreadByte(element, "ANALOG_ID"), vreadByte(element, "ANALOG_VERSION") };
    panelBoard = { vreadByte(element, "PANEL_ID"), vreadByte(element, "PANEL_VERSION") };
    lastRecalledPreset = vreadByte(element, "LAST_RECALLED_PRESET");
    uninit = vreadByte(element, "UNINIT");
    for (size_t n = 0; n < danteInterfaces.size(); ++n)
    {
        auto& dante = danteInterfaces[n];
        const auto number = juce::String(n + 1);
        vreadIPAttribute(element, "DANTE_IP_" + number, dante.ip.data());
        vreadIPAttribute(element, "DANTE_GATEWAY_" + number, dante.gateway.data());
        vreadIPAttribute(element, "DANTE_SUBNET_" + number, dante.subnet.data());
        dante.dhcp = vreadByte(element, "DANTE_DHCP_" + number) != 0;
    }
    consoleApp = vreadIntAttribute(element, "CONSOLE_APP", 0);
    netlistSize = vreadUnsigned32Attribute(element, "NETLIST_SIZE");
    netlistHash = vreadTextAttribute(element, "NETLIST_HASH");
    schematicSize = vreadUnsigned32Attribute(element, "SCHEMATIC_SIZE");
    schematicHash = vreadTextAttribute(element, "SCHEMATIC_HASH");
    upgrading = vreadFlagAttribute(element, "UPGRADING");
    return true;
}

bool VCastorinDeviceID::VwriteXML(juce::OutputStream& stream) const
{
    return vwriteElement(stream, elementName);
}

bool VCastorinDeviceID::VwriteXMLAttribute(juce::OutputStream& stream) const
{
    if (! VDeviceID::VwriteXMLAttribute(stream))
        return false;

    const auto& storedLogin = localPassword.VgetStoredValue();
    if (! ((storedLogin.isEmpty() || vwriteAttribute(stream, "LOCAL_PASS", storedLogin))
           && vwriteAttribute(stream, "BOOT_ID", bootID)
           && vwriteAttribute(stream, "ANALOG_ID", analogBoard[0])
           && vwriteAttribute(stream, "ANALOG_VERSION", analogBoard[1])
           && vwriteAttribute(stream, "PANEL_ID", panelBoard[0])
           && vwriteAttribute(stream, "PANEL_VERSION", panelBoard[1])
           && vwriteAttribute(stream, "LAST_RECALLED_PRESET", lastRecalledPreset)
           && vwriteAttribute(stream, "UNINIT", uninit)))
        return false;

    for (size_t n = 0; n < danteInterfaces.size(); ++n)
    {
        const auto& dante = danteInterfaces[n];
        const auto number = juce::String(n + 1);
        if (! (vwriteAttribute(stream, "DANTE_IP_" + number, vipToText(dante.ip.data()))
               && vwriteAttribute(stream, "DANTE_GATEWAY_" + number, vipToText(dante.gateway.data()))
               && vwriteAttribute(stream, "DANTE_SUBNET_" + number, vipToText(dante.subnet.data()))
               && vwriteAttribute(stream, "DANTE_DHCP_" + number, dante.dhcp ? 1 : 0)))
            return false;
    }

    return vwriteAttribute(stream, "CONSOLE_APP", consoleApp)
           && vwriteAttribute(stream, "NETLIST_SIZE", netlistSize)
           && vwriteAttribute(stream, "NETLIST_HASH", netlistHash)
           && vwriteAttribute(stream, "SCHEMATIC_SIZE", schematicSize)
           && vwriteAttribute(stream, "SCHEMATIC_HASH", schematicHash)
           && (! upgrading || vwriteFlagAttribute(stream, "UPGRADING", true));
}

bool VCastorinDeviceID::VisEqual(const VDeviceID& other) const
{
    const auto* family = dynamic_cast<const VCastorinDeviceID*>(&other);
    return family != nullptr && VDeviceID::VisEqual(other) && devicePassword == family->devicePassword
           && bootID == family->bootID && analogBoard == family->analogBoard && panelBoard == family->panelBoard
           && danteInterfaces == family->danteInterfaces && consoleApp == family->consoleApp
           && upgrading == family->upgrading;
}

void VCastorinDeviceID::VcopyFrom(const VDeviceID& other, bool keepLocalPassword)
{
    VDeviceID::VcopyFrom(other, keepLocalPassword);
    const auto* family = dynamic_cast<const VCastorinDeviceID*>(&other);
    if (family == nullptr || family == this)
        return;

    if (! keepLocalPassword)
        localPassword.VloadStoredValue(family->localPassword.VgetStoredValue());
    devicePassword = family->devicePassword;
    bootID = family->bootID;
    analogBoard = family->analogBoard;
    panelBoard = family->panelBoard;
    extraByte1 = family->extraByte1;
    extraByte2 = family->extraByte2;
    lastRecalledPreset = family->lastRecalledPreset;
    uninit = family->uninit;
    danteInterfaces = family->danteInterfaces;
    consoleApp = family->consoleApp;
    netlistSize = family->netlistSize;
    netlistHash = family->netlistHash;
    schematicSize = family->schematicSize;
    schematicHash = family->schematicHash;
    upgrading = family->upgrading;
}

void VCastorinDeviceID::VsetLocalPassword(const juce::String& enteredPassword)
{
    localPassword.VsetPassword(enteredPassword);
}

bool VCastorinDeviceID::VisLoggedIn() const
{
    if (devicePassword.isEmpty())
        return true;

    const auto& storedLogin = localPassword.VgetStoredValue();
    if (! checkValid || checkedStoredValue != storedLogin || checkedDevicePassword != devicePassword)
    {
        checkedResult = localPassword.VmatchesPassword(devicePassword);
        checkedStoredValue = storedLogin;
        checkedDevicePassword = devicePassword;
        checkValid = true;
    }
    return checkedResult;
}
