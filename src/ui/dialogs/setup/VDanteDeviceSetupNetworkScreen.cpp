#include "VDanteDeviceSetupNetworkScreen.h"

#include "VDanteSetupValues.h"
#include "VDeviceSetupScreen.h"
#include "VSetupScreenLook.h"
#include "boxes/VMessageBoxes.h"
#include "core/text/VLocalisedText.h"
#include "core/util/VConversions.h"
#include "devices/VDanteConnectionDetailDevice.h"
#include "proxy/VCastorinPhysicalDevice.h"
#include "ui/kit/VLookAndFeel.h"

using namespace VSetupScreenLook;

namespace
{
constexpr int32_t questionMessage = 108;
constexpr int32_t errorTextID = 782; // "Error:", before a count of errors
constexpr int32_t configuredMessage = 231;
constexpr int32_t refusedMessage = 55;
constexpr int32_t requestSentMessage = 250;
constexpr int32_t notConfirmedMessage = 251;
} // namespace

VDanteDeviceSetupNetworkScreen::VDanteDeviceSetupNetworkScreen()
{
    for (size_t i = 0; i < interfaceSlots; ++i)
    {
        for (auto* editor : { &addressEditors[i], &maskEditors[i], &gatewayEditors[i] })
        {
            vprepareEditor(*editor);
            editor->addListener(this);
        }
        dhcpToggles[i].setButtonText(vgetText(234));
        dhcpToggles[i].setClickingTogglesState(true);
        dhcpToggles[i].addListener(this);
    }
    changeButton.setButtonText(vgetText(228));
    applyButton.setButtonText(vgetText(225));
    cancelButton.setButtonText(vgetText(80));
    resetButton.setButtonText(vgetText(357));
    for (auto* button : { &changeButton, &applyButton, &cancelButton, &resetButton })
        button->addListener(this);

    confirmation.onOutcome = [this](bool confirmed) {
        vshowInformationMessage(vgetMessage(confirmed ? configuredMessage : notConfirmedMessage));
        VrefreshInterfaceFields();
        repaint();
    };
}

VDanteDeviceSetupNetworkScreen::~VDanteDeviceSetupNetworkScreen()
{
    // leaves the object's detail listeners and stops the polling, so that nothing keeps a screen that is gone
    VreleaseDanteDevice();
}

void VDanteDeviceSetupNetworkScreen::VsetConsoleInterfaces(juce::Array<std::pair<VIPBytes, VIPBytes>> interfaces)
{
    consoleInterfaces = std::move(interfaces);
}

VPhysicalDevice* VDanteDeviceSetupNetworkScreen::vphysicalDevice() const
{
    auto* object = VgetDanteDevice();
    return object != nullptr ? dynamic_cast<VPhysicalDevice*>(object->VgetPhysicalDevice()) : nullptr;
}

void VDanteDeviceSetupNetworkScreen::vsetPolling(bool polling)
{
    // The device polled is watched on its own: the object may go first, and its destruction notice comes when
    // the object can no longer name its device.
    auto* physical = polling ? vphysicalDevice() : polledDevice;
    if (physical == nullptr)
        return;
    physical->VsetDanteIfstatPolling(polling);
    if (polling && polledDevice != physical)
    {
        vsetPolling(false);
        polledDevice = physical;
        polledDevice->VaddComponentDestroyedListener(this);
    }
    else if (! polling)
    {
        polledDevice->VremoveComponentDestroyedListener(this);
        polledDevice = nullptr;
    }
}

void VDanteDeviceSetupNetworkScreen::VcomponentDestroyed(VComponent* component)
{
    if (polledDevice != nullptr && component == static_cast<VComponent*>(polledDevice))
    {
        polledDevice = nullptr;
        return;
    }
    // the object goes: the device it mapped polls no longer for a screen that has lost it
    confirmation.Vcancel();
    editing = false;
    vsetPolling(false);
    VDanteDeviceSetupScreen::VcomponentDestroyed(component);
}

