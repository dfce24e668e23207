#include "VDeviceSetupGeneralScreen.h"

#include "VSetupFieldChecks.h"
#include "VSetupScreenLook.h"
#include "boxes/VMessageBoxes.h"
#include "core/text/VLocalisedText.h"
#include "proxy/VCastorinPhysicalDevice.h"
#include "proxy/VPhysicalDeviceManager.h"
#include "ui/kit/VLookAndFeel.h"

using namespace VSetupScreenLook;

namespace
{
constexpr int32_t requestSentMessage = 250;
constexpr int32_t notConfirmedMessage = 251;
} // namespace

VDeviceSetupGeneralScreen::VDeviceSetupGeneralScreen()
{
    vprepareEditor(nameEditor);
    nameEditor.addListener(this);
    cancelButton.setButtonText(vgetText(80));
    modifyButton.setButtonText(vgetText(220));
    clearPasswordButton.setButtonText(vgetText(222));
    changePasswordButton.setButtonText(vgetText(223));
    remoteResetButton.setButtonText(vgetText(218));
    for (auto* button : { &cancelButton, &modifyButton, &clearPasswordButton, &changePasswordButton, &remoteResetButton })
        button->addListener(this);

    renameConfirmation.onOutcome = [this](bool confirmed) {
        vshowInformationMessage(vgetMessage(confirmed ? 49 : notConfirmedMessage));
        if (! renaming && VgetPhysicalDevice() != nullptr)
            nameEditor.setText(VgetPhysicalDevice()->VgetDeviceName(), true);
        repaint();
    };
    // The console logs in with the new password once the device reports it: before that the device's report
    // still carries the old one, which the login is checked against.
    passwordConfirmation.onOutcome = [this](bool confirmed) {
        const juce::String password = requestedPassword;
        requestedPassword = {};
        auto* device = VgetCastorinDevice();
        if (! confirmed || device == nullptr)
        {
            vshowInformationMessage(vgetMessage(notConfirmedMessage));
            return;
        }
        const bool loggedIn = device->VloginDevice(password, false);
        vshowInformationMessage(vgetMessage(! loggedIn ? 44 : password.isEmpty() ? 45 : 43));
        repaint();
    };
}

VDeviceSetupGeneralScreen::~VDeviceSetupGeneralScreen()
{
    renameConfirmation.Vcancel();
    passwordConfirmation.Vcancel();
    VDeviceSetupScreen::VreleasePhysicalDevice();
}

void VDeviceSetupGeneralScreen::VsetPhysicalDevice(VPhysicalDevice* device)
{
    renameConfirmation.Vcancel();
    passwordConfirmation.Vcancel();
    requestedPassword = {};
    VDeviceSetupScreen::VsetPhysicalDevice(device);
    auto* castorin = VgetCastorinDevice();
    nameSectionShown = identitySectionShown = device != nullptr;
    securitySectionShown = castorin != nullptr && castorin->VsupportPassword();
    resetSectionShown = castorin != nullptr && castorin->VsupportRemoteReset();
    renaming = false;
    nameEditor.removeListener(this);
    modifyButton.setButtonText(vgetText(220));
    const bool online = device != nullptr && device->VisOnline();

    int32_t y = 10;
    if (device != nullptr)
    {
        nameSectionTop = 10;
        y = 75;
        vshowChild(*this, nameEditor);
        nameEditor.setText(device->VgetDeviceName(), true);
        vsetFieldOpen(nameEditor, false);
        vshowChild(*this, modifyButton);
        modifyButton.setEnabled(online);
        vremoveChild(*this, cancelButton);
        identitySectionTop = y;
        y += 115;
    }
    else
    {
        vremoveChild(*this, nameEditor);
        vremoveChild(*this, modifyButton);
        modifyButton.setEnabled(false);
        vremoveChild(*this, cancelButton);
    }

    if (securitySectionShown)
    {
        passwordProtected = castorin->VisPasswordProtected();
        changePasswordButton.setButtonText(vgetText(passwordProtected ? 223 : 224));
        changePasswordButton.setEnabled(online);
        clearPasswordButton.setEnabled(online && passwordProtected);
        securitySectionTop = y;
        y += 65;
        vshowChild(*this, clearPasswordButton);
        vshowChild(*this, changePasswordButton);
    }
    else
    {
        passwordProtected = false;
        vremoveChild(*this, clearPasswordButton);
        vremoveChild(*this, changePasswordButton);
    }

    if (resetSectionShown)
    {
        resetSectionTop = y;
        y += 65;
        vshowChild(*this, remoteResetButton);
        remoteResetButton.setEnabled(online);
    }
    else
    {
        vremoveChild(*this, remoteResetButton);
        remoteResetButton.setEnabled(false);
    }
    setBounds(0, 0, getWidth(), y);
    resized();
    repaint();
}

