#include "VIP232DeviceSetupGeneralScreen.h"

#include "VSetupFieldChecks.h"
#include "VSetupScreenLook.h"
#include "boxes/VMessageBoxes.h"
#include "core/text/VLocalisedText.h"
#include "proxy/VIP232PhysicalDevice.h"
#include "proxy/VPhysicalDeviceManager.h"

using namespace VSetupScreenLook;

namespace
{
constexpr int32_t consoleNameMessage = 285;
} // namespace

VIP232DeviceSetupGeneralScreen::VIP232DeviceSetupGeneralScreen()
{
    vprepareEditor(nameEditor);
    nameEditor.addListener(this);
    modifyButton.setButtonText(vgetText(220));
    cancelButton.setButtonText(vgetText(80));
    modifyButton.addListener(this);
    cancelButton.addListener(this);
}

VIP232DeviceSetupGeneralScreen::~VIP232DeviceSetupGeneralScreen()
{
    VDeviceSetupScreen::VreleasePhysicalDevice();
}

void VIP232DeviceSetupGeneralScreen::VsetPhysicalDevice(VPhysicalDevice* device)
{
    VDeviceSetupScreen::VsetPhysicalDevice(device);
    nameSectionShown = identitySectionShown = true;
    renaming = false;
    nameEditor.removeListener(this);
    modifyButton.setButtonText(vgetText(220));
    const bool online = device != nullptr && device->VisOnline();
    nameSectionTop = 10;
    identitySectionTop = 75;
    vshowChild(*this, nameEditor);
    nameEditor.setText(device != nullptr ? device->VgetDeviceName() : juce::String(), true);
    vsetFieldOpen(nameEditor, false);
    vshowChild(*this, modifyButton);
    modifyButton.setEnabled(online);
    vremoveChild(*this, cancelButton);
    setBounds(0, 0, getWidth(), identitySectionTop + 115);
    resized();
    repaint();
}

void VIP232DeviceSetupGeneralScreen::changeListenerCallback(juce::ChangeBroadcaster*)
{
    if (! renaming)
        if (auto* device = VgetPhysicalDevice())
            modifyButton.setEnabled(device->VisOnline());
    repaint();
}

void VIP232DeviceSetupGeneralScreen::VphysicalDeviceOnlineStatusChanged(VDiscoveredDevice* device, bool online)
{
    if (! renaming && VgetPhysicalDevice() != nullptr)
        modifyButton.setEnabled(online);
    VDeviceSetupScreen::VphysicalDeviceOnlineStatusChanged(device, online);
}

void VIP232DeviceSetupGeneralScreen::buttonClicked(juce::Button* button)
{
    if (button == &modifyButton)
    {
        if (! renaming)
        {
            renaming = true;
            vsetNameRowEditing(*this, nameEditor, modifyButton, cancelButton, this, true);
        }
        else if (! VrenameDevice())
        {
            VcancelRename();
        }
    }
    else if (button == &cancelButton)
    {
        VcancelRename();
    }
    repaint();
}

void VIP232DeviceSetupGeneralScreen::textEditorReturnKeyPressed(juce::TextEditor& editor)
{
    if (&editor == &nameEditor && renaming && ! VrenameDevice())
        VcancelRename();
}

void VIP232DeviceSetupGeneralScreen::textEditorEscapeKeyPressed(juce::TextEditor& editor)
{
    if (&editor == &nameEditor)
        VcancelRename();
}

void VIP232DeviceSetupGeneralScreen::vcloseNameEditor()
{
    vsetNameRowEditing(*this, nameEditor, modifyButton, cancelButton, this, false);
}

bool VIP232DeviceSetupGeneralScreen::VrenameDevice()
{
    renaming = false;
    nameEditor.removeListener(this);
    auto* bridge = dynamic_cast<VIP232PhysicalDevice*>(VgetPhysicalDevice());
    if (bridge == nullptr)
        return false;
    const juce::String oldName = bridge->VgetDeviceName();
    const juce::String newName = nameEditor.getText();
    const int32_t refusal = vcheckNewDeviceName(newName, oldName,
                                                VPhysicalDeviceManager::VgetInstance().VisDeviceNameFree(newName));
    if (refusal != 0)
    {
        vshowWarningBox(vgetMessage(refusal));
        if (refusal != 101 && VisStillAttached(bridge))
            nameEditor.setText(bridge->VgetDeviceName(), true);
        return false;
    }
    if (! vshowYesNoBox(vgetMessage(103) + "\"" + newName + "\"" + vgetMessage(36)) || ! VisStillAttached(bridge))
        return false;
    if (! bridge->VsetConsoleName(newName))
    {
        vshowInformationMessage(vgetMessage(50)); // the name could not be kept
        return false;
    }
    vcloseNameEditor();
    vshowInformationMessage(vgetMessage(consoleNameMessage));
    return true;
}

void VIP232DeviceSetupGeneralScreen::VcancelRename()
{
    renaming = false;
    vcloseNameEditor();
    nameEditor.setText(VgetPhysicalDevice() != nullptr ? VgetPhysicalDevice()->VgetDeviceName() : juce::String(), true);
}

void VIP232DeviceSetupGeneralScreen::resized()
{
    if (! nameSectionShown)
        return;
    // the name row of every General screen: "Ändern" was squeezed into 50 px here
    vlayOutNameRow(getWidth(), nameSectionTop + 20, nameEditor, modifyButton, cancelButton);
}

void VIP232DeviceSetupGeneralScreen::paint(juce::Graphics& g)
{
    const int32_t width = getWidth();
    g.fillAll(juce::Colour(background));
    if (nameSectionShown)
    {
        vdrawSection(g, width, nameSectionTop, 55, vgetText(131));
        vdrawLabel(g, vgetText(188), nameSectionTop + 20);
    }
    if (! identitySectionShown)
        return;
    const int32_t top = identitySectionTop;
    vdrawSection(g, width, top, 105, vgetText(196));
    vdrawIdentityRows(g, width, top, VgetPhysicalDevice());
}
