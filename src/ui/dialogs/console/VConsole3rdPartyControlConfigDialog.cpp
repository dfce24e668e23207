#include "ui/dialogs/console/VConsole3rdPartyControlConfigDialog.h"

#include "boxes/VMessageBoxes.h"
#include "compiler/VDSP3rdPartyControlList.h"
#include "core/lifetime/VSingletonHolder.h"
#include "core/text/VLocalisedText.h"
#include "core/util/VTextHelpers.h"
#include "panels/VControlBaseComponent.h"
#include "ui/dialogs/console/VConsoleDialogs.h"
#include "ui/dialogs/setup/VDialogScreenListener.h"
#include "ui/kit/VFontHeights.h"

namespace
{
using Screen = VConsole3rdPartyControlConfigScreen;

// "Control Name", "Data Type", "Capability", "Control Max", "Control Min", "Max (Raw)", "Min (Raw)",
// "Support Toggle", "Support Increment"
constexpr std::array<int32_t, Screen::fieldCount> vlabelTextIDs { 493, 494, 159, 474, 475, 495, 496, 497, 498 };
// THIRD_TYPE 0 to 3: "None", "Boolean", "String", "Number"
constexpr std::array<int32_t, 4> vthirdTypeTextIDs { 453, 492, 491, 490 };
constexpr int32_t vnameSectionTextID = 502;          // "3rd Party Control Object Name"
constexpr int32_t vconfigurationSectionTextID = 477; // "3rd Party Control Configuration"
constexpr int32_t vreadWriteTextID = 503;
constexpr int32_t vreadOnlyTextID = 504;
constexpr int32_t vyesTextID = 81;
constexpr int32_t vnoTextID = 82;
constexpr int32_t vsetFailedMessageID = 152;
constexpr int32_t vremoveFailedMessageID = 153;
constexpr int32_t vforbiddenMessageID = 154;
constexpr int32_t vnameUsedMessageID = 155;
constexpr int32_t vlimitMessageID = 156;
constexpr int32_t vcontrolCharacterMessageID = 269;
constexpr int vcancelEvent = 3;

VSingletonHolder<VConsole3rdPartyControlConfigDialog>& vholder()
{
    static VSingletonHolder<VConsole3rdPartyControlConfigDialog> holder("VConsole3rdPartyControlConfigDialog",
                                                                        VShutdownRank::consoleDialogs);
    return holder;
}

bool visDSPControl(const VControlBaseComponent* control)
{
    return control != nullptr && control->VgetControlType() == VControlBaseComponent::vcontrolTypeDSP;
}
} // namespace

// --- the screen -------------------------------------------------------------------------------------------------

VConsole3rdPartyControlConfigScreen::VConsole3rdPartyControlConfigScreen()
{
    for (size_t index = 0; index < labels.size(); ++index)
    {
        auto& label = labels[index];
        label.setText(vgetText(vlabelTextIDs[index]), juce::dontSendNotification);
        vstyleDialogCaption(label);
        addAndMakeVisible(label);
        auto& field = fields[index];
        vstyleDialogField(field);
        field.setTitle(label.getText());
        field.setEnabled(index == controlName);
        addAndMakeVisible(field);
    }
    VgetField(controlName).addListener(this);
    setSize(580, 330);
}

VConsole3rdPartyControlConfigScreen::~VConsole3rdPartyControlConfigScreen()
{
    VgetField(controlName).removeListener(this);
}

void VConsole3rdPartyControlConfigScreen::VaddDialogScreenListener(VDialogScreenListener* listener)
{
    if (listener != nullptr)
        screenListeners.add(listener);
}

void VConsole3rdPartyControlConfigScreen::VremoveDialogScreenListener(VDialogScreenListener* listener)
{
    screenListeners.remove(listener);
}

