#include "support/VTestWindowMapWatch.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include <poll.h>

namespace
{
Display* vdisplayOf(void* display)
{
    return static_cast<Display*>(display);
}
} // namespace

juce::String vtestWindowTitle(void* untypedDisplay, unsigned long window)
{
    auto* display = vdisplayOf(untypedDisplay);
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
            const auto title = juce::String::fromUTF8(reinterpret_cast<const char*>(data), static_cast<int>(count));
            XFree(data);
            if (title.isNotEmpty())
                return title;
        }
    }
    return {};
}

VTestWindowMapWatch::VTestWindowMapWatch(const juce::String& displayName)
{
    auto* connection = XOpenDisplay(displayName.toRawUTF8());
    if (connection == nullptr)
        return;
    // Windows come and go while they are looked at; a request about one that just went is no failure.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    XSelectInput(connection, DefaultRootWindow(connection), SubstructureNotifyMask);
    XSync(connection, False);
    display = connection;
}

VTestWindowMapWatch::~VTestWindowMapWatch()
{
    if (display != nullptr)
        XCloseDisplay(vdisplayOf(display));
}

void VTestWindowMapWatch::reset()
{
    if (display != nullptr)
        XSync(vdisplayOf(display), True);
}

VTestWindowMapWatch::Result VTestWindowMapWatch::waitForWindowAtLeast(int minimumWidth,
                                                                    std::chrono::steady_clock::time_point started,
                                                                    int timeoutMs)
{
    Result result;
    if (display == nullptr)
        return result;
    auto* connection = vdisplayOf(display);

    // True once the window is mapped and wide enough; notes every mapped window on the way.
    const auto deadline = started + std::chrono::milliseconds(timeoutMs);
    Window firstMapped = 0;
    const auto noteMapped = [&](Window window)
    {
        XWindowAttributes attributes {};
        if (XGetWindowAttributes(connection, window, &attributes) == 0 || attributes.map_state == IsUnmapped)
            return false;
        if (result.firstMappedWidth == 0)
        {
            result.firstMappedWidth = attributes.width;
            result.firstMappedHeight = attributes.height;
            result.firstMappedTitle = vtestWindowTitle(connection, window);
            firstMapped = window;
        }
        if (attributes.width < minimumWidth)
        {
            ++result.windowsMappedBefore;
            return false;
        }
        result.found = true;
        result.window = window;
        result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        // A client may name its window just after mapping it: the first window's name is read again until it
        // has one, so that a loaded machine's late property does not pass for a window without a title.
        while (result.firstMappedTitle.isEmpty() && std::chrono::steady_clock::now() < deadline)
        {
            poll(nullptr, 0, 10);
            result.firstMappedTitle = vtestWindowTitle(connection, firstMapped);
        }
        return true;
    };

    while (std::chrono::steady_clock::now() < deadline)
    {
        if (XPending(connection) == 0)
        {
            pollfd descriptor { ConnectionNumber(connection), POLLIN, 0 };
            poll(&descriptor, 1, 10);
            continue;
        }
        XEvent event {};
        XNextEvent(connection, &event);
        if (event.type == CreateNotify && event.xcreatewindow.parent == DefaultRootWindow(connection)
            && ! event.xcreatewindow.override_redirect)
        {
            // Clients make their windows on the root, and the window manager then puts them into frames of
            // its own; from now on the window's own map and size changes come here too.
            XSelectInput(connection, event.xcreatewindow.window, StructureNotifyMask);
            XSync(connection, False);
            if (noteMapped(event.xcreatewindow.window))
                return result;
        }
        else if (event.type == MapNotify && event.xmap.event == event.xmap.window)
        {
            if (noteMapped(event.xmap.window))
                return result;
        }
        else if (event.type == ConfigureNotify && event.xconfigure.event == event.xconfigure.window
                 && event.xconfigure.width >= minimumWidth)
        {
            if (noteMapped(event.xconfigure.window))
                return result;
        }
    }
    return result;
}

double VTestWindowMapWatch::waitForDrawingAt(unsigned long window, int fromRight, int referenceFromRight, int fromTop,
                                             int tolerance, std::chrono::steady_clock::time_point started,
                                             int timeoutMs)
{
    if (display == nullptr || window == 0)
        return -1.0;
    auto* connection = vdisplayOf(display);
    const auto deadline = started + std::chrono::milliseconds(timeoutMs);
    const int span = std::max(fromRight, referenceFromRight) - std::min(fromRight, referenceFromRight) + 1;
    while (std::chrono::steady_clock::now() < deadline)
    {
        XWindowAttributes attributes {};
        if (XGetWindowAttributes(connection, window, &attributes) != 0 && attributes.map_state == IsViewable
            && span <= attributes.width && std::max(fromRight, referenceFromRight) < attributes.width
            && fromTop < attributes.height)
        {
            // XDestroyImage is a macro.
            const auto destroy = [](XImage* image) { XDestroyImage(image); };
            const int left = attributes.width - 1 - std::max(fromRight, referenceFromRight);
            std::unique_ptr<XImage, decltype(destroy)> row(
                XGetImage(connection, window, left, fromTop, static_cast<unsigned>(span), 1, AllPlanes, ZPixmap),
                destroy);
            if (row != nullptr)
            {
                const auto drawn = XGetPixel(row.get(), attributes.width - 1 - fromRight - left, 0);
                const auto plain = XGetPixel(row.get(), attributes.width - 1 - referenceFromRight - left, 0);
                for (const auto mask : { row->red_mask, row->green_mask, row->blue_mask })
                    if (std::abs(static_cast<long>(drawn & mask) - static_cast<long>(plain & mask))
                        > static_cast<long>(tolerance) * static_cast<long>(mask & ~(mask << 1)))
                        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            }
        }
        poll(nullptr, 0, 2);
    }
    return -1.0;
}
