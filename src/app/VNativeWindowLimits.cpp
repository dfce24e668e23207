#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "app/VNativeWindowLimits.h"

void vapplyNativeWindowLimits(juce::ResizableWindow& window)
{
   #if JUCE_LINUX || JUCE_BSD
    auto* peer = window.getPeer();
    auto* limits = window.getConstrainer();
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    if (peer == nullptr || limits == nullptr || windowSystem == nullptr || windowSystem->getDisplay() == nullptr
        || !window.isResizable())
        return;

    const auto handle = reinterpret_cast<::Window>(peer->getNativeHandle());
    if (handle == 0)
        return;

    // The limits are for the whole window; the hints are for the client area inside the native frame.
    juce::BorderSize<int> frame;
    if (const auto frameSize = peer->getFrameSizeIfPresent())
        frame = *frameSize;
    const auto scale = peer->getPlatformScaleFactor();
    const auto clientSize = [&](int size, int border) { return juce::jmax(1, juce::roundToInt(scale * size) - border); };

    auto* x11 = juce::X11Symbols::getInstance();
    juce::XWindowSystemUtilities::ScopedXLock lock;
    if (auto* hints = x11->xAllocSizeHints())
    {
        hints->flags = PMinSize | PMaxSize;
        hints->min_width = clientSize(limits->getMinimumWidth(), frame.getLeftAndRight());
        hints->min_height = clientSize(limits->getMinimumHeight(), frame.getTopAndBottom());
        hints->max_width = clientSize(limits->getMaximumWidth(), frame.getLeftAndRight());
        hints->max_height = clientSize(limits->getMaximumHeight(), frame.getTopAndBottom());
        x11->xSetWMNormalHints(windowSystem->getDisplay(), handle, hints);
        x11->xFree(hints);
    }
   #else
    juce::ignoreUnused(window);
   #endif
}
