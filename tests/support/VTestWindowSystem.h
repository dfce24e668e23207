#pragma once

#include "support/VTestWait.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <iostream>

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

/** The window's bounds as the X server has them (xwininfo), empty while the window is not viewable. */
inline juce::Rectangle<int> vwindowBoundsOnServer(juce::ComponentPeer& peer)
{
    juce::ChildProcess xwininfo;
    const auto handle = reinterpret_cast<juce::pointer_sized_uint>(peer.getNativeHandle());
    const auto id = juce::String(static_cast<juce::int64>(handle));
    if (! xwininfo.start(juce::StringArray { "xwininfo", "-id", id }))
        return {};
    const auto lines = juce::StringArray::fromLines(xwininfo.readAllProcessOutput());
    const auto value = [&lines](const char* label) {
        for (const auto& line : lines)
            if (line.trim().startsWith(label))
                return line.fromFirstOccurrenceOf(":", false, false).trim();
        return juce::String();
    };
    if (value("Map State") != "IsViewable")
        return {};
    return { value("Absolute upper-left X").getIntValue(), value("Absolute upper-left Y").getIntValue(),
             value("Width").getIntValue(), value("Height").getIntValue() };
}

/** The centre of the shown component on the screen where the X server has its window: JUCE learns of a move
    by the window manager only when its notice arrives, which on a loaded machine may be late. JUCE's own idea
    while the server shows the window nowhere. */
inline juce::Point<int> vscreenCentreOnServer(juce::Component& component)
{
    const auto centre = component.getScreenBounds().getCentre();
    auto* peer = component.getPeer();
    if (peer == nullptr)
        return centre;
    const auto onServer = vwindowBoundsOnServer(*peer);
    if (onServer.isEmpty())
        return centre;
    return centre - peer->getComponent().getScreenPosition() + onServer.getPosition();
}

/** Moves the pointer into the shown component until it reaches it: a window that has just been mapped takes
    pointer events only once the pointer entering it arrives. False when it never does. */
inline bool vmovePointerInto(juce::Component& component)
{
    // A pointer left in place by an earlier window brings the new one no motion: take it out first, so that the
    // component sees it come in as a user's would. The centre is taken anew for each move: a window manager may
    // still be placing the window, and on a loaded machine the motion may take a while to arrive.
    vrunXdotool({ "mousemove", "0", "0" });
    // Until the component has seen it go: on a loaded machine the motion comes late, and a component that still
    // took the pointer for over it would be clicked at the corner.
    if (! component.getScreenBounds().contains(0, 0))
        vrunMessageLoopUntil([&] { return ! component.isMouseOver(true); }, 5000);
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32>(vscaledTimeMs(20000));
    juce::Point<int> inside;
    for (int attempt = 0; ! component.isMouseOver(true) && juce::Time::getMillisecondCounter() < end; ++attempt)
    {
        inside = vscreenCentreOnServer(component);
        vrunXdotool({ "mousemove", juce::String(inside.x + attempt % 2), juce::String(inside.y) });
        vrunMessageLoopUntil([&] { return component.isMouseOver(true); }, 250 + 50 * juce::jmin(attempt, 10));
    }
    if (! component.isMouseOver(true))
    {
        const auto* under = juce::Desktop::getInstance().getMainMouseSource().getComponentUnderMouse();
        // Which window the server has under the pointer, and the console's windows as JUCE has them, front last.
        juce::ChildProcess location;
        juce::String onServer;
        if (location.start(juce::StringArray { "xdotool", "getmouselocation" }))
            onServer = location.readAllProcessOutput().trim();
        juce::StringArray windows;
        auto& desktop = juce::Desktop::getInstance();
        for (int index = 0; index < desktop.getNumComponents(); ++index)
            if (auto* window = desktop.getComponent(index); window != nullptr)
                windows.add("\"" + window->getName() + "\" " + window->getScreenBounds().toString()
                            + (window->isVisible() ? "" : " hidden") + " window "
                            + juce::String(static_cast<juce::int64>(reinterpret_cast<juce::pointer_sized_uint>(
                                window->getPeer() != nullptr ? window->getPeer()->getNativeHandle() : nullptr))));
        std::cerr << "pointer not into \"" << component.getName() << "\": moved to " << inside.toString().toStdString()
                  << ", known at " << component.getScreenBounds().toString().toStdString() << ", pointer seen at "
                  << juce::Desktop::getMousePosition().toString().toStdString() << " over \""
                  << (under != nullptr ? under->getName().toStdString() : std::string("nothing")) << "\"; server: "
                  << onServer << "; windows: " << windows.joinIntoString(", ") << "\n";
    }
    return component.isMouseOver(true);
}

