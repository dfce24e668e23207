#include "VDeviceSetupNetworkScreen.h"

#include "VSetupScreenLook.h"
#include "core/text/VLocalisedText.h"
#include "proxy/VCastorinDeviceProxy.h"
#include "proxy/VCastorinPhysicalDevice.h"
#include "ui/kit/VLookAndFeel.h"

#include <utility>

using namespace VSetupScreenLook;

namespace
{
int32_t vtestStateMessage(int32_t state)
{
    switch (state)
    {
        case VCastorinDeviceProxy::testRunning: return 60;
        case VCastorinDeviceProxy::testPassed: return 57;
        case VCastorinDeviceProxy::testFailed: return 58;
        default: return 56;
    }
}
} // namespace

VDeviceSetupNetworkScreen::VDeviceSetupNetworkScreen()
    : VNetworkSettingsScreen({ .dhcpToggle = true, .sectionTextID = 229, .confirmedMessage = 54, .questionMessage = 257 })
{
    tcpTestButton.setButtonText(vgetText(226));
    udpTestButton.setButtonText(vgetText(227));
    for (auto* button : { &tcpTestButton, &udpTestButton })
        button->addListener(this);
}

bool VDeviceSetupNetworkScreen::vshowsSettingsOf(const VPhysicalDevice* device) const
{
    return dynamic_cast<const VCastorinPhysicalDevice*>(device) != nullptr;
}

bool VDeviceSetupNetworkScreen::vreadyToSend()
{
    return VaskLoginWhenNeeded();
}

bool VDeviceSetupNetworkScreen::vsend()
{
    auto* device = VgetCastorinDevice();
    return device != nullptr && device->VsetNetworkConfig(address.data(), mask.data(), gateway.data(), vsettingsUseDHCP());
}

int32_t VDeviceSetupNetworkScreen::vlayOutBelowSection(int32_t y, bool online)
{
    auto* castorin = VgetCastorinDevice();
    testSectionShown = castorin != nullptr && castorin->VsupportNetworkTest();
    if (! testSectionShown)
    {
        vremoveChild(*this, tcpTestButton);
        vremoveChild(*this, udpTestButton);
        return y;
    }
    testSectionTop = y;
    vshowChild(*this, tcpTestButton);
    vshowChild(*this, udpTestButton);
    tcpTestButton.setEnabled(online);
    udpTestButton.setEnabled(online);
    return y + 90;
}

void VDeviceSetupNetworkScreen::veditingChanged(bool nowEditing)
{
    auto* device = VgetPhysicalDevice();
    const bool open = ! nowEditing && device != nullptr && device->VisOnline();
    tcpTestButton.setEnabled(open);
    udpTestButton.setEnabled(open);
}

void VDeviceSetupNetworkScreen::buttonClicked(juce::Button* button)
{
    if (button != &tcpTestButton && button != &udpTestButton)
    {
        VNetworkSettingsScreen::buttonClicked(button);
        return;
    }
    auto* device = VgetCastorinDevice();
    if (device != nullptr && VaskLoginWhenNeeded())
    {
        if (button == &tcpTestButton)
            device->VstartTCPConnectionTest();
        else
            device->VstartUDPConnectionTest();
    }
    resized();
    repaint();
}

juce::String VDeviceSetupNetworkScreen::vtestStateText(bool udp) const
{
    auto* device = VgetCastorinDevice();
    const int32_t state = device == nullptr ? VCastorinPhysicalDevice::noTestState
                          : udp             ? device->VgetUDPTestState()
                                            : device->VgetTCPTestState();
    if (state == VCastorinPhysicalDevice::noTestState)
        return vgetMessage(59);
    return vgetMessage(vtestStateMessage(state));
}

void VDeviceSetupNetworkScreen::resized()
{
    VNetworkSettingsScreen::resized();
    if (testSectionShown)
    {
        // 100 x 20, or as large as the caption needs at full size: up to the next row (25 px below) and to 5 px
        // before the test's state text.
        for (auto [button, top] : { std::pair { &tcpTestButton, testSectionTop + 20 }, { &udpTestButton, testSectionTop + 45 } })
        {
            const int32_t height = VLookAndFeel::VgetButtonHeightInRoom(*button, rowHeight, 24);
            const int32_t width = VLookAndFeel::VgetButtonWidthInRoom(*button, 100, height, valueX - 5 - labelX);
            button->setBounds(labelX, top, width, height);
        }
    }
}

void VDeviceSetupNetworkScreen::paint(juce::Graphics& g)
{
    VNetworkSettingsScreen::paint(g);
    if (! testSectionShown)
        return;
    const int32_t width = getWidth();
    vdrawSection(g, width, testSectionTop, 80, vgetText(230));
    if (VgetPhysicalDevice() != nullptr)
    {
        vdrawValue(g, vtestStateText(false), valueX, testSectionTop + 20, vvalueWidth(width));
        vdrawValue(g, vtestStateText(true), valueX, testSectionTop + 45, vvalueWidth(width));
    }
}
