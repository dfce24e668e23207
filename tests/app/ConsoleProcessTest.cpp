#include "support/VTestDisplay.h"
#include "support/VTestNetworkNamespace.h"
#include "support/VTestWait.h"
#include "support/VTestWindowMapWatch.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <array>
#include <chrono>
#include <thread>
#include <vector>

// Starts the console program itself on a private display with a window manager, inside a network namespace of
// its own so that nothing it sends reaches the machine's interfaces, and drives its window as a user would.

namespace
{
class XDisplay
{
public:
    explicit XDisplay(const juce::String& name) : display(XOpenDisplay(name.toRawUTF8()))
    {
        // Windows come and go while the tree is searched; a request about a window that just went is no failure.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    }
    ~XDisplay()
    {
        if (display != nullptr)
            XCloseDisplay(display);
    }
    Display* get() const { return display; }

    juce::String titleOf(Window window) const { return vtestWindowTitle(display, window); }

    /** Searches the whole tree: a window manager reparents top-level windows into frames of its own. */
    Window findWindowTitled(const juce::String& title, Window from = 0, bool shownOnly = false) const
    {
        if (from == 0)
            from = DefaultRootWindow(display);
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        Window found = 0;
        if (XQueryTree(display, from, &root, &parent, &children, &count) != 0)
        {
            for (unsigned int i = 0; i < count && found == 0; ++i)
                found = titleOf(children[i]) == title && (!shownOnly || isViewable(children[i]))
                            ? children[i]
                            : findWindowTitled(title, children[i], shownOnly);
            if (children != nullptr)
                XFree(children);
        }
        return found;
    }

    /** What the title bar's close button does: the window manager is asked to close the window and sends the
        window its delete request. */
    void pressClose(Window window) const
    {
        XEvent event {};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display, "_NET_CLOSE_WINDOW", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = CurrentTime;
        event.xclient.data.l[1] = 2; // a request from a pager or the user, not from an application
        XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
                   &event);
        XFlush(display);
    }

    void unmaximise(Window window) const
    {
        XEvent event {};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display, "_NET_WM_STATE", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = 0; // remove
        event.xclient.data.l[1] = static_cast<long>(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False));
        event.xclient.data.l[2] = static_cast<long>(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False));
        event.xclient.data.l[3] = 2;
        XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
                   &event);
        XFlush(display);
    }

    bool hasState(Window window, const char* stateName) const
    {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        bool found = false;
        const Atom wanted = XInternAtom(display, stateName, False);
        if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_STATE", False), 0, 64, False, XA_ATOM,
                               &type, &format, &count, &after, &data)
                == Success
            && data != nullptr)
        {
            auto* atoms = reinterpret_cast<Atom*>(data);
            for (unsigned long i = 0; i < count; ++i)
                found = found || atoms[i] == wanted;
            XFree(data);
        }
        return found;
    }

    struct Size { int width = 0, height = 0; };

    /** The window manager's frame around the window: left, right, top, bottom. */
    std::array<long, 4> frameOf(Window window) const
    {
        std::array<long, 4> extents {};
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_FRAME_EXTENTS", False), 0, 4, False,
                               XA_CARDINAL, &type, &format, &count, &after, &data)
                == Success
            && data != nullptr)
        {
            for (unsigned long i = 0; i < count && i < 4; ++i)
                extents[i] = reinterpret_cast<long*>(data)[i];
            XFree(data);
        }
        return extents;
    }

    /** Whether the window exists and is shown. */
    bool isViewable(Window window) const
    {
        XWindowAttributes attributes {};
        return window != 0 && XGetWindowAttributes(display, window, &attributes) != 0
               && attributes.map_state == IsViewable;
    }

    /** The titles of every titled window on the display, for a failure's message. */
    juce::StringArray titles(Window from = 0) const
    {
        const auto describe = [this](Window w) {
            XWindowAttributes a {};
            const bool exists = XGetWindowAttributes(display, w, &a) != 0;
            return titleOf(w) + " (" + juce::String(static_cast<juce::int64>(w))
                   + (!exists ? ", gone" : a.map_state == IsViewable ? ", shown" : a.map_state == IsUnmapped ? ", unmapped" : ", unviewable")
                   + (w == activeWindow() ? ", active" : "") + ")";
        };
        if (from == 0)
            from = DefaultRootWindow(display);
        juce::StringArray found;
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(display, from, &root, &parent, &children, &count) != 0)
        {
            for (unsigned int i = 0; i < count; ++i)
            {
                if (const auto title = titleOf(children[i]); title.isNotEmpty())
                    found.add(describe(children[i]));
                found.addArray(titles(children[i]));
            }
            if (children != nullptr)
                XFree(children);
        }
        return found;
    }

    /** Whether the window still exists (a closed box's window is destroyed). */
    bool hasWindow(Window window) const
    {
        XWindowAttributes attributes {};
        return XGetWindowAttributes(display, window, &attributes) != 0;
    }

    /** The window the window manager has made active, 0 when none. */
    Window activeWindow() const
    {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        Window active = 0;
        if (XGetWindowProperty(display, DefaultRootWindow(display), XInternAtom(display, "_NET_ACTIVE_WINDOW", False),
                               0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data)
                == Success
            && data != nullptr)
        {
            if (count == 1)
                active = static_cast<Window>(reinterpret_cast<unsigned long*>(data)[0]);
            XFree(data);
        }
        return active;
    }

    Size sizeOf(Window window) const
    {
        XWindowAttributes attributes {};
        XGetWindowAttributes(display, window, &attributes);
        return { attributes.width, attributes.height };
    }

