#include "ui/dialogs/console/VConsoleNewPresetDialog.h"

#include "boxes/VMessageBoxes.h"
#include "core/lifetime/VSingletonHolder.h"
#include "core/log/VDebugLog.h"
#include "core/text/VLocalisedText.h"
#include "model/VProjectPresetContainer.h"
#include "ui/dialogs/console/VConsoleDialogs.h"
#include "ui/dialogs/setup/VSetupScreenLook.h"
#include "ui/kit/VFontHeights.h"
#include "ui/kit/VScaledFonts.h"

namespace
{
constexpr int32_t vnumberTextID = 301; // "Select the Preset Number to use."
constexpr int32_t vnameTextID = 302;   // "Enter a unique preset name."
constexpr int32_t vmuteTextID = 300;   // "Mute device audio during Preset Action."
constexpr int32_t vokTextID = 79;
constexpr int32_t vcancelTextID = 80;
constexpr int32_t vinvalidNumberMessageID = 86;
constexpr int32_t vemptyNameMessageID = 87;
constexpr int32_t vduplicateNameMessageID = 88;
constexpr int32_t vaddFailedMessageID = 89;

VSingletonHolder<VConsoleNewPresetDialog>& vholder()
{
    static VSingletonHolder<VConsoleNewPresetDialog> holder("VConsoleNewPresetDialog", VShutdownRank::consoleDialogs);
    return holder;
}
} // namespace

VConsoleNewPresetDialog& VConsoleNewPresetDialog::getInstance()
{
    return vholder().VgetOrCreate([] { return std::unique_ptr<VConsoleNewPresetDialog>(new VConsoleNewPresetDialog()); });
}

void VConsoleNewPresetDialog::VdeleteInstance() { vholder().VdeleteInstance(); }

VConsoleNewPresetDialog::VConsoleNewPresetDialog()
{
    heading.setJustificationType(juce::Justification::centred);
    heading.setColour(juce::Label::textColourId, juce::Colours::black);
    heading.setMinimumHorizontalScale(0.6f);
    for (auto* prompt : { &numberLabel, &nameLabel })
    {
        prompt->setJustificationType(juce::Justification::centredLeft);
        prompt->setColour(juce::Label::textColourId, VConsoleDialogColours::prompt);
    }
    numberChoice.setColour(juce::ComboBox::textColourId, juce::Colours::black);
    nameEditor.setColour(juce::TextEditor::textColourId, juce::Colours::black);
    muteToggle.setToggleState(false, juce::dontSendNotification);
    addAndMakeVisible(heading);
    addAndMakeVisible(numberLabel);
    addAndMakeVisible(numberChoice);
    addAndMakeVisible(nameLabel);
    addAndMakeVisible(nameEditor);
    addAndMakeVisible(muteToggle);
    addAndMakeVisible(okButton);
    addAndMakeVisible(cancelButton);
    nameEditor.onReturnKey = [this] { VconfirmPreset(); };
    okButton.onClick = [this] { VconfirmPreset(); };
    cancelButton.onClick = [this] { VdeliverResult(dismissedResult); };
    setWantsKeyboardFocus(true);
    setSize(480, 260);
    VsetPresetContainer(nullptr, {});
}

VConsoleNewPresetDialog::~VConsoleNewPresetDialog() = default;

void VConsoleNewPresetDialog::VsetPresetContainer(VProjectPresetContainer* presetList, const juce::String& headingText)
{
    presets = presetList;
    numberLabel.setText(vgetText(vnumberTextID), juce::dontSendNotification);
    nameLabel.setText(vgetText(vnameTextID), juce::dontSendNotification);
    muteToggle.setButtonText(vgetText(vmuteTextID));
    okButton.setButtonText(vgetText(vokTextID));
    cancelButton.setButtonText(vgetText(vcancelTextID));
    if (presets == nullptr)
        return;
    heading.setText(headingText, juce::dontSendNotification);
    nameEditor.clear();
    numberChoice.clear(juce::dontSendNotification);
    const auto names = presets->VgetPresetNameTable();
    for (int32_t number = 0; number < vprojectPresetCount; ++number)
        if (names[static_cast<size_t>(number)] == nullptr || names[static_cast<size_t>(number)]->isEmpty())
            numberChoice.addItem(juce::String(number + 1), number + 1);
    if (numberChoice.getNumItems() > 0)
        numberChoice.setSelectedItemIndex(0, juce::dontSendNotification);
    // Choosing another number later leaves the offered name as it is.
    nameEditor.setText(vgetText(705) + " " + juce::String(numberChoice.getSelectedId()), false);
    resized();
}