void VDeviceSetupGeneralScreen::VreleasePhysicalDevice()
{
    renameConfirmation.Vcancel();
    passwordConfirmation.Vcancel();
    requestedPassword = {};
    VDeviceSetupScreen::VreleasePhysicalDevice();
}

void VDeviceSetupGeneralScreen::changeListenerCallback(juce::ChangeBroadcaster*)
{
    // A rename the device did not take: said at once, and the name it keeps shown again.
    if (auto* device = VgetCastorinDevice(); device != nullptr && renameConfirmation.VisWaiting() && device->VhasRenameFailed())
    {
        renameConfirmation.Vcancel();
        vshowInformationMessage(vgetMessage(50));
        if (! renaming && VisStillAttached(device))
            nameEditor.setText(device->VgetDeviceName(), true);
    }
    renameConfirmation.VdeviceReported();
    passwordConfirmation.VdeviceReported();
    repaint();
}

void VDeviceSetupGeneralScreen::buttonClicked(juce::Button* button)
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
    else if (button == &remoteResetButton)
    {
        auto* device = VgetCastorinDevice();
        if (device != nullptr && VaskLoginWhenNeeded()
            && vshowOkCancelBox(vgetMessage(31) + device->VgetDeviceName() + vgetMessage(36))
            && VisStillAttached(device))
            device->VremoteResetDevice();
    }
    else if (button == &clearPasswordButton)
    {
        vclearPassword();
    }
    else if (button == &changePasswordButton)
    {
        vchangePassword();
    }
    resized();
    repaint();
}

void VDeviceSetupGeneralScreen::textEditorReturnKeyPressed(juce::TextEditor& editor)
{
    if (&editor == &nameEditor && renaming && ! VrenameDevice())
        VcancelRename();
}

void VDeviceSetupGeneralScreen::textEditorEscapeKeyPressed(juce::TextEditor& editor)
{
    if (&editor == &nameEditor)
        VcancelRename();
}

void VDeviceSetupGeneralScreen::vcloseNameEditor()
{
    vsetNameRowEditing(*this, nameEditor, modifyButton, cancelButton, this, false);
}

bool VDeviceSetupGeneralScreen::VrenameDevice()
{
    renaming = false;
    nameEditor.removeListener(this);
    auto* device = VgetCastorinDevice();
    if (device == nullptr)
        return false;

    const juce::String oldName = device->VgetDeviceName();
    const juce::String newName = nameEditor.getText();
    const int32_t refusal = vcheckNewDeviceName(newName, oldName,
                                                VPhysicalDeviceManager::VgetInstance().VisDeviceNameFree(newName));
    if (refusal != 0)
    {
        vshowWarningBox(vgetMessage(refusal));
        if (refusal != 101 && VisStillAttached(device))
            nameEditor.setText(device->VgetDeviceName(), true);
        return false;
    }

    bool result = false;
    if (vshowYesNoBox(vgetMessage(103) + "\"" + newName + "\"" + vgetMessage(36)) && VisStillAttached(device)
        && VaskLoginWhenNeeded())
    {
        if (device->VsetDeviceName(newName))
        {
            result = true;
            requestedName = newName;
            renameConfirmation.VstartWaiting([this] {
                auto* attached = VgetPhysicalDevice();
                return attached != nullptr && attached->VgetDeviceName() == requestedName;
            });
        }
        else
        {
            vshowInformationMessage(vgetMessage(50));
            if (VisStillAttached(device))
                nameEditor.setText(device->VgetDeviceName(), true);
        }
    }
    vcloseNameEditor();
    return result;
}

void VDeviceSetupGeneralScreen::VcancelRename()
{
    renaming = false;
    vcloseNameEditor();
    nameEditor.setText(VgetPhysicalDevice() != nullptr ? VgetPhysicalDevice()->VgetDeviceName() : juce::String(), true);
}

bool VDeviceSetupGeneralScreen::vcheckCurrentPassword()
{
    auto* device = VgetCastorinDevice();
    if (device == nullptr)
        return false;
    if (! device->VisPasswordProtected())
        return true;
    juce::String typed;
    if (! vshowTextInputDialog(vgetText(223), vgetMessage(40), typed, VTextInputEntry::masked)
        || ! VisStillAttached(device))
        return false;
    const juce::String upperCased = typed.toUpperCase();
    if (! vpasswordsMatch(upperCased, device->VgetDevicePassword()))
    {
        vshowWarningBox(vgetMessage(47));
        return false;
    }
    // the typed password is the device's: it logs this console in too
    if (! device->VisLoggedIn())
        device->VloginDevice(upperCased, false);
    return true;
}

