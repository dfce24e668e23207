#include "proxy/VCastorinPhysicalDevice.h"

#include "core/definitions/VTenoroDeviceDefinition.h"
#include "core/log/VDebugLog.h"
#include "core/text/VLocalisedText.h"
#include "identities/VCastorinDeviceID.h"
#include "proxy/VCastorinDeviceProxy.h"
#include "proxy/VDanteDeviceProxy.h"
#include "proxy/VPhysicalDeviceManager.h"

#include <algorithm>
#include <cstring>

namespace
{
void vcopyAddress(std::array<uint8_t, 4>& target, const uint8_t* source)
{
    if (source != nullptr)
        std::memcpy(target.data(), source, target.size());
    else
        target.fill(0);
}

juce::String vglyph(int32_t code)
{
    return juce::String::charToString(static_cast<juce::juce_wchar>(code));
}
} // namespace

VCastorinPhysicalDevice::VCastorinPhysicalDevice(VDeviceProxy* proxy) : VPhysicalDevice(proxy)
{
    VsetCardSize(cardWidth, cardHeight);
}

VCastorinPhysicalDevice::~VCastorinPhysicalDevice() = default;

VCastorinDeviceProxy* VCastorinPhysicalDevice::VgetCastorinProxy() const
{
    return dynamic_cast<VCastorinDeviceProxy*>(VgetPrimaryProxy());
}

bool VCastorinPhysicalDevice::VhasDownloadFailed() const
{
    const auto* proxy = VgetCastorinProxy();
    return proxy != nullptr && proxy->VhasDownloadFailed();
}

void VCastorinPhysicalDevice::vclearDownloadFailed() const
{
    if (auto* proxy = VgetCastorinProxy())
        proxy->VclearDownloadFailed();
}

std::unique_ptr<VCastorinDeviceID> VCastorinPhysicalDevice::vcopyIdentity() const
{
    auto* proxy = VgetCastorinProxy();
    return proxy != nullptr ? proxy->VcopyDeviceRecord() : nullptr;
}

// --- card ------------------------------------------------------------------------------------------------------

juce::String VCastorinPhysicalDevice::VgetManufacturerName() const
{
    const auto* definition = VgetDeviceDefinition();
    return definition != nullptr ? definition->VgetManufacturer() : juce::String("Vorlan");
}

juce::String VCastorinPhysicalDevice::VgetDeviceIconName() const
{
    if (VgetPrimaryProxy() != nullptr)
        return VPhysicalDevice::VgetDeviceIconName();
    if (const auto* own = dynamic_cast<const VTenoroDeviceDefinition*>(VgetObjectDefinition()))
        return own->VgetImage();
    return "device_default_png";
}

// With a Dante module attached its own settings; otherwise what the processor reports of its first Dante
// interface (whatever the number asked, as the device reports only one set), with the second one's DHCP flag.
#define VCASTORIN_DANTE_ADDRESS(Operation, slot, IdentityGetter)                                                     \
    const uint8_t* VCastorinPhysicalDevice::Operation(int32_t interfaceNumber) const                                \
    {                                                                                                                \
        if (auto* dante = VgetDanteProxy())                                                                          \
        {                                                                                                            \
            if (interfaceNumber >= 0 && interfaceNumber < VDanteDeviceProxy::interfaceCapacity)                      \
                return VPhysicalDevice::Operation(interfaceNumber);                                                  \
            dante->Operation(interfaceNumber); /* forms the Dante proxy's diagnostic */                              \
            return nullptr;                                                                                          \
        }                                                                                                            \
        const auto identity = vcopyIdentity();                                                                       \
        if (identity == nullptr)                                                                                     \
            return nullptr;                                                                                          \
        vcopyAddress(identityAddressCopies[slot], identity->IdentityGetter());                                      \
        return identityAddressCopies[slot].data();                                                                   \
    }
