#pragma once

#include "identities/VDeviceID.h"
#include "model/VProjectPassword.h"

#include <array>
#include <cstdint>

/** The identity record of a device of the console's own processor family (processors, control panels, site
    masters), and of the console itself: VDeviceID plus what these devices report in their device-information
    message (their password, board identities, last recalled preset, the two Dante interfaces, the size and
    hash of the design they hold) and the login the user entered on this console. Written as DEVICE_CASTORIN.

    Device passwords never reach a file in the clear. The device's own password (PASSWORD0) lives only in
    memory, as the device reports it, and is never written. Of the login the user entered (LOCAL_PASS) the
    record keeps only a salted hash, made by the project's password hashing (VProjectPassword), and only that
    hash is written; a clear LOCAL_PASS read from an older file is hashed at once. The console is logged in
    when the device has no password or the stored hash matches the one the device reports, compared in
    constant time. Neither password is logged or shown.

    Owned like every VDeviceID; no lock. */
class VCastorinDeviceID : public VDeviceID
{
public:
    static constexpr const char* elementName = "DEVICE_CASTORIN";

    /** The base defaults; no passwords, boards 0, extra bytes 255 and 1, both Dante interfaces on DHCP. */
    VCastorinDeviceID() = default;

    bool VloadXMLAttribute(const juce::XmlElement& element) override;
    bool VwriteXML(juce::OutputStream& stream) const override;
    bool VwriteXMLAttribute(juce::OutputStream& stream) const override;

    /** False for another kind; then the base comparison and the family's reported fields. The login, the
        extra bytes, the last recalled preset, UNINIT and the design sizes and hashes take no part. */
    bool VisEqual(const VDeviceID& other) const override;

    /** The base fields; from a record of this kind also every field of the family, the login only when
        keepLocalPassword is false (a received identity never carries one, so an update keeps the user's). */
    void VcopyFrom(const VDeviceID& other, bool keepLocalPassword) override;

    /** Stores the login the user entered, as its salted hash; the empty text logs out. */
    void VsetLocalPassword(const juce::String& enteredPassword);
    /** Whether a login is stored. */
    bool VhasLocalPassword() const noexcept { return localPassword.VgetStoredValue().isNotEmpty(); }
    /** True when the device has no password or the stored login matches the password it reports. */
    bool VisLoggedIn() const;

    /** PASSWORD0 as the device reported it; kept in memory only. */
    const juce::String& VgetDevicePassword() const noexcept { return devicePassword; }
    void VsetDevicePassword(const juce::String& password) { devicePassword = password; }

    uint16_t VgetBootID() const noexcept { return bootID; }
    void VsetBootID(uint16_t newBootID) noexcept { bootID = newBootID; }

    /** The analog board as (identity, version). */
    const std::array<uint8_t, 2>& VgetAnalogBoard() const noexcept { return analogBoard; }
    void VsetAnalogBoard(uint8_t boardID, uint8_t boardVersion) noexcept { analogBoard = { boardID, boardVersion }; }
    /** The front-panel board as (identity, version). */
    const std::array<uint8_t, 2>& VgetPanelBoard() const noexcept { return panelBoard; }
    void VsetPanelBoard(uint8_t boardID, uint8_t boardVersion) noexcept { panelBoard = { boardID, boardVersion }; }

    uint8_t VgetExtraByte1() const noexcept { return extraByte1; }
    void VsetExtraByte1(uint8_t value) noexcept { extraByte1 = value; }
    uint8_t VgetExtraByte2() const noexcept { return extraByte2; }
    void VsetExtraByte2(uint8_t value) noexcept { extraByte2 = value; }
    uint8_t VgetLastRecalledPreset() const noexcept { return lastRecalledPreset; }
    void VsetLastRecalledPreset(uint8_t preset) noexcept { lastRecalledPreset = preset; }
    uint8_t VgetUninit() const noexcept { return uninit; }
    void VsetUninit(uint8_t value) noexcept { uninit = value; }

