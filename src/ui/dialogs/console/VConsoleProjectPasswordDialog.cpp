#include "ui/dialogs/console/VConsoleProjectPasswordDialog.h"

#include "boxes/VMessageBoxes.h"
#include "core/lifetime/VSingletonHolder.h"
#include "core/text/VLocalisedText.h"
#include "model/VProjectContainer.h"
#include "ui/dialogs/console/VConsoleDialogs.h"
#include "ui/kit/VFontHeights.h"

#include <cmath>

namespace
{
constexpr int32_t vnarrowestDialogWidth = 500; // below it the screen stays 480 wide and scrolls sideways
constexpr int32_t vsectionTextID = 217; // "Device Security"
constexpr int32_t vclearTextID = 222;   // "Clear Password"
constexpr int32_t vchangeTextID = 223;  // "Change Password", also every prompt's title
constexpr int32_t vaddTextID = 224;     // "Add Password"

constexpr int32_t vnoPasswordID = 128;     // "Project has No password"
constexpr int32_t vhasPasswordID = 129;    // "Project has password protection"
constexpr int32_t vcurrentPromptID = 130;  // "Please enter project password"
constexpr int32_t vnewPromptID = 131;      // "Please enter project new password"
constexpr int32_t vconfirmPromptID = 132;  // "Please re-enter project password to confirm"
constexpr int32_t vsetDoneID = 133;        // "Password has successfully been set for project"
constexpr int32_t vclearedID = 134;        // "Password has been cleared for the project"
constexpr int32_t vmismatchID = 46;        // "New password verification error. Please retry!"
constexpr int32_t vwrongPasswordID = 47;   // "Invalid Password! Please retry!"
constexpr int32_t vclearQuestionID = 48;   // "Are you sure you want to clear the password?"
constexpr int32_t vsetFailedID = 44;       // "Password set failed! Please retry."

VSingletonHolder<VConsoleProjectPasswordDialog>& vholder()
{
    static VSingletonHolder<VConsoleProjectPasswordDialog> holder("VConsoleProjectPasswordDialog",
                                                                  VShutdownRank::consoleDialogs);
    return holder;
}

/** A masked prompt titled "Change Password"; false when cancelled. */
bool vaskPassword(int32_t messageID, juce::String& typed)
{
    typed.clear();
    return vshowTextInputDialog(vgetText(vchangeTextID), vgetMessage(messageID), typed, VTextInputEntry::masked);
}
} // namespace

VConsoleProjectPasswordScreen::VConsoleProjectPasswordScreen()
{
    clearButton.setButtonText(vgetText(vclearTextID));
    clearButton.addListener(this);
    changeButton.addListener(this);
    setSize(530, 10);
}

VConsoleProjectPasswordScreen::~VConsoleProjectPasswordScreen() = default;

void VConsoleProjectPasswordScreen::VsetProject(VProjectContainer* projectToEdit)
{
    project = projectToEdit;
    hasProject = project != nullptr;
    int32_t height = 10;
    if (hasProject)
    {
        hasPassword = project->VhasProjectPassword();
        changeButton.setButtonText(vgetText(hasPassword ? vchangeTextID : vaddTextID));
        clearButton.setEnabled(hasPassword);
        top = 10;
        addAndMakeVisible(clearButton);
        addAndMakeVisible(changeButton);
        height = 75;
    }
    else
    {
        hasPassword = false;
        removeChildComponent(&clearButton);
        removeChildComponent(&changeButton);
    }
    setSize(getWidth(), height);
    resized();
    repaint();
}

juce::String VConsoleProjectPasswordScreen::VgetStatusText() const
{
    return vgetMessage(hasPassword ? vhasPasswordID : vnoPasswordID);
}

bool VConsoleProjectPasswordScreen::vconfirmCurrentPassword()
{
    if (! project->VhasProjectPassword())
        return true;
    juce::String typed;
    if (! vaskPassword(vcurrentPromptID, typed))
        return false;
    const bool matches = project->VcheckProjectPassword(typed);
    typed.clear();
    if (! matches)
        vshowWarningBox(vgetMessage(vwrongPasswordID));
    return matches;
}