void VDanteDeviceSetupNetworkScreen::VsetDanteDevice(VDanteConnectionDetailDevice* device, bool standAlone)
{
    VreleaseDanteDevice();
    VDanteDeviceSetupScreen::VsetDanteDevice(device, standAlone);
    interfaceShown = statisticsShown = device != nullptr;
    const auto* physical = vphysicalDevice();
    interfaceCount = interfaceShown && physical != nullptr ? physical->VgetDanteInterfaceCount() : 0;
    // An interface the device does not report is never loaded: sent at all, it goes as 0.0.0.0 on DHCP.
    for (int32_t i = interfaceCount; i < interfaceSlots; ++i)
    {
        addresses[(size_t) i] = masks[(size_t) i] = gateways[(size_t) i] = {};
        dhcpFlags[(size_t) i] = true;
    }
    VrefreshInterfaceFields();
    for (int32_t i = 0; i < interfaceSlots; ++i)
    {
        const auto slot = (size_t) i;
        for (juce::Component* widget : std::initializer_list<juce::Component*> { &addressEditors[slot], &maskEditors[slot],
                                                                                 &gatewayEditors[slot], &dhcpToggles[slot] })
        {
            if (i < interfaceCount)
                vshowChild(*this, *widget);
            else
                vremoveChild(*this, *widget);
        }
        if (i < interfaceCount)
            VsetInterfaceEditable(i, false);
    }
    int32_t height = 10;
    if (interfaceShown)
    {
        interfaceTop = 10;
        height = 225;
        vshowEditingButtons(*this, changeButton, applyButton, cancelButton, false);
        statisticsTop = height;
        height += 115;
        vshowChild(*this, resetButton);
    }
    else
    {
        for (auto* button : { &changeButton, &applyButton, &cancelButton, &resetButton })
            vremoveChild(*this, *button);
    }
    setBounds(0, 0, getWidth(), height);
    resized();
    if (device != nullptr)
    {
        device->VaddDanteDetailListener(this);
        vsetPolling(true);
    }
    repaint();
}

void VDanteDeviceSetupNetworkScreen::VreleaseDanteDevice()
{
    confirmation.Vcancel();
    if (auto* device = VgetDanteDevice())
        device->VremoveDanteDetailListener(this);
    vsetPolling(false);
    editing = false;
    VDanteDeviceSetupScreen::VreleaseDanteDevice();
}

void VDanteDeviceSetupNetworkScreen::changeListenerCallback(juce::ChangeBroadcaster*)
{
    VrefreshInterfaceFields();
    confirmation.VdeviceReported();
}

void VDanteDeviceSetupNetworkScreen::VdanteDetailChangedHandler()
{
    VrefreshInterfaceFields();
    confirmation.VdeviceReported();
    repaint();
}

void VDanteDeviceSetupNetworkScreen::VrefreshInterfaceFields()
{
    auto* object = VgetDanteDevice();
    if (editing || object == nullptr)
        return;
    for (int32_t i = 0; i < interfaceCount; ++i)
    {
        const auto slot = (size_t) i;
        // a device object that has lost its physical device answers null: shown as 0.0.0.0
        addresses[slot] = vtoIPBytes(object->VgetDanteDeviceIp(i));
        masks[slot] = vtoIPBytes(object->VgetDanteDeviceSubnetMask(i));
        gateways[slot] = vtoIPBytes(object->VgetDanteDeviceGateway(i));
        dhcpFlags[slot] = object->VgetDanteDeviceDHCP(i);
        addressEditors[slot].setText(vipToText(addresses[slot].data()), true);
        maskEditors[slot].setText(vipToText(masks[slot].data()), true);
        gatewayEditors[slot].setText(vipToText(gateways[slot].data()), true);
        dhcpToggles[slot].setToggleState(dhcpFlags[slot], juce::dontSendNotification);
        dhcpToggles[slot].setButtonText(vgetText(dhcpFlags[slot] ? 234 : 235));
    }
}

void VDanteDeviceSetupNetworkScreen::VsetInterfaceEditable(int32_t interfaceIndex, bool editable)
{
    const auto slot = (size_t) interfaceIndex;
    dhcpToggles[slot].setEnabled(editable);
    const bool open = editable && ! dhcpFlags[slot];
    for (auto* editor : { &addressEditors[slot], &maskEditors[slot], &gatewayEditors[slot] })
        vsetFieldOpen(*editor, open);
}