VCASTORIN_DANTE_ADDRESS(VgetDanteDeviceIp, 0, VgetDanteIP1)
VCASTORIN_DANTE_ADDRESS(VgetDanteDeviceSubnetMask, 1, VgetDanteSubnet1)
VCASTORIN_DANTE_ADDRESS(VgetDanteDeviceGateway, 2, VgetDanteGateway1)
#undef VCASTORIN_DANTE_ADDRESS

bool VCastorinPhysicalDevice::VgetDanteDeviceDHCP(int32_t interfaceNumber) const
{
    if (auto* dante = VgetDanteProxy())
    {
        if (interfaceNumber >= 0 && interfaceNumber < VDanteDeviceProxy::interfaceCapacity)
            return VPhysicalDevice::VgetDanteDeviceDHCP(interfaceNumber);
        return dante->VgetDanteDeviceDHCP(interfaceNumber); // its diagnostic and false
    }
    const auto identity = vcopyIdentity();
    return identity != nullptr && identity->VisDanteDHCP2();
}

// --- commands --------------------------------------------------------------------------------------------------

bool VCastorinPhysicalDevice::VremoteResetDevice()
{
    return vpost(VgetCastorinProxy(), VCastorinDeviceProxy::remoteResetCommand);
}
bool VCastorinPhysicalDevice::VsetDeviceName(const juce::String& newName)
{
    auto* proxy = VgetCastorinProxy();
    if (proxy != nullptr)
        proxy->VmarkRenameRequested();
    return vpost(proxy, VCastorinDeviceProxy::renameCommand, newName);
}
bool VCastorinPhysicalDevice::VhasRenameFailed() const
{
    const auto* proxy = VgetCastorinProxy();
    return proxy != nullptr && proxy->VgetRenameState() == VCastorinDeviceProxy::testFailed;
}
bool VCastorinPhysicalDevice::VflashFrontPanel(bool on)
{
    return vpost(VgetCastorinProxy(), VCastorinDeviceProxy::flashCommand, on);
}
bool VCastorinPhysicalDevice::VsetDeviceMute(bool mute)
{
    return vpost(VgetCastorinProxy(), VCastorinDeviceProxy::muteCommand, mute);
}
bool VCastorinPhysicalDevice::VsetDevicePassword(const juce::String& password)
{
    return vpost(VgetCastorinProxy(), VCastorinDeviceProxy::passwordCommand, password);
}
bool VCastorinPhysicalDevice::VstartTCPConnectionTest()
{
    return vpost(VgetCastorinProxy(), VCastorinDeviceProxy::tcpTestCommand);
}
bool VCastorinPhysicalDevice::VstartUDPConnectionTest()
{
    return vpost(VgetCastorinProxy(), VCastorinDeviceProxy::udpTestCommand);
}
bool VCastorinPhysicalDevice::VclearAllUserData()
{
    return vpost(VgetCastorinProxy(), VCastorinDeviceProxy::clearUserDataCommand);
}

bool VCastorinPhysicalDevice::vpostNetworkConfig()
{
    return vpost(VgetCastorinProxy(), VCastorinDeviceProxy::networkSetupCommand, juce::var(networkConfig.get()));
}

bool VCastorinPhysicalDevice::VsetNetworkConfig(const uint8_t* address, const uint8_t* mask, const uint8_t* gateway,
                                                bool dhcp)
{
    networkConfig = new VCastorinNetworkConfig();
    vcopyAddress(networkConfig->control.address, address);
    vcopyAddress(networkConfig->control.mask, mask);
    vcopyAddress(networkConfig->control.gateway, gateway);
    networkConfig->control.dhcp = dhcp;

    if (auto* dante = VgetDanteProxy())
    {
        const int32_t count = std::min<int32_t>(dante->VgetDanteNumInterface(), VDanteDeviceProxy::interfaceCapacity);
        for (int32_t i = 0; i < count; ++i)
        {
            auto& target = networkConfig->dante[static_cast<size_t>(i)];
            target.address = dante->VgetDanteDeviceIp(i);
            target.mask = dante->VgetDanteDeviceSubnetMask(i);
            target.gateway = dante->VgetDanteDeviceGateway(i);
            target.dhcp = dante->VgetDanteDeviceDHCP(i);
        }
    }
    return vpostNetworkConfig();
}

