#pragma once

#include "support/VTestWindowSystem.h"

#include <juce_gui_basics/juce_gui_basics.h>

// What the window manager knows of the test's windows, read with xprop: the native id of a window, a property of
// it, and the order in which the manager stacks its clients.

/** The native window of the component's peer as "0x..." (xdotool's and xprop's form); empty without a peer. */
inline juce::String vnativeWindowID(juce::Component& window)
{
    auto* peer = window.getPeer();
    return peer != nullptr ? "0x" + juce::String::toHexString(static_cast<juce::pointer_sized_int>(
                                 reinterpret_cast<juce::pointer_sized_uint>(peer->getNativeHandle())))
                           : juce::String();
}

/** What xprop prints for the arguments, or an empty text. */
inline juce::String vrunXprop(const juce::StringArray& arguments)
{
    juce::ChildProcess xprop;
    juce::StringArray command { "xprop" };
    command.addArray(arguments);
    if (! xprop.start(command))
        return {};
    juce::String output;
    vrunMessageLoopUntil([&] {
        output += xprop.readAllProcessOutput();
        return ! xprop.isRunning();
    }, 5000);
    return output;
}

/** The window manager's clients from the bottom to the top, in vnativeWindowID's form. */
inline juce::StringArray vwindowStackingOrder()
{
    const auto line = vrunXprop({ "-root", "_NET_CLIENT_LIST_STACKING" });
    juce::StringArray ids;
    ids.addTokens(line.fromFirstOccurrenceOf("#", false, false), ",", {});
    ids.trim();
    ids.removeEmptyStrings();
    for (auto& id : ids)
        id = "0x" + juce::String::toHexString(id.getHexValue64());
    return ids;
}

/** Whether the window manager stacks the window above the other one. */
inline bool vstackedAbove(juce::Component& window, juce::Component& other)
{
    const auto order = vwindowStackingOrder();
    const int at = order.indexOf(vnativeWindowID(window));
    return at >= 0 && at > order.indexOf(vnativeWindowID(other));
}

/** Raises the window as the window manager does when a click lands in it or Alt+Tab picks it (xdotool
    windowraise), and runs the message loop until the manager has done so: a window of the test's own, raised
    after it, has come to the top (the manager takes the two requests in turn). False when it never does. */
inline bool vraiseAsTheWindowManagerDoes(juce::Component& window)
{
    juce::Component later;
    if (! vshowAsWindow(later, { 0, 0, 40, 30 }) || ! vrunXdotool({ "windowraise", vnativeWindowID(window) })
        || ! vrunXdotool({ "windowraise", vnativeWindowID(later) }))
        return false;
    return vrunMessageLoopUntil([&] { return vwindowStackingOrder().strings.getLast() == vnativeWindowID(later); });
}