VAddressField VDanteDeviceSetupNetworkScreen::vfield(juce::TextEditor& editor)
{
    for (int32_t i = 0; i < interfaceSlots; ++i)
    {
        const auto slot = (size_t) i;
        // the device's value is looked up when asked: a refused text is restored after its warning, during
        // which the object may go
        if (&editor == &maskEditors[slot])
            return { editor, masks[slot], [this, i]() -> const uint8_t* {
                        auto* object = VgetDanteDevice();
                        return object != nullptr ? object->VgetDanteDeviceSubnetMask(i) : nullptr;
                    } };
        if (&editor == &gatewayEditors[slot])
            return { editor, gateways[slot], [this, i]() -> const uint8_t* {
                        auto* object = VgetDanteDevice();
                        return object != nullptr ? object->VgetDanteDeviceGateway(i) : nullptr;
                    } };
        if (&editor == &addressEditors[slot])
            return { editor, addresses[slot], [this, i]() -> const uint8_t* {
                        auto* object = VgetDanteDevice();
                        return object != nullptr ? object->VgetDanteDeviceIp(i) : nullptr;
                    } };
    }
    jassertfalse; // only the screen's own address editors have fields
    return { editor, addresses[0], [] { return static_cast<const uint8_t*>(nullptr); } };
}

bool VDanteDeviceSetupNetworkScreen::VreadInterfaceFields()
{
    for (int32_t i = 0; i < interfaceCount; ++i)
    {
        const auto slot = (size_t) i;
        dhcpFlags[slot] = dhcpToggles[slot].getToggleState();
        if (! vreadNetworkFields(vfield(addressEditors[slot]), vfield(maskEditors[slot]), vfield(gatewayEditors[slot]),
                                 dhcpFlags[slot]))
            return false;
    }
    return true;
}

void VDanteDeviceSetupNetworkScreen::textEditorReturnKeyPressed(juce::TextEditor& editor)
{
    for (int32_t i = 0; i < interfaceCount; ++i)
    {
        const auto slot = (size_t) i;
        if (&editor == &addressEditors[slot] || &editor == &maskEditors[slot] || &editor == &gatewayEditors[slot])
        {
            vreadAddressField(vfield(editor));
            return;
        }
    }
}

bool VDanteDeviceSetupNetworkScreen::vstillAttached(const VDanteConnectionDetailDevice* object,
                                                    const VPhysicalDevice* physical) const
{
    return object != nullptr && VgetDanteDevice() == object && vphysicalDevice() == physical;
}

bool VDanteDeviceSetupNetworkScreen::vdeviceShowsStoredValues(int32_t interfaceIndex) const
{
    auto* object = VgetDanteDevice();
    if (object == nullptr)
        return false;
    const auto slot = (size_t) interfaceIndex;
    if (object->VgetDanteDeviceDHCP(interfaceIndex) != dhcpFlags[slot])
        return false;
    return vtoIPBytes(object->VgetDanteDeviceIp(interfaceIndex)) == addresses[slot]
           && vtoIPBytes(object->VgetDanteDeviceSubnetMask(interfaceIndex)) == masks[slot]
           && vtoIPBytes(object->VgetDanteDeviceGateway(interfaceIndex)) == gateways[slot];
}

void VDanteDeviceSetupNetworkScreen::vapply()
{
    auto* object = VgetDanteDevice();
    auto* physical = vphysicalDevice();
    if (object == nullptr || physical == nullptr || interfaceCount == 0)
        return;
    if (! VreadInterfaceFields() || ! vstillAttached(object, physical))
        return;
    if (! vshowOkCancelBox(vnetworkChangeQuestion(questionMessage, physical->VgetDanteDeviceName(), addresses[0],
                                                  dhcpFlags[0], consoleInterfaces))
        || ! vstillAttached(object, physical))
        return;
    // the polling stops only once a new configuration is on its way; an Apply that sends nothing leaves it on
    if (physical->VhasDanteProxy() && dynamic_cast<VCastorinPhysicalDevice*>(physical) != nullptr)
        vsendOverDeviceProtocol(*physical);
    else
        vsendToDanteControl(*physical);
}

