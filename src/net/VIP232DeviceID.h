#pragma once

#include "identities/VDeviceID.h"

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>

/** The identity and settings of one serial bridge (element DEVICE_IP232): the fields of VDeviceID and the
    bridge's firmware version text, its Ethernet port, its operating mode, its serial line (baud rate and the
    line byte of a 16550 UART) and, for mode 1, the target device it sends to. The serial-bridge service fills
    one from every discovery answer (docs/device-protocol.md, "Serial bridges").

    A bridge cannot be renamed over the wire and reports its own name in every answer, so a name the user gives it
    is the console's: kept here (CONSOLE_NAME, saved with the known devices) and shown as NAME over whatever name
    the answers carry.

    Reference-counted, so that a record can travel in a juce::var or a proxy command argument (Ptr); copied with
    VcopyFrom like every record. No lock: the owner serialises its use. */
class VIP232DeviceID : public VDeviceID, public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<VIP232DeviceID>;

    static constexpr const char* elementName = "DEVICE_IP232";

    /** Values of IP232_MODE. */
    enum Mode : uint8_t
    {
        modeTCPClient = 1,   // serial commands go to the target device over TCP
        modeFactory = 2,     // as delivered: no serial traffic until a mode is chosen
        modeTCPServer = 3    // TCP control messages on the device port go out of the serial port
    };

    static constexpr uint8_t newMode = modeFactory;
    static constexpr int32_t newBaudRate = 115200;
    static constexpr uint8_t newLineParameters = 3;   // 8 data bits, 1 stop bit, no parity

    VIP232DeviceID() = default;

    /** The base attributes, then IP232_VER, TARGET_IP, TARGET_PORT, DEVICE_PORT, IP232_MODE, BAUDRATE,
        IP232_PARAM, IP232_ID and IP232_IDTYPE; an absent attribute takes the value of a new record. True. */
    bool VloadXMLAttribute(const juce::XmlElement& element) override;
    bool VwriteXML(juce::OutputStream& stream) const override;
    bool VwriteXMLAttribute(juce::OutputStream& stream) const override;
    /** Another serial-bridge record with the same base fields and the same settings. */
    bool VisEqual(const VDeviceID& other) const override;
    /** The base fields from any record, the bridge's own fields from a serial-bridge record. */
    void VcopyFrom(const VDeviceID& other, bool keepLocalPassword) override;

    /** The name the console gives the bridge; empty while the bridge's own name is shown. */
    const juce::String& VgetConsoleName() const noexcept { return consoleName; }
    /** Keeps the name as the console's and shows it as NAME; an empty name shows the reported one again from the
        next answer on. */
    void VsetConsoleName(const juce::String& newName);

    const juce::String& VgetIP232Version() const noexcept { return ip232Version; }
    void VsetIP232Version(const juce::String& text) { ip232Version = text; }
    const uint8_t* VgetTargetIP() const noexcept { return targetIP.data(); }
    const juce::String& VgetTargetIPText() const noexcept { return targetIPText; }
    /** Sets the four TARGET_IP bytes and their dotted text (null changes nothing). */
    void VsetTargetIP(const uint8_t* addressBytes);
    uint16_t VgetTargetPort() const noexcept { return targetPort; }
    void VsetTargetPort(uint16_t port) noexcept { targetPort = port; }
    uint16_t VgetDevicePort() const noexcept { return devicePort; }
    void VsetDevicePort(uint16_t port) noexcept { devicePort = port; }
    uint8_t VgetIP232Mode() const noexcept { return mode; }
    void VsetIP232Mode(uint8_t newModeValue) noexcept { mode = newModeValue; }
    int32_t VgetBaudRate() const noexcept { return baudRate; }
    void VsetBaudRate(int32_t rate) noexcept { baudRate = rate; }
    uint8_t VgetIP232Param() const noexcept { return lineParameters; }
    void VsetIP232Param(uint8_t parameters) noexcept { lineParameters = parameters; }
    uint16_t VgetIP232ID() const noexcept { return bridgeID; }
    void VsetIP232ID(uint16_t newID) noexcept { bridgeID = newID; }
    uint8_t VgetIP232IDType() const noexcept { return bridgeIDType; }
    void VsetIP232IDType(uint8_t type) noexcept { bridgeIDType = type; }

private:
    juce::String consoleName;
    juce::String ip232Version;
    std::array<uint8_t, 4> targetIP {};
    juce::String targetIPText { "0.0.0.0" };
    uint16_t targetPort = 0;
    uint16_t devicePort = 0;
    uint8_t mode = newMode;
    int32_t baudRate = newBaudRate;
    uint8_t lineParameters = newLineParameters;
    uint16_t bridgeID = 0;
    uint8_t bridgeIDType = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VIP232DeviceID)
};