private:
    Display* display;
};

class ConsoleProcess : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!VTestDisplay::isAvailable())
            GTEST_SKIP() << "needs Xvfb and openbox (the README's test command installs them)";
        if (!VTestNetworkNamespace::isAvailable())
            GTEST_SKIP() << "needs root and the ip tool to keep the console inside a network namespace";
        network = std::make_unique<VTestNetworkNamespace>("console");
        ASSERT_TRUE(network->isValid());
        // One interface, to a peer namespace that answers nothing: the console starts without a question.
        const char* const consoleAddresses[] = { "192.0.2.1", "198.51.100.1", "203.0.113.1" };
        const char* const peerAddresses[] = { "192.0.2.2", "198.51.100.2", "203.0.113.2" };
        for (int index = 0; index < interfaceCount(); ++index)
        {
            peers.push_back(std::make_unique<VTestNetworkNamespace>("peer"));
            ASSERT_TRUE(peers.back()->isValid());
            ASSERT_TRUE(network->connectTo(*peers.back(), juce::String(consoleAddresses[index]) + "/24",
                                           juce::String(peerAddresses[index]) + "/24"));
        }
        ASSERT_TRUE(configFolder.createDirectory());
        // Not a first run, and the start-up menu off (a settings file without DISPLAY_STARTUP).
        writeSettings("LANGUAGE=\"0\" REGION=\"1\"");
        screen = std::make_unique<VTestDisplay>();
        ASSERT_TRUE(screen->isValid());
    }

    /** The console's interfaces besides loopback, each to a peer namespace that answers nothing. */
    virtual int interfaceCount() const { return 1; }

    void TearDown() override
    {
        if (console.isRunning())
            console.kill();
        configFolder.deleteRecursively();
    }

    juce::StringArray consoleCommand() const
    {
        return network->wrap({ "env", "DISPLAY=" + screen->getName(),
                               "XDG_CONFIG_HOME=" + configFolder.getFullPathName(), TENORO_CONSOLE_PATH });
    }

    bool startConsole() { return console.start(consoleCommand(), 0); }

    juce::File dataFolder() const { return configFolder.getChildFile("Tenoro").getChildFile("Tenoro"); }

    void writeSettings(const juce::String& attributes) const
    {
        ASSERT_TRUE(dataFolder().createDirectory());
        ASSERT_TRUE(dataFolder().getChildFile("Settings.xml").replaceWithText(
            "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<VORLAN>\n<VORLAN_HEADER XML_TYPE=\"4\" "
            "XML_CONSOLE_APP=\"TenoroConsole\" XML_APP_VERSION=\"1.5.0\" XML_OEM_ID=\"0\"></VORLAN_HEADER>\n"
            "<SYSTEM_SETTINGS "
            + attributes + ">\n</SYSTEM_SETTINGS>\n</VORLAN>"));
    }

    juce::String storedSetting(const juce::String& name) const
    {
        const auto document = juce::parseXML(dataFolder().getChildFile("Settings.xml"));
        const auto* element = document != nullptr ? document->getChildByName("SYSTEM_SETTINGS") : nullptr;
        return element != nullptr ? element->getStringAttribute(name, "<absent>") : "<no settings>";
    }

    static inline const juce::String consoleAddress = "192.0.2.1";

    /** Answers the console's next question box (titled "Please Select") with a key. */
    bool answerQuestion(const XDisplay& display, const char* key) { return answerBox(display, "Please Select", key); }

    /** Answers the box of that title with a key once it is on top (the window manager activates it, xdotool
        types into it), and waits until that box has gone; tries again while it stays (a key lost on a loaded
        machine). The key goes only to the box's own window once it is shown and active: JUCE may replace a new
        window's native one while it sets it up, and a window that went before it was typed into was replaced,
        not answered, so the box is looked for again. Once the key went to it, the box going is the answer, and a
        box of the same title that comes up after it is not touched. */
    bool answerBox(const XDisplay& display, const juce::String& title, const char* key)
    {
        juce::StringArray tries; // what each try saw, for the failure's message
        Window typedInto = 0;    // the box a key went to: it is the one answered, also when it goes late
        for (int attempt = 0; attempt < 4; ++attempt)
        {
            if (typedInto != 0 && !display.hasWindow(typedInto))
                return true;
            Window box = typedInto;
            if (box == 0)
                vwaitUntil([&] { return !console.isRunning() || (box = display.findWindowTitled(title, 0, true)) != 0; },
                           30000);
            if (box == 0)
            {
                ADD_FAILURE() << "no box \"" << title << "\" shown; " << tries.joinIntoString("; ") << "; now "
                              << display.titles().joinIntoString(", ");
                return false;
            }
            juce::ChildProcess activate;
            if (!activate.start({ "env", "DISPLAY=" + screen->getName(), "xdotool", "windowactivate",
                                  juce::String(static_cast<juce::int64>(box)) }))
                return false;
            if (!activate.waitForProcessToFinish(10000))
                activate.kill();
            if (!vwaitUntil([&] { return display.activeWindow() == box; }, 5000))
            {
                tries.add("not active: " + display.titles().joinIntoString(", "));
                continue; // replaced, or the window manager was slow: looked for and activated again
            }
            juce::ChildProcess xdotool;
            if (!xdotool.start({ "env", "DISPLAY=" + screen->getName(), "xdotool", "key", "--clearmodifiers", key }))
                return false;
            if (!xdotool.waitForProcessToFinish(20000))
                xdotool.kill();
            typedInto = box;
            // A key that reaches a window before JUCE has taken its focus gain goes to the window that had the
            // focus before: the box stays, and is typed into again once it is still the active one.
            if (vwaitUntil([&] { return !display.hasWindow(box); }, 6000))
                return true;
            tries.add("still there after the key: " + display.titles().joinIntoString(", "));
        }
        ADD_FAILURE() << "box \"" << title << "\" not answered; " << tries.joinIntoString("; ");
        return false;
    }

    /** Closes the console by its close button as the user does, first answering the warning Dante gives without
        its monitoring service if that is up (a modal box holds the window's close button); the milliseconds from
        the last press until the console ended, or -1 when it did not end. */
    int closeConsole(const XDisplay& display, Window window)
    {
        for (int attempt = 0; attempt < 5; ++attempt)
        {
            if (display.findWindowTitled("Warning Detected!") != 0)
                answerBox(display, "Warning Detected!", "Return");
            const auto pressed = std::chrono::steady_clock::now();
            display.pressClose(window);
            if (console.waitForProcessToFinish(vscaledTimeMs(3000)))
                return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                            std::chrono::steady_clock::now() - pressed).count());
        }
        return -1;
    }

    /** The UDP sockets open in the console's namespace. */
    juce::String udpSockets() const
    {
        juce::String output;
        network->run({ "ss", "-uanH" }, &output);
        return output.trim();
    }

    /** Starts another program that holds the UDP port in the console's namespace until it is killed or this test
        program ends (it asks the kernel to end it with its parent), and waits until the port is held. */
    bool holdPort(juce::ChildProcess& holder, int port) const
    {
        const juce::String script = "import ctypes,signal,socket\n"
                                    "ctypes.CDLL('libc.so.6').prctl(1, signal.SIGKILL)\n"
                                    "s=socket.socket(socket.AF_INET,socket.SOCK_DGRAM)\n"
                                    "s.bind(('0.0.0.0',"
                                    + juce::String(port)
                                    + "))\n"
                                      "signal.pause()\n";
        return holder.start(network->wrap({ "python3", "-c", script }))
               && vwaitUntil([&] { return udpSockets().contains(":" + juce::String(port)); });
    }

    /** The shown window of that title once there is one, 0 when none comes. Only a shown one: JUCE may make a new
        window's native window anew while it sets it up, and the one first made is then destroyed unshown. */
    Window waitForWindow(const XDisplay& display, const juce::String& title, int timeoutMs)
    {
        Window window = 0;
        vwaitUntil([&] { return !console.isRunning() || (window = display.findWindowTitled(title, 0, true)) != 0; },
                   timeoutMs);
        return window;
    }

    std::unique_ptr<VTestNetworkNamespace> network;
    std::vector<std::unique_ptr<VTestNetworkNamespace>> peers;
    std::unique_ptr<VTestDisplay> screen;
    juce::File configFolder = juce::File::createTempFile("tenoro-config");
    juce::ChildProcess console;
};
} // namespace

