#include "VIP232DeviceSetupSerialScreen.h"

#include "VSetupFieldChecks.h"
#include "VSetupScreenLook.h"
#include "boxes/VMessageBoxes.h"
#include "core/text/VLocalisedText.h"
#include "core/util/VConversions.h"
#include "proxy/VIP232PhysicalDevice.h"
#include "ui/kit/VLookAndFeel.h"

using namespace VSetupScreenLook;

namespace
{
constexpr int32_t requestSentMessage = 250;
constexpr int32_t notConfirmedMessage = 251;
constexpr int32_t badPortMessage = 256;

// Each item: its user-interface text and its value in the serial setting byte.
struct VItem
{
    int32_t textID;
    int32_t value;
};
constexpr int32_t bitsTextID = 668;
constexpr int32_t dataSizeBits[] = { 5, 6, 7, 8 };
constexpr VItem stopBits[] = { { 669, 0 }, { 670, 4 } };
constexpr VItem parities[] = { { 453, 0 }, { 671, 8 }, { 672, 24 }, { 673, 40 }, { 674, 56 } };

template <size_t count>
void vfill(juce::ComboBox& box, const VItem (&items)[count])
{
    for (const auto& item : items)
        box.addItem(vgetText(item.textID), item.value + 1);
}

/** Selects the item of the value without a notification; a value without an item leaves no selection. */
void vselect(juce::ComboBox& box, int32_t value)
{
    if (box.indexOfItemId(value + 1) >= 0)
        box.setSelectedId(value + 1, juce::dontSendNotification);
    else
        box.setSelectedId(0, juce::dontSendNotification);
}
} // namespace

VIP232DeviceSetupSerialScreen::VIP232DeviceSetupSerialScreen()
{
    modeBox.addItem(vgetText(613), VIP232DeviceID::modeTCPServer + 1);
    modeBox.addItem(vgetText(614), VIP232DeviceID::modeTCPClient + 1);
    for (const int32_t rate : baudRates)
        baudRateBox.addItem(juce::String(rate), rate + 1);
    for (const int32_t bits : dataSizeBits)
        dataSizeBox.addItem(juce::String(bits) + " " + vgetText(bitsTextID), bits - 5 + 1);
    vfill(stopBitsBox, stopBits);
    vfill(parityBox, parities);
    for (auto* box : { &modeBox, &baudRateBox, &dataSizeBox, &stopBitsBox, &parityBox })
        box->addListener(this);
    for (auto* editor : { &targetIPEditor, &targetPortEditor })
    {
        vprepareEditor(*editor);
        editor->addListener(this);
    }
    modifyButton.setButtonText(vgetText(615));
    applyButton.setButtonText(vgetText(225));
    cancelButton.setButtonText(vgetText(80));
    for (auto* button : { &modifyButton, &applyButton, &cancelButton })
        button->addListener(this);
    confirmation.onOutcome = [this](bool confirmed) {
        vshowInformationMessage(vgetMessage(confirmed ? 54 : notConfirmedMessage));
        VrefreshFromDevice();
        VupdateLayout(false);
    };
}

VIP232DeviceSetupSerialScreen::~VIP232DeviceSetupSerialScreen()
{
    confirmation.Vcancel();
    VDeviceSetupScreen::VreleasePhysicalDevice();
}

void VIP232DeviceSetupSerialScreen::VsetPhysicalDevice(VPhysicalDevice* device)
{
    confirmation.Vcancel();
    VDeviceSetupScreen::VsetPhysicalDevice(device);
    workingCopy = vcopyBridgeRecord(device);
    editing = false;
    VrefreshFromDevice();
    modeSectionShown = serialSectionShown = true;
    targetSectionShown = operatingMode == VIP232DeviceID::modeTCPClient;
    vshowChild(*this, modeBox);
    for (auto* box : { &baudRateBox, &dataSizeBox, &stopBitsBox, &parityBox })
        vshowChild(*this, *box);
    vshowChild(*this, modifyButton);
    vremoveChild(*this, applyButton);
    vremoveChild(*this, cancelButton);
    VupdateLayout(false);
    setBounds(0, 0, getWidth(), 420);
    resized();
}

