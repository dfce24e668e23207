#pragma once

#include "model/VDSPDownloadImages.h"
#include "proxy/VPhysicalDevice.h"

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>
#include <memory>

class VCastorinDeviceID;
class VCastorinDeviceProxy;
class VTenoroDeviceDefinition;

/** The physical device of the console's processor family (processors, mini, touch and PC panels, site
    masters, and the current line's control devices): what the network view, the setup dialogs and the
    project devices need of this family. The capability flags come from the device's definition; login,
    firmware upgrade, network configuration, tests, reset, mute, flashing and clearing the user data are
    remote commands of the Castorin proxy, posted to a pooled worker (mode 0): the caller learns only whether
    a worker took the command, and its effects arrive later as action codes and proxy fields.

    Created by VPhysicalDeviceManager around its proxy and owned by it. It holds the last network
    configuration and firmware record it built; a posted command keeps its own reference to them. Message
    thread only. */
class VCastorinPhysicalDevice : public VPhysicalDevice
{
public:
    static constexpr int32_t castorinNetworkViewCardID = 410001;
    /** The glyph of a test state in the card's symbol font, and the glyph without a Castorin proxy. */
    static constexpr const char* noProxyGlyph = ";";

    explicit VCastorinPhysicalDevice(VDeviceProxy* proxy = nullptr);
    ~VCastorinPhysicalDevice() override;

    int32_t VgetNetworkViewCardID() const override { return castorinNetworkViewCardID; }
    Kind VgetDiscoveredKind() const override { return Kind::castorin; }
    /** The definition's MANUFACTURER; "Vorlan" without the Castorin proxy or its definition. */
    juce::String VgetManufacturerName() const override;
    /** The proxy's icon; without a proxy the IMAGE of the device's own definition, else "device_default_png". */
    juce::String VgetDeviceIconName() const override;
    /** With an attached Dante proxy its per-interface settings; otherwise the identity's first Dante
        interface whatever the number (its DHCP flag: the second's), null or false without the identity. */
    const uint8_t* VgetDanteDeviceIp(int32_t interfaceNumber) const override;
    const uint8_t* VgetDanteDeviceSubnetMask(int32_t interfaceNumber) const override;
    const uint8_t* VgetDanteDeviceGateway(int32_t interfaceNumber) const override;
    bool VgetDanteDeviceDHCP(int32_t interfaceNumber) const override;

    // --- commands: true when a worker took them; false without the Castorin proxy ------------------------------
    bool VremoteResetDevice();
    bool VsetDeviceName(const juce::String& name);
    /** The last rename could not be sent (the device did not take it); its change message has come. */
    bool VhasRenameFailed() const;
    bool VflashFrontPanel(bool on);
    bool VsetDeviceMute(bool mute);
    bool VsetDevicePassword(const juce::String& password);
    /** A new configuration: these control-interface settings, and the attached Dante module's current ones
        (zero without a module). */
    bool VsetNetworkConfig(const uint8_t* address, const uint8_t* mask, const uint8_t* gateway, bool dhcp);
    /** A new configuration: the proxy's current control-interface settings and these two Dante interfaces. */
    bool VsetDanteNetworkConfig(const uint8_t* address1, const uint8_t* mask1, const uint8_t* gateway1, bool dhcp1,
                                const uint8_t* address2, const uint8_t* mask2, const uint8_t* gateway2, bool dhcp2);
    bool VstartTCPConnectionTest();
    bool VstartUDPConnectionTest();
    bool VclearAllUserData();
    /** Refused with the message: offline (210), a file that is missing, a folder or empty (214, 211), an image
        of type 1 for a definition without BOOT_ID or of another model (213). Otherwise the proxy posts the
        record as command 20 (message 214 when no worker takes it); the record stays held. */
    bool VupgradeDeviceFirmware(int32_t type, const juce::File& file, juce::String& message);
    /** As above, with the file read already (VCastorinFirmware::VloadFirmwareFile, off the message thread). */
    bool VupgradeDeviceFirmware(VCastorinFirmware::Ptr loaded, juce::String& message);

    /** The proxy's login, then the known-devices file is written whatever the outcome (so an accepted login
        is remembered, as its salted hash); a wrong password logs in only when forced by a super-user. False,
        and nothing written, without the Castorin proxy. */
    bool VloginDevice(const juce::String& password, bool force, bool superUser = false);
    /** The proxy's logout, then the known-devices file is written, so the login is not remembered either. */
    void VlogoutDevice();
    bool VisLoggedIn() const override;
    bool VisPasswordProtected() const override;
    /** PASSWORD0 as the device reports it; held in memory only. */
    juce::String VgetDevicePassword() const;
    bool VisUpgrading() const;
    int32_t VgetFirmwareState() const override;
    int32_t VgetFirmwareType() const;
    bool VisDanteSupported() const;
    bool VsupportFirmwareUpgrade() const;
    bool VsupportMute() const;
    bool VsupportFlash() const;
    bool VsupportClearAllUserData() const;
    bool VsupportRemoteReset() const;
    bool VsupportPassword() const;
    bool VsupportNetworkTest() const;
    const VTenoroDeviceDefinition* VgetDeviceDefinition() const;
    juce::String VgetTCPTestStateGlyph() const;
    juce::String VgetUDPTestStateGlyph() const;
    /** The network tests' states (VCastorinDeviceProxy::TestState); noTestState without a Castorin proxy. */
    static constexpr int32_t noTestState = -1;
    int32_t VgetTCPTestState() const;
    int32_t VgetUDPTestState() const;

    /** The configuration and firmware record held (null until built). */
    const VCastorinNetworkConfig::Ptr& VgetNetworkConfig() const noexcept { return networkConfig; }
    const VCastorinFirmware::Ptr& VgetFirmware() const noexcept { return firmware; }

    /** The primary proxy as a Castorin proxy, or null. */
    VCastorinDeviceProxy* VgetCastorinProxy() const;

    /** The proxy's last download command failed (a design, a panel's files, a mini panel's configuration). */
    bool VhasDownloadFailed() const override;

protected:
    /** A copy of the identity, or null. */
    std::unique_ptr<VCastorinDeviceID> vcopyIdentity() const;
    /** Before a download is posted: an earlier failure says nothing about the download posted now. */
    void vclearDownloadFailed() const;

private:
    bool vpostNetworkConfig();

    VCastorinNetworkConfig::Ptr networkConfig;
    VCastorinFirmware::Ptr firmware;
    mutable std::array<std::array<uint8_t, 4>, 3> identityAddressCopies {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VCastorinPhysicalDevice)
};