/** A left click at the centre of the shown component through xdotool, the pointer first brought into it (a
    click before the component has seen the pointer come in goes astray); true when both succeeded. The caller
    waits for the click's effect. */
inline bool vclickOnScreen(juce::Component& component)
{
    return vmovePointerInto(component) && vrunXdotool({ "click", "1" });
}

/** Clicks the shown component's centre through xdotool (the left button, or the one given), the pointer first
    brought into it, until the click's effect comes (done) or three clicks brought none: a click on a loaded machine
    can be lost, and a repeated one is made only while the first had no effect. Each click is given longer than the
    one before (the first timeoutMs, the last the bound of a stuck test), so that a slow effect is not taken for a
    lost click. False when it never came. */
inline bool vclickOnScreenUntil(juce::Component& component, const std::function<bool()>& done, int timeoutMs = 3000,
                                int button = 1)
{
    // An effect that comes later than the first wait still counts: the click is made again only while it has
    // not come, and a component gone by then (a dialog its Ok closed) is no reason to give up on it.
    const int waits[] = { timeoutMs, 4 * timeoutMs, vstuckTestMs };
    for (int attempt = 0; attempt < 3; ++attempt)
    {
        if (attempt > 0 && done())
            return true;
        if (vmovePointerInto(component))
            vrunXdotool({ "click", juce::String(button) });
        if (vrunMessageLoopUntil(done, waits[attempt]))
            return true;
    }
    return false;
}

/** Runs the message loop until the drag and drop container of the component (itself or the nearest parent that is
    one) runs no drag and no component is being animated: a drop that was refused sends its drag image back to
    where the drag began, and until that image has gone the container starts no new drag. */
inline bool vwaitForDragToEnd(juce::Component& from)
{
    auto* container = dynamic_cast<juce::DragAndDropContainer*>(&from);
    if (container == nullptr)
        container = juce::DragAndDropContainer::findParentDragContainerFor(&from);
    return vrunMessageLoopUntil([container] {
        return (container == nullptr || ! container->isDragAndDropActive())
               && ! juce::Desktop::getInstance().getAnimator().isAnimating();
    });
}

/** Whether xdotool is there to drive real gestures. */
inline bool vhasXdotool()
{
    return juce::File("/usr/bin/xdotool").existsAsFile();
}

/** Runs the message loop until the window is on the screen: viewable on the X server at its size (under a window
    manager, once the manager has framed and mapped it); with `focused`, holding the keyboard focus too (only a
    window manager gives it). False, with what was seen, when it never gets there. */
inline bool vwaitForWindowOnScreen(juce::Component& window, bool focused = false)
{
    juce::Rectangle<int> onServer;
    const bool shown = vrunMessageLoopUntil([&] {
        auto* peer = window.getPeer();
        if (! window.isShowing() || peer == nullptr || (focused && ! peer->isFocused()))
            return false;
        onServer = vwindowBoundsOnServer(*peer);
        return ! onServer.isEmpty() && onServer.getWidth() == peer->getBounds().getWidth()
               && onServer.getHeight() == peer->getBounds().getHeight();
    });
    if (! shown)
    {
        auto* peer = window.getPeer();
        std::cerr << "window \"" << window.getName() << "\" not on the screen: showing " << window.isShowing()
                  << ", focused " << (peer != nullptr && peer->isFocused()) << ", on the server \""
                  << onServer.toString()
                  << "\", known \"" << (peer != nullptr ? peer->getBounds().toString() : juce::String()) << "\"\n";
    }
    return shown;
}

/** Puts the component on the desktop as a window of its own with these bounds and runs the message loop until
    the window is on the screen; false when it never shows. */
inline bool vshowAsWindow(juce::Component& window, juce::Rectangle<int> bounds)
{
    window.setBounds(bounds);
    window.addToDesktop(0);
    window.setVisible(true);
    return vwaitForWindowOnScreen(window);
}

/** The property in which vopenMenuWindow notes when a test first saw a menu window. */
inline const juce::Identifier vmenuSeenAtProperty { "testMenuSeenAtMs" };