void VConsole3rdPartyControlConfigScreen::VsetControlComponent(VControlBaseComponent* controlToShow)
{
    control.Vwatch(controlToShow);
    if (control == nullptr)
    {
        currentName.clear();
        newName.clear();
        for (auto& field : fields)
            field.setText({}, false);
    }
    else
    {
        if (! control->VgetThirdPartyControlName(currentName))
            currentName.clear();
        newName = currentName;
        VgetField(controlName).setText(currentName, false);
        // Controls of other kinds publish nothing of a definition: "None", "Read Only", "Yes", "Yes".
        const auto thirdType = control->VgetThirdType();
        VgetField(dataType).setText(thirdType >= 0 && thirdType < static_cast<int32_t>(vthirdTypeTextIDs.size())
                                        ? vgetText(vthirdTypeTextIDs[static_cast<size_t>(thirdType)])
                                        : juce::String(),
                                    false);
        VgetField(capability).setText(vgetText(control->VisReadOnly() ? vreadOnlyTextID : vreadWriteTextID), false);
        const auto maximum = control->VgetEffectiveMax();
        const auto minimum = control->VgetEffectiveMin();
        VgetField(controlMax).setText(control->VgetValueText(maximum), false);
        VgetField(controlMin).setText(control->VgetValueText(minimum), false);
        VgetField(maxRaw).setText(juce::String(maximum), false);
        VgetField(minRaw).setText(juce::String(minimum), false);
        VgetField(supportToggle).setText(vgetText(control->VisThirdToggle() ? vyesTextID : vnoTextID), false);
        VgetField(supportIncrement).setText(vgetText(control->VisThirdIncrement() ? vyesTextID : vnoTextID), false);
    }
    setSize(getWidth(), 250 + configurationSectionTop);
    resized();
    repaint();
}

bool VConsole3rdPartyControlConfigScreen::visNameFree(const juce::String& name) const
{
    return visDSPControl(control) && control->VisThirdPartyControlNameFree(name);
}

void VConsole3rdPartyControlConfigScreen::vrestoreName()
{
    VgetField(controlName).setText(currentName, false);
}

void VConsole3rdPartyControlConfigScreen::textEditorTextChanged(juce::TextEditor& editor)
{
    if (&editor != &VgetField(controlName))
        return;
    const auto typed = editor.getText();
    juce::String forbidden;
    if (! vfindForbiddenCharacters(typed, forbidden))
    {
        vshowWarningBox(vgetMessage(vforbiddenMessageID) + forbidden);
        vrestoreName();
    }
    else if (typed.isNotEmpty() && ! VDSP3rdPartyControlList::VisValidName(typed))
    {
        vshowWarningBox(vgetMessage(vcontrolCharacterMessageID));
        vrestoreName();
    }
}

void VConsole3rdPartyControlConfigScreen::textEditorReturnKeyPressed(juce::TextEditor& editor)
{
    if (&editor != &VgetField(controlName))
        return;
    const auto typed = editor.getText();
    if (typed == currentName)
        return;
    if (visNameFree(typed))
    {
        screenListeners.call([](VDialogScreenListener& listener) { listener.VhandleDialogScreenEvent(okEvent); });
        return;
    }
    vshowWarningBox(vgetMessage(vnameUsedMessageID));
    vrestoreName();
}

void VConsole3rdPartyControlConfigScreen::textEditorEscapeKeyPressed(juce::TextEditor& editor)
{
    if (&editor == &VgetField(controlName))
        vrestoreName();
}

void VConsole3rdPartyControlConfigScreen::textEditorFocusLost(juce::TextEditor& editor)
{
    if (&editor != &VgetField(controlName))
        return;
    const auto typed = editor.getText();
    juce::String forbidden;
    if (typed != currentName && vfindForbiddenCharacters(typed, forbidden) && ! visNameFree(typed))
    {
        vshowWarningBox(vgetMessage(vnameUsedMessageID));
        vrestoreName();
    }
}

