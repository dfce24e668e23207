#include "support/VTestNetworkNamespace.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <thread>

// Starts the console program itself under the test suite's display, inside a network namespace of its own so
// that nothing it sends reaches the machine's interfaces, and drives its window through the X server.

namespace
{
class XDisplay
{
public:
    XDisplay() : display(XOpenDisplay(nullptr)) {}
    ~XDisplay()
    {
        if (display != nullptr)
            XCloseDisplay(display);
    }
    Display* get() const { return display; }

    juce::String titleOf(Window window) const
    {
        // JUCE writes the title as UTF-8 into both WM_NAME and _NET_WM_NAME.
        for (auto property : { XInternAtom(display, "_NET_WM_NAME", False), XA_WM_NAME })
        {
            Atom type = 0;
            int format = 0;
            unsigned long count = 0, after = 0;
            unsigned char* data = nullptr;
            if (XGetWindowProperty(display, window, property, 0, 1024, False, AnyPropertyType, &type, &format, &count,
                                   &after, &data)
                    == Success
                && data != nullptr)
            {
                juce::String title = juce::String::fromUTF8(reinterpret_cast<const char*>(data), static_cast<int>(count));
                XFree(data);
                if (title.isNotEmpty())
                    return title;
            }
        }
        return {};
    }

    Window findWindowTitled(const juce::String& title) const
    {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        Window found = 0;
        if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) != 0)
        {
            for (unsigned int i = 0; i < count && found == 0; ++i)
                if (titleOf(children[i]) == title)
                    found = children[i];
            if (children != nullptr)
                XFree(children);
        }
        return found;
    }

    void requestClose(Window window) const
    {
        XEvent event {};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, window, False, NoEventMask, &event);
        XFlush(display);
    }

private:
    Display* display;
};

class ConsoleProcess : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (juce::SystemStats::getEnvironmentVariable("DISPLAY", {}).isEmpty())
            GTEST_SKIP() << "needs a display: run the suite through the README's test command";
        if (!VTestNetworkNamespace::isAvailable())
            GTEST_SKIP() << "needs root and the ip tool to keep the console inside a network namespace";
        network = std::make_unique<VTestNetworkNamespace>("console");
        ASSERT_TRUE(network->isValid());
        ASSERT_TRUE(configFolder.createDirectory());
    }

    void TearDown() override
    {
        if (console.isRunning())
            console.kill();
        configFolder.deleteRecursively();
    }

    bool startConsole()
    {
        return console.start(network->wrap({ "env", "XDG_CONFIG_HOME=" + configFolder.getFullPathName(),
                                             TENORO_CONSOLE_PATH }),
                             0);
    }

    Window waitForWindow(const XDisplay& display, const juce::String& title, int timeoutMs)
    {
        const auto deadline = juce::Time::getMillisecondCounter() + static_cast<juce::uint32>(timeoutMs);
        while (juce::Time::getMillisecondCounter() < deadline && console.isRunning())
        {
            if (auto window = display.findWindowTitled(title))
                return window;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return 0;
    }

    std::unique_ptr<VTestNetworkNamespace> network;
    juce::File configFolder = juce::File::createTempFile("tenoro-config");
    juce::ChildProcess console;
};
} // namespace

TEST_F(ConsoleProcess, OpensItsWindowKeepsTheMinimumSizeAndClosesCleanly)
{
    XDisplay display;
    ASSERT_NE(display.get(), nullptr);
    ASSERT_TRUE(startConsole());

    const auto window = waitForWindow(display, "Tenoro Console", 20000);
    ASSERT_NE(window, 0u) << "no window titled \"Tenoro Console\" appeared";

    // The size limits reach the window manager as the window's normal hints.
    XSizeHints hints {};
    long supplied = 0;
    ASSERT_NE(XGetWMNormalHints(display.get(), window, &hints, &supplied), 0);
    ASSERT_TRUE((hints.flags & PMinSize) != 0);
    EXPECT_EQ(hints.min_width, 400);
    EXPECT_EQ(hints.min_height, 300);

    const auto closePressed = std::chrono::steady_clock::now();
    display.requestClose(window);
    ASSERT_TRUE(console.waitForProcessToFinish(2000)) << "the console did not end within two seconds of closing";
    const auto elapsed = std::chrono::steady_clock::now() - closePressed;
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count(), 2000);
    EXPECT_EQ(console.getExitCode(), 0u);
}

TEST_F(ConsoleProcess, ASecondConsoleCanRunBesideTheFirst)
{
    XDisplay display;
    ASSERT_NE(display.get(), nullptr);
    ASSERT_TRUE(startConsole());
    ASSERT_NE(waitForWindow(display, "Tenoro Console", 20000), 0u);

    juce::ChildProcess second;
    ASSERT_TRUE(second.start(network->wrap({ "env", "XDG_CONFIG_HOME=" + configFolder.getFullPathName(),
                                             TENORO_CONSOLE_PATH }),
                             0));
    // Both stay up: the second neither exits at once nor hands anything to the first.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_TRUE(second.isRunning());
    EXPECT_TRUE(console.isRunning());
    second.kill();
}
