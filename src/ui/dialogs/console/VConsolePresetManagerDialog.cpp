#include "ui/dialogs/console/VConsolePresetManagerDialog.h"

#include "boxes/VMessageBoxes.h"
#include "core/lifetime/VSingletonHolder.h"
#include "core/log/VDebugLog.h"
#include "core/text/VLocalisedText.h"
#include "model/VProjectContainer.h"
#include "model/VProjectPreset.h"
#include "model/VProjectPresetContainer.h"
#include "ui/dialogs/console/VConsoleDialogs.h"
#include "ui/dialogs/console/VConsoleNewPresetDialog.h"
#include "ui/dialogs/console/VConsolePresetDetailDialog.h"
#include "ui/kit/VLookAndFeel.h"
#include "ui/kit/VScaledFonts.h"

namespace
{
constexpr int32_t vdoneTextID = 219; // "Done"
constexpr int32_t vcopyDialogID = 2;
constexpr int32_t vdetailDialogID = 3;
constexpr int32_t vinvalidNumberMessageID = 86;
constexpr int32_t vemptyNameMessageID = 87;
constexpr int32_t vduplicateNameMessageID = 88;
constexpr int32_t vdeleteQuestionMessageID = 91;
constexpr int32_t vdeleteFailedMessageID = 92;
constexpr int32_t vcopyFailedMessageID = 93;

constexpr int32_t vcopyTitleTextID = 308; // "Copy Preset"

constexpr int32_t vrowTop(int32_t row) noexcept { return 35 + 25 * row; }

/** "(3) - Stage" for preset number 2 named Stage. */
juce::String vpresetCaption(int32_t number, const juce::String& name)
{
    return "(" + juce::String(number + 1) + ") - " + name;
}

VSingletonHolder<VConsolePresetManagerDialog>& vholder()
{
    static VSingletonHolder<VConsolePresetManagerDialog> holder("VConsolePresetManagerDialog",
                                                                VShutdownRank::consoleDialogs);
    return holder;
}
} // namespace

// --- screen ----------------------------------------------------------------------------------------------------

VConsolePresetManagerScreen::VConsolePresetManagerScreen()
{
    // The rows are 20 px high: their texts follow the font size up to the 16 px that a row holds.
    constexpr float fontHeight = 15.0f;
    constexpr float rowFontLimit = 16.0f;
    nameHeader.setText(vgetText(304), juce::dontSendNotification);
    muteHeader.setText(vgetText(305), juce::dontSendNotification);
    for (auto* header : { &nameHeader, &muteHeader })
    {
        vsetScaledFont(*header, fontHeight, juce::Font::plain, rowFontLimit);
        header->setColour(juce::Label::textColourId, VConsoleDialogColours::columnHeading);
        header->setJustificationType(juce::Justification::centredLeft);
        header->setMinimumHorizontalScale(0.7f);
        addAndMakeVisible(*header);
    }
    nameHeader.setJustificationType(juce::Justification::centred);
    for (int32_t row = 0; row < rowCount; ++row)
    {
        const auto index = static_cast<size_t>(row);
        auto& number = numberLabels[index];
        number.setText(vgetText(705) + " " + juce::String(row + 1) + " :", juce::dontSendNotification);
        vsetScaledFont(number, fontHeight, juce::Font::plain, rowFontLimit);
        number.setJustificationType(juce::Justification::centredRight);
        number.setMinimumHorizontalScale(0.7f);
        addAndMakeVisible(number);

        auto& field = nameFields[index];
        vsetScaledFont(field, fontHeight, juce::Font::plain, rowFontLimit);
        field.setSelectAllWhenFocused(false);
        field.addListener(this);
        addAndMakeVisible(field);

        muteToggles[index].addListener(this);
        addAndMakeVisible(muteToggles[index]);

        detailButtons[index].setButtonText(vgetText(552));
        deleteButtons[index].setButtonText(vgetText(89));
        copyButtons[index].setButtonText(vgetText(306));
        for (auto* button : { &detailButtons[index], &deleteButtons[index], &copyButtons[index] })
        {
            button->addListener(this);
            addChildComponent(*button);
        }
        vshowFreeRow(row);
    }
    setSize(650, 2000);
}

VConsolePresetManagerScreen::~VConsolePresetManagerScreen()
{
    vunregister();
    for (int32_t row = 0; row < rowCount; ++row)
    {
        vshowFreeRow(row);
        const auto index = static_cast<size_t>(row);
        nameFields[index].removeListener(this);
        muteToggles[index].removeListener(this);
        for (auto* button : { &detailButtons[index], &deleteButtons[index], &copyButtons[index] })
            button->removeListener(this);
    }
    project = nullptr;
    presets = nullptr;
}

