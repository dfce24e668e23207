#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

/** What a message box asks: the box functions (VMessageBoxes.h) fill one of these with the localised title and
    button captions and hand it to the installed presenter, which shows it and answers. */
enum class VMessageBoxKind
{
    information,
    yesNo,
    okCancel,
    warning,
    yesNoCancel,
    textInput
};

enum class VMessageBoxIcon
{
    none,
    information,
    question,
    warning
};

/** One button of a box: its caption, the result it answers and the keys that press it. */
struct VMessageBoxButton
{
    juce::String caption;
    int32_t result = 0;
    bool pressedByReturn = false;
    bool pressedByEscape = false;
};

struct VMessageBoxRequest
{
    VMessageBoxKind kind = VMessageBoxKind::information;
    VMessageBoxIcon icon = VMessageBoxIcon::none;
    juce::String title;
    juce::String message;
    std::vector<VMessageBoxButton> buttons;  // in the order shown, left to right

    /** A one-line text field below the message, holding text at the start. */
    bool hasTextField = false;
    juce::String text;
    /** The field shows a password character in place of each typed one. */
    bool maskedEntry = false;
};

/** The user's answer: the result of the button pressed (0 when the box was closed without one, as Escape
    does), and the field's text when the box has one. */
struct VMessageBoxAnswer
{
    int32_t result = 0;
    juce::String text;
};

/** The one seam between the box functions and whatever shows the boxes: the GUI installs a presenter built on
    JUCE's alert windows at start-up, a test installs a scripted one. The box layer observes the presenter and
    never owns it; whoever installs one keeps it alive until it is removed again.

    Message thread only, like the boxes themselves. */
class VMessageBoxPresenter
{
public:
    virtual ~VMessageBoxPresenter() = default;

    /** Shows the box and waits until the user answers; false when the box could not be shown (the box then
        gives its safe negative answer). */
    virtual bool VpresentModalBox(const VMessageBoxRequest& request, VMessageBoxAnswer& answer) = 0;

    /** Shows a notice and returns at once, before the user closes it; false when it could not be shown. */
    virtual bool VpresentNotice(const VMessageBoxRequest& request) = 0;
};

/** Installs the presenter every box goes to (null removes it) and returns the one installed before, so that a
    test can put it back. */
VMessageBoxPresenter* vsetMessageBoxPresenter(VMessageBoxPresenter* presenter) noexcept;

/** The installed presenter, or null. */
VMessageBoxPresenter* vgetMessageBoxPresenter() noexcept;