bool VCastorinPhysicalDevice::VsetDanteNetworkConfig(const uint8_t* address1, const uint8_t* mask1,
                                                     const uint8_t* gateway1, bool dhcp1, const uint8_t* address2,
                                                     const uint8_t* mask2, const uint8_t* gateway2, bool dhcp2)
{
    auto* proxy = VgetCastorinProxy();
    if (proxy == nullptr)
        return false;
    networkConfig = new VCastorinNetworkConfig();
    VDeviceProxy::VDeviceAddresses current; // read whole: a report may rewrite them meanwhile
    proxy->VcopyDeviceAddresses(current);
    networkConfig->control.address = current.ip;
    networkConfig->control.mask = current.mask;
    networkConfig->control.gateway = current.gateway;
    networkConfig->control.dhcp = current.dhcp;
    vcopyAddress(networkConfig->dante[0].address, address1);
    vcopyAddress(networkConfig->dante[0].mask, mask1);
    vcopyAddress(networkConfig->dante[0].gateway, gateway1);
    networkConfig->dante[0].dhcp = dhcp1;
    vcopyAddress(networkConfig->dante[1].address, address2);
    vcopyAddress(networkConfig->dante[1].mask, mask2);
    vcopyAddress(networkConfig->dante[1].gateway, gateway2);
    networkConfig->dante[1].dhcp = dhcp2;
    return vpostNetworkConfig();
}

bool VCastorinPhysicalDevice::VupgradeDeviceFirmware(int32_t type, const juce::File& file, juce::String& message)
{
    auto* proxy = VgetCastorinProxy();
    if (proxy == nullptr)
        return false;
    if (! proxy->VisProxyOnline())
    {
        message = vgetMessage(210);
        return false;
    }

    VCastorinFirmware::Ptr loaded(new VCastorinFirmware());
    if (! loaded->VloadFirmwareFile(type, file, message))
    {
        firmware = nullptr;
        return false;
    }
    return VupgradeDeviceFirmware(loaded, message);
}

bool VCastorinPhysicalDevice::VupgradeDeviceFirmware(VCastorinFirmware::Ptr loaded, juce::String& message)
{
    auto* proxy = VgetCastorinProxy();
    if (proxy == nullptr || loaded == nullptr)
        return false;
    if (! proxy->VisProxyOnline())
    {
        message = vgetMessage(210);
        return false;
    }
    const auto type = loaded->VgetType();
    firmware = std::move(loaded);
    // The loader accepts a path that names no file or a folder, with no data: nothing would be sent but the
    // device would be told to upgrade. Refused here, before anything is posted.
    if (firmware->VgetLength() == 0)
    {
        firmware = nullptr;
        message = vgetMessage(214);
        return false;
    }
    if (type == VCastorinDeviceProxy::firmwareImage512)
    {
        const auto* definition = VgetDeviceDefinition();
        if (definition == nullptr || definition->VgetBootID() == 0
            || ! firmware->VcheckFirmwareModel(static_cast<int16_t>(definition->VgetBootID()), message))
        {
            firmware = nullptr;
            return false;
        }
    }
    return proxy->VloadFirmware(firmware.get(), message); // command 20; message 214 when no worker takes it
}

void VCastorinPhysicalDevice::VlogoutDevice()
{
    auto* proxy = VgetCastorinProxy();
    if (proxy == nullptr)
        return;
    proxy->VlogoutDevice();
    VPhysicalDeviceManager::VgetInstance().VsaveDeviceList();
}

