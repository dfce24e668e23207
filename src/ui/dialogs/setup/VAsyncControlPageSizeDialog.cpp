#include "ui/dialogs/setup/VAsyncControlPageSizeDialog.h"

#include "core/lifetime/VSingletonHolder.h"
#include "core/text/VLocalisedText.h"
#include "ui/dialogs/setup/VSetupScreenLook.h"
#include "ui/kit/VFontHeights.h"

namespace
{
constexpr int32_t vtitleTextID = 423;      // "Select Panel Size"
constexpr int32_t vcustomSizeTextID = 424; // "Custom Defined Size"
constexpr int32_t vwidthTextID = 118;
constexpr int32_t vheightTextID = 119;
constexpr int32_t vokTextID = 79;
constexpr int32_t vcancelTextID = 80;

const juce::Colour vtextColour { 0xFF555555 };
const juce::Colour vfieldColour { 0xFFEEEEEE };
const juce::Colour vdisabledFieldColour { 0xFF9A9A9A };
const juce::Colour vbackgroundColour { 0xFFBFC6CD };

VSingletonHolder<VAsyncControlPageSizeDialog>& vholder()
{
    static VSingletonHolder<VAsyncControlPageSizeDialog> holder("VAsyncControlPageSizeDialog",
                                                                VShutdownRank::consoleDialogs);
    return holder;
}
} // namespace

VAsyncControlPageSizeDialog& VAsyncControlPageSizeDialog::getInstance()
{
    return vholder().VgetOrCreate(
        [] { return std::unique_ptr<VAsyncControlPageSizeDialog>(new VAsyncControlPageSizeDialog()); });
}

void VAsyncControlPageSizeDialog::deleteInstance() { vholder().VdeleteInstance(); }

VAsyncControlPageSizeDialog::VAsyncControlPageSizeDialog()
{
    const juce::Font font(VFontHeight15());
    titleLabel.setJustificationType(juce::Justification::centredLeft);
    for (auto* label : { &titleLabel, &widthLabel, &heightLabel })
    {
        label->setFont(font);
        label->setColour(juce::Label::textColourId, vtextColour);
        addAndMakeVisible(*label);
    }
    widthLabel.setJustificationType(juce::Justification::centredRight);
    heightLabel.setJustificationType(juce::Justification::centredRight);
    sizeList.setJustificationType(juce::Justification::centred);
    sizeList.setColour(juce::ComboBox::backgroundColourId, vfieldColour);
    sizeList.addListener(this);
    addAndMakeVisible(sizeList);

    for (auto* editor : { &widthEditor, &heightEditor })
    {
        editor->setFont(font);
        editor->setColour(juce::TextEditor::backgroundColourId, vfieldColour);
        editor->addListener(this);
        addAndMakeVisible(*editor);
    }

    okButton.addListener(this);
    cancelButton.addListener(this);
    addAndMakeVisible(okButton);
    addAndMakeVisible(cancelButton);
    vapplyTexts();
    setSize(400, 180);
}

VAsyncControlPageSizeDialog::~VAsyncControlPageSizeDialog() = default;

void VAsyncControlPageSizeDialog::VsetDefaultSize() { setBounds(0, 0, 350, 180); }

void VAsyncControlPageSizeDialog::VsetPanelSize(int width, int height, int count, const juce::StringArray& presetNames,
                                                const int* widths, const int* heights, bool allowCustom)
{
    panelWidth = width;
    panelHeight = height;
    presetCount = count;
    presetWidths = widths;
    presetHeights = heights;
    answered = false;
    // The texts follow the language of the moment: the dialog lives for the whole run.
    vapplyTexts();

    if (presetCount <= 0 && allowCustom)
    {
        vshowSize(true);
        return;
    }
    const bool presetsPresent = presetWidths != nullptr && presetHeights != nullptr;
    sizeList.clear(juce::dontSendNotification);
    for (int index = 0; index < presetCount; ++index)
        sizeList.addItem(presetNames[index], index + 1);
    if (allowCustom)
        sizeList.addItem(vgetText(vcustomSizeTextID), customSizeItemId);

    for (int index = 0; presetsPresent && index < presetCount; ++index)
        if (presetWidths[index] == panelWidth && presetHeights[index] == panelHeight)
        {
            sizeList.setSelectedId(index + 1, juce::dontSendNotification);
            vshowSize(false);
            return;
        }
    if (allowCustom)
        sizeList.setSelectedId(customSizeItemId, juce::dontSendNotification);
    vshowSize(allowCustom);
}

void VAsyncControlPageSizeDialog::vapplyTexts()
{
    titleLabel.setText(vgetText(vtitleTextID), juce::dontSendNotification);
    widthLabel.setText(vgetText(vwidthTextID) + " :", juce::dontSendNotification);
    heightLabel.setText(vgetText(vheightTextID) + " :", juce::dontSendNotification);
    okButton.setButtonText(vgetText(vokTextID));
    cancelButton.setButtonText(vgetText(vcancelTextID));
}

