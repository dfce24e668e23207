#include "ui/dialogs/console/VConsolePreferenceScreens.h"

#include "core/log/VDebugLog.h"
#include "core/settings/VSystemSettings.h"
#include "core/text/VLocalisedText.h"
#include "ui/dialogs/console/VConsoleDialogs.h"
#include "ui/kit/VFontHeights.h"
#include "ui/kit/VLookAndFeel.h"
#include "ui/kit/VScaledFonts.h"

#include <cmath>

namespace
{
constexpr std::array<int32_t, 3> vofflineToleranceTextIDs { 266, 267, 268 };
constexpr std::array<int32_t, 7> vperiodicReadTextIDs { 269, 508, 507, 479, 270, 271, 272 };
constexpr std::array<int32_t, 3> vsimplifyCountTextIDs { 387, 388, 386 };
constexpr std::array<int32_t, 4> vfontSizeTextIDs { 425, 416, 417, 418 };
constexpr std::array<int32_t, 5> vdebugLevelTextIDs { 389, 390, 391, 392, 393 };

void vsetUpCaption(juce::Label& label, const juce::String& text, juce::Justification justification)
{
    label.setText(text, juce::dontSendNotification);
    vsetScaledFont(label, 15.0f);
    label.setColour(juce::Label::textColourId, VConsoleDialogColours::fieldCaption);
    label.setJustificationType(justification);
}

template <size_t count>
void vsetUpChoice(juce::ComboBox& box, const std::array<int32_t, count>& textIDs, juce::ComboBox::Listener* listener)
{
    box.setColour(juce::ComboBox::backgroundColourId, VConsoleDialogColours::fieldBackground);
    box.setJustificationType(juce::Justification::centredRight);
    for (size_t row = 0; row < count; ++row)
        box.addItem(vgetText(textIDs[row]), static_cast<int>(row) + 1);
    box.addListener(listener);
}

/** Selects the item without telling anyone; id 0 leaves the box as it was. */
void vselectWhenFound(juce::ComboBox& box, int32_t itemID)
{
    if (itemID > 0)
        box.setSelectedId(itemID, juce::dontSendNotification);
}

template <size_t count>
int32_t vvalueOfSelectedRow(const juce::ComboBox& box, const std::array<int32_t, count>& values, int32_t fallback)
{
    const int row = box.getSelectedId() - 1;
    return row >= 0 && row < static_cast<int>(count) ? values[static_cast<size_t>(row)] : fallback;
}

void vpaintSection(juce::Graphics& g, int32_t width, int32_t top, int32_t height, int32_t headingTextID)
{
    vpaintDialogSection(g, { 50, top, width - 100, height }, vgetText(headingTextID), 60);
}
} // namespace

int32_t vfindRowAtLeast(const int32_t* values, size_t count, int32_t value) noexcept
{
    for (size_t row = 0; row < count; ++row)
        if (value <= values[row])
            return static_cast<int32_t>(row) + 1;
    return 0;
}

int32_t vfindRowEqual(const int32_t* values, size_t count, int32_t value) noexcept
{
    for (size_t row = 0; row < count; ++row)
        if (value == values[row])
            return static_cast<int32_t>(row) + 1;
    return 0;
}

int32_t vpreferenceCaptionWidth(const juce::Label* const* captions, size_t count, int32_t screenWidth)
{
    // At least what the captions need narrowed as far as a label narrows its text; and the whole captions on one
    // line at their font where a third of the row holds them: the caption rule makes a caption smaller before it
    // narrows its glyphs, so a column measured for narrowed glyphs alone drew "Vereinfachte Grafik verwenden:" as
    // micro text on a wide page.
    constexpr float tightestSqueeze = 0.7f; // what a label's fitted text may be narrowed to
    float squeezed = 0.0f;
    int32_t whole = 0;
    for (size_t index = 0; index < count; ++index)
    {
        squeezed = juce::jmax(squeezed, captions[index]->getFont().getStringWidthFloat(captions[index]->getText())
                                            * tightestSqueeze + 14.0f); // the label's own border
        whole = juce::jmax(whole, vgetOneLineWidth(*captions[index]));
    }
    const int32_t needed = juce::jmax(static_cast<int32_t>(std::ceil(squeezed)),
                                      juce::jmin(whole, (screenWidth - 140) / 3));
    return juce::jlimit(120, juce::jmax(120, screenWidth / 2 - 70), needed);
}

// --- General ---------------------------------------------------------------------------------------------------