void VDanteDeviceSetupNetworkScreen::vsendOverDeviceProtocol(VPhysicalDevice& physical)
{
    auto* object = VgetDanteDevice();
    auto* own = dynamic_cast<VCastorinPhysicalDevice*>(&physical);
    if (! vaskLoginWhenNeeded(own, [this, object, &physical] { return vstillAttached(object, &physical); }))
        return;
    // Both interfaces go, changed or not; one the device does not report goes as 0.0.0.0 on DHCP.
    vsetPolling(false);
    if (! own->VsetDanteNetworkConfig(addresses[0].data(), masks[0].data(), gateways[0].data(), dhcpFlags[0],
                                      addresses[1].data(), masks[1].data(), gateways[1].data(), dhcpFlags[1]))
    {
        // nothing went: the statistics keep coming
        vshowInformationMessage(vgetMessage(refusedMessage));
        if (vstillAttached(object, &physical))
            vsetPolling(true);
        return;
    }
    vshowInformationMessage(vgetMessage(configuredMessage));
    if (vstillAttached(object, &physical))
        physical.VcheckForRemoveDanteDevice();
}

void VDanteDeviceSetupNetworkScreen::vsendToDanteControl(VPhysicalDevice& physical)
{
    bool sent = false;
    for (int32_t i = 0; i < interfaceCount; ++i)
    {
        const auto slot = (size_t) i;
        sentInterfaces[slot] = ! vdeviceShowsStoredValues(i);
        if (! sentInterfaces[slot])
            continue;
        if (! sent)
            vsetPolling(false);
        sent = true;
        if (dhcpFlags[slot])
        {
            physical.VconfigDeviceInterfaceDynamic(i);
            continue;
        }
        // the DNS server is kept as the device reports it
        const auto dns = vtoIPBytes(physical.VgetDanteDeviceDNS(i));
        physical.VconfigDeviceInterfaceStatic(i, vaddressValue(addresses[slot]), vaddressValue(masks[slot]),
                                              vaddressValue(gateways[slot]), vaddressValue(dns));
    }
    if (! sent)
        return;
    // Nothing acknowledges these requests: the change counts as carried out when the device reports it.
    confirmation.VstartWaiting([this] {
        for (int32_t i = 0; i < interfaceCount; ++i)
            if (sentInterfaces[(size_t) i] && ! vdeviceShowsStoredValues(i))
                return false;
        return true;
    });
}

void VDanteDeviceSetupNetworkScreen::vleaveEditing()
{
    editing = false;
    for (int32_t i = 0; i < interfaceCount; ++i)
        VsetInterfaceEditable(i, false);
    if (interfaceShown)
        vshowEditingButtons(*this, changeButton, applyButton, cancelButton, false);
}

void VDanteDeviceSetupNetworkScreen::buttonClicked(juce::Button* button)
{
    for (int32_t i = 0; i < interfaceSlots; ++i)
    {
        const auto slot = (size_t) i;
        if (button == &dhcpToggles[slot])
        {
            dhcpFlags[slot] = dhcpToggles[slot].getToggleState();
            dhcpToggles[slot].setButtonText(vgetText(dhcpFlags[slot] ? 234 : 235));
            VsetInterfaceEditable(i, true);
        }
    }
    if (button == &changeButton && VgetDanteDevice() != nullptr)
    {
        editing = true;
        for (int32_t i = 0; i < interfaceCount; ++i)
            VsetInterfaceEditable(i, true);
        if (interfaceCount > 0 && addressEditors[0].isShowing()) // a screen not on screen cannot take the focus
            addressEditors[0].grabKeyboardFocus();
        vshowEditingButtons(*this, changeButton, applyButton, cancelButton, true);
    }
    else if (button == &applyButton)
    {
        vapply();
        vleaveEditing();
    }
    else if (button == &cancelButton)
    {
        editing = false;
        VrefreshInterfaceFields();
        vleaveEditing();
    }
    else if (button == &resetButton)
    {
        if (auto* physical = vphysicalDevice())
            physical->VsendDeviceIfstatClearError();
    }
    resized();
    repaint();
}