void VConsoleProjectPasswordScreen::VchangePassword()
{
    if (project == nullptr || ! vconfirmCurrentPassword())
        return;
    juce::String first;
    if (! vaskPassword(vnewPromptID, first))
        return;
    juce::String second;
    if (! vaskPassword(vconfirmPromptID, second))
        return;
    if (first != second)
    {
        vshowInformationMessage(vgetMessage(vmismatchID));
        return;
    }
    if (first.isEmpty())
    {
        // An empty password would remove the protection unasked: that is what Clear is for.
        vshowWarningBox(vgetMessage(vsetFailedID));
        return;
    }
    project->VsetProjectPassword(first);
    first.clear();
    second.clear();
    VsetProject(project);
    vshowInformationMessage(vgetMessage(vsetDoneID));
}

void VConsoleProjectPasswordScreen::VclearPassword()
{
    if (project == nullptr || ! vconfirmCurrentPassword())
        return;
    if (! vshowYesNoBox(vgetMessage(vclearQuestionID)))
        return;
    project->VsetProjectPassword({});
    VsetProject(project);
    vshowInformationMessage(vgetMessage(vclearedID));
}

void VConsoleProjectPasswordScreen::buttonClicked(juce::Button* button)
{
    // The prompts run nested; the screen stays for their time (it is the singleton's, deleted only at shutdown).
    if (button == &changeButton)
        VchangePassword();
    else if (button == &clearButton)
        VclearPassword();
}

void VConsoleProjectPasswordScreen::paint(juce::Graphics& g)
{
    g.fillAll(VConsoleDialogColours::background);
    if (! hasProject)
        return;
    vpaintDialogSection(g, { 50, top, getWidth() - 100, 55 }, vgetText(vsectionTextID), 55);
    VLookAndFeel::VdrawCaption(g, VgetStatusText(), { 75, top + 20, clearButton.getX() - 5 - 75, 25 },
                               juce::Justification::centredLeft, juce::Font(VFontHeight15()),
                               VConsoleDialogColours::fieldCaption, VConsoleDialogColours::background);
}

void VConsoleProjectPasswordScreen::resized()
{
    // 90 px wide each, ending 70 px short of the right side, or as wide as their captions at full size as far as
    // the state's line leaves them room ("Passwort löschen" was squeezed to micro text at the largest size).
    const int w = getWidth();
    const auto state = VgetStatusText();
    const int32_t stateWidth
        = juce::roundToInt(std::ceil(juce::Font(VFontHeight15()).getStringWidthFloat(state)));
    const int32_t room = (w - 70 - 75 - stateWidth - 5) / 2;
    const int32_t changeWidth = VLookAndFeel::VgetButtonWidthInRoom(changeButton, 90, 25, room);
    const int32_t clearWidth = VLookAndFeel::VgetButtonWidthInRoom(clearButton, 90, 25, room);
    changeButton.setBounds(w - 70 - changeWidth, top + 20, changeWidth, 25);
    clearButton.setBounds(changeButton.getX() - clearWidth, top + 20, clearWidth, 25);
}

VConsoleProjectPasswordDialog& VConsoleProjectPasswordDialog::getInstance()
{
    return vholder().VgetOrCreate(
        [] { return std::unique_ptr<VConsoleProjectPasswordDialog>(new VConsoleProjectPasswordDialog()); });
}

void VConsoleProjectPasswordDialog::deleteInstance() { vholder().VdeleteInstance(); }

VConsoleProjectPasswordDialog::VConsoleProjectPasswordDialog() : VConsoleScreenDialog(vnarrowestDialogWidth, 1)
{
    setSize(550, 150);
}

void VConsoleProjectPasswordDialog::VsetProject(VProjectContainer* projectToEdit)
{
    project = projectToEdit;
    screen->VsetProject(project);
}

void VConsoleProjectPasswordDialog::buttonClicked(juce::Button* button)
{
    if (button == &okButton)
        VdeliverResult(0);
}