TEST_F(ConsoleProcess, OpensItsWindowKeepsTheMinimumSizeAndClosesCleanly)
{
    XDisplay display(screen->getName());
    ASSERT_NE(display.get(), nullptr);
    ASSERT_TRUE(startConsole());

    const auto window = waitForWindow(display, "Tenoro Console", 20000);
    ASSERT_NE(window, 0u) << "no window titled \"Tenoro Console\" appeared";

    // Maximised, with its size limits handed to the window manager.
    EXPECT_TRUE(vwaitUntil([&] { return display.hasState(window, "_NET_WM_STATE_MAXIMIZED_VERT")
                                    && display.hasState(window, "_NET_WM_STATE_MAXIMIZED_HORZ"); }, 5000));
    XSizeHints hints {};
    ASSERT_TRUE(vwaitUntil([&] {
        long supplied = 0;
        return XGetWMNormalHints(display.get(), window, &hints, &supplied) != 0 && (hints.flags & PMinSize) != 0;
    }, 5000)) << "the window gave the window manager no minimum size";
    EXPECT_GT(hints.min_width, 0);
    EXPECT_GT(hints.min_height, 0);

    // Restored to a normal window, asking for less than the minimum leaves at least 400 x 300, frame included.
    display.unmaximise(window);
    ASSERT_TRUE(vwaitUntil([&] { return !display.hasState(window, "_NET_WM_STATE_MAXIMIZED_HORZ"); }));
    // The window manager follows the request, then the console holds the window at its minimum: wait for
    // that state, not for a time. The manager restores the size from before the maximise on its own time after
    // it drops the state, and a request that came first is lost under that restore: while the window still
    // has its large size, the request is made again.
    auto lastRequest = std::chrono::steady_clock::now() - std::chrono::seconds(1);
    const auto settled = [&] {
        const auto current = display.sizeOf(window);
        const auto border = display.frameOf(window);
        if (current.width >= 1000 && std::chrono::steady_clock::now() - lastRequest > std::chrono::milliseconds(500))
        {
            XResizeWindow(display.get(), window, 100, 80);
            XFlush(display.get());
            lastRequest = std::chrono::steady_clock::now();
        }
        return current.width < 1000 && current.width + border[0] + border[1] >= 400
               && current.height + border[2] + border[3] >= 300;
    };
    EXPECT_TRUE(vwaitUntil(settled)) << "the window did not follow the request, or went below its minimum";
    const auto size = display.sizeOf(window);
    const auto frame = display.frameOf(window);
    EXPECT_GE(size.width + frame[0] + frame[1], 400);
    EXPECT_GE(size.height + frame[2] + frame[3], 300);
    EXPECT_LT(size.width, 1000) << "the window did not follow the request at all";

    const int closingMs = closeConsole(display, window);
    ASSERT_GE(closingMs, 0) << "the console did not end after closing";
    // Two seconds on a plain build; a sanitized one, slower several times over, is given as much more as its other
    // waits are.
    EXPECT_LT(closingMs, vscaledTimeMs(2000)) << "the console did not end within two seconds of closing";
    EXPECT_EQ(console.getExitCode(), 0u);
}

