#include "VDanteDeviceSetupGeneralScreen.h"
#include "ui/kit/VLookAndFeel.h"

#include "VDanteNameRules.h"
#include "VSetupScreenLook.h"
#include "boxes/VMessageBoxes.h"
#include "core/text/VLocalisedText.h"
#include "devices/VDanteConnectionDetailDevice.h"
#include "devices/VDiscoveredDevice.h"

#include <algorithm>
#include <cmath>

using namespace VSetupScreenLook;

namespace
{
// The identity section's labels: vendor, product type and version, model, software and firmware, identify.
constexpr int32_t identityLabels[] = { 24, 343, 344, 353, 191, 192, 629 };
constexpr int32_t nameSectionHeight = 65;

constexpr int32_t identitySectionHeight = 240;
constexpr int32_t resetSectionHeight = 65;
} // namespace

VDanteDeviceSetupGeneralScreen::VDanteDeviceSetupGeneralScreen()
{
    identifyButton.setButtonText(vgetText(628));
    cancelButton.setButtonText(vgetText(80));
    modifyButton.setButtonText(vgetText(220));
    softResetButton.setButtonText(vgetText(342));
    for (auto* button : { &identifyButton, &cancelButton, &modifyButton, &softResetButton })
        button->addListener(this);
    vprepareEditor(nameEditor);
    // a longer name would not fit the routing's name field
    nameEditor.setInputRestrictions(vdanteNameBytes);
}

VDanteDeviceSetupGeneralScreen::~VDanteDeviceSetupGeneralScreen()
{
    vdetachListeners();
}

VDiscoveredDevice* VDanteDeviceSetupGeneralScreen::vmappedDevice() const
{
    auto* device = VgetDanteDevice();
    return device != nullptr ? device->VgetPhysicalDevice() : nullptr;
}

juce::String VDanteDeviceSetupGeneralScreen::vcurrentDanteName() const
{
    auto* mapped = vmappedDevice();
    return mapped != nullptr ? mapped->VgetDanteDeviceName() : juce::String();
}

uint32_t VDanteDeviceSetupGeneralScreen::vcapabilityMask() const
{
    auto* mapped = vmappedDevice();
    return mapped != nullptr ? mapped->VgetDanteCapabilityMask() : 0u;
}

void VDanteDeviceSetupGeneralScreen::vdetachListeners()
{
    if (auto* device = VgetDanteDevice())
        device->VremoveDanteDetailListener(this);
    VDanteDeviceSetupScreen::VreleaseDanteDevice();
}

void VDanteDeviceSetupGeneralScreen::VsetDanteDevice(VDanteConnectionDetailDevice* device, bool standAlone)
{
    vdetachListeners();
    VDanteDeviceSetupScreen::VsetDanteDevice(device, standAlone);

    nameSectionShown = identitySectionShown = resetSectionShown = true;
    softResetAllowed = standAlone && vmappedDevice() != nullptr && (vcapabilityMask() & softResetCapability) != 0;
    renameAllowed = standAlone;
    renaming = false;

    nameSectionTop = 10;
    int32_t height = 10 + nameSectionHeight;
    vshowChild(*this, nameEditor);
    nameEditor.setText(vcurrentDanteName(), false);
    // every attach starts read-only: editor closed, "Modify", no Cancel
    vsetNameRowEditing(*this, nameEditor, modifyButton, cancelButton, this, false);
    if (renameAllowed)
        vshowChild(*this, modifyButton);
    else
        vremoveChild(*this, modifyButton);

    identitySectionTop = height;
    height += identitySectionHeight;
    vshowChild(*this, identifyButton);
    resetSectionTop = height;
    height += resetSectionHeight;
    if (softResetAllowed)
        vshowChild(*this, softResetButton);
    else
        vremoveChild(*this, softResetButton);

    setBounds(0, 0, getWidth(), height);
    if (auto* attached = VgetDanteDevice())
        attached->VaddDanteDetailListener(this);
    resized();
    repaint();
}

void VDanteDeviceSetupGeneralScreen::VreleaseDanteDevice()
{
    vdetachListeners();
}

void VDanteDeviceSetupGeneralScreen::VcomponentDestroyed(VComponent* component)
{
    VDanteDeviceSetupScreen::VcomponentDestroyed(component);
}

void VDanteDeviceSetupGeneralScreen::changeListenerCallback(juce::ChangeBroadcaster*)
{
    repaint();
}

