#pragma once

#include "boxes/VMessageBoxPresenter.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** Shows the console's message boxes as JUCE alert windows: icon, title, message, the buttons with their
    results and keys, and for a text-input box a text field named "UserInput" (masked with the look-and-feel's
    password character when the box asks for it), which holds the keyboard focus when the box opens. Modal boxes
    run a modal loop and return the answer; notices are left on screen and delete themselves when closed. Each
    box stays above the window it was opened over, and one destroyed from outside is closed without a button
    (VModalWindowKeeper).

    The console installs one instance at start-up (vsetMessageBoxPresenter) and keeps it until shutdown.
    Message thread only: a box asked from another thread, or once the console quits, is refused, and the box layer
    answers it negatively. */
class VAlertWindowBoxPresenter : public VMessageBoxPresenter
{
public:
    VAlertWindowBoxPresenter() = default;
    ~VAlertWindowBoxPresenter() override = default;

    bool VpresentModalBox(const VMessageBoxRequest& request, VMessageBoxAnswer& answer) override;
    bool VpresentNotice(const VMessageBoxRequest& request) override;

    /** The alert window of a request, not yet modal. */
    static std::unique_ptr<juce::AlertWindow> VcreateAlertWindow(const VMessageBoxRequest& request);

    /** The name of the text field of a text-input box. */
    static constexpr const char* textFieldName = "UserInput";

    /** How many modal boxes wait for their answer in their loop now (a box asked while another is open runs its
        loop inside the other's). While one does, the console must not quit: its loop would go on waiting after the
        message loop stopped. Message thread only. */
    static int VgetWaitingBoxCount() noexcept;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VAlertWindowBoxPresenter)
};