VConsolePreferenceGeneralScreen::VConsolePreferenceGeneralScreen()
{
    const std::array<juce::String, 8> texts { vgetText(380), vgetText(209), vgetText(381), vgetText(382),
                                              vgetText(514), vgetMessage(25), vgetText(265), vgetText(534) };
    for (size_t index = 0; index < captions.size(); ++index)
    {
        vsetUpCaption(captions[index], texts[index], juce::Justification::centredRight);
        addAndMakeVisible(captions[index]);
    }
    captions[5].setColour(juce::Label::textColourId, VConsoleDialogColours::notice);
    captions[5].setJustificationType(juce::Justification::centred);

    for (auto* box : { &regionBox, &languageBox, &networkBox, &syncBox })
    {
        box->setColour(juce::ComboBox::backgroundColourId, VConsoleDialogColours::fieldBackground);
        box->setJustificationType(juce::Justification::centredRight);
        box->addListener(this);
        addAndMakeVisible(*box);
    }
    // "All" is the library's own filter value, not a place the user is in.
    for (int32_t region = 1; region < static_cast<int32_t>(vregionNames.size()); ++region)
        regionBox.addItem(vgetRegionText(region), region + 1);
    for (int32_t language = 0; language < static_cast<int32_t>(vlanguageNames.size()); ++language)
        languageBox.addItem(vgetLanguageText(language), language + 1);
    for (size_t row = 0; row < vofflineToleranceTextIDs.size(); ++row)
        networkBox.addItem(vgetText(vofflineToleranceTextIDs[row]), static_cast<int>(row) + 1);
    for (size_t row = 0; row < vperiodicReadTextIDs.size(); ++row)
        syncBox.addItem(vgetText(vperiodicReadTextIDs[row]), static_cast<int>(row) + 1);

    for (auto* label : { &versionLabel, &dataFolderLabel })
    {
        vsetScaledFont(*label, 15.0f);
        label->setColour(juce::Label::textColourId, juce::Colours::black);
        label->setMinimumHorizontalScale(1.0f);
        addAndMakeVisible(*label);
    }
    startupToggle.addListener(this);
    addAndMakeVisible(startupToggle);
    setSize(580, networkTop + 130);
}

VConsolePreferenceGeneralScreen::~VConsolePreferenceGeneralScreen()
{
    for (auto* box : { &regionBox, &languageBox, &networkBox, &syncBox })
        box->removeListener(this);
    startupToggle.removeListener(this);
}

void VConsolePreferenceGeneralScreen::VloadSettings()
{
    const auto& settings = VSystemSettings::getInstance();
    // An id without an item (REGION 0, "All") leaves the box empty.
    regionBox.setSelectedId(settings.VgetRegion() + 1, juce::dontSendNotification);
    languageBox.setSelectedId(settings.VgetLanguage() + 1, juce::dontSendNotification);
    versionLabel.setText(settings.VgetApplicationVersion(), juce::dontSendNotification);
    dataFolderLabel.setText(settings.VgetDataFolder(), juce::dontSendNotification);
    dataFolderLabel.setTooltip(settings.VgetDataFolder());
    startupToggle.setToggleState(settings.VisDisplayStartup(), juce::dontSendNotification);
    vselectWhenFound(networkBox, vfindRowAtLeast(vofflineToleranceValues.data(), vofflineToleranceValues.size(),
                                                 settings.VgetOfflineTolerance()));
    vselectWhenFound(syncBox, vfindRowAtLeast(vperiodicReadValues.data(), vperiodicReadValues.size(),
                                              settings.VgetDSP3rdPartyPeriodicRead()));
    setSize(getWidth(), networkTop + 130);
}

void VConsolePreferenceGeneralScreen::comboBoxChanged(juce::ComboBox* box)
{
    auto& settings = VSystemSettings::getInstance();
    const int32_t selected = box->getSelectedId();
    if (selected <= 0)
        return;
    if (box == &regionBox && settings.VgetRegion() != selected - 1)
    {
        settings.VsetRegion(selected - 1);
        settings.VsetDirty(true);
    }
    else if (box == &languageBox && settings.VgetLanguage() != selected - 1)
    {
        settings.VsetLanguage(selected - 1);
        settings.VsetDirty(true);
    }
    else if (box == &networkBox)
    {
        const int32_t value = vvalueOfSelectedRow(networkBox, vofflineToleranceValues, settings.VgetOfflineTolerance());
        if (value != settings.VgetOfflineTolerance())
        {
            settings.VsetOfflineTolerance(value);
            settings.VsetDirty(true);
        }
    }
    else if (box == &syncBox)
    {
        const int32_t value = vvalueOfSelectedRow(syncBox, vperiodicReadValues, settings.VgetDSP3rdPartyPeriodicRead());
        if (value != settings.VgetDSP3rdPartyPeriodicRead())
        {
            settings.VsetDSP3rdPartyPeriodicRead(value);
            settings.VsetDirty(true);
        }
    }
}

