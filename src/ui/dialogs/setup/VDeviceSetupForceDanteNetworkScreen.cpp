#include "VDeviceSetupForceDanteNetworkScreen.h"

#include "VSetupScreenLook.h"
#include "core/text/VLocalisedText.h"
#include "proxy/VCastorinPhysicalDevice.h"
#include "ui/kit/VLookAndFeel.h"

using namespace VSetupScreenLook;

namespace
{
constexpr uint8_t zeroAddress[4] = { 0, 0, 0, 0 };
} // namespace

VDeviceSetupForceDanteNetworkScreen::VDeviceSetupForceDanteNetworkScreen()
    : VNetworkSettingsScreen({ .dhcpToggle = true,
                               .danteInterface = true,
                               .sectionTextID = 187,
                               .sectionTop = 80, // below the explanation
                               .confirmedMessage = 231,
                               .questionMessage = 108 })
{
}

void VDeviceSetupForceDanteNetworkScreen::VreleasePhysicalDevice()
{
    editing = false;
    VNetworkSettingsScreen::VreleasePhysicalDevice();
}

void VDeviceSetupForceDanteNetworkScreen::VdanteDetailChangedHandler()
{
    VrefreshInterfaceFields();
    repaint();
}

bool VDeviceSetupForceDanteNetworkScreen::vreadyToSend()
{
    return VgetCastorinDevice() != nullptr && VaskLoginWhenNeeded();
}

bool VDeviceSetupForceDanteNetworkScreen::vsend()
{
    auto* castorin = VgetCastorinDevice();
    if (castorin == nullptr
        || ! castorin->VsetDanteNetworkConfig(address.data(), mask.data(), gateway.data(), vsettingsUseDHCP(),
                                              zeroAddress, zeroAddress, zeroAddress, true))
        return false;
    castorin->VcheckForRemoveDanteDevice();
    return true;
}

void VDeviceSetupForceDanteNetworkScreen::paint(juce::Graphics& g)
{
    VNetworkSettingsScreen::paint(g);
    const int32_t width = getWidth();
    VLookAndFeel::VdrawCaption(g, vgetText(654), { 50, 20, width - 100, 50 }, juce::Justification::centred,
                               vlabelFont(), juce::Colour(explanation), juce::Colour(background));
}