void VIP232DeviceSetupSerialScreen::VreleasePhysicalDevice()
{
    confirmation.Vcancel();
    VDeviceSetupScreen::VreleasePhysicalDevice();
    workingCopy = nullptr;
}

void VIP232DeviceSetupSerialScreen::changeListenerCallback(juce::ChangeBroadcaster*)
{
    // the widgets are read at attach, after Cancel, after a refused or failed Apply and from the bridge's first
    // record; any other report only confirms
    if (workingCopy == nullptr && (workingCopy = vcopyBridgeRecord(VgetPhysicalDevice())) != nullptr && ! editing)
    {
        VrefreshFromDevice();
        VupdateLayout(false);
    }
    confirmation.VdeviceReported();
}

void VIP232DeviceSetupSerialScreen::VphysicalDeviceOnlineStatusChanged(VDiscoveredDevice* device, bool online)
{
    if (! editing && VgetPhysicalDevice() != nullptr)
        modifyButton.setEnabled(online && workingCopy != nullptr);
    VDeviceSetupScreen::VphysicalDeviceOnlineStatusChanged(device, online);
}

void VIP232DeviceSetupSerialScreen::VrefreshFromDevice()
{
    auto* bridge = dynamic_cast<VIP232PhysicalDevice*>(VgetPhysicalDevice());
    if (editing || bridge == nullptr)
        return;
    operatingMode = reportedMode = bridge->VgetIP232Mode();
    baudRate = reportedBaudRate = bridge->VgetIP232Baudrate();
    lineParameters = reportedLineParameters = bridge->VgetIP232Param();
    const auto* target = bridge->VgetIP232TargetIP();
    std::copy(target, target + 4, targetIP.begin());
    targetPort = bridge->VgetIP232TargetPort();
    vselect(modeBox, operatingMode);
    vselect(baudRateBox, baudRate);
    vselect(dataSizeBox, lineParameters & VSerialLine::dataSizeMask);
    vselect(stopBitsBox, lineParameters & VSerialLine::stopBitsMask);
    vselect(parityBox, lineParameters & VSerialLine::parityMask);
    targetIPEditor.setText(vipToText(targetIP.data()), false);
    targetPortEditor.setText(juce::String(targetPort), false);
}

void VIP232DeviceSetupSerialScreen::VupdateLayout(bool editable)
{
    auto* bridge = dynamic_cast<VIP232PhysicalDevice*>(VgetPhysicalDevice());
    if (bridge == nullptr)
        return;
    const bool online = bridge->VisOnline();
    modeSectionShown = serialSectionShown = true;
    targetSectionShown = operatingMode == VIP232DeviceID::modeTCPClient;
    for (auto* editor : { &targetIPEditor, &targetPortEditor })
    {
        if (targetSectionShown)
            vshowChild(*this, *editor);
        else
            vremoveChild(*this, *editor);
    }
    if (editing)
    {
        vremoveChild(*this, modifyButton);
        modifyButton.setEnabled(false);
        vshowChild(*this, applyButton);
        vshowChild(*this, cancelButton);
    }
    else
    {
        vshowChild(*this, modifyButton);
        // nothing is sent before the bridge has reported its record
        modifyButton.setEnabled(online && workingCopy != nullptr);
        vremoveChild(*this, applyButton);
        vremoveChild(*this, cancelButton);
    }
    for (auto* box : { &modeBox, &baudRateBox, &dataSizeBox, &stopBitsBox, &parityBox })
        vsetFieldOpen(*box, editable);
    for (auto* editor : { &targetIPEditor, &targetPortEditor })
        vsetFieldOpen(*editor, editable);

    int32_t next = 10;
    modeSectionTop = 10;
    next = 125;
    serialSectionTop = next;
    next += 140;
    if (targetSectionShown)
    {
        targetSectionTop = next;
        next += 90;
    }
    buttonRowTop = next;
    resized();
    repaint();
}