void VAsyncControlPageSizeDialog::VgetPanelSize(int& width, int& height) const noexcept
{
    width = panelWidth;
    height = panelHeight;
}

bool VAsyncControlPageSizeDialog::VisValidPanelSize(const juce::String& text)
{
    if (text.isEmpty() || ! text.containsOnly("0123456789"))
        return false;
    // Leading zeros do not count; more than four digits are out of range anyway and must not overflow.
    const auto digits = text.trimCharactersAtStart("0");
    if (digits.length() > 4)
        return false;
    const int value = digits.getIntValue();
    return value >= minimumPanelSize && value <= maximumPanelSize;
}

void VAsyncControlPageSizeDialog::vshowSize(bool customState)
{
    widthEditor.setText(juce::String(panelWidth), false);
    heightEditor.setText(juce::String(panelHeight), false);
    for (auto* editor : { &widthEditor, &heightEditor })
    {
        editor->setEnabled(customState);
        editor->setColour(juce::TextEditor::backgroundColourId, customState ? vfieldColour : vdisabledFieldColour);
    }
}

void VAsyncControlPageSizeDialog::vstoreField(juce::TextEditor& editor)
{
    const auto text = editor.getText();
    int& stored = &editor == &widthEditor ? panelWidth : panelHeight;
    if (VisValidPanelSize(text))
        stored = text.getIntValue();
    editor.setText(juce::String(stored), false);
}

void VAsyncControlPageSizeDialog::buttonClicked(juce::Button* button)
{
    if (button == &okButton)
    {
        // A size typed without Return is the one the user sees: it is the answer's before anyone is told.
        for (auto* editor : { &widthEditor, &heightEditor })
            if (editor->isEnabled())
                vstoreField(*editor);
        answered = true;
        VdeliverResult(okResult);
    }
    else if (button == &cancelButton)
        vcancel();
}

void VAsyncControlPageSizeDialog::vcancel()
{
    vclearAnswer();
    VdeliverResult(cancelResult);
}

void VAsyncControlPageSizeDialog::VdialogDismissed() { vclearAnswer(); }

void VAsyncControlPageSizeDialog::vclearAnswer()
{
    answered = true;
    panelWidth = 0;
    panelHeight = 0;
}

bool VAsyncControlPageSizeDialog::keyPressed(const juce::KeyPress& key)
{
    if (key != juce::KeyPress::escapeKey)
        return false;
    vcancel();
    return true;
}

void VAsyncControlPageSizeDialog::comboBoxChanged(juce::ComboBox* comboBox)
{
    if (comboBox != &sizeList)
        return;
    const int itemId = sizeList.getSelectedId();
    bool customState = false;
    if (itemId == customSizeItemId)
        customState = true;
    else if (itemId >= 1 && itemId <= presetCount && presetWidths != nullptr && presetHeights != nullptr)
    {
        panelWidth = presetWidths[itemId - 1];
        panelHeight = presetHeights[itemId - 1];
    }
    vshowSize(customState);
}

void VAsyncControlPageSizeDialog::textEditorReturnKeyPressed(juce::TextEditor& editor) { vstoreField(editor); }

// Escape means Cancel here as everywhere in the dialog: the field drops what was typed and the dialog ends with 1.
void VAsyncControlPageSizeDialog::textEditorEscapeKeyPressed(juce::TextEditor& editor)
{
    editor.setText(juce::String(&editor == &widthEditor ? panelWidth : panelHeight), false);
    vcancel();
}

void VAsyncControlPageSizeDialog::textEditorFocusLost(juce::TextEditor& editor)
{
    if (! answered)
        vstoreField(editor);
}

void VAsyncControlPageSizeDialog::paint(juce::Graphics& g)
{
    g.fillAll(vbackgroundColour);
    g.setColour(vtextColour);
    g.drawRect(getLocalBounds().toFloat(), 1.0f);
}

void VAsyncControlPageSizeDialog::resized()
{
    const int width = getWidth();
    const int height = getHeight();
    const int rowWidth = juce::jmin(width - 60, 400);
    const int cellWidth = rowWidth / 4;
    const int x = (width - rowWidth) / 2;
    titleLabel.setBounds(x, 20, rowWidth, 20);
    sizeList.setBounds(x, 45, rowWidth, 20);
    widthLabel.setBounds(x, 85, cellWidth, 20);
    widthEditor.setBounds(x + cellWidth, 85, cellWidth, 20);
    heightLabel.setBounds(x + 2 * cellWidth, 85, cellWidth, 20);
    heightEditor.setBounds(x + 3 * cellWidth, 85, cellWidth, 20);
    VSetupScreenLook::vlayOutOkAndCancel(width, height - 40, okButton, cancelButton);
}