void VConsolePreferenceGeneralScreen::buttonClicked(juce::Button* button)
{
    if (button != &startupToggle)
        return;
    auto& settings = VSystemSettings::getInstance();
    settings.VsetDisplayStartup(startupToggle.getToggleState());
    settings.VsetDirty(true);
}

void VConsolePreferenceGeneralScreen::paint(juce::Graphics& g)
{
    g.fillAll(VConsoleDialogColours::background);
    vpaintSection(g, getWidth(), generalTop, 180, 214);
    vpaintSection(g, getWidth(), networkTop, 80, 215);
}

void VConsolePreferenceGeneralScreen::resized()
{
    const int32_t w = getWidth();
    const juce::Label* const columnCaptions[] = { &captions[0], &captions[1], &captions[2], &captions[3],
                                                  &captions[4], &captions[6], &captions[7] };
    captionWidth = vpreferenceCaptionWidth(columnCaptions, 7, w);
    const int32_t valueX = 70 + captionWidth;
    const int32_t valueWidth = w - 140 - captionWidth;
    constexpr int32_t G = generalTop;
    constexpr int32_t N = networkTop;
    juce::Component* values[] = { &regionBox, &languageBox, &versionLabel, &dataFolderLabel, &startupToggle };
    for (int32_t row = 0; row < 5; ++row)
    {
        captions[static_cast<size_t>(row)].setBounds(70, G + 20 + 25 * row, captionWidth, 20);
        values[row]->setBounds(valueX, G + 20 + 25 * row, valueWidth, 20);
    }
    captions[5].setBounds(70, G + 145, w - 140, 20);
    captions[6].setBounds(70, N + 20, captionWidth, 20);
    networkBox.setBounds(valueX, N + 20, valueWidth, 20);
    captions[7].setBounds(70, N + 45, captionWidth, 20);
    syncBox.setBounds(valueX, N + 45, valueWidth, 20);
}

// --- Look & Feel -----------------------------------------------------------------------------------------------

VConsolePreferenceEditingScreen::VConsolePreferenceEditingScreen()
{
    const std::array<juce::String, 3> texts { vgetText(383), vgetText(414), vgetText(415) };
    for (size_t index = 0; index < captions.size(); ++index)
    {
        vsetUpCaption(captions[index], texts[index], juce::Justification::centredRight);
        addAndMakeVisible(captions[index]);
    }
    preview.setText(vgetMessage(127), juce::dontSendNotification);
    preview.setColour(juce::Label::textColourId, juce::Colours::black);
    preview.setJustificationType(juce::Justification::centredLeft);
    addAndMakeVisible(preview);

    vsetUpChoice(simplifyBox, vsimplifyCountTextIDs, this);
    addAndMakeVisible(simplifyBox);

    fontBox.setColour(juce::ComboBox::backgroundColourId, VConsoleDialogColours::fieldBackground);
    fontBox.setJustificationType(juce::Justification::centredRight);
    fontBox.setEditableText(false);
    if (const auto* installed = VLookAndFeel::VgetDefault())
    {
        const auto& names = installed->VgetAvailableFontNames();
        for (int index = 0; index < names.size(); ++index)
            fontBox.addItem(names[index], index + 1);
    }
    fontBox.setText(VSystemSettings::getInstance().VgetFont(), juce::dontSendNotification);
    fontBox.addListener(this);
    addAndMakeVisible(fontBox);

    vsetUpChoice(fontSizeBox, vfontSizeTextIDs, this);
    addAndMakeVisible(fontSizeBox);

    applyButton.setButtonText(vgetText(419));
    applyButton.setEnabled(false);
    restoreButton.setButtonText(vgetText(420));
    for (auto* button : { &applyButton, &restoreButton })
    {
        button->addListener(this);
        addAndMakeVisible(*button);
    }
    setSize(580, editingTop + 270);
}

