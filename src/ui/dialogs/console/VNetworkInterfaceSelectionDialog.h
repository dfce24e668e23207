#pragma once

#include "ui/dialogs/console/VConsoleScreenDialog.h"
#include "ui/kit/VWorkAreaWindow.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>

/** The content of the interface choice: the notice that the host has several interfaces and the list of their
    addresses, in a 450-pixel column centred in the screen and, when the screen is higher than the content,
    centred vertically too. */
class VNetworkInterfaceSelectionScreen : public VWorkAreaWindow
{
public:
    static constexpr int32_t contentHeight = 175;
    static constexpr int32_t contentWidth = 450;

    VNetworkInterfaceSelectionScreen();
    ~VNetworkInterfaceSelectionScreen() override;

    /** Lists the addresses in order with item ids 1, 2, ... and chooses the first; an empty list chooses none. */
    void VsetInterfaceList(const juce::StringArray& addresses);
    /** The chosen item id (its 1-based place in the list); 0 when none. */
    int32_t VgetSelectedId() const;

    /** Takes the parent's height when that is higher than the content, and the content's offset from it. */
    void VupdateContentHeight();
    int32_t VgetVerticalOffset() const noexcept { return verticalOffset; }

    juce::ComboBox& VgetAddressChoice() noexcept { return addressChoice; }
    const juce::Label& VgetMessageLabel() const noexcept { return messageLabel; }

    void resized() override;

private:
    int32_t screenWidth = 460;
    int32_t screenHeight = 250;
    int32_t verticalOffset = 0;
    juce::Label messageLabel;
    juce::ComboBox addressChoice;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VNetworkInterfaceSelectionScreen)
};

/** Shown at start-up when the host has more than one usable network interface: the user picks the address the
    console works on. Ok closes with the chosen item id (1-based), the window's close button with 0, which the
    opener takes as no choice.

    One instance (getInstance), made on first use and deleted at shutdown (deleteAllDialogs). Message thread. */
class VNetworkInterfaceSelectionDialog : public VConsoleScreenDialog<VNetworkInterfaceSelectionScreen>
{
public:
    static VNetworkInterfaceSelectionDialog& getInstance();
    static void deleteInstance();

    void VsetInterfaceList(const juce::StringArray& addresses) { screen->VsetInterfaceList(addresses); }

    void buttonClicked(juce::Button* button) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    VNetworkInterfaceSelectionDialog();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VNetworkInterfaceSelectionDialog)
};
