#pragma once

#include "core/text/VLocalisedText.h"
#include "ui/dialogs/console/VConsoleDialogs.h"
#include "ui/dialogs/setup/VBaseDialog.h"
#include "ui/kit/VLookAndFeel.h"
#include "ui/kit/VScrollWindow.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>

/** The shell of a console dialog with one content screen: the screen (owned) shown in a scroll window (owned),
    Ok and, in a dialog of two buttons, Cancel below it; laid out by vlayoutScreenDialog and painted in the
    dialog background. A dialog derives from it with its screen's class, answers the buttons in buttonClicked and
    sets its size at the end of its constructor. The shell takes the screen out of the window before either goes,
    after the dialog's own destructor has let go of what the screen shows. Message thread only. */
template <typename Screen>
class VConsoleScreenDialog : public VBaseDialog, public juce::Component, public juce::Button::Listener
{
public:
    static constexpr int32_t okTextID = 79;     // "OK"
    static constexpr int32_t cancelTextID = 80; // "Cancel"

    ~VConsoleScreenDialog() override
    {
        scrollWindow->setViewedComponent(nullptr, false);
        screen.reset();
        scrollWindow.reset();
    }

    Screen& VgetScreen() noexcept { return *screen; }
    VScrollWindow& VgetScrollWindow() noexcept { return *scrollWindow; }
    juce::TextButton& VgetOkButton() noexcept { return okButton; }
    /** Shown in a dialog of two buttons only. */
    juce::TextButton& VgetCancelButton() noexcept { return cancelButton; }

    void paint(juce::Graphics& g) override { g.fillAll(backgroundColour); }

    void resized() override
    {
        // A caption longer than the 70 px hold ("Abbrechen" at the larger sizes) widens its button: to its
        // caption at full size, so that Ok and Cancel read at one size, as far as the button's half of the
        // dialog holds it; never narrower than the caption rule's smallest step needs.
        const int32_t room = buttonCount > 1 ? (getWidth() - 4) / 2 - 40 - buttonEdge : getWidth() - 4 - 2 * buttonEdge;
        const auto layout = vlayoutScreenDialog(getWidth(), getHeight(), screenInitialWidth, buttonCount,
                                                VLookAndFeel::VgetButtonWidthInRoom(okButton, 70, 30, room),
                                                VLookAndFeel::VgetButtonWidthInRoom(cancelButton, 70, 30, room));
        scrollWindow->setBounds(layout.scrollWindow);
        screen->setSize(layout.screenWidth, screen->getHeight());
        okButton.setBounds(layout.firstButton);
        cancelButton.setBounds(layout.secondButton);
    }

protected:
    /** initialWidth: the dialog width below which the screen scrolls sideways; buttons: 1 (Ok) or 2 (Ok and
        Cancel); firstButtonTextID: the user-interface text of the first button. */
    VConsoleScreenDialog(int32_t initialWidth, int32_t buttons, int32_t firstButtonTextID = okTextID)
        : screen(std::make_unique<Screen>()), scrollWindow(std::make_unique<VScrollWindow>()),
          screenInitialWidth(initialWidth), buttonCount(buttons)
    {
        scrollWindow->setViewedComponent(screen.get(), false);
        addAndMakeVisible(*scrollWindow);
        okButton.setButtonText(vgetText(firstButtonTextID));
        cancelButton.setButtonText(vgetText(cancelTextID));
        okButton.addListener(this);
        addAndMakeVisible(okButton);
        if (buttonCount > 1)
        {
            cancelButton.addListener(this);
            addAndMakeVisible(cancelButton);
        }
    }

    juce::TextButton okButton;
    juce::TextButton cancelButton;
    std::unique_ptr<Screen> screen;
    std::unique_ptr<VScrollWindow> scrollWindow;
    /** What paint fills the dialog with. */
    juce::Colour backgroundColour { VConsoleDialogColours::background };

private:
    static constexpr int32_t buttonEdge = 8; // the least room a button leaves to the dialog's side

    int32_t screenInitialWidth;
    int32_t buttonCount;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VConsoleScreenDialog)
};