void VIP232DeviceSetupSerialScreen::comboBoxChanged(juce::ComboBox* box)
{
    if (box != &modeBox)
        return;
    operatingMode = static_cast<uint8_t>(vselectedValueOrReported(modeBox.getSelectedId(), reportedMode));
    VupdateLayout(true);
}

bool VIP232DeviceSetupSerialScreen::vreadTargetIP(bool notify)
{
    uint8_t parsed[4] = {};
    if (vtextToIP(targetIPEditor.getText(), parsed))
    {
        std::copy(parsed, parsed + 4, targetIP.begin());
        return true;
    }
    vshowWarningBox(vgetMessage(53));
    if (auto* bridge = dynamic_cast<VIP232PhysicalDevice*>(VgetPhysicalDevice()))
    {
        const auto* target = bridge->VgetIP232TargetIP();
        std::copy(target, target + 4, targetIP.begin());
    }
    targetIPEditor.setText(vipToText(targetIP.data()), notify);
    return false;
}

bool VIP232DeviceSetupSerialScreen::vreadTargetPort(bool notify, bool store)
{
    uint16_t parsed = 0;
    if (vparsePortText(targetPortEditor.getText(), parsed))
    {
        if (store)
            targetPort = parsed;
        return true;
    }
    vshowWarningBox(vgetMessage(badPortMessage));
    targetPortEditor.setText(juce::String(targetPort), notify);
    return false;
}

void VIP232DeviceSetupSerialScreen::textEditorReturnKeyPressed(juce::TextEditor& editor)
{
    if (dynamic_cast<VIP232PhysicalDevice*>(VgetPhysicalDevice()) == nullptr)
        return;
    if (&editor == &targetIPEditor)
        vreadTargetIP(true);
    else if (&editor == &targetPortEditor)
        vreadTargetPort(true, false);
}

bool VIP232DeviceSetupSerialScreen::VcollectSerialSettings()
{
    operatingMode = static_cast<uint8_t>(vselectedValueOrReported(modeBox.getSelectedId(), reportedMode));
    baudRate = vselectedValueOrReported(baudRateBox.getSelectedId(), reportedBaudRate);
    if (! vbuildLineParameters(dataSizeBox.getSelectedId(), stopBitsBox.getSelectedId(), parityBox.getSelectedId(),
                               reportedLineParameters, lineParameters))
        return false;
    const bool bridge = dynamic_cast<VIP232PhysicalDevice*>(VgetPhysicalDevice()) != nullptr;
    if (operatingMode == VIP232DeviceID::modeTCPClient)
        return ! bridge || (vreadTargetIP(false) && vreadTargetPort(false, true));
    targetIP = {};
    targetPort = 0;
    return true;
}

bool VIP232DeviceSetupSerialScreen::vapply()
{
    auto* bridge = dynamic_cast<VIP232PhysicalDevice*>(VgetPhysicalDevice());
    if (bridge == nullptr || workingCopy == nullptr || ! VcollectSerialSettings() || ! VisStillAttached(bridge)
        || workingCopy == nullptr)
        return false;
    workingCopy->VsetIP232Mode(operatingMode);
    workingCopy->VsetBaudRate(baudRate);
    workingCopy->VsetIP232Param(lineParameters);
    workingCopy->VsetTargetIP(targetIP.data());
    workingCopy->VsetTargetPort(targetPort);
    if (! bridge->VsendIP232Config(workingCopy))
    {
        // the edits were not sent: the working copy is the bridge's again
        workingCopy = vcopyBridgeRecord(bridge);
        vshowInformationMessage(vgetMessage(55));
        return false;
    }
    const auto sent = workingCopy;
    confirmation.VstartWaiting([this, sent] {
        auto* attached = dynamic_cast<VIP232PhysicalDevice*>(VgetPhysicalDevice());
        if (attached == nullptr)
            return false;
        const auto* target = attached->VgetIP232TargetIP();
        return attached->VgetIP232Mode() == sent->VgetIP232Mode() && attached->VgetIP232Baudrate() == sent->VgetBaudRate()
               && attached->VgetIP232Param() == sent->VgetIP232Param()
               && attached->VgetIP232TargetPort() == sent->VgetTargetPort()
               && std::equal(target, target + 4, sent->VgetTargetIP());
    });
    return true;
}

