#include "identities/VConsoleDeviceID.h"

#include "core/settings/VSystemSettings.h"
#include "core/util/VConversions.h"

void VConsoleDeviceID::VloadDeviceElement(const juce::XmlElement& element)
{
    deviceID.VloadXML(element);
}

void VConsoleDeviceID::VsetInterfaceAddress(const uint8_t* addressBytes)
{
    deviceID.VsetIP(addressBytes);
}

void VConsoleDeviceID::VsetInterfaceMAC(const uint8_t* macBytes)
{
    deviceID.VsetMAC(macBytes);
    deviceID.VsetID(static_cast<int64_t>(vmacToPhysicalID(macBytes)));
}

void VConsoleDeviceID::VsetVersionText(const juce::String& version)
{
    deviceID.VsetVersion(version);
}

std::unique_ptr<VConsoleDeviceIdentity> VConsoleDeviceID::VcreateIdentity()
{
    return std::make_unique<VConsoleDeviceID>();
}

VCastorinDeviceID* vgetConsoleDeviceID()
{
    auto* identity = dynamic_cast<VConsoleDeviceID*>(VSystemSettings::getInstance().VgetConsoleDeviceID());
    return identity != nullptr ? &identity->VgetDeviceID() : nullptr;
}