void VDanteDeviceSetupNetworkScreen::resized()
{
    if (! interfaceShown)
        return;
    const int32_t width = getWidth();
    const int32_t column = (width - 265) / 2;
    const int32_t top = interfaceTop;
    for (int32_t i = 0; i < interfaceCount; ++i)
    {
        const auto slot = (size_t) i;
        const int32_t x = valueX + i * column;
        addressEditors[slot].setBounds(x, top + 65, column - 5, rowHeight);
        maskEditors[slot].setBounds(x, top + 90, column - 5, rowHeight);
        gatewayEditors[slot].setBounds(x, top + 115, column - 5, rowHeight);
        dhcpToggles[slot].setBounds(x, top + 140, column - 5, rowHeight);
    }
    vlayOutEditingButtons(width, top + 165, changeButton, applyButton, cancelButton);
    // As high as the editing buttons, so that its caption has their size, and as wide as the caption needs at
    // it, inside the section's frame.
    constexpr int32_t resetHeight = 25;
    const int32_t resetWidth = VLookAndFeel::VgetButtonWidthInRoom(resetButton, 150, resetHeight, width - 2 * frameX - 20);
    resetButton.setBounds((width - resetWidth) / 2, statisticsTop + 70, resetWidth, resetHeight);
}

void VDanteDeviceSetupNetworkScreen::paint(juce::Graphics& g)
{
    const int32_t width = getWidth();
    const int32_t column = (width - 265) / 2;
    const int32_t top = interfaceTop;
    const int32_t statistics = statisticsTop;
    g.fillAll(juce::Colour(background));
    if (interfaceShown)
    {
        vdrawSection(g, width, top, 205, vgetText(187),
                     confirmation.VisWaiting() ? vgetMessage(requestSentMessage) : juce::String());
    }
    if (statisticsShown)
        vdrawSection(g, width, statistics, 105, vgetText(358));
    if (interfaceShown)
    {
        for (int32_t n = 1; n <= interfaceCount; ++n)
            VLookAndFeel::VdrawCaption(g, vgetText(168) + juce::String(n), { valueX + (n - 1) * column, 20, column - 5, rowHeight },
                                       juce::Justification::centred, vlabelFont(), juce::Colour(label),
                                       juce::Colour(background));
        vdrawLabel(g, vgetText(21), top + 40);
        vdrawLabel(g, vgetText(22), top + 65);
        vdrawLabel(g, vgetText(231), top + 90);
        vdrawLabel(g, vgetText(232), top + 115);
        vdrawLabel(g, vgetText(233), top + 140);
    }
    if (statisticsShown)
    {
        vdrawLabel(g, vgetText(355), statistics + 20);
        vdrawLabel(g, vgetText(356), statistics + 45);
    }
    auto* object = VgetDanteDevice();
    const auto* physical = vphysicalDevice();
    for (int32_t i = 0; i < interfaceCount && interfaceShown; ++i)
    {
        const int32_t x = valueX + i * column;
        if (object != nullptr)
            if (const auto* mac = object->VgetDanteDeviceMac(i))
                vdrawValue(g, vmacToText(mac), x, top + 40, column - 5);
        // a physical device that has gone reads 0 everywhere
        const auto value = [physical, i](int32_t (VPhysicalDevice::*getter)(int32_t) const) {
            return physical != nullptr ? (physical->*getter)(i) : 0;
        };
        using VDanteSetupValues::vutilisationText;
        vdrawValue(g,
                   vutilisationText((uint32_t) value(&VPhysicalDevice::VgetDanteInterfaceTxUtil)) + "  " + vgetText(errorTextID) + " "
                       + juce::String(value(&VPhysicalDevice::VgetDanteInterfaceTxError)),
                   x, statistics + 20, column - 5);
        vdrawValue(g,
                   vutilisationText((uint32_t) value(&VPhysicalDevice::VgetDanteInterfaceRxUtil)) + "  " + vgetText(errorTextID) + " "
                       + juce::String(value(&VPhysicalDevice::VgetDanteInterfaceRxError)),
                   x, statistics + 45, column - 5);
    }
}
