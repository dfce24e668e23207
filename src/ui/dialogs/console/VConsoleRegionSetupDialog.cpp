#include "ui/dialogs/console/VConsoleRegionSetupDialog.h"

#include "core/lifetime/VSingletonHolder.h"
#include "core/text/VLocalisedText.h"
#include "ui/dialogs/console/VConsoleDialogs.h"
#include "ui/kit/VFontHeights.h"
#include "ui/kit/VScaledFonts.h"

namespace
{
constexpr int32_t vmessageTextID = 533; // "Detected that this is the initial installation ..."
constexpr int32_t vokTextID = 79;

VSingletonHolder<VConsoleRegionSetupDialog>& vholder()
{
    static VSingletonHolder<VConsoleRegionSetupDialog> holder("VConsoleRegionSetupDialog",
                                                              VShutdownRank::consoleDialogs);
    return holder;
}
} // namespace

VConsoleRegionSetupDialog& VConsoleRegionSetupDialog::getInstance()
{
    return vholder().VgetOrCreate(
        [] { return std::unique_ptr<VConsoleRegionSetupDialog>(new VConsoleRegionSetupDialog()); });
}

void VConsoleRegionSetupDialog::deleteInstance() { vholder().VdeleteInstance(); }

VConsoleRegionSetupDialog::VConsoleRegionSetupDialog()
{
    messageLabel.setText(vgetText(vmessageTextID), juce::dontSendNotification);
    messageLabel.setJustificationType(juce::Justification::centred);
    messageLabel.setColour(juce::Label::textColourId, VConsoleDialogColours::fieldCaption);
    addAndMakeVisible(messageLabel);
    regionChoice.setJustificationType(juce::Justification::centred);
    regionChoice.setColour(juce::ComboBox::backgroundColourId, VConsoleDialogColours::fieldBackground);
    regionChoice.setTitle(vgetText(532));
    addAndMakeVisible(regionChoice);
    okButton.setButtonText(vgetText(vokTextID));
    okButton.addListener(this);
    addAndMakeVisible(okButton);
    vsetScaledFont(messageLabel, 15.0f);
    setSize(500, 230);
    VfillRegionList();
}

VConsoleRegionSetupDialog::~VConsoleRegionSetupDialog() = default;

void VConsoleRegionSetupDialog::VfillRegionList()
{
    regionChoice.clear(juce::dontSendNotification);
    // Region 0 (all regions) is a filter value, never a place.
    for (int32_t region = 1; region < static_cast<int32_t>(vregionNames.size()); ++region)
        regionChoice.addItem(vgetRegionText(region), region + 1);
    regionChoice.setSelectedItemIndex(0, juce::dontSendNotification);
}

int32_t VConsoleRegionSetupDialog::VgetSelectedRegion() const
{
    return regionChoice.getSelectedId() - 1;
}

void VConsoleRegionSetupDialog::buttonClicked(juce::Button* button)
{
    if (button == &okButton)
        VdeliverResult(VgetSelectedRegion());
}

void VConsoleRegionSetupDialog::paint(juce::Graphics& g)
{
    g.fillAll(VConsoleDialogColours::background);
}

void VConsoleRegionSetupDialog::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    messageLabel.setBounds(0, 20, w, 90);
    regionChoice.setBounds(50, 110, w - 100, 25);
    okButton.setBounds((w - 70) / 2, h - 40, 70, 30);
}
