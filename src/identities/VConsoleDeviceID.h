#pragma once

#include "core/settings/VConsoleDeviceIdentity.h"
#include "identities/VCastorinDeviceID.h"

#include <memory>

/** The console's own identity on the device network: a processor-family record (VCastorinDeviceID) that the
    settings hold through VConsoleDeviceIdentity. The processor-family and serial-over-IP services read the
    record through vgetConsoleDeviceID. Made by the settings (VSystemSettings::VsetupSystemDevice) from the
    creator this subsystem registers; message thread while set up, read-only afterwards. */
class VConsoleDeviceID : public VConsoleDeviceIdentity
{
public:
    VConsoleDeviceID() = default;

    void VloadDeviceElement(const juce::XmlElement& element) override;
    void VsetInterfaceAddress(const uint8_t* addressBytes) override;
    void VsetInterfaceMAC(const uint8_t* macBytes) override;
    void VsetVersionText(const juce::String& version) override;

    VCastorinDeviceID& VgetDeviceID() noexcept { return deviceID; }
    const VCastorinDeviceID& VgetDeviceID() const noexcept { return deviceID; }

    /** The creator the settings are given. */
    static std::unique_ptr<VConsoleDeviceIdentity> VcreateIdentity();

private:
    VCastorinDeviceID deviceID;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VConsoleDeviceID)
};

/** The console's identity record held by the settings; null before the first set-up. */
VCastorinDeviceID* vgetConsoleDeviceID();