void VConsolePresetManagerScreen::VsetPresetList(VProjectContainer* newProject, VProjectPresetContainer* presetList)
{
    project = newProject;
    presets = presetList;
}

void VConsolePresetManagerScreen::VrefreshRows()
{
    for (int32_t row = 0; row < rowCount; ++row)
    {
        if (presets != nullptr && presets->VfindProjectPreset(static_cast<uint16_t>(row)) != nullptr)
            vshowRow(row);
        else
            vshowFreeRow(row);
    }
    vupdateCopyButtons();
}

void VConsolePresetManagerScreen::vshowRow(int32_t row)
{
    const auto index = static_cast<size_t>(row);
    const auto* preset = presets != nullptr ? presets->VfindProjectPreset(static_cast<uint16_t>(row)) : nullptr;
    if (preset == nullptr)
        return vshowFreeRow(row);
    numberLabels[index].setColour(juce::Label::textColourId, juce::Colours::black);
    nameFields[index].setText(preset->VgetName(), false);
    nameFields[index].setEnabled(true);
    muteToggles[index].setToggleState(preset->VgetNoMute(), juce::dontSendNotification);
    muteToggles[index].setEnabled(true);
    for (auto* button : { &detailButtons[index], &deleteButtons[index], &copyButtons[index] })
    {
        button->setVisible(true);
        button->setEnabled(true);
    }
}

void VConsolePresetManagerScreen::vshowFreeRow(int32_t row)
{
    const auto index = static_cast<size_t>(row);
    numberLabels[index].setColour(juce::Label::textColourId, VConsoleDialogColours::columnHeading);
    nameFields[index].setText({}, false);
    nameFields[index].setEnabled(false);
    muteToggles[index].setToggleState(false, juce::dontSendNotification);
    muteToggles[index].setEnabled(false);
    for (auto* button : { &detailButtons[index], &deleteButtons[index], &copyButtons[index] })
        button->setVisible(false);
}

void VConsolePresetManagerScreen::vupdateCopyButtons()
{
    bool anyFree = false;
    if (presets != nullptr)
    {
        const auto names = presets->VgetPresetNameTable();
        for (const auto* name : names)
            anyFree = anyFree || name == nullptr;
    }
    for (auto& button : copyButtons)
        button.setEnabled(anyFree);
}

void VConsolePresetManagerScreen::vmarkProjectModified()
{
    if (project != nullptr)
        project->VsetModifiedFlag(true);
}

void VConsolePresetManagerScreen::VcommitPresetName(int32_t row, const juce::String& text)
{
    if (presets == nullptr || row < 0 || row >= rowCount)
    {
        vshowWarningBox(vgetMessage(vinvalidNumberMessageID));
        return;
    }
    if (text.isEmpty())
    {
        vshowWarningBox(vgetMessage(vemptyNameMessageID));
        return;
    }
    const auto names = presets->VgetPresetNameTable();
    for (int32_t other = 0; other < rowCount; ++other)
    {
        const auto* name = names[static_cast<size_t>(other)];
        if (other != row && name != nullptr && *name == text)
        {
            vshowWarningBox(vgetMessage(vduplicateNameMessageID));
            return;
        }
    }
    const auto number = static_cast<uint16_t>(row);
    if (presets->VfindProjectPreset(number) != nullptr)
    {
        if (! presets->VmodifyProjectPresetName(number, text))
        {
            vshowWarningBox(vgetMessage(vinvalidNumberMessageID));
            return;
        }
        vupdateCopyButtons();
        vmarkProjectModified();
        return;
    }
    if (presets->VaddProjectPresetData(number, text, true))
    {
        vshowRow(row);
        vupdateCopyButtons();
        vmarkProjectModified();
    }
}

void VConsolePresetManagerScreen::VsetPresetMute(int32_t row, bool state)
{
    if (presets == nullptr || row < 0 || row >= rowCount || ! presets->VsetProjectPresetMuteOnAction(
                                                                  static_cast<uint16_t>(row), state))
    {
        vshowWarningBox(vgetMessage(vinvalidNumberMessageID));
        return;
    }
    muteToggles[static_cast<size_t>(row)].setToggleState(state, juce::dontSendNotification);
    vupdateCopyButtons();
    vmarkProjectModified();
}

