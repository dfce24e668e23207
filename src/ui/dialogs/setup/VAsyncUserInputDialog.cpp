#include "ui/dialogs/setup/VAsyncUserInputDialog.h"

#include "core/lifetime/VSingletonHolder.h"
#include "core/text/VLocalisedText.h"
#include "ui/dialogs/setup/VSetupScreenLook.h"
#include "ui/kit/VFontHeights.h"

namespace
{
constexpr int32_t vokTextID = 79;
constexpr int32_t vcancelTextID = 80;

const juce::Colour vtextColour { 0xFF555555 };
const juce::Colour vfieldColour { 0xFFEEEEEE };
const juce::Colour vbackgroundColour { 0xFFBFC6CD };

VSingletonHolder<VAsyncUserInputDialog>& vholder()
{
    static VSingletonHolder<VAsyncUserInputDialog> holder("VAsyncUserInputDialog", VShutdownRank::consoleDialogs);
    return holder;
}
} // namespace

VAsyncUserInputDialog& VAsyncUserInputDialog::getInstance()
{
    return vholder().VgetOrCreate([] { return std::unique_ptr<VAsyncUserInputDialog>(new VAsyncUserInputDialog()); });
}

void VAsyncUserInputDialog::deleteInstance() { vholder().VdeleteInstance(); }

VAsyncUserInputDialog::VAsyncUserInputDialog()
    : fontHeight(static_cast<int>(VFontHeight18()))
{
    promptLabel.setJustificationType(juce::Justification::centredLeft);
    promptLabel.setColour(juce::Label::textColourId, vtextColour);
    inputEditor.setColour(juce::TextEditor::backgroundColourId, vfieldColour);
    inputEditor.addListener(this);
    okButton.addListener(this);
    cancelButton.addListener(this);
    for (auto* child : std::initializer_list<juce::Component*> { &promptLabel, &inputEditor, &okButton, &cancelButton })
        addAndMakeVisible(child);
    vapplyFont();
    vapplyTexts();
    setSize(400, 200);
}

VAsyncUserInputDialog::~VAsyncUserInputDialog() = default;

void VAsyncUserInputDialog::VsetInput(const juce::String& prompt, const juce::String& text)
{
    inputText = text;
    promptLabel.setText(prompt, juce::dontSendNotification);
    inputEditor.setText(text, false);
    // The texts follow the language of the moment: the dialog lives for the whole run.
    vapplyTexts();
}

void VAsyncUserInputDialog::vapplyTexts()
{
    okButton.setButtonText(vgetText(vokTextID));
    cancelButton.setButtonText(vgetText(vcancelTextID));
}

void VAsyncUserInputDialog::VsetFontHeight(int height)
{
    fontHeight = height;
    lineHeight = 20;
    vapplyFont();
    setBounds(0, 0, 350, 150);
}

void VAsyncUserInputDialog::vapplyFont()
{
    const juce::Font font(static_cast<float>(fontHeight));
    promptLabel.setFont(font);
    inputEditor.setFont(font);
    inputEditor.applyFontToAllText(font);
}

void VAsyncUserInputDialog::vaccept()
{
    inputText = inputEditor.getText();
    VdeliverResult(okResult);
}

void VAsyncUserInputDialog::vcancel()
{
    inputText.clear();
    VdeliverResult(cancelResult);
}

void VAsyncUserInputDialog::buttonClicked(juce::Button* button)
{
    if (button == &okButton)
        vaccept();
    else if (button == &cancelButton)
        vcancel();
}

void VAsyncUserInputDialog::textEditorReturnKeyPressed(juce::TextEditor&) { vaccept(); }

void VAsyncUserInputDialog::textEditorEscapeKeyPressed(juce::TextEditor&) { vcancel(); }

bool VAsyncUserInputDialog::keyPressed(const juce::KeyPress& key)
{
    if (key != juce::KeyPress::escapeKey)
        return false;
    vcancel();
    return true;
}

void VAsyncUserInputDialog::paint(juce::Graphics& g)
{
    g.fillAll(vbackgroundColour);
    g.setColour(vtextColour);
    g.drawRect(getLocalBounds().toFloat(), 1.0f);
}

void VAsyncUserInputDialog::resized()
{
    const int width = getWidth();
    const int height = getHeight();
    const int rowWidth = juce::jmin(width - 60, 400);
    const int x = (width - rowWidth) / 2;
    const int y = (height - 3 * lineHeight - 40) / 2;
    promptLabel.setBounds(x, y, rowWidth, lineHeight);
    inputEditor.setBounds(x, y + 3 * lineHeight / 2, rowWidth, lineHeight);
    VSetupScreenLook::vlayOutOkAndCancel(width, height - 40, okButton, cancelButton);
}
