#pragma once

#include "model/VComponentWatch.h"
#include "ui/dialogs/console/VConsoleScreenDialog.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>
#include <memory>

class VControlBaseComponent;
class VDialogScreenListener;

/** The published name of one panel control's DSP parameter (its 3rd-party control element), editable, and read
    only beside it what outside controllers get with it: data type, capability, range as shown and raw, toggle
    and increment support. Return on a free new name acts as Ok; names are refused as they are typed when they
    hold "=", a double quote, a blank or a control character, and on Return or focus loss when the device uses
    them already (letter case ignored).

    Owned by the configuration dialog; observes the control, letting go of it when it is destroyed while shown
    (Ok then changes nothing), and its screen listeners. Message thread only. */
class VConsole3rdPartyControlConfigScreen : public juce::Component, public juce::TextEditor::Listener
{
public:
    enum Field : int32_t
    {
        controlName = 0,
        dataType,
        capability,
        controlMax,
        controlMin,
        maxRaw,
        minRaw,
        supportToggle,
        supportIncrement,
        fieldCount
    };
    static constexpr int32_t nameSectionTop = 10;
    static constexpr int32_t configurationSectionTop = 75;
    /** The screen event that asks the dialog to act as if Ok were clicked. */
    static constexpr int okEvent = 0;
    /** The most elements one device publishes. */
    static constexpr int32_t maximumElements = 100;

    VConsole3rdPartyControlConfigScreen();
    ~VConsole3rdPartyControlConfigScreen() override;

    /** Binds the control (null empties every field) and shows its element's name and published properties. */
    void VsetControlComponent(VControlBaseComponent* control);

    /** Creates, renames or removes the control's element as the name field now says; each refusal is shown in a
        warning box (messages 156, 152, 153) and changes nothing. Nothing without a control. */
    void VapplyThirdPartyControlConfig();

    void VaddDialogScreenListener(VDialogScreenListener* listener);
    void VremoveDialogScreenListener(VDialogScreenListener* listener);

    const juce::String& VgetCurrentName() const noexcept { return currentName; }
    juce::TextEditor& VgetField(Field field) noexcept { return fields[static_cast<size_t>(field)]; }
    const juce::Label& VgetLabel(Field field) const noexcept { return labels[static_cast<size_t>(field)]; }

    // juce::TextEditor::Listener (the name field only)
    void textEditorTextChanged(juce::TextEditor& editor) override;
    void textEditorReturnKeyPressed(juce::TextEditor& editor) override;
    void textEditorEscapeKeyPressed(juce::TextEditor& editor) override;
    void textEditorFocusLost(juce::TextEditor& editor) override;

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    bool visNameFree(const juce::String& name) const;
    void vrestoreName();

    VComponentWatch<VControlBaseComponent> control;
    juce::String currentName;
    juce::String newName;
    std::array<juce::Label, fieldCount> labels;
    std::array<juce::TextEditor, fieldCount> fields;
    juce::ListenerList<VDialogScreenListener> screenListeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VConsole3rdPartyControlConfigScreen)
};

/** The 3rd-party control configuration dialog: the screen above in a scroll window, Ok (applies, closes with 1)
    and Cancel (closes with 0; so do the window's close button and Escape). Return on a free new name in the
    screen acts as Ok.

    One instance for the console (getInstance), made on first use and deleted at shutdown (deleteAllDialogs);
    given the control before each showing (VsetControlComponent). Message thread only. */
class VConsole3rdPartyControlConfigDialog : public VConsoleScreenDialog<VConsole3rdPartyControlConfigScreen>
{
public:
    static constexpr int32_t okResult = 1;
    static constexpr int32_t cancelResult = 0;
    static constexpr int32_t initialWidth = 600;

    static VConsole3rdPartyControlConfigDialog& getInstance();
    static void VdeleteInstance();
    static void deleteInstance() { VdeleteInstance(); }

    ~VConsole3rdPartyControlConfigDialog() override;

    void VsetControlComponent(VControlBaseComponent* control) { screen->VsetControlComponent(control); }

    /** Screen event 0 acts as Ok, 3 as Cancel; others do nothing. */
    void VhandleDialogScreenEvent(int eventCode) override;

    void buttonClicked(juce::Button* button) override;
    int32_t VgetDismissedResult() const override { return cancelResult; }

private:
    VConsole3rdPartyControlConfigDialog();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VConsole3rdPartyControlConfigDialog)
};
