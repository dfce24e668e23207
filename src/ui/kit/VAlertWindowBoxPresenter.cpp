#include "ui/kit/VAlertWindowBoxPresenter.h"

#include "ui/kit/VModalWindowKeeper.h"

#include <algorithm>

namespace
{
juce::MessageBoxIconType viconType(VMessageBoxIcon icon)
{
    switch (icon)
    {
        case VMessageBoxIcon::information: return juce::MessageBoxIconType::InfoIcon;
        case VMessageBoxIcon::question: return juce::MessageBoxIconType::QuestionIcon;
        case VMessageBoxIcon::warning: return juce::MessageBoxIconType::WarningIcon;
        case VMessageBoxIcon::none: break;
    }
    return juce::MessageBoxIconType::NoIcon;
}

// The boxes waiting in their loops on the message thread.
int waitingBoxes = 0;

juce::KeyPress vkeyOf(bool pressed, int keyCode)
{
    return pressed ? juce::KeyPress(keyCode) : juce::KeyPress();
}

/** A box's window: kept above the window it was opened over; one destroyed from outside is a box closed without
    a button (0). */
class VConsoleAlertWindow : public juce::AlertWindow
{
public:
    VConsoleAlertWindow(const juce::String& title, const juce::String& message, juce::MessageBoxIconType icon)
        : juce::AlertWindow(title, message, icon), keeper(*this, [this] { exitModalState(0); })
    {
    }

private:
    VModalWindowKeeper keeper;
};

/** An alert window with a text field that sees to it that the field holds the keyboard focus when the box opens.
    Going modal, the window hands the focus to the field only if the window system has already given the window
    the focus; under load the window manager gives it later, and JUCE then puts it wherever it was last, which
    can be a button. Until the field has had the focus once, the window gives it to the field whenever the window
    has the focus and is not blocked by another box; after that the user's own moves (Tab) are left alone. */
class VTextInputAlertWindow final : public VConsoleAlertWindow, private juce::Timer
{
public:
    using VConsoleAlertWindow::VConsoleAlertWindow;

    void VwatchField(juce::TextEditor* textField)
    {
        field = textField;
        startTimer(10);
    }

private:
    void timerCallback() override
    {
        if (field == nullptr || field->hasKeyboardFocus(false))
        {
            stopTimer();
            return;
        }
        auto* peer = getPeer();
        if (isShowing() && peer != nullptr && peer->isFocused() && ! isCurrentlyBlockedByAnotherModalComponent())
        {
            field->grabKeyboardFocus();
            if (field->hasKeyboardFocus(false))
                stopTimer();
        }
    }

    juce::Component::SafePointer<juce::TextEditor> field;
};
}  // namespace

std::unique_ptr<juce::AlertWindow> VAlertWindowBoxPresenter::VcreateAlertWindow(const VMessageBoxRequest& request)
{
    std::unique_ptr<juce::AlertWindow> window;
    if (request.hasTextField)
        window = std::make_unique<VTextInputAlertWindow>(request.title, request.message, viconType(request.icon));
    else
        window = std::make_unique<VConsoleAlertWindow>(request.title, request.message, viconType(request.icon));

    if (request.hasTextField)
    {
        window->addTextEditor(textFieldName, request.text, {}, request.maskedEntry);
        // JUCE lays the field out 22 px high whatever its font: the message's font, which follows the font size,
        // is kept to what that height holds above the field's indent and border, so typed text is never cut.
        auto* field = window->getTextEditor(textFieldName);
        constexpr int fieldHeight = 22;
        const float room = static_cast<float>(fieldHeight - field->getTopIndent() - field->getBorder().getTopAndBottom());
        const auto font = field->getFont().withHeight(std::min(field->getFont().getHeight(), room));
        field->setFont(font);
        field->applyFontToAllText(font);
        // The field announces its first text through its value later, on the message loop, and on that
        // announcement puts the value's text back into the field. Text typed before it arrives (a quick user,
        // or one typing into a box that opened under load) would be replaced by the first text: announce now.
        window->getTextEditor(textFieldName)->getTextValue().getValueSource().sendChangeMessage(true);
    }

    for (const auto& button : request.buttons)
        window->addButton(button.caption, button.result, vkeyOf(button.pressedByReturn, juce::KeyPress::returnKey),
                          vkeyOf(button.pressedByEscape, juce::KeyPress::escapeKey));
    // The window hands the focus it takes when it goes modal to its first child in focus order, and the alert
    // window puts its buttons first: the user would have to click into the field before typing. Sharing the
    // buttons' order puts the field, which lies above them, first; Tab still reaches the buttons after it.
    if (request.hasTextField)
    {
        auto* field = window->getTextEditor(textFieldName);
        field->setExplicitFocusOrder(1);
        static_cast<VTextInputAlertWindow&>(*window).VwatchField(field);
    }
    return window;
}

int VAlertWindowBoxPresenter::VgetWaitingBoxCount() noexcept
{
    return waitingBoxes;
}

bool VAlertWindowBoxPresenter::VpresentModalBox(const VMessageBoxRequest& request, VMessageBoxAnswer& answer)
{
    // A modal loop may only run on the message thread; waiting there from a worker could dead-lock the thread
    // that the message thread is waiting for. Once the console quits, no message can be posted any more, and a
    // box's buttons end its loop through a message: a box opened then would never close.
    if (! juce::MessageManager::existsAndIsCurrentThread() || juce::MessageManager::getInstance()->hasStopMessageBeenSent())
        return false;

    auto window = VcreateAlertWindow(request);
    const juce::ScopedValueSetter<int> waiting(waitingBoxes, waitingBoxes + 1);
    answer.result = window->runModalLoop();
    if (request.hasTextField)
        answer.text = window->getTextEditorContents(textFieldName);
    return true;
}

bool VAlertWindowBoxPresenter::VpresentNotice(const VMessageBoxRequest& request)
{
    if (! juce::MessageManager::existsAndIsCurrentThread())
        return false;

    // The modal component manager deletes the window when it is dismissed.
    VcreateAlertWindow(request).release()->enterModalState(true, nullptr, true);
    return true;
}
