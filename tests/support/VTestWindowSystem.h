#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** Starts JUCE's window system for a test that puts real windows on the display, the way it starts in the
    console. JUCE installs its X error handlers only in an application, and a test program is none; without
    them the first window on a display that no window manager has prepared (no WM_PROTOCOLS atom yet, as on
    a fresh Xvfb) ends the process with a BadAtom error. So the window system is started once while JUCE sees
    an application creator, which is taken away again at once. Call it before the test's first window. */
inline void vstartTestWindowSystem()
{
    [[maybe_unused]] static const bool started = [] {
        const auto previousCreator = juce::JUCEApplicationBase::createInstance;
        if (previousCreator == nullptr)
            juce::JUCEApplicationBase::createInstance = []() -> juce::JUCEApplicationBase* { return nullptr; };
        juce::Desktop::getInstance().getDisplays();
        juce::JUCEApplicationBase::createInstance = previousCreator;
        return true;
    }();
}

/** Runs the message loop until the condition holds (true) or the time is up (false). */
inline bool vrunMessageLoopUntil(const std::function<bool()>& condition, int timeoutMs = 5000)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32>(timeoutMs);
    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;
        juce::MessageManager::getInstance()->runDispatchLoopUntil(10);
    }
    return true;
}

/** Runs xdotool with the arguments while the message loop turns, so that the program sees the events as they
    come; true when it ran and succeeded. Real gestures of the view tests go through it. */
inline bool vrunXdotool(const juce::StringArray& arguments)
{
    juce::ChildProcess xdotool;
    juce::StringArray command { "xdotool" };
    command.addArray(arguments);
    if (! xdotool.start(command))
        return false;
    vrunMessageLoopUntil([&] { return ! xdotool.isRunning(); }, 10000);
    return xdotool.getExitCode() == 0;
}

/** A press at `from`, ten moves to `to` and the release there, in screen coordinates, through xdotool. */
inline bool vdragOnScreen(juce::Point<int> from, juce::Point<int> to)
{
    // No --sync: it waits for a motion, and a pointer already at `from` makes none.
    juce::StringArray steps { "mousemove", juce::String(from.x), juce::String(from.y), "sleep", "0.1",
                              "mousedown", "1" };
    for (int step = 1; step <= 10; ++step)
    {
        const auto at = from + (to - from) * step / 10;
        steps.addArray({ "sleep", "0.03", "mousemove", juce::String(at.x), juce::String(at.y) });
    }
    steps.addArray({ "sleep", "0.15", "mouseup", "1", "sleep", "0.05" });
    return vrunXdotool(steps);
}

/** A left click at the centre of the shown component through xdotool, then a turn of the message loop for the
    click's handlers; true when xdotool succeeded. */
inline bool vclickOnScreen(juce::Component& component)
{
    const auto at = component.getScreenBounds().getCentre();
    const bool clicked = vrunXdotool({ "mousemove", juce::String(at.x), juce::String(at.y), "sleep", "0.1", "click",
                                       "1", "sleep", "0.2" });
    vrunMessageLoopUntil([] { return false; }, 100);
    return clicked;
}

/** Moves the pointer into the shown component until it reaches it: a window that has just been mapped takes
    pointer events only once the pointer entering it arrives. False when it never does. */
inline bool vmovePointerInto(juce::Component& component)
{
    // A pointer left in place by an earlier window brings the new one no motion: take it out first, so that the
    // component sees it come in as a user's would. The centre is taken anew for each move: a window manager may
    // still be placing the window, and on a loaded machine the motion may take a while to arrive.
    vrunXdotool({ "mousemove", "0", "0" });
    const auto end = juce::Time::getMillisecondCounter() + 10000;
    for (int attempt = 0; ! component.isMouseOver(true) && juce::Time::getMillisecondCounter() < end; ++attempt)
    {
        const auto inside = component.getScreenBounds().getCentre();
        vrunXdotool({ "mousemove", juce::String(inside.x + attempt % 2), juce::String(inside.y) });
        vrunMessageLoopUntil([&] { return component.isMouseOver(true); }, 250 + 50 * juce::jmin(attempt, 10));
    }
    return component.isMouseOver(true);
}

/** Clicks the shown component's centre through xdotool, the pointer first brought into it, until the click's
    effect comes (done) or three clicks brought none: a click on a loaded machine can be lost, and a repeated one
    is made only while the first had no effect. False when it never came. */
inline bool vclickOnScreenUntil(juce::Component& component, const std::function<bool()>& done, int timeoutMs = 3000)
{
    for (int attempt = 0; attempt < 3; ++attempt)
    {
        if (! vmovePointerInto(component) || ! vrunXdotool({ "click", "1" }))
            continue;
        if (vrunMessageLoopUntil(done, timeoutMs))
            return true;
    }
    return false;
}

/** Whether xdotool is there to drive real gestures. */
inline bool vhasXdotool()
{
    return juce::File("/usr/bin/xdotool").existsAsFile();
}

/** Puts the component on the desktop as a window of its own with these bounds and runs the message loop until
    the window is mapped; false when it never shows. */
inline bool vshowAsWindow(juce::Component& window, juce::Rectangle<int> bounds)
{
    window.setBounds(bounds);
    window.addToDesktop(0);
    window.setVisible(true);
    if (! vrunMessageLoopUntil([&] { return window.isShowing() && window.getPeer() != nullptr; }))
        return false;
    vrunMessageLoopUntil([] { return false; }, 200); // the server has mapped it
    return true;
}

/** The top-level window of an open popup menu; null when none is showing. */
inline juce::Component* vopenMenuWindow()
{
    auto& desktop = juce::Desktop::getInstance();
    for (int index = 0; index < desktop.getNumComponents(); ++index)
        if (auto* component = desktop.getComponent(index);
            component != nullptr && component->isShowing() && component->getName() == "menu")
            return component;
    return nullptr;
}

/** Waits until the open popup stands still at least that high: a menu opens and grows in, and a gesture goes to it
    once it has settled. The popup, or null when there is none. */
inline juce::Component* vsettledMenuWindow(int minimumHeight)
{
    juce::Component::SafePointer<juce::Component> popup(vopenMenuWindow());
    if (popup == nullptr)
        return nullptr;
    auto bounds = popup->getScreenBounds();
    vrunMessageLoopUntil([&] {
        if (popup == nullptr) // dismissed meanwhile
            return true;
        const auto now = popup->getScreenBounds();
        const bool still = now == bounds && now.getHeight() > minimumHeight;
        bounds = now;
        return still;
    }, 2000);
    return popup.getComponent();
}

/** Puts the pointer back where a gesture test found it, so that the tests after it see the screen as before. */
class VScopedPointer
{
public:
    VScopedPointer() : start(juce::Desktop::getMousePosition()) {}
    ~VScopedPointer() { vrunXdotool({ "mousemove", juce::String(start.x), juce::String(start.y), "sleep", "0.1" }); }

private:
    const juce::Point<int> start;
};