VConsolePreferenceEditingScreen::~VConsolePreferenceEditingScreen()
{
    for (auto* box : { &simplifyBox, &fontBox, &fontSizeBox })
        box->removeListener(this);
    applyButton.removeListener(this);
    restoreButton.removeListener(this);
}

void VConsolePreferenceEditingScreen::VloadSettings()
{
    const auto& settings = VSystemSettings::getInstance();
    vselectWhenFound(simplifyBox, vfindRowEqual(vsimplifyCountValues.data(), vsimplifyCountValues.size(),
                                                settings.VgetEditingSimplifyCount()));
    // A name that is not installed here is shown as the box's text with no item selected.
    fontBox.setText(settings.VgetFont(), juce::dontSendNotification);
    const int32_t sizeIndex = settings.VgetFontSize();
    if (sizeIndex >= 0 && sizeIndex < static_cast<int32_t>(vfontSizeTextIDs.size()))
        fontSizeBox.setSelectedId(sizeIndex + 1, juce::dontSendNotification);
    applyPending = false;
    preview.setFont(juce::Font(settings.VgetFont(), 15.0f, juce::Font::plain));
    setSize(getWidth(), editingTop + 270);
}

void VConsolePreferenceEditingScreen::comboBoxChanged(juce::ComboBox* box)
{
    auto& settings = VSystemSettings::getInstance();
    if (box == &simplifyBox)
    {
        const int32_t value = vvalueOfSelectedRow(simplifyBox, vsimplifyCountValues, settings.VgetEditingSimplifyCount());
        if (value != settings.VgetEditingSimplifyCount())
        {
            settings.VsetEditingSimplifyCount(value);
            settings.VsetDirty(true);
        }
        return;
    }
    if (box != &fontBox && box != &fontSizeBox)
        return;
    const auto name = fontBox.getText();
    const int32_t sizeIndex = fontSizeBox.getSelectedId() - 1;
    applyPending = name != settings.VgetFont() || sizeIndex != settings.VgetFontSize();
    applyButton.setEnabled(applyPending);
    preview.setFont(juce::Font(name, VLookAndFeel::VgetFontHeightForSize(sizeIndex), juce::Font::plain));
}

void VConsolePreferenceEditingScreen::buttonClicked(juce::Button* button)
{
    if (button == &applyButton)
        vapplyFont();
    else if (button == &restoreButton && VLookAndFeel::VgetDefault() != nullptr)
        VSystemSettings::getInstance().VrestoreDefaultFont();
    else if (button != &restoreButton)
        return;
    VloadSettings();
}

void VConsolePreferenceEditingScreen::vapplyFont()
{
    auto& settings = VSystemSettings::getInstance();
    const auto name = fontBox.getText();
    if (VLookAndFeel::VgetDefault() != nullptr && name.isNotEmpty() && name != settings.VgetFont())
        settings.VsetSelectedFont(name);
    const int32_t sizeIndex = fontSizeBox.getSelectedId() - 1;
    if (sizeIndex >= 0 && sizeIndex != settings.VgetFontSize())
        settings.VsetFontSize(sizeIndex);
}

void VConsolePreferenceEditingScreen::paint(juce::Graphics& g)
{
    g.fillAll(VConsoleDialogColours::background);
    vpaintSection(g, getWidth(), editingTop, 55, 378);
    vpaintSection(g, getWidth(), fontTop, 165, 413);
    g.setColour(juce::Colours::black);
    // The preview's frame, 5 px out on each side of it.
    g.drawRoundedRectangle(preview.getBounds().toFloat().expanded(5.0f, 0.0f), 5.0f, 1.0f);
}