TEST_F(ConsoleProcess, ASecondConsoleCanRunBesideTheFirst)
{
    XDisplay display(screen->getName());
    ASSERT_NE(display.get(), nullptr);
    ASSERT_TRUE(startConsole());
    ASSERT_NE(waitForWindow(display, "Tenoro Console", 20000), 0u);

    const auto shownMainWindows = [&display] {
        int count = 0;
        for (const auto& window : display.titles())
            count += window.startsWith("Tenoro Console (") && window.contains(", shown") ? 1 : 0;
        return count;
    };
    const int before = shownMainWindows();
    juce::ChildProcess second;
    ASSERT_TRUE(second.start(consoleCommand(), 0));
    // Both stay up: the second neither exits at once nor hands anything to the first, it shows a main window of
    // its own.
    EXPECT_TRUE(vwaitUntil([&] { return ! second.isRunning() || shownMainWindows() > before; }))
        << display.titles().joinIntoString(", ");
    EXPECT_TRUE(second.isRunning());
    EXPECT_TRUE(console.isRunning());
    second.kill();
}

TEST_F(ConsoleProcess, ItsFirstWindowOnTheScreenIsTheSetUpMainWindow)
{
    // Nothing else comes first: no empty window at the minimum size, no window made again for the title bar.
    VTestWindowMapWatch watch(screen->getName());
    ASSERT_TRUE(watch.isValid());
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(startConsole());

    // The main component asks for 800 x 600 and the window goes full screen from there.
    const auto result = watch.waitForWindowAtLeast(800, started, 20000);
    ASSERT_TRUE(result.found) << "no main window appeared";
    EXPECT_EQ(result.windowsMappedBefore, 0);
    EXPECT_EQ(result.firstMappedTitle, "Tenoro Console");
    EXPECT_GE(result.firstMappedWidth, 800) << result.firstMappedWidth << " x " << result.firstMappedHeight;
}

