#pragma once

#include "ui/dialogs/setup/VBaseDialog.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

/** Asked on the very first run: the region the console is used in, which filters the device libraries. The seven
    regions (Europe to Others) are offered with item ids 2 to 8, Europe chosen first; Ok closes with the chosen
    region (item id - 1, the REGION value 1 to 7), the window's close button with 0. The opener reads the chosen
    region from VgetSelectedRegion in either case and stores it.

    One instance (getInstance), made on first use and deleted at shutdown (deleteAllDialogs). Message thread. */
class VConsoleRegionSetupDialog : public VBaseDialog, public juce::Component, public juce::Button::Listener
{
public:
    static VConsoleRegionSetupDialog& getInstance();
    static void deleteInstance();

    ~VConsoleRegionSetupDialog() override;

    /** Offers the seven regions and chooses the first. */
    void VfillRegionList();
    /** The chosen region's REGION value (1 to 7). */
    int32_t VgetSelectedRegion() const;

    juce::ComboBox& VgetRegionChoice() noexcept { return regionChoice; }
    juce::TextButton& VgetOkButton() noexcept { return okButton; }
    const juce::Label& VgetMessageLabel() const noexcept { return messageLabel; }

    void buttonClicked(juce::Button* button) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    VConsoleRegionSetupDialog();

    juce::Label messageLabel;
    juce::ComboBox regionChoice;
    juce::TextButton okButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VConsoleRegionSetupDialog)
};