void VDanteDeviceSetupGeneralScreen::VdanteDetailChangedHandler()
{
    repaint();
}

void VDanteDeviceSetupGeneralScreen::buttonClicked(juce::Button* button)
{
    if (button == &modifyButton)
    {
        if (! renaming)
        {
            renaming = true;
            vsetNameRowEditing(*this, nameEditor, modifyButton, cancelButton, this, true);
        }
        else if (! VrenameDanteDevice())
        {
            VcancelRename();
        }
    }
    else if (button == &cancelButton)
    {
        VcancelRename();
    }
    else if (button == &softResetButton)
    {
        vsoftReset();
    }
    else if (button == &identifyButton)
    {
        // told only when there is a device to flash: an object that maps none sends nothing
        if (auto* device = VgetDanteDevice(); device != nullptr && vmappedDevice() != nullptr)
        {
            device->VsendDeviceIdentify();
            vshowInformationMessage(vgetMessage(222));
        }
    }
    resized();
    repaint();
}

void VDanteDeviceSetupGeneralScreen::vsoftReset()
{
    auto* device = VgetDanteDevice();
    if (device == nullptr)
        return;
    // the question runs a message loop in which the object may go (the screen is then detached)
    if (! vshowYesNoBox(vgetMessage(104) + "\"" + vcurrentDanteName() + "\"") || VgetDanteDevice() != device)
        return;
    device->VsendDeviceSoftReset();
    vshowInformationMessage(vgetMessage(105));
}

void VDanteDeviceSetupGeneralScreen::textEditorReturnKeyPressed(juce::TextEditor& editor)
{
    if (&editor == &nameEditor && renaming && ! VrenameDanteDevice())
        VcancelRename();
}

void VDanteDeviceSetupGeneralScreen::textEditorEscapeKeyPressed(juce::TextEditor& editor)
{
    if (&editor == &nameEditor && renaming)
        VcancelRename();
}

bool VDanteDeviceSetupGeneralScreen::VrenameDanteDevice()
{
    renaming = false;
    nameEditor.removeListener(this);
    auto* device = VgetDanteDevice();
    const juce::String oldName = vcurrentDanteName();
    const juce::String newName = nameEditor.getText();
    juce::String invalidCharacters;
    const int32_t refusal = vcheckNewDanteName(newName, oldName, invalidCharacters);
    if (refusal != 0)
    {
        vshowWarningBox(vgetMessage(refusal) + (refusal == 102 ? invalidCharacters : juce::String()));
        return false;
    }
    if (device == nullptr
        || ! vshowYesNoBox(vgetMessage(99) + "\"" + oldName + "\"" + vgetMessage(100) + "\"" + newName + "\""
                           + vgetMessage(36))
        || VgetDanteDevice() != device)
        return false;
    vsetNameRowEditing(*this, nameEditor, modifyButton, cancelButton, this, false);
    // the editor keeps the new name; the device's report confirms it
    device->VconfigSetDeviceName(newName);
    return true;
}

void VDanteDeviceSetupGeneralScreen::VcancelRename()
{
    renaming = false;
    vsetNameRowEditing(*this, nameEditor, modifyButton, cancelButton, this, false);
    nameEditor.setText(vcurrentDanteName(), false);
}

int32_t VDanteDeviceSetupGeneralScreen::VgetIdentityValueX() const
{
    // the identify label takes a second row where one is not enough; the others have one row each
    juce::StringArray labels;
    for (int32_t row = 0; row < 6; ++row)
        labels.add(vgetText(identityLabels[row]));
    return labelX + vlabelColumnWidth(labels, getWidth());
}