void VConsolePresetManagerScreen::VdeletePreset(int32_t row)
{
    const auto* preset = presets != nullptr && row >= 0 && row < rowCount
                             ? presets->VfindProjectPreset(static_cast<uint16_t>(row))
                             : nullptr;
    if (preset == nullptr)
    {
        vshowWarningBox(vgetMessage(vinvalidNumberMessageID));
        return;
    }
    if (! vshowYesNoBox(vgetMessage(vdeleteQuestionMessageID) + vpresetCaption(row, preset->VgetName())))
        return;
    const auto number = static_cast<uint16_t>(row);
    const bool removed = presets->VremoveProjectPresetData(number)
                         && (project == nullptr || project->VremovePresetFromDSPDevices(number));
    if (! removed)
    {
        VDEBUG_LOG(error, "VConsolePresetManagerScreen::VdeletePreset: The preset could not be deleted. Preset : "
                              + juce::String(row));
        vshowWarningBox(vgetMessage(vdeleteFailedMessageID));
        // What went may be the list's preset or some devices' values: the rows show what is left.
        VrefreshRows();
        if (presets->VfindProjectPreset(number) == nullptr)
            vmarkProjectModified();
        return;
    }
    vshowFreeRow(row);
    vupdateCopyButtons();
    vmarkProjectModified();
}

void VConsolePresetManagerScreen::VcopyPreset(int32_t row)
{
    const auto* preset = presets != nullptr && row >= 0 && row < rowCount
                             ? presets->VfindProjectPreset(static_cast<uint16_t>(row))
                             : nullptr;
    if (preset == nullptr)
        return;
    copySource = row;
    vregister(vcopyDialogID);
    auto& dialog = VConsoleNewPresetDialog::getInstance();
    dialog.VsetPresetContainer(presets, vgetText(310) + vpresetCaption(row, preset->VgetName()));
    vshowConsoleDialog(dialog, "VConsoleNewPresetDialog", vcopyDialogID, vcopyTitleTextID);
}

void VConsolePresetManagerScreen::VshowPresetDetails(int32_t row)
{
    if (project == nullptr)
        return;
    vregister(vdetailDialogID);
    auto& dialog = VConsolePresetDetailDialog::getInstance();
    dialog.VsetPresetDetail(project, row);
    vshowConsoleDialog(dialog, "VConsolePresetDetailDialog");
}

void VConsolePresetManagerScreen::VmodalDialogResultCallback(int32_t dialogId, int32_t result)
{
    vunregister();
    const int32_t source = copySource;
    copySource = -1;
    if (dialogId != vcopyDialogID)
        return;
    if (result < 0 || result >= rowCount || source < 0 || presets == nullptr || result == source)
    {
        vshowWarningBox(vgetMessage(vcopyFailedMessageID));
        return;
    }
    const auto target = static_cast<uint16_t>(result);
    if (presets->VfindProjectPreset(target) == nullptr)
        return;
    if (project == nullptr || ! project->VcopyPresetInDSPDevices(static_cast<uint16_t>(source), target))
    {
        VDEBUG_LOG(error, "VConsolePresetManagerScreen::VmodalDialogResultCallback: The preset could not be copied. "
                          "From : " + juce::String(source) + " To : " + juce::String(result));
        vshowWarningBox(vgetMessage(vcopyFailedMessageID));
        // The new preset would recall nothing or a part of the source: it goes with whatever reached the devices.
        presets->VremoveProjectPresetData(target);
        if (project != nullptr)
            project->VremovePresetFromDSPDevices(target);
        VrefreshRows();
        return;
    }
    vshowRow(result);
    vupdateCopyButtons();
    vmarkProjectModified();
}

void VConsolePresetManagerScreen::vregister(int32_t dialogId)
{
    vexpectModalDialogResult(this, dialogId);
    registered = true;
}

void VConsolePresetManagerScreen::vunregister()
{
    if (registered)
        vunregisterModalDialogResultListener(this);
    registered = false;
}

void VConsolePresetManagerScreen::buttonClicked(juce::Button* button)
{
    for (int32_t row = 0; row < rowCount; ++row)
    {
        const auto index = static_cast<size_t>(row);
        if (button == &muteToggles[index])
            return VsetPresetMute(row, muteToggles[index].getToggleState());
        if (button == &deleteButtons[index])
            return VdeletePreset(row);
        if (button == &copyButtons[index])
            return VcopyPreset(row);
        if (button == &detailButtons[index])
            return VshowPresetDetails(row);
    }
}

int32_t VConsolePresetManagerScreen::vrowOf(const juce::TextEditor& editor) const
{
    for (int32_t row = 0; row < rowCount; ++row)
        if (&editor == &nameFields[static_cast<size_t>(row)])
            return row;
    return -1;
}

void VConsolePresetManagerScreen::textEditorReturnKeyPressed(juce::TextEditor& editor)
{
    const int32_t row = vrowOf(editor);
    if (row >= 0)
        VcommitPresetName(row, editor.getText());
}