bool VCastorinPhysicalDevice::VloginDevice(const juce::String& password, bool force, bool superUser)
{
    auto* proxy = VgetCastorinProxy();
    if (proxy == nullptr)
        return false; // nothing entered was stored: nothing to remember
    const bool loggedIn = proxy->VloginDevice(password, force, superUser);
    VPhysicalDeviceManager::VgetInstance().VsaveDeviceList();
    return loggedIn;
}

// --- questions -----------------------------------------------------------------------------------------------------

bool VCastorinPhysicalDevice::VisLoggedIn() const
{
    auto* proxy = VgetCastorinProxy();
    return proxy != nullptr && proxy->VisLoggedIn();
}
bool VCastorinPhysicalDevice::VisPasswordProtected() const
{
    auto* proxy = VgetCastorinProxy();
    return proxy != nullptr && proxy->VisPasswordProtected();
}
juce::String VCastorinPhysicalDevice::VgetDevicePassword() const
{
    const auto identity = vcopyIdentity();
    return identity != nullptr ? identity->VgetDevicePassword() : juce::String();
}
bool VCastorinPhysicalDevice::VisUpgrading() const
{
    auto* proxy = VgetCastorinProxy();
    return proxy != nullptr && proxy->VisUpgrading();
}
int32_t VCastorinPhysicalDevice::VgetFirmwareState() const
{
    auto* proxy = VgetCastorinProxy();
    return proxy != nullptr ? proxy->VgetFirmwareState() : 0;
}
const VTenoroDeviceDefinition* VCastorinPhysicalDevice::VgetDeviceDefinition() const
{
    auto* proxy = VgetCastorinProxy();
    return proxy != nullptr ? proxy->VgetDeviceDefinition() : nullptr;
}

#define VDEFINITION_FLAG(Operation, Getter)                                                                          \
    bool VCastorinPhysicalDevice::Operation() const                                                                 \
    {                                                                                                                \
        const auto* definition = VgetDeviceDefinition();                                                             \
        return definition != nullptr && definition->Getter();                                                        \
    }
VDEFINITION_FLAG(VisDanteSupported, VisDante)
VDEFINITION_FLAG(VsupportFirmwareUpgrade, VisSupportFWUpgrade)
VDEFINITION_FLAG(VsupportMute, VisSupportMute)
VDEFINITION_FLAG(VsupportFlash, VisSupportFlash)
VDEFINITION_FLAG(VsupportClearAllUserData, VisSupportClearAllUserData)
VDEFINITION_FLAG(VsupportRemoteReset, VisSupportRemoteReset)
VDEFINITION_FLAG(VsupportPassword, VisSupportPassword)
VDEFINITION_FLAG(VsupportNetworkTest, VisSupportNetworkTest)
#undef VDEFINITION_FLAG

int32_t VCastorinPhysicalDevice::VgetFirmwareType() const
{
    const auto* definition = VgetDeviceDefinition();
    return definition != nullptr ? definition->VgetSupportFWType() : 0;
}

juce::String VCastorinPhysicalDevice::VgetTCPTestStateGlyph() const
{
    auto* proxy = VgetCastorinProxy();
    return proxy != nullptr ? vglyph(proxy->VgetTCPTestGlyph()) : juce::String(noProxyGlyph);
}

juce::String VCastorinPhysicalDevice::VgetUDPTestStateGlyph() const
{
    auto* proxy = VgetCastorinProxy();
    return proxy != nullptr ? vglyph(proxy->VgetUDPTestGlyph()) : juce::String(noProxyGlyph);
}

int32_t VCastorinPhysicalDevice::VgetTCPTestState() const
{
    auto* proxy = VgetCastorinProxy();
    return proxy != nullptr ? proxy->VgetTCPTestState() : noTestState;
}

int32_t VCastorinPhysicalDevice::VgetUDPTestState() const
{
    auto* proxy = VgetCastorinProxy();
    return proxy != nullptr ? proxy->VgetUDPTestState() : noTestState;
}