void VConsolePreferenceEditingScreen::resized()
{
    const int32_t w = getWidth();
    constexpr int32_t D = editingTop;
    constexpr int32_t F = fontTop;
    const juce::Label* const columnCaptions[] = { &captions[0], &captions[1], &captions[2] };
    captionWidth = vpreferenceCaptionWidth(columnCaptions, 3, w);
    const int32_t wider = captionWidth - 120;
    captions[0].setBounds(70, D + 20, captionWidth, 20);
    simplifyBox.setBounds(190 + wider, D + 20, w - 260 - wider, 20);
    // The two buttons end 70 px from the right and grow to the left as far as their captions need at full size, as
    // long as the boxes beside them (10 px before them) keep 120 px; at the largest font size they are higher too,
    // centred on their rows, where the 20 px would make their captions smaller ("Standard wiederherstellen" was
    // squeezed to about 10.8 px).
    constexpr int32_t leastBoxWidth = 120;
    const int32_t buttonHeight = std::max(VLookAndFeel::VgetButtonHeightForSmallCaption(restoreButton, 20, 24),
                                          VLookAndFeel::VgetButtonHeightForSmallCaption(applyButton, 20, 24));
    const int32_t buttonRoom = w - 70 - 10 - leastBoxWidth - (190 + wider);
    const auto buttonWidth = std::max(VLookAndFeel::VgetButtonWidthInRoom(restoreButton, 70, buttonHeight, buttonRoom),
                                      VLookAndFeel::VgetButtonWidthInRoom(applyButton, 70, buttonHeight, buttonRoom));
    const int32_t buttonY = (20 - buttonHeight) / 2;
    const int32_t boxesRight = w - 80 - buttonWidth;
    captions[1].setBounds(70, F + 20, captionWidth, 20);
    fontBox.setBounds(190 + wider, F + 20, boxesRight - 190 - wider, 20);
    restoreButton.setBounds(w - 70 - buttonWidth, F + 20 + buttonY, buttonWidth, buttonHeight);
    captions[2].setBounds(70, F + 45, captionWidth, 20);
    fontSizeBox.setBounds(190 + wider, F + 45, boxesRight - 190 - wider, 20);
    preview.setBounds(195 + wider, F + 70, boxesRight - 195 - 5 - wider, 80);
    applyButton.setBounds(w - 70 - buttonWidth, F + 70 + buttonY, buttonWidth, buttonHeight);
}

void VConsolePreferenceEditingScreen::lookAndFeelChanged()
{
    resized();
}

// --- Debug Info ------------------------------------------------------------------------------------------------

VConsolePreferenceDebugScreen::VConsolePreferenceDebugScreen()
{
    vsetUpCaption(captions[0], vgetText(384), juce::Justification::centredRight);
    vsetUpCaption(captions[1], vgetText(385), juce::Justification::centredRight);
    for (auto& caption : captions)
        addAndMakeVisible(caption);
    vsetUpChoice(levelBox, vdebugLevelTextIDs, this);
    addAndMakeVisible(levelBox);
    vsetScaledFont(locationLabel, 15.0f);
    locationLabel.setColour(juce::Label::textColourId, juce::Colours::black);
    addAndMakeVisible(locationLabel);
    setSize(580, sectionTop + 130);
}

VConsolePreferenceDebugScreen::~VConsolePreferenceDebugScreen()
{
    levelBox.removeListener(this);
}

void VConsolePreferenceDebugScreen::VloadSettings()
{
    const auto level = static_cast<int32_t>(VDebugLog::getInstance().VgetLevel());
    // The fine tuning level has no row: it shows as the finest offered.
    const int32_t row = vfindRowAtLeast(vdebugLevelValues.data(), vdebugLevelValues.size(), level);
    levelBox.setSelectedId(row > 0 ? row : static_cast<int32_t>(vdebugLevelValues.size()), juce::dontSendNotification);
    const auto folder = VSystemSettings::getInstance().VgetDataFolder();
    locationLabel.setText(folder, juce::dontSendNotification);
    locationLabel.setTooltip(folder);
    setSize(getWidth(), sectionTop + 130);
}

void VConsolePreferenceDebugScreen::comboBoxChanged(juce::ComboBox* box)
{
    if (box != &levelBox || levelBox.getSelectedId() <= 0)
        return;
    const int32_t level = vdebugLevelValues[static_cast<size_t>(levelBox.getSelectedId() - 1)];
    VDebugLog::getInstance().VchooseLevel(static_cast<VDebugLogLevel>(level));
}

void VConsolePreferenceDebugScreen::paint(juce::Graphics& g)
{
    g.fillAll(VConsoleDialogColours::background);
    vpaintSection(g, getWidth(), sectionTop, 80, 379);
}

void VConsolePreferenceDebugScreen::resized()
{
    const int32_t w = getWidth();
    constexpr int32_t T = sectionTop;
    const juce::Label* const columnCaptions[] = { &captions[0], &captions[1] };
    captionWidth = vpreferenceCaptionWidth(columnCaptions, 2, w);
    captions[0].setBounds(70, T + 20, captionWidth, 20);
    captions[1].setBounds(70, T + 45, captionWidth, 20);
    levelBox.setBounds(70 + captionWidth, T + 20, w - 140 - captionWidth, 20);
    locationLabel.setBounds(70 + captionWidth, T + 45, w - 140 - captionWidth, 20);
}