TEST_F(ConsoleProcess, OnAFirstRunTheMainWindowIsTheOnlyWindowMappedBeforeTheRegionDialogComesOverIt)
{
    ASSERT_TRUE(dataFolder().getParentDirectory().deleteRecursively());
    XDisplay display(screen->getName());
    ASSERT_NE(display.get(), nullptr);
    VTestWindowMapWatch watch(screen->getName());
    ASSERT_TRUE(watch.isValid());
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(startConsole());

    const auto result = watch.waitForWindowAtLeast(800, started, 20000);
    ASSERT_TRUE(result.found) << "no main window appeared";
    EXPECT_EQ(result.windowsMappedBefore, 0) << "first mapped: \"" << result.firstMappedTitle << "\" "
                                             << result.firstMappedWidth << " x " << result.firstMappedHeight;
    EXPECT_EQ(result.firstMappedTitle, "Tenoro Console");
    // The dialog the first run asks comes after it, over it.
    EXPECT_NE(waitForWindow(display, "Region Setup", 20000), 0u) << "no region dialog";
    EXPECT_NE(display.findWindowTitled("Tenoro Console", 0, true), 0u);
}

TEST_F(ConsoleProcess, WithOneInterfaceItStartsWithoutAQuestionAndStoresThatInterface)
{
    XDisplay display(screen->getName());
    ASSERT_NE(display.get(), nullptr);
    ASSERT_TRUE(startConsole());
    const auto window = waitForWindow(display, "Tenoro Console", 20000);
    ASSERT_NE(window, 0u);
    // The identity is set up in the network check, which saves the settings.
    EXPECT_TRUE(vwaitUntil([&] { return storedSetting("LAST_USED_IP") == consoleAddress; }))
        << storedSetting("LAST_USED_IP");
    EXPECT_EQ(storedSetting("LAST_USED_MAC"), "00-00-00-00-00-65");
    ASSERT_GE(closeConsole(display, window), 0);
    EXPECT_EQ(console.getExitCode(), 0u);
}