void VDeviceSetupGeneralScreen::vclearPassword()
{
    auto* device = VgetCastorinDevice();
    if (device == nullptr || ! vcheckCurrentPassword())
        return;
    if (! vshowYesNoBox(vgetMessage(48)) || ! VisStillAttached(device))
        return;
    vsendPassword({});
}

void VDeviceSetupGeneralScreen::vsendPassword(const juce::String& newPassword)
{
    auto* device = VgetCastorinDevice();
    if (device == nullptr || ! device->VsetDevicePassword(newPassword))
    {
        vshowInformationMessage(vgetMessage(44));
        return;
    }
    requestedPassword = newPassword;
    passwordConfirmation.VstartWaiting([this] {
        auto* attached = VgetCastorinDevice();
        if (attached == nullptr)
            return false;
        if (requestedPassword.isEmpty())
            return ! attached->VisPasswordProtected();
        return vpasswordsMatch(requestedPassword, attached->VgetDevicePassword());
    });
}

void VDeviceSetupGeneralScreen::vchangePassword()
{
    auto* device = VgetCastorinDevice();
    if (device == nullptr || ! vcheckCurrentPassword())
        return;
    juce::String newPassword, confirmation;
    if (! vshowTextInputDialog(vgetText(223), vgetMessage(41), newPassword, VTextInputEntry::masked)
        || ! VisStillAttached(device))
        return;
    if (! vshowTextInputDialog(vgetText(223), vgetMessage(42), confirmation, VTextInputEntry::masked)
        || ! VisStillAttached(device))
        return;
    newPassword = newPassword.toUpperCase();
    if (! vpasswordsMatch(newPassword, confirmation.toUpperCase()))
    {
        vshowInformationMessage(vgetMessage(46));
        return;
    }
    vsendPassword(newPassword);
}

void VDeviceSetupGeneralScreen::resized()
{
    const int32_t width = getWidth();
    if (nameSectionShown)
    {
        vlayOutNameRow(width, nameSectionTop + 20, nameEditor, modifyButton, cancelButton);
    }
    // 90 and 150 px wide, or as wide as their captions at full size as far as the section holds them
    // ("Passwort hinzufügen", "Gerät per Fern-Reset zurücksetzen" were squeezed to micro text): the password
    // buttons end 70 px short of the right side and share what the password state's line leaves them.
    if (securitySectionShown)
    {
        const auto state = vgetMessage(passwordProtected ? 39 : 38);
        const int32_t stateWidth = juce::roundToInt(std::ceil(vlabelFont().getStringWidthFloat(state)));
        const int32_t room = (width - valueRightMargin - labelX - stateWidth - 5) / 2;
        const int32_t changeWidth = VLookAndFeel::VgetButtonWidthInRoom(changePasswordButton, 90, 25, room);
        const int32_t clearWidth = VLookAndFeel::VgetButtonWidthInRoom(clearPasswordButton, 90, 25, room);
        const int32_t changeX = width - valueRightMargin - changeWidth;
        changePasswordButton.setBounds(changeX, securitySectionTop + 20, changeWidth, 25);
        clearPasswordButton.setBounds(changeX - clearWidth, securitySectionTop + 20, clearWidth, 25);
    }
    if (resetSectionShown)
    {
        const int32_t resetWidth = VLookAndFeel::VgetButtonWidthInRoom(remoteResetButton, 150, 25, width - 2 * frameX - 10);
        remoteResetButton.setBounds((width - resetWidth) / 2, resetSectionTop + 20, resetWidth, 25);
    }
}

void VDeviceSetupGeneralScreen::paint(juce::Graphics& g)
{
    const int32_t width = getWidth();
    g.fillAll(juce::Colour(background));
    auto* device = VgetPhysicalDevice();
    if (nameSectionShown)
    {
        vdrawSection(g, width, nameSectionTop, 55, vgetText(131),
                     renameConfirmation.VisWaiting() ? vgetMessage(requestSentMessage) : juce::String());
        vdrawLabel(g, vgetText(188), nameSectionTop + 20);
    }
    if (identitySectionShown)
    {
        const int32_t top = identitySectionTop;
        vdrawSection(g, width, top, 105, vgetText(196));
        vdrawIdentityRows(g, width, top, device);
    }
    if (securitySectionShown)
    {
        vdrawSection(g, width, securitySectionTop, 55, vgetText(217),
                     passwordConfirmation.VisWaiting() ? vgetMessage(requestSentMessage) : juce::String());
        if (device != nullptr)
            vdrawValue(g, vgetMessage(passwordProtected ? 39 : 38), labelX, securitySectionTop + 20,
                       clearPasswordButton.getX() - 5 - labelX);
    }
    if (resetSectionShown)
        vdrawSection(g, width, resetSectionTop, 55, vgetText(198));
}