int32_t VConsoleNewPresetDialog::VgetChosenPresetNumber() const
{
    const int id = numberChoice.getSelectedId();
    return id > 0 ? id - 1 : dismissedResult;
}

void VConsoleNewPresetDialog::VsetChosenPresetNumber(int32_t presetNumber)
{
    numberChoice.setSelectedId(presetNumber + 1, juce::sendNotificationSync);
}

void VConsoleNewPresetDialog::VsetPresetName(const juce::String& name)
{
    nameEditor.setText(name, true);
}

void VConsoleNewPresetDialog::VconfirmPreset()
{
    const int32_t number = VgetChosenPresetNumber();
    const auto name = nameEditor.getText();
    const bool mute = muteToggle.getToggleState();
    if (presets == nullptr || number < 0 || number >= vprojectPresetCount)
    {
        vshowWarningBox(vgetMessage(vinvalidNumberMessageID));
        return;
    }
    const auto names = presets->VgetPresetNameTable();
    if (const auto* held = names[static_cast<size_t>(number)]; held != nullptr && held->isNotEmpty())
    {
        vshowWarningBox(vgetMessage(vinvalidNumberMessageID));
        return;
    }
    if (name.isEmpty())
    {
        vshowWarningBox(vgetMessage(vemptyNameMessageID));
        return;
    }
    for (const auto* held : names)
        if (held != nullptr && *held == name)
        {
            vshowWarningBox(vgetMessage(vduplicateNameMessageID));
            nameEditor.clear();
            return;
        }
    if (! presets->VaddProjectPresetData(static_cast<uint16_t>(number), name, mute))
    {
        VDEBUG_LOG(error, "VConsoleNewPresetDialog::VconfirmPreset: The preset list refused the preset. Name : " + name);
        vshowWarningBox(vgetMessage(vaddFailedMessageID));
        VdeliverResult(dismissedResult);
        return;
    }
    presets->VsetModified(true);
    VdeliverResult(number);
}

bool VConsoleNewPresetDialog::keyPressed(const juce::KeyPress& key)
{
    if (key == juce::KeyPress::escapeKey)
    {
        VdeliverResult(dismissedResult);
        return true;
    }
    return false;
}

void VConsoleNewPresetDialog::paint(juce::Graphics& g)
{
    g.fillAll(VConsoleDialogColours::windowBackground);
    g.setColour(VConsoleDialogColours::outline);
    g.drawRect(getLocalBounds(), 1);
}

void VConsoleNewPresetDialog::resized()
{
    vsetScaledFont(heading, 18.0f);
    for (auto* label : { &numberLabel, &nameLabel })
        vsetScaledFont(*label, 15.0f);
    vsetScaledFont(nameEditor, 15.0f);
    const int32_t w = getWidth();
    const int32_t h = getHeight();
    const int32_t a = juce::jmin(w - 40, 400);
    const int32_t x = (w - a) / 2;
    heading.setBounds(x, 20, a, 25);
    numberLabel.setBounds(x, 50, a, 20);
    numberChoice.setBounds(x, 75, a, 20);
    nameLabel.setBounds(x, 100, a, 20);
    nameEditor.setBounds(x, 125, a, 20);
    muteToggle.setBounds(x, 165, a, 20);
    VSetupScreenLook::vlayOutOkAndCancel(w, h - 40, okButton, cancelButton);
}