/** The top-level window of an open popup menu; null when none is showing. Notes when it was first seen. */
inline juce::Component* vopenMenuWindow()
{
    auto& desktop = juce::Desktop::getInstance();
    for (int index = 0; index < desktop.getNumComponents(); ++index)
        if (auto* component = desktop.getComponent(index);
            component != nullptr && component->isShowing() && component->getName() == "menu")
        {
            if (! component->getProperties().contains(vmenuSeenAtProperty))
                component->getProperties().set(vmenuSeenAtProperty,
                                               static_cast<juce::int64>(juce::Time::getMillisecondCounter()));
            return component;
        }
    return nullptr;
}

/** Clicks an entry of the open popup menu as a user does: the pointer is brought onto the entry until the entry has
    seen it (a menu takes a click only on the entry it highlights, and on a loaded machine the motion comes late),
    and the click comes no sooner than 250 ms after the menu opened (JUCE's menu takes a release before then for the
    end of the press that opened it, and ignores it). False when the pointer never reached the entry or the menu
    went; the caller waits for the choice's effect. */
inline bool vclickMenuEntry(juce::Component& entry)
{
    juce::Component::SafePointer<juce::Component> chosen(&entry);
    const auto at = entry.getScreenBounds().getCentre();
    if (! vrunXdotool({ "mousemove", juce::String(at.x), juce::String(at.y) }))
        return false;
    vrunMessageLoopUntil([&] { return chosen == nullptr || chosen->isMouseOver(); }, 10000);
    if (chosen == nullptr || ! chosen->isMouseOver())
        return false;
    const auto seen = chosen->getTopLevelComponent()->getProperties()[vmenuSeenAtProperty];
    const auto ready = static_cast<juce::uint32>(static_cast<juce::int64>(seen)) + 260;
    vrunMessageLoopUntil([&] {
        return chosen == nullptr || seen.isVoid() || juce::Time::getMillisecondCounter() >= ready;
    });
    return chosen != nullptr && vrunXdotool({ "click", "1" });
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

/** Clicks the shown component, then presses the keys (xdotool key names, one after another). The keys go only
    once the click has come, a lost click made again: a list (a combo box) is clicked until its menu is on the
    screen, anything else until it has the keyboard. With no keys and no `focus`, the click alone (the caller
    waits for its effect, such as a button's window closing). */
inline bool vclickThenKeys(juce::Component& component, const juce::StringArray& keys, bool focus = false)
{
    if (keys.isEmpty() && ! focus)
        return vclickOnScreen(component);
    if (dynamic_cast<juce::ComboBox*>(&component) != nullptr)
    {
        if (! vclickOnScreenUntil(component, [] { return vopenMenuWindow() != nullptr; }))
            return false;
        auto* menu = vopenMenuWindow();
        if (menu == nullptr || ! vwaitForWindowOnScreen(*menu))
            return false;
    }
    else if (! vclickOnScreenUntil(component, [&] { return component.hasKeyboardFocus(true); }))
    {
        return false;
    }
    juce::StringArray typing { "key", "--delay", "60" };
    typing.addArray(keys);
    return keys.isEmpty() || vrunXdotool(typing);
}

/** Counts the mouse releases that reach the component or any of its children while the object lives: the sign that
    a click or a drag from there has arrived, for a test of a gesture that must change nothing. JUCE tells the
    listener after the component's own handler, so what the handler did is done by then. */
class VScopedMouseUpWatch : private juce::MouseListener
{
public:
    explicit VScopedMouseUpWatch(juce::Component& watched) : component(&watched)
    {
        component->addMouseListener(this, true);
    }
    ~VScopedMouseUpWatch() override
    {
        if (component != nullptr)
            component->removeMouseListener(this);
    }

    int getCount() const noexcept { return releases; }

    /** Runs the message loop until a release has arrived and what it posted has been delivered. */
    bool waitForRelease()
    {
        return vrunMessageLoopUntil([this] { return releases > 0; }) && vdeliverPostedMessages();
    }

private:
    void mouseUp(const juce::MouseEvent&) override { ++releases; }

    juce::Component::SafePointer<juce::Component> component;
    int releases = 0;
};

/** Puts the pointer back where a gesture test found it, so that the tests after it see the screen as before. */
class VScopedPointer
{
public:
    VScopedPointer() : start(juce::Desktop::getMousePosition()) {}
    ~VScopedPointer() { vrunXdotool({ "mousemove", juce::String(start.x), juce::String(start.y) }); }

private:
    const juce::Point<int> start;
};
