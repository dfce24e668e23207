#pragma once

#include "ui/kit/VTitleBar.h"

#include <cstdint>

/** The title bar of the project editor panel: the project name, the Design Mode / Online Control label, the button
    that loads the design to the devices or goes back to design mode, the preset selector and the Close, Save,
    Mute / Unmute and Tile / Tile resume buttons. It neither moves its panel nor becomes active. The title is
    drawn by the caption rule left of the mode button, never under it; one it cuts short is its own tooltip. Owned
    by the project editor panel; message thread only. */
class VProjectTitleBar : public VTitleBar, public juce::ComboBox::Listener, public juce::TooltipClient
{
public:
    /** The number of preset slots, and the selected index that means no preset. */
    static constexpr uint16_t presetSlotCount = 70;
    static constexpr uint16_t noPreset = 70;
    /** The selector's item of the "Select Preset" or "No Preset Defined" line. */
    static constexpr int noPresetItemId = 71;

    VProjectTitleBar();
    ~VProjectTitleBar() override;

    /** 1 shows Save; 6 and 7 show Mute or Unmute, 4 and 5 Tile or Tile resume, each hiding its partner; then
        the bar is laid out. */
    void VshowButton(int buttonType) override;
    /** 1, 4, 5, 6 or 7 remove that button; then the bar is laid out. Close is always present. */
    void VhideButton(int buttonType) override;

    /** Fills the preset selector from the 70 slots (a null or empty name is an unnamed slot) and selects the
        current slot, or offers "No Preset Defined" when no slot has a name. Reports nothing. */
    void VfillPresetComboBox(const juce::String* const* names, uint16_t current);
    /** Selects "Select Preset" / "No Preset Defined"; the asynchronous change reports 71. */
    void VclearPresetSelection();
    /** Colours and texts of design mode (false) or ONLINE control (true). */
    void VsetOnlineMode(bool isOnline);

    bool VisOnline() const noexcept { return online; }
    uint16_t VgetSelectedPresetIndex() const noexcept { return selectedPresetIndex; }
    /** The caption left of the preset selector. */
    juce::String VgetPresetCaption() const;

    juce::ComboBox& VgetPresetSelector() noexcept { return presetSelector; }
    juce::TextButton& VgetOnlineButton() noexcept { return onlineButton; }
    juce::Label& VgetModeLabel() noexcept { return modeLabel; }
    /** The project bar's own button of a type (0, 1, 4, 5, 6, 7), else null. */
    juce::ImageButton* VgetProjectButton(int buttonType) noexcept;

    /** The title as shown: the title, with " (Super User Mode)" while the SUPER_USER setting is on. */
    juce::String VgetShownTitle() const;
    /** The title's box: right of the "Project:" caption, ending 10 px left of the mode button (of its usual place
        without the button); empty on a bar too narrow for it. */
    juce::Rectangle<int> VgetTitleBounds() const;
    /** The whole shown title at a point of its box when the caption rule cannot draw it whole there; else empty. */
    juce::String VgetTooltipAt(juce::Point<int> position) const;
    /** VgetTooltipAt the mouse. */
    juce::String getTooltip() override;

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    /** Lays the bar out again: the mode button follows the font size. */
    void lookAndFeelChanged() override;
    void buttonClicked(juce::Button* button) override;
    void comboBoxChanged(juce::ComboBox* comboBox) override;

private:
    /** The preset caption's box and the selector's, from the bar's size, the language and the font size. */
    struct PresetRow
    {
        juce::Rectangle<int> caption;
        juce::Rectangle<int> selector;
    };
    PresetRow vpresetRow() const;

    /** The width of the mode label's strip and of the rounded panel's margin: 18 % of the bar. */
    int VgetMargin() const noexcept;
    /** Where the mute button starts: 5 px right of the mode button. */
    int vmodeButtonRight() const noexcept;
    /** The width of the "Project:" caption's box: 50 px, or what the caption needs. */
    int vprojectCaptionWidth() const;
    /** The width of the longer of the preset row's two captions, whole on one line. */
    int vpresetCaptionWidth() const;
    void VshowOwnButton(juce::ImageButton& button);
    void VremoveOwnButton(juce::ImageButton& button);

    bool online = false;
    juce::ImageButton closeButton, saveButton, muteButton, unmuteButton, tileButton, tileResumeButton;
    juce::TextButton onlineButton;
    juce::Label modeLabel;
    juce::ComboBox presetSelector;
    uint16_t selectedPresetIndex = noPreset;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VProjectTitleBar)
};
