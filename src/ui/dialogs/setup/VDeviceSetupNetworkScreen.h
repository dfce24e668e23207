#pragma once

#include "VNetworkSettingsScreen.h"

/** The Network tab of the setup dialogs of the console's own devices. For a processor-family device it shows
    the control network settings (address, mask, gateway, DHCP), lets the user change them and send them, and
    offers the TCP and UDP connectivity tests where the model has them; any other device gets an empty screen.
    Apply checks each field for its form and its meaning, asks before sending (warning when the new address
    leaves the console's subnet), and the change counts as carried out only when the device reports the new
    settings. Owned by its dialog; message thread only. */
class VDeviceSetupNetworkScreen : public VNetworkSettingsScreen
{
public:
    VDeviceSetupNetworkScreen();

    void buttonClicked(juce::Button* button) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    bool VisTestSectionShown() const noexcept { return testSectionShown; }
    using VNetworkSettingsScreen::VgetDHCPToggle;
    juce::TextButton& VgetTCPTestButton() noexcept { return tcpTestButton; }
    juce::TextButton& VgetUDPTestButton() noexcept { return udpTestButton; }

private:
    bool vshowsSettingsOf(const VPhysicalDevice* device) const override;
    bool vreadyToSend() override;
    bool vsend() override;
    int32_t vlayOutBelowSection(int32_t y, bool online) override;
    void veditingChanged(bool nowEditing) override;
    juce::String vtestStateText(bool udp) const;

    bool testSectionShown = false;
    int32_t testSectionTop = 0;
    juce::TextButton tcpTestButton, udpTestButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDeviceSetupNetworkScreen)
};
