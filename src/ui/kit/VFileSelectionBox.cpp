#include "ui/kit/VFileSelectionBox.h"

#include "core/text/VLocalisedText.h"
#include "ui/kit/VFontHeights.h"
#include "ui/kit/VLookAndFeel.h"
#include "ui/kit/VOwnedFileChooser.h"

#include <algorithm>

namespace
{
/** The buttons' usual height: half the usual 36 px box less the 1 px between path and buttons. */
constexpr int32_t vusualButtonHeight = 17;
} // namespace

VFileSelectionBox::VFileSelectionBox()
{
    pathEditor.setEnabled(false);
    pathEditor.setFont(juce::Font(VFontHeight12()));
    pathEditor.setColour(juce::TextEditor::backgroundColourId, juce::Colour(vboxEnabledColour));
    selectButton.setButtonText(vgetText(651));
    clearButton.setButtonText(vgetText(35));
    selectButton.addListener(this);
    clearButton.addListener(this);
    holder.addAndMakeVisible(pathEditor);
    holder.addAndMakeVisible(selectButton);
    holder.addAndMakeVisible(clearButton);
}

VFileSelectionBox::~VFileSelectionBox()
{
    selectButton.removeListener(this);
    clearButton.removeListener(this);
}

void VFileSelectionBox::VsetEnabled(bool shouldBeEnabled)
{
    pathEditor.setColour(juce::TextEditor::backgroundColourId,
                         juce::Colour(shouldBeEnabled ? vboxEnabledColour : vboxDisabledColour));
    selectButton.setEnabled(shouldBeEnabled);
    clearButton.setEnabled(shouldBeEnabled);
}

void VFileSelectionBox::VshowMixedValues()
{
    path = vmixedValuesMarker;
    pathEditor.setText(vmixedValuesMarker, false);
}

void VFileSelectionBox::VsetValue(const juce::String& newPath)
{
    if (VisMixed())
    {
        VshowMixedValues();
        return;
    }
    if (newPath == path)
        return;
    path = newPath;
    pathEditor.setText(path, false);
}

void VFileSelectionBox::VapplyChosenFile(const juce::File& chosen)
{
    const auto chosenPath = chosen.getFullPathName();
    if (chosenPath.isEmpty() || ! chosen.existsAsFile())
        return;
    if (chosenPath == vmixedValuesMarker || chosenPath == path)
        return;
    path = chosenPath;
    pathEditor.setText(path, false);
    VnotifyListeners(path);
}

void VFileSelectionBox::buttonClicked(juce::Button* button)
{
    if (button == &selectButton)
    {
        vopenChooser();
    }
    else if (button == &clearButton)
    {
        path = {};
        pathEditor.setText({}, false);
        VnotifyListeners(juce::String());
    }
}

int32_t VFileSelectionBox::VgetNeededHeight(int32_t usualHeight)
{
    // A 17 px button's caption box is lower than its font: near enough at the smaller font sizes, small at the
    // largest. There the box grows until its lower half holds the buttons as high as their captions need.
    VFileSelectionBox probe;
    int32_t buttons = vusualButtonHeight;
    for (auto* button : { &probe.selectButton, &probe.clearButton })
        buttons = std::max(buttons, VLookAndFeel::VgetButtonHeightForSmallCaption(*button, vusualButtonHeight, 2 * usualHeight));
    return std::max(usualHeight, 2 * (buttons + 1));
}

void VFileSelectionBox::VlayOutWidget()
{
    const int32_t half = height / 2;
    const int32_t buttonWidth = (width - 30) / 2;
    pathEditor.setBounds(0, 0, width, half);
    selectButton.setBounds(30, half + 1, buttonWidth, half - 1);
    clearButton.setBounds(width - buttonWidth, half + 1, buttonWidth, half - 1);
}

void VFileSelectionBox::vopenChooser()
{
    if (chooser != nullptr)
        return; // one chooser at a time
    chooser = std::make_unique<juce::FileChooser>(vgetMessage(7), juce::File(), filePattern);
    // The chooser belongs to the box, so a box deleted while it is open takes the chooser and its callback with
    // it. JUCE touches the chooser no more once the callback runs, so the callback may delete it.
    const auto modes = juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles;
    vlaunchFileChooserAboveOwner(*chooser, modes, [this](const juce::FileChooser& finished) {
        const auto chosen = finished.getResult();
        chooser.reset();
        VapplyChosenFile(chosen);
    });
}
