#include "ui/dialogs/console/VConsoleNewPresetDialog.h"

#include "core/lifetime/VSingletonHolder.h"
#include "core/log/VDebugLog.h"
#include "core/text/VLocalisedText.h"
#include "model/VProjectPresetContainer.h"
#include "ui/kit/VFontHeights.h"

namespace
{
constexpr int32_t vnumberTextID = 301; // "Select the Preset Number to use."
constexpr int32_t vnameTextID = 304;   // "Preset Name"
constexpr int32_t vokTextID = 79;
constexpr int32_t vcancelTextID = 80;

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
    heading.setJustificationType(juce::Justification::centredLeft);
    heading.setColour(juce::Label::textColourId, juce::Colours::black);
    numberLabel.setColour(juce::Label::textColourId, juce::Colours::black);
    nameLabel.setColour(juce::Label::textColourId, juce::Colours::black);
    addAndMakeVisible(heading);
    addAndMakeVisible(numberLabel);
    addAndMakeVisible(numberChoice);
    addAndMakeVisible(nameLabel);
    addAndMakeVisible(nameEditor);
    addAndMakeVisible(okButton);
    addAndMakeVisible(cancelButton);
    nameEditor.onTextChange = [this] { vupdateOkButton(); };
    nameEditor.onReturnKey = [this] { okButton.triggerClick(); };
    numberChoice.onChange = [this] { vupdateOkButton(); };
    okButton.onClick = [this] {
        if (VcreatePreset())
            VdeliverResult(VgetChosenPresetNumber());
    };
    cancelButton.onClick = [this] { VdeliverResult(dismissedResult); };
    setWantsKeyboardFocus(true);
    setSize(440, 190);
    VsetPresetContainer(nullptr, {});
}

VConsoleNewPresetDialog::~VConsoleNewPresetDialog() = default;

void VConsoleNewPresetDialog::VsetPresetContainer(VProjectPresetContainer* presetList, const juce::String& headingText)
{
    presets = presetList;
    heading.setText(headingText, juce::dontSendNotification);
    numberLabel.setText(vgetText(vnumberTextID), juce::dontSendNotification);
    nameLabel.setText(vgetText(vnameTextID), juce::dontSendNotification);
    okButton.setButtonText(vgetText(vokTextID));
    cancelButton.setButtonText(vgetText(vcancelTextID));
    numberChoice.clear(juce::dontSendNotification);
    if (presets != nullptr)
    {
        const auto names = presets->VgetPresetNameTable();
        for (int32_t number = 0; number < vprojectPresetCount; ++number)
            if (names[static_cast<size_t>(number)] == nullptr)
                numberChoice.addItem(juce::String(number + 1), number + 1);
    }
    if (numberChoice.getNumItems() > 0)
        numberChoice.setSelectedItemIndex(0, juce::dontSendNotification);
    nameEditor.clear();
    vupdateOkButton();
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

bool VConsoleNewPresetDialog::VcreatePreset()
{
    const int32_t number = VgetChosenPresetNumber();
    const auto name = nameEditor.getText().trim();
    if (presets == nullptr || number < 0 || name.isEmpty())
        return false;
    if (! presets->VaddProjectPresetData(static_cast<uint16_t>(number), name, true))
    {
        VDEBUG_LOG(debug, "VConsoleNewPresetDialog::VcreatePreset: The preset list refused the preset. Name : " + name);
        return false;
    }
    presets->VsetModified(true);
    return true;
}

void VConsoleNewPresetDialog::vupdateOkButton()
{
    const auto name = nameEditor.getText().trim();
    bool nameFree = name.isNotEmpty();
    if (presets != nullptr && nameFree)
        for (const auto* held : presets->VgetPresetNameTable())
            if (held != nullptr && *held == name)
                nameFree = false;
    okButton.setEnabled(presets != nullptr && VgetChosenPresetNumber() >= 0 && nameFree);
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
    g.fillAll(juce::Colour(0xFFD3D3D3));
}

void VConsoleNewPresetDialog::resized()
{
    const float fontHeight = VFontHeight15();
    for (auto* label : { &heading, &numberLabel, &nameLabel })
        label->setFont(juce::Font(fontHeight));
    heading.setFont(juce::Font(fontHeight, juce::Font::bold));
    nameEditor.setFont(juce::Font(fontHeight));
    const int rowHeight = juce::roundToInt(fontHeight) + 10;
    auto area = getLocalBounds().reduced(12);
    heading.setBounds(area.removeFromTop(rowHeight));
    area.removeFromTop(6);
    auto numberRow = area.removeFromTop(rowHeight);
    numberChoice.setBounds(numberRow.removeFromRight(90));
    numberLabel.setBounds(numberRow);
    area.removeFromTop(6);
    auto nameRow = area.removeFromTop(rowHeight);
    nameLabel.setBounds(nameRow.removeFromLeft(juce::jmin(nameRow.getWidth() / 3, 140)));
    nameEditor.setBounds(nameRow);
    auto buttons = area.removeFromBottom(rowHeight + 4);
    cancelButton.setBounds(buttons.removeFromRight(100));
    buttons.removeFromRight(10);
    okButton.setBounds(buttons.removeFromRight(100));
}
