#include "ui/dialogs/console/VConsoleNativeControlStringDialog.h"

#include "core/lifetime/VSingletonHolder.h"
#include "core/text/VLocalisedText.h"
#include "panels/VControlBaseComponent.h"
#include "ui/dialogs/console/VConsoleDialogs.h"
#include "ui/kit/VFontHeights.h"
#include "ui/kit/VLookAndFeel.h"
#include "ui/kit/VScaledFonts.h"

namespace
{
constexpr int32_t vhelpTextID = 663;
constexpr int32_t vwriteHeadingTextID = 661;
constexpr int32_t vreadHeadingTextID = 662;
const juce::Colour vfieldColour { 0xFF9A9A9A };

VSingletonHolder<VConsoleNativeControlStringDialog>& vholder()
{
    static VSingletonHolder<VConsoleNativeControlStringDialog> holder("VConsoleNativeControlStringDialog",
                                                                      VShutdownRank::consoleDialogs);
    return holder;
}
} // namespace

VConsoleNativeControlStringScreen::VConsoleNativeControlStringScreen()
{
    for (auto* field : { &writeField, &readField })
    {
        field->setMultiLine(true, true);
        field->setReadOnly(true);
        vsetScaledFont(*field, 15.0f);
        field->setColour(juce::TextEditor::backgroundColourId, vfieldColour);
        field->setColour(juce::TextEditor::textColourId, juce::Colours::black);
        addChildComponent(*field);
    }
    writeField.setTitle(vgetText(vwriteHeadingTextID));
    readField.setTitle(vgetText(vreadHeadingTextID));
    setSize(580, 290);
}

VConsoleNativeControlStringScreen::~VConsoleNativeControlStringScreen() = default;

void VConsoleNativeControlStringScreen::VsetControlComponent(VControlBaseComponent* controlToShow)
{
    control = controlToShow;
    showRead = control != nullptr;
    showWrite = control != nullptr && ! control->VisModuleTypeOneControl();
    int32_t nextTop = firstSectionTop;
    writeText.clear();
    readText.clear();
    if (showWrite)
    {
        writeTop = nextTop;
        nextTop += sectionHeight;
        control->VgetWriteCommandText(writeText);
    }
    writeField.setVisible(showWrite);
    writeField.setEnabled(false);
    writeField.setText(writeText, false);
    if (showRead)
    {
        readTop = nextTop;
        nextTop += sectionHeight;
        control->VgetReadCommandText(readText);
    }
    readField.setVisible(showRead);
    readField.setEnabled(false);
    readField.setText(readText, false);
    // The control is read only here; nothing keeps it for later.
    control = nullptr;
    setSize(getWidth(), nextTop);
    resized();
    repaint();
}

void VConsoleNativeControlStringScreen::paint(juce::Graphics& g)
{
    g.fillAll(VConsoleDialogColours::background);
    const int w = getWidth();
    g.setColour(VConsoleDialogColours::frame);
    for (auto [shown, top] : { std::pair { showWrite, writeTop }, std::pair { showRead, readTop } })
        if (shown)
            g.drawRoundedRectangle(50.0f, static_cast<float>(top), static_cast<float>(w - 100), 80.0f, 5.0f, 1.0f);
    VLookAndFeel::VdrawCaption(g, vgetText(vhelpTextID), { 50, 20, w - 100, 80 }, juce::Justification::centredLeft,
                               juce::Font(VFontHeight12()), VConsoleDialogColours::sectionCaption,
                               VConsoleDialogColours::background);
    g.setColour(VConsoleDialogColours::sectionCaption);
    g.setFont(juce::Font(VFontHeight12()));
    if (showWrite)
        g.drawText(vgetText(vwriteHeadingTextID), 55, writeTop + 2, w - 110, 15, juce::Justification::centredLeft,
                   true);
    if (showRead)
        g.drawText(vgetText(vreadHeadingTextID), 55, readTop + 2, w - 110, 15, juce::Justification::centredLeft,
                   true);
}

void VConsoleNativeControlStringScreen::resized()
{
    const int w = getWidth();
    writeField.setBounds(75, writeTop + 20, w - 145, 40);
    readField.setBounds(75, readTop + 20, w - 145, 40);
}

VConsoleNativeControlStringDialog& VConsoleNativeControlStringDialog::getInstance()
{
    return vholder().VgetOrCreate(
        [] { return std::unique_ptr<VConsoleNativeControlStringDialog>(new VConsoleNativeControlStringDialog()); });
}

void VConsoleNativeControlStringDialog::VdeleteInstance() { vholder().VdeleteInstance(); }

VConsoleNativeControlStringDialog::VConsoleNativeControlStringDialog() : VConsoleScreenDialog(initialWidth, 1)
{
    setSize(initialWidth, 340);
}

void VConsoleNativeControlStringDialog::buttonClicked(juce::Button* button)
{
    if (button == &okButton)
        VdeliverResult(okResult);
}