void VConsolePresetManagerScreen::textEditorFocusLost(juce::TextEditor& editor)
{
    const int32_t row = vrowOf(editor);
    // A field of a free row loses its focus when the row is emptied: nothing was typed there.
    if (row >= 0 && editor.isEnabled())
        VcommitPresetName(row, editor.getText());
}

void VConsolePresetManagerScreen::paint(juce::Graphics& g)
{
    g.fillAll(VConsoleDialogColours::background);
    g.setColour(VConsoleDialogColours::notice);
    g.drawRect(10, 32, getWidth() - 20, 202, 1);
}

void VConsolePresetManagerScreen::resized()
{
    // The row's buttons stand at the right, each 40 px or as wide as its caption needs at full size in the
    // language and font size, as far as a sixth of the row holds it ("详细信息" and "复制到" were drawn a step
    // smaller than "删除" beside them); the name field gives them the room.
    constexpr int32_t buttonHeight = 20;
    constexpr int32_t buttonGap = 3;
    const int32_t room = getWidth() / 6;
    const auto widthOf = [room](juce::TextButton& button) {
        return VLookAndFeel::VgetButtonWidthInRoom(button, 40, buttonHeight, room);
    };
    const int32_t copyWidth = widthOf(copyButtons.front());
    const int32_t deleteWidth = widthOf(deleteButtons.front());
    const int32_t detailWidth = widthOf(detailButtons.front());
    const int32_t copyX = getWidth() - 29 - copyWidth;
    const int32_t deleteX = copyX - buttonGap - deleteWidth;
    const int32_t detailX = deleteX - buttonGap - detailWidth;
    const int32_t toggleX = detailX - 35;
    const int32_t nameWidth = toggleX - 35 - 125;
    nameHeader.setBounds(125, 10, nameWidth, 20);
    // From the toggles' column over the buttons', which have no heading: room for the longer translations.
    muteHeader.setBounds(toggleX - 30, 10, getWidth() - 15 - (toggleX - 30), 20);
    for (int32_t row = 0; row < rowCount; ++row)
    {
        const auto index = static_cast<size_t>(row);
        const int32_t y = vrowTop(row);
        // From just inside the frame of the first presets to the name field: "Preset 128 :" whole at every size.
        numberLabels[index].setBounds(12, y, 108, 20);
        nameFields[index].setBounds(125, y, nameWidth, 20);
        muteToggles[index].setBounds(toggleX, y, 30, 20);
        detailButtons[index].setBounds(detailX, y, detailWidth, buttonHeight);
        deleteButtons[index].setBounds(deleteX, y, deleteWidth, buttonHeight);
        copyButtons[index].setBounds(copyX, y, copyWidth, buttonHeight);
    }
}

// --- dialog ----------------------------------------------------------------------------------------------------

VConsolePresetManagerDialog& VConsolePresetManagerDialog::getInstance()
{
    return vholder().VgetOrCreate([] { return std::unique_ptr<VConsolePresetManagerDialog>(new VConsolePresetManagerDialog()); });
}

void VConsolePresetManagerDialog::VdeleteInstance() { vholder().VdeleteInstance(); }

VConsolePresetManagerDialog::VConsolePresetManagerDialog() : VConsoleScreenDialog(0, 1, vdoneTextID)
{
    setSize(670, 400);
}

void VConsolePresetManagerDialog::VsetProject(VProjectContainer* newProject, VProjectPresetContainer* presetList)
{
    project = newProject;
    presets = presetList;
}

void VConsolePresetManagerDialog::VupdateScreen()
{
    screen->VsetPresetList(project, presets);
    if (presets != nullptr)
        screen->VrefreshRows();
}

void VConsolePresetManagerDialog::VshowPresetManager(VProjectContainer& openProject)
{
    VsetProject(&openProject, openProject.VgetPresetList());
    // Without a list the screen still forgets the previous project's rows.
    VupdateScreen();
    if (presets == nullptr)
        screen->VrefreshRows();
    vshowConsoleDialog(*this, "VConsolePresetManagerDialog");
}

void VConsolePresetManagerDialog::buttonClicked(juce::Button* button)
{
    if (button == &okButton)
        VdeliverResult(0);
}

void VConsolePresetManagerDialog::resized()
{
    const int32_t w = getWidth();
    const int32_t h = getHeight();
    // The screen keeps its own size, and Done sits 5 pixels higher than in the other dialogs.
    const auto layout = vlayoutScreenDialog(w, h, w, 1, VLookAndFeel::VgetButtonWidthForCaption(okButton, 70, 30));
    scrollWindow->setBounds(layout.scrollWindow);
    okButton.setBounds(layout.firstButton.translated(0, -5));
}