namespace
{
/** The console on a host with loopback only. */
class ConsoleProcessLoopback : public ConsoleProcess
{
protected:
    int interfaceCount() const override { return 0; }
};
} // namespace

TEST_F(ConsoleProcessLoopback, YesStartsOfflineWithoutAnyServiceAndNoQuitsAfterTheNotice)
{
    for (const bool startOffline : { true, false })
    {
        SCOPED_TRACE(startOffline ? "Yes" : "No");
        XDisplay display(screen->getName());
        ASSERT_NE(display.get(), nullptr);
        ASSERT_TRUE(startConsole());
        // Return answers Yes, Escape No.
        ASSERT_TRUE(answerQuestion(display, startOffline ? "Return" : "Escape")) << "no OFFLINE question";
        if (startOffline)
        {
            const auto window = waitForWindow(display, "Tenoro Console", 20000);
            ASSERT_NE(window, 0u);
            // The main initialisation has run once the network view is there; OFFLINE it opened no socket.
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            EXPECT_TRUE(console.isRunning());
            EXPECT_EQ(udpSockets(), "") << "a device service started OFFLINE";
            ASSERT_GE(closeConsole(display, window), 0);
        }
        else
        {
            // Message 24, either answer ends the console.
            ASSERT_TRUE(answerQuestion(display, "Return")) << "no notice before the end";
        }
        ASSERT_TRUE(console.waitForProcessToFinish(20000)) << "windows: " << display.titles().joinIntoString(", ");
        EXPECT_EQ(console.getExitCode(), 0u);
    }
}

namespace
{
/** The console on a host with three interfaces. */
class ConsoleProcessThreeInterfaces : public ConsoleProcess
{
protected:
    int interfaceCount() const override { return 3; }
};
} // namespace

