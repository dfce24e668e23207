#pragma once

#include "VNetworkSettingsScreen.h"
#include "devices/VDanteDetailListener.h"

/** The Dante Network Setup tab of the dialog for an own processor-family device whose Dante interface was not
    found on the network: it shows the primary Dante interface's settings as the device reports them in its own
    identity, says in red why it is there, and forces a new address, mask, gateway and DHCP choice onto that
    interface (the secondary one goes to DHCP) through the device's own protocol. The fields are checked for
    their form and meaning before the user is asked; the change counts as carried out when the device reports
    it. Owned by its dialog; message thread only. */
class VDeviceSetupForceDanteNetworkScreen : public VNetworkSettingsScreen, public VDanteDetailListener
{
public:
    VDeviceSetupForceDanteNetworkScreen();

    /** The base release, and editing ends. */
    void VreleasePhysicalDevice() override;

    void VdanteDetailChangedHandler() override;
    void paint(juce::Graphics& g) override;

    using VNetworkSettingsScreen::VgetDHCPToggle;

private:
    bool vshowsSettingsOf(const VPhysicalDevice* device) const override { return device != nullptr; }
    bool vreadyToSend() override;
    bool vsend() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDeviceSetupForceDanteNetworkScreen)
};
