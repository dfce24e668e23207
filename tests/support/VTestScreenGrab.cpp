#include "support/VTestScreenGrab.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <memory>

juce::Image vgrabScreenArea(juce::Rectangle<int> area)
{
    const char* name = std::getenv("DISPLAY");
    std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(name), XCloseDisplay);
    if (display == nullptr)
        return {};
    const auto root = DefaultRootWindow(display.get());
    XWindowAttributes attributes {};
    if (XGetWindowAttributes(display.get(), root, &attributes) == 0)
        return {};
    area = area.getIntersection({ 0, 0, attributes.width, attributes.height });
    if (area.isEmpty())
        return {};
    // XDestroyImage is a macro.
    const auto destroy = [](XImage* image) { XDestroyImage(image); };
    std::unique_ptr<XImage, decltype(destroy)> grabbed(
        XGetImage(display.get(), root, area.getX(), area.getY(), static_cast<unsigned>(area.getWidth()),
                  static_cast<unsigned>(area.getHeight()), AllPlanes, ZPixmap),
        destroy);
    if (grabbed == nullptr)
        return {};
    juce::Image picture(juce::Image::RGB, area.getWidth(), area.getHeight(), false);
    for (int y = 0; y < area.getHeight(); ++y)
        for (int x = 0; x < area.getWidth(); ++x)
        {
            const auto pixel = XGetPixel(grabbed.get(), x, y);
            picture.setPixelAt(x, y, juce::Colour(static_cast<juce::uint8>((pixel & grabbed->red_mask) >> 16),
                                                  static_cast<juce::uint8>((pixel & grabbed->green_mask) >> 8),
                                                  static_cast<juce::uint8>(pixel & grabbed->blue_mask)));
        }
    return picture;
}

int vcountDifferingPixels(const juce::Image& first, const juce::Image& second, int tolerance)
{
    if (first.getBounds() != second.getBounds())
        return first.getWidth() * first.getHeight() + second.getWidth() * second.getHeight();
    int differing = 0;
    for (int y = 0; y < first.getHeight(); ++y)
        for (int x = 0; x < first.getWidth(); ++x)
        {
            const auto a = first.getPixelAt(x, y);
            const auto b = second.getPixelAt(x, y);
            if (std::abs(a.getRed() - b.getRed()) > tolerance || std::abs(a.getGreen() - b.getGreen()) > tolerance
                || std::abs(a.getBlue() - b.getBlue()) > tolerance)
                ++differing;
        }
    return differing;
}