void VIP232DeviceSetupSerialScreen::vleaveEditing()
{
    editing = false;
    VupdateLayout(false);
}

void VIP232DeviceSetupSerialScreen::buttonClicked(juce::Button* button)
{
    if (button == &modifyButton)
    {
        editing = true;
        VupdateLayout(true);
        if (modeBox.isShowing()) // a screen not on screen yet (or in a test) cannot take the focus
            modeBox.grabKeyboardFocus();
    }
    else if (button == &applyButton)
    {
        const bool sent = vapply();
        editing = false;
        if (! sent)
            VrefreshFromDevice(); // what was not sent is not shown as the bridge's
        vleaveEditing();
    }
    else if (button == &cancelButton)
    {
        editing = false;
        VrefreshFromDevice();
        vleaveEditing();
    }
    repaint();
}

void VIP232DeviceSetupSerialScreen::resized()
{
    const int32_t width = getWidth();
    const int32_t valueWidth = width - 265;
    if (modeSectionShown)
        modeBox.setBounds(valueX, modeSectionTop + 20, valueWidth, rowHeight);
    if (serialSectionShown)
    {
        baudRateBox.setBounds(valueX, serialSectionTop + 20, valueWidth, rowHeight);
        dataSizeBox.setBounds(valueX, serialSectionTop + 45, valueWidth, rowHeight);
        stopBitsBox.setBounds(valueX, serialSectionTop + 70, valueWidth, rowHeight);
        parityBox.setBounds(valueX, serialSectionTop + 95, valueWidth, rowHeight);
    }
    if (targetSectionShown)
    {
        targetIPEditor.setBounds(valueX, targetSectionTop + 20, valueWidth, rowHeight);
        targetPortEditor.setBounds(valueX, targetSectionTop + 45, valueWidth, rowHeight);
    }
    vlayOutEditingButtons(width, buttonRowTop + 20, modifyButton, applyButton, cancelButton);
}

void VIP232DeviceSetupSerialScreen::paint(juce::Graphics& g)
{
    const int32_t width = getWidth();
    g.fillAll(juce::Colour(background));
    if (modeSectionShown)
    {
        vdrawSection(g, width, modeSectionTop, 105, vgetText(606),
                     confirmation.VisWaiting() ? vgetMessage(requestSentMessage) : juce::String());
        vdrawLabel(g, vgetText(606), modeSectionTop + 20);
        const int32_t description = operatingMode == VIP232DeviceID::modeTCPClient   ? 206
                                    : operatingMode == VIP232DeviceID::modeTCPServer ? 205
                                                                                     : 0;
        if (description != 0)
        {
            VLookAndFeel::VdrawCaption(g, vgetMessage(description), { valueX, modeSectionTop + 45, width - 265, 60 },
                                       juce::Justification::topLeft, vlabelFont(), juce::Colour(label),
                                       juce::Colour(background));
        }
    }
    if (serialSectionShown)
    {
        vdrawSection(g, width, serialSectionTop, 130, vgetText(605));
        vdrawLabel(g, vgetText(607), serialSectionTop + 20);
        vdrawLabel(g, vgetText(608), serialSectionTop + 45);
        vdrawLabel(g, vgetText(609), serialSectionTop + 70);
        vdrawLabel(g, vgetText(610), serialSectionTop + 95);
    }
    if (targetSectionShown)
    {
        vdrawSection(g, width, targetSectionTop, 80, vgetText(611));
        vdrawLabel(g, vgetText(616), targetSectionTop + 20);
        vdrawLabel(g, vgetText(612), targetSectionTop + 45);
    }
}
