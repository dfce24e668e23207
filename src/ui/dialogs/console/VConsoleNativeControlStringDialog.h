#pragma once

#include "ui/dialogs/console/VConsoleScreenDialog.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>

class VControlBaseComponent;

/** The console's own device commands for one panel control, as hex text to copy into an outside control
    system: the command that writes the control's current value (not for a read-only parameter) and the command
    that reads it back, each framed exactly as the console sends it. Display only; filled once per showing.

    Owned by the native control string dialog; observes the control only while it is filled. Message thread
    only. */
class VConsoleNativeControlStringScreen : public juce::Component
{
public:
    static constexpr int32_t firstSectionTop = 90;
    static constexpr int32_t sectionHeight = 90;

    VConsoleNativeControlStringScreen();
    ~VConsoleNativeControlStringScreen() override;

    /** Shows the commands of the control's first bound proxy (empty without one); null shows no section. */
    void VsetControlComponent(VControlBaseComponent* control);

    const juce::String& VgetWriteText() const noexcept { return writeText; }
    const juce::String& VgetReadText() const noexcept { return readText; }
    bool VshowsWrite() const noexcept { return showWrite; }
    bool VshowsRead() const noexcept { return showRead; }
    int32_t VgetWriteTop() const noexcept { return writeTop; }
    int32_t VgetReadTop() const noexcept { return readTop; }
    juce::TextEditor& VgetWriteField() noexcept { return writeField; }
    juce::TextEditor& VgetReadField() noexcept { return readField; }

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    VControlBaseComponent* control = nullptr;
    juce::String writeText;
    juce::String readText;
    bool showWrite = false;
    bool showRead = false;
    juce::TextEditor writeField;
    juce::TextEditor readField;
    int32_t writeTop = firstSectionTop;
    int32_t readTop = firstSectionTop;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VConsoleNativeControlStringScreen)
};

/** The native control string dialog: the screen above in a scroll window and Ok (result 1).

    One instance for the console (getInstance), made on first use and deleted at shutdown (deleteAllDialogs);
    given the control before each showing (VsetControlComponent). Message thread only. */
class VConsoleNativeControlStringDialog : public VConsoleScreenDialog<VConsoleNativeControlStringScreen>
{
public:
    static constexpr int32_t okResult = 1;
    static constexpr int32_t initialWidth = 600;

    static VConsoleNativeControlStringDialog& getInstance();
    static void VdeleteInstance();
    static void deleteInstance() { VdeleteInstance(); }

    void VsetControlComponent(VControlBaseComponent* control) { screen->VsetControlComponent(control); }

    void buttonClicked(juce::Button* button) override;
    int32_t VgetDismissedResult() const override { return okResult; }

private:
    VConsoleNativeControlStringDialog();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VConsoleNativeControlStringDialog)
};