void VDanteDeviceSetupGeneralScreen::resized()
{
    const int32_t width = getWidth();
    if (nameSectionShown)
    {
        nameButtons = vlayOutNameRow(width, nameSectionTop + 20, nameEditor, modifyButton, cancelButton);
        // The fixed-name note stands where the buttons would: the editor gives it the width it needs at the label
        // font ("固定 Dante 名称。" was shrunk into the span of "修改").
        const int32_t noteWidth = juce::roundToInt(std::ceil(vlabelFont().getStringWidthFloat(vgetText(345)))) + 2;
        if (! renameAllowed && noteWidth > nameButtons.getWidth())
        {
            const int32_t noteX = juce::jmax(valueX + 100, nameButtons.getRight() - noteWidth);
            nameEditor.setSize(noteX - 5 - valueX, nameEditor.getHeight());
            nameButtons.setLeft(noteX);
        }
    }
    // 200 and 150 px wide, or as wide as their captions at full size where the section's frame holds them
    // ("Soft-Reset des Dante-Geräts" was squeezed into 150 px).
    if (identitySectionShown)
    {
        const int32_t identityValueX = VgetIdentityValueX();
        identifyButton.setBounds(identityValueX, identitySectionTop + 170,
                                 VLookAndFeel::VgetButtonWidthInRoom(identifyButton, 200, 25,
                                                                     width - identityValueX - frameX - 5),
                                 25);
    }
    if (resetSectionShown)
    {
        const int32_t resetWidth = VLookAndFeel::VgetButtonWidthInRoom(softResetButton, 150, 25, width - 2 * frameX - 10);
        softResetButton.setBounds((width - resetWidth) / 2, resetSectionTop + 20, resetWidth, 25);
    }
}

void VDanteDeviceSetupGeneralScreen::paint(juce::Graphics& g)
{
    const int32_t width = getWidth();
    g.fillAll(juce::Colour(background));
    if (nameSectionShown)
    {
        vdrawSection(g, width, nameSectionTop, 55, vgetText(131));
        vdrawLabel(g, vgetText(199), nameSectionTop + 20);
        if (! renameAllowed)
        {
            VLookAndFeel::VdrawCaption(g, vgetText(345), nameButtons.withHeight(rowHeight),
                                       juce::Justification::centredLeft, vlabelFont(), juce::Colour(explanation),
                                       juce::Colour(background));
        }
    }
    if (identitySectionShown)
    {
        vdrawSection(g, width, identitySectionTop, 230, vgetText(196));
        const int32_t column = VgetIdentityValueX() - labelX;
        for (int32_t row = 0; row < 6; ++row)
            vdrawLabel(g, vgetText(identityLabels[row]), identitySectionTop + 20 + 25 * row, 1, column);
        // the identify button's label has the rows beside the note below it ("Gerät identifizieren:")
        vdrawLabel(g, vgetText(identityLabels[6]), identitySectionTop + 170, vlabelRows(vgetText(identityLabels[6]), column),
                   column);
    }
    if (resetSectionShown)
    {
        vdrawSection(g, width, resetSectionTop, 55, vgetText(198));
        if (! softResetAllowed)
        {
            const bool resettable = (vcapabilityMask() & softResetCapability) != 0;
            // A translation too long for one line takes a second one inside the section, then a smaller font; its
            // lines keep 10 px from the frame's sides (they ran from edge to edge).
            VLookAndFeel::VdrawCaption(g, vgetMessage(resettable ? 109 : 110),
                                       { 60, resetSectionTop + 18, width - 120, 32 }, juce::Justification::centred,
                                       vlabelFont(), juce::Colour(label), juce::Colour(background));
        }
    }
    auto* mapped = vmappedDevice();
    if (VgetDanteDevice() == nullptr || ! identitySectionShown)
        return;
    const juce::String values[] = {
        mapped != nullptr ? mapped->VgetDanteVendorName() : juce::String(),
        mapped != nullptr ? mapped->VgetDanteProductType() : juce::String(),
        mapped != nullptr ? mapped->VgetDanteProductVersion() : juce::String(),
        mapped != nullptr ? mapped->VgetDanteModelName() : juce::String(),
        mapped != nullptr ? mapped->VgetDanteSoftwareVersion() : juce::String(),
        mapped != nullptr ? mapped->VgetDanteFirmwareVersion() : juce::String(),
    };
    const int32_t identityValueX = VgetIdentityValueX();
    const int32_t valueWidth = width - identityValueX - valueRightMargin;
    for (int32_t row = 0; row < 6; ++row)
        vdrawValue(g, values[row], identityValueX, identitySectionTop + 20 + 25 * row, valueWidth);
    // The note by the caption rule: wrapped between words, never broken inside one ("implement/ation"), inside the
    // section's frame (its second line crossed the frame's bottom edge).
    VLookAndFeel::VdrawCaption(g, vgetMessage(223), { identityValueX, identitySectionTop + 195, valueWidth, 34 },
                               juce::Justification::centredLeft, vlabelFont(), juce::Colour(label),
                               juce::Colours::transparentBlack);
}