TEST_F(ConsoleProcessThreeInterfaces, TheInterfaceDialogComesFirstAndTheSecondChoiceIsStoredWithAnEmptyMac)
{
    // The addresses as the host lists them, loopback left out.
    juce::String listing;
    ASSERT_TRUE(network->run({ "ip", "-4", "-o", "addr", "show" }, &listing));
    juce::StringArray addresses;
    for (const auto& line : juce::StringArray::fromLines(listing))
        if (const auto address = line.fromFirstOccurrenceOf(" inet ", false, false).upToFirstOccurrenceOf("/", false, false);
            address.isNotEmpty() && !address.startsWith("127."))
            addresses.add(address);
    ASSERT_EQ(addresses.size(), 3) << listing;

    XDisplay display(screen->getName());
    ASSERT_NE(display.get(), nullptr);
    ASSERT_TRUE(startConsole());
    ASSERT_NE(waitForWindow(display, "Network Interface Selection", 20000), 0u) << "no interface dialog";
    // The list opens at a click; Escape closes it and leaves it focused, Down takes the second entry, Ok closes.
    // The window manager frames the dialog: its window is the dialog's content alone.
    juce::ChildProcess xdotool;
    ASSERT_TRUE(xdotool.start({ "env", "DISPLAY=" + screen->getName(), "xdotool", "search", "--sync", "--name",
                                "^Network Interface Selection$", "windowactivate", "--sync", "%1",
                                "mousemove", "--window", "%1", "230", "155", "click", "1", "sleep", "1.0",
                                "key", "Escape", "sleep", "0.3", "key", "Down", "sleep", "0.3",
                                "mousemove", "--window", "%1", "230", "225", "click", "1" }));
    ASSERT_TRUE(xdotool.waitForProcessToFinish(15000));
    EXPECT_TRUE(vwaitUntil([&] { return display.findWindowTitled("Network Interface Selection") == 0; }))
        << "the dialog did not close";
    const auto window = waitForWindow(display, "Tenoro Console", 20000);
    ASSERT_NE(window, 0u);
    EXPECT_TRUE(vwaitUntil([&] { return storedSetting("LAST_USED_IP") == addresses[1]; }))
        << storedSetting("LAST_USED_IP") << " stored, " << addresses[1] << " chosen";
    EXPECT_EQ(storedSetting("LAST_USED_MAC"), "");
    ASSERT_GE(closeConsole(display, window), 0);
    EXPECT_EQ(console.getExitCode(), 0u);
}

TEST_F(ConsoleProcess, APortHeldByAnotherProgramIsWarnedOfOnceAndTheStartGoesOnWithTheDanteWarningAfterIt)
{
    // Another program holds the device report port of the console's namespace.
    juce::ChildProcess holder;
    ASSERT_TRUE(holdPort(holder, 10002)) << udpSockets();

    XDisplay display(screen->getName());
    ASSERT_NE(display.get(), nullptr);
    ASSERT_TRUE(startConsole());
    // The port warning comes while the main initialisation runs and holds it; Return closes it.
    ASSERT_NE(waitForWindow(display, "Warning Detected!", 20000), 0u) << "no port warning";
    const auto window = waitForWindow(display, "Tenoro Console", 20000);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(answerBox(display, "Warning Detected!", "Return"));
    // The start goes on: the other servers are bound and the services run.
    EXPECT_TRUE(vwaitUntil([&] { return udpSockets().contains(":1500"); })) << udpSockets();
    // Without the monitoring service Dante warns once, after the initialisation: a second warning, and no more.
    EXPECT_NE(waitForWindow(display, "Warning Detected!", 30000), 0u) << "no Dante warning after the start";
    ASSERT_TRUE(answerBox(display, "Warning Detected!", "Return"));
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_EQ(display.findWindowTitled("Warning Detected!"), 0u) << "a third warning";
    EXPECT_TRUE(console.isRunning());
    ASSERT_GE(closeConsole(display, window), 0);
    EXPECT_EQ(console.getExitCode(), 0u);
    holder.kill();
}

