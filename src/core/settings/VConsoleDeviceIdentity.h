#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <memory>

/** The console's own device identity as the settings hold it. On the device network the console presents
    itself as a device of the processor family; that identity record belongs to the device identities
    subsystem, which implements this interface and registers how to make one
    (VSystemSettings::VregisterConsoleIdentityCreator). The settings own the one instance for the run.
    Message thread while it is set up; afterwards only read. */
class VConsoleDeviceIdentity
{
public:
    virtual ~VConsoleDeviceIdentity() = default;

    /** Reads one DEVICE element of the system-device document into the record. */
    virtual void VloadDeviceElement(const juce::XmlElement& element) = 0;
    /** Takes the four address bytes of the chosen interface (first dotted number first). */
    virtual void VsetInterfaceAddress(const uint8_t* addressBytes) = 0;
    /** Takes six MAC bytes and the device id they make (the 48-bit number, first byte most significant). */
    virtual void VsetInterfaceMAC(const uint8_t* macBytes) = 0;
    /** Takes the application version as the record's version text. */
    virtual void VsetVersionText(const juce::String& version) = 0;
};