    const uint8_t* VgetDanteIP1() const noexcept { return danteInterfaces[0].ip.data(); }
    const uint8_t* VgetDanteGateway1() const noexcept { return danteInterfaces[0].gateway.data(); }
    const uint8_t* VgetDanteSubnet1() const noexcept { return danteInterfaces[0].subnet.data(); }
    bool VisDanteDHCP1() const noexcept { return danteInterfaces[0].dhcp; }
    void VsetDanteIP1(const uint8_t* bytes) noexcept { vcopyAddress(danteInterfaces[0].ip, bytes); }
    void VsetDanteGateway1(const uint8_t* bytes) noexcept { vcopyAddress(danteInterfaces[0].gateway, bytes); }
    void VsetDanteSubnet1(const uint8_t* bytes) noexcept { vcopyAddress(danteInterfaces[0].subnet, bytes); }
    void VsetDanteDHCP1(bool isDHCP) noexcept { danteInterfaces[0].dhcp = isDHCP; }

    const uint8_t* VgetDanteIP2() const noexcept { return danteInterfaces[1].ip.data(); }
    const uint8_t* VgetDanteGateway2() const noexcept { return danteInterfaces[1].gateway.data(); }
    const uint8_t* VgetDanteSubnet2() const noexcept { return danteInterfaces[1].subnet.data(); }
    bool VisDanteDHCP2() const noexcept { return danteInterfaces[1].dhcp; }
    void VsetDanteIP2(const uint8_t* bytes) noexcept { vcopyAddress(danteInterfaces[1].ip, bytes); }
    void VsetDanteGateway2(const uint8_t* bytes) noexcept { vcopyAddress(danteInterfaces[1].gateway, bytes); }
    void VsetDanteSubnet2(const uint8_t* bytes) noexcept { vcopyAddress(danteInterfaces[1].subnet, bytes); }
    void VsetDanteDHCP2(bool isDHCP) noexcept { danteInterfaces[1].dhcp = isDHCP; }

    int32_t VgetConsoleApp() const noexcept { return consoleApp; }
    void VsetConsoleApp(int32_t value) noexcept { consoleApp = value; }

    uint32_t VgetNetlistSize() const noexcept { return netlistSize; }
    void VsetNetlistSize(uint32_t size) noexcept { netlistSize = size; }
    const juce::String& VgetNetlistHash() const noexcept { return netlistHash; }
    void VsetNetlistHash(const juce::String& hash) { netlistHash = hash; }
    uint32_t VgetSchematicSize() const noexcept { return schematicSize; }
    void VsetSchematicSize(uint32_t size) noexcept { schematicSize = size; }
    const juce::String& VgetSchematicHash() const noexcept { return schematicHash; }
    void VsetSchematicHash(const juce::String& hash) { schematicHash = hash; }

    bool VisUpgrading() const noexcept { return upgrading; }
    /** Marks the record as being upgraded. */
    void VsetUpgrading() noexcept { upgrading = true; }

private:
    struct VDanteInterface
    {
        std::array<uint8_t, 4> ip {};
        std::array<uint8_t, 4> gateway {};
        std::array<uint8_t, 4> subnet {};
        bool dhcp = true;

        bool operator==(const VDanteInterface&) const = default;
    };

    static void vcopyAddress(std::array<uint8_t, 4>& target, const uint8_t* bytes) noexcept;

    VProjectPassword localPassword;  // only the salted hash of the login
    juce::String devicePassword;     // PASSWORD0: memory only
    uint16_t bootID = 0;
    std::array<uint8_t, 2> analogBoard {};
    std::array<uint8_t, 2> panelBoard {};
    uint8_t extraByte1 = 255;
    uint8_t extraByte2 = 1;
    uint8_t lastRecalledPreset = 0;
    uint8_t uninit = 0;
    std::array<VDanteInterface, 2> danteInterfaces {};
    int32_t consoleApp = 0;
    uint32_t netlistSize = 0;
    juce::String netlistHash;
    uint32_t schematicSize = 0;
    juce::String schematicHash;
    bool upgrading = false;

    // The last login check: hashing is slow on purpose, and views ask often.
    mutable juce::String checkedStoredValue;
    mutable juce::String checkedDevicePassword;
    mutable bool checkedResult = false;
    mutable bool checkValid = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VCastorinDeviceID)
};