TEST_F(ConsoleProcess, ACloseWhileABoxIsOpenIsHeldByTheBoxAndTheConsoleClosesOnceItIsAnswered)
{
    // The port warning is open over the main window when its close button is pressed: the box holds it, as it
    // holds every other input to the window. A quit under it left the box's loop waiting while the console's
    // loop stopped, and the console never ended.
    juce::ChildProcess holder;
    ASSERT_TRUE(holdPort(holder, 10002)) << udpSockets();

    XDisplay display(screen->getName());
    ASSERT_NE(display.get(), nullptr);
    ASSERT_TRUE(startConsole());
    const auto box = waitForWindow(display, "Warning Detected!", 20000);
    ASSERT_NE(box, 0u) << "no port warning";
    const auto window = waitForWindow(display, "Tenoro Console", 20000);
    ASSERT_NE(window, 0u);

    display.pressClose(window);
    // Nothing to wait for but time: the console must still run, the box still be open.
    EXPECT_FALSE(console.waitForProcessToFinish(3000)) << "the console quit under the open box";
    EXPECT_TRUE(display.isViewable(box));
    ASSERT_TRUE(answerBox(display, "Warning Detected!", "Return"));
    EXPECT_TRUE(console.isRunning());
    ASSERT_GE(closeConsole(display, window), 0);
    EXPECT_EQ(console.getExitCode(), 0u);
    holder.kill();
}

TEST_F(ConsoleProcess, OnAFirstRunTheRegionComesFirstAndNothingElseStartsUntilItIsChosen)
{
    ASSERT_TRUE(dataFolder().getParentDirectory().deleteRecursively());
    XDisplay display(screen->getName());
    ASSERT_NE(display.get(), nullptr);
    ASSERT_TRUE(startConsole());
    ASSERT_NE(waitForWindow(display, "Region Setup", 20000), 0u) << "no region dialog";
    // Held there: no network check, no service.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(storedSetting("LAST_USED_IP"), "<no settings>");
    EXPECT_EQ(udpSockets(), "");

    // The third region: the list opens at a click, Escape closes it and leaves it focused, Down twice from the
    // first region, then Ok. The window manager frames the dialog: its window is the dialog's content alone. Each
    // step goes once the one before has shown its effect; the click on the list is made again only while no menu
    // came.
    const auto inDialog = [&](const juce::StringArray& steps) {
        juce::StringArray command { "env", "DISPLAY=" + screen->getName(), "xdotool", "search", "--sync", "--name",
                                    "^Region Setup$", "windowactivate", "--sync", "%1" };
        command.addArray(steps);
        juce::ChildProcess xdotool;
        return xdotool.start(command) && xdotool.waitForProcessToFinish(15000) && xdotool.getExitCode() == 0;
    };
    const auto menuShown = [&] { return display.findWindowTitled("menu", 0, true) != 0; };
    const int listWaits[] = { 3000, 12000, vstuckTestMs };
    for (const int wait : listWaits)
        if (! menuShown() && inDialog({ "mousemove", "--window", "%1", "250", "122", "click", "1" }))
            vwaitUntil(menuShown, wait);
    ASSERT_TRUE(menuShown()) << "the list opened no menu: " << display.titles().joinIntoString(", ");
    ASSERT_TRUE(inDialog({ "key", "Escape" }));
    ASSERT_TRUE(vwaitUntil([&] { return ! menuShown(); })) << "Escape closed the menu";
    ASSERT_TRUE(inDialog({ "key", "--delay", "100", "Down", "Down", "mousemove", "--window", "%1", "250", "205",
                           "click", "1" }));
    EXPECT_TRUE(vwaitUntil([&] { return display.findWindowTitled("Region Setup") == 0; }));
    EXPECT_TRUE(vwaitUntil([&] { return storedSetting("LAST_USED_IP") == consoleAddress; }));
    EXPECT_EQ(storedSetting("REGION"), "3");
    const auto window = waitForWindow(display, "Tenoro Console", 20000);
    ASSERT_NE(window, 0u);
    ASSERT_GE(closeConsole(display, window), 0);
    EXPECT_EQ(console.getExitCode(), 0u);
}
