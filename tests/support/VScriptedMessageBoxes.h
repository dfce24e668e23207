#pragma once

#include "boxes/VMessageBoxPresenter.h"

#include <deque>
#include <functional>
#include <vector>

/** The message-box presenter of the tests: while it lives it is the installed presenter (the one installed
    before comes back when it goes), records every box asked (kind, title, message, buttons, text field) and
    answers the modal boxes, in order, with the answers the test scripted.

    A scripted answer names the button to press by its caption, as the user sees it ("Yes", "Cancel"); a
    caption that the box does not have fails the test. A modal box asked with no answer left is answered as if
    closed without a button (result 0: No, Cancel, the text unchanged). Notices are recorded, never answered.

    Use it from the thread that runs the test; it takes no lock. */
class VScriptedMessageBoxes : public VMessageBoxPresenter
{
public:
    VScriptedMessageBoxes();
    ~VScriptedMessageBoxes() override;

    /** The next modal box is answered by pressing the button with this caption. */
    void pressButton(const juce::String& caption);

    /** The next modal box gets this text typed into its text field (replacing what it held), then the button
        with this caption pressed. */
    void typeTextAndPress(const juce::String& text, const juce::String& caption);

    /** The step runs while the next modal box is up, before it is answered, as anything else does in the box's
        own message loop (a device deleted, a window closed). */
    void whileNextBoxShown(std::function<void()> step);

    /** Every box asked so far, notices included, in the order asked. */
    const std::vector<VMessageBoxRequest>& getAsked() const noexcept { return asked; }
    int getNumAsked() const noexcept { return static_cast<int>(asked.size()); }

    /** The captions of a box's buttons, in the order shown. */
    static juce::StringArray getCaptions(const VMessageBoxRequest& request);

    /** The scripted answers not yet used. */
    int getNumAnswersLeft() const noexcept { return static_cast<int>(script.size()); }

    // VMessageBoxPresenter
    bool VpresentModalBox(const VMessageBoxRequest& request, VMessageBoxAnswer& answer) override;
    bool VpresentNotice(const VMessageBoxRequest& request) override;

private:
    struct ScriptedAnswer
    {
        juce::String caption;
        bool typesText = false;
        juce::String text;
    };

    VMessageBoxPresenter* previous = nullptr;
    std::deque<ScriptedAnswer> script;
    std::function<void()> duringNextBox;
    std::vector<VMessageBoxRequest> asked;

    JUCE_DECLARE_NON_COPYABLE(VScriptedMessageBoxes)
};