void VConsole3rdPartyControlConfigScreen::VapplyThirdPartyControlConfig()
{
    if (control == nullptr)
        return;
    newName = VgetField(controlName).getText();
    if (currentName.isEmpty() && newName.isNotEmpty())
    {
        if (visDSPControl(control) && control->VgetThirdPartyControlCount() >= maximumElements)
        {
            vshowWarningBox(vgetMessage(vlimitMessageID) + juce::String(maximumElements));
            return;
        }
        if (control->VaddThirdPartyControlEntry(newName))
            currentName = newName;
        else
            vshowWarningBox(vgetMessage(vsetFailedMessageID));
    }
    else if (currentName.isNotEmpty() && newName.isEmpty())
    {
        if (control->VremoveThirdPartyControlConfig())
            currentName.clear();
        else
            vshowWarningBox(vgetMessage(vremoveFailedMessageID));
    }
    else if (currentName.isNotEmpty() && newName != currentName)
    {
        if (control->VrenameThirdPartyControlEntry(newName))
            currentName = newName;
        else
            vshowWarningBox(vgetMessage(vsetFailedMessageID));
    }
}

void VConsole3rdPartyControlConfigScreen::paint(juce::Graphics& g)
{
    g.fillAll(VConsoleDialogColours::background);
    const auto w = static_cast<float>(getWidth());
    g.setFont(juce::Font(VFontHeight12()));
    const auto section = [&](int32_t top, float height, int32_t textID) {
        g.setColour(VConsoleDialogColours::frame);
        g.drawRoundedRectangle(50.0f, static_cast<float>(top), w - 100.0f, height, 5.0f, 1.0f);
        g.setColour(VConsoleDialogColours::sectionCaption);
        // The heading may use the frame's width: long translations stay whole.
        g.drawText(vgetText(textID), 55, top + 2, getWidth() - 110, 15, juce::Justification::centredLeft, true);
    };
    section(nameSectionTop, 55.0f, vnameSectionTextID);
    section(configurationSectionTop, 30.0f + 25.0f * (fieldCount - 1), vconfigurationSectionTextID);
}

void VConsole3rdPartyControlConfigScreen::resized()
{
    const int w = getWidth();
    // The captions are 100 px wide, or as wide as the widest needs in the language and font size
    // ("Umschalten unterstützt" was shrunk to micro text), from 5 px inside the sections' frame at the most; the
    // fields follow them and end where they would.
    int captionWidth = 100;
    for (const auto& label : labels)
        captionWidth = juce::jmax(captionWidth, vgetOneLineWidth(label));
    const int captionX = juce::jmax(55, 170 - captionWidth);
    captionWidth = juce::jmin(captionWidth, w / 2 - captionX);
    const int fieldX = captionX + captionWidth + 5;
    for (size_t index = 0; index < fields.size(); ++index)
    {
        const int y = index == controlName ? nameSectionTop + 20
                                           : configurationSectionTop + 20 + 25 * static_cast<int>(index - 1);
        labels[index].setBounds(captionX, y, captionWidth, 20);
        fields[index].setBounds(fieldX, y, juce::jmax(40, w - 85 - fieldX), 20);
    }
}

// --- the dialog -------------------------------------------------------------------------------------------------

VConsole3rdPartyControlConfigDialog& VConsole3rdPartyControlConfigDialog::getInstance()
{
    return vholder().VgetOrCreate([] {
        return std::unique_ptr<VConsole3rdPartyControlConfigDialog>(new VConsole3rdPartyControlConfigDialog());
    });
}

void VConsole3rdPartyControlConfigDialog::VdeleteInstance() { vholder().VdeleteInstance(); }

VConsole3rdPartyControlConfigDialog::VConsole3rdPartyControlConfigDialog() : VConsoleScreenDialog(initialWidth, 2)
{
    screen->VaddDialogScreenListener(this);
    setSize(initialWidth, 380);
}

VConsole3rdPartyControlConfigDialog::~VConsole3rdPartyControlConfigDialog()
{
    screen->VremoveDialogScreenListener(this);
}

void VConsole3rdPartyControlConfigDialog::VhandleDialogScreenEvent(int eventCode)
{
    if (eventCode == VConsole3rdPartyControlConfigScreen::okEvent)
        buttonClicked(&okButton);
    else if (eventCode == vcancelEvent)
        buttonClicked(&cancelButton);
}

void VConsole3rdPartyControlConfigDialog::buttonClicked(juce::Button* button)
{
    if (button == &okButton)
    {
        screen->VapplyThirdPartyControlConfig();
        VdeliverResult(okResult);
    }
    else if (button == &cancelButton)
    {
        VdeliverResult(cancelResult);
    }
}

