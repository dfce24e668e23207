#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "ui/kit/VQueuedInputGuard.h"

#include "ui/kit/VQueuedEventReader.h"

VQueuedInputGuard::~VQueuedInputGuard()
{
    vdropQueuedInput();
}

void VQueuedInputGuard::vdropQueuedInput()
{
   #if JUCE_LINUX || JUCE_BSD
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    auto* display = windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;
    if (display == nullptr)
        return;
    auto* x11 = juce::X11Symbols::getInstance();
    juce::XWindowSystemUtilities::ScopedXLock lock;
    // The round trip brings every event the server made up to now into the queue.
    x11->xSync(display, False);
    constexpr long droppedInput = KeyPressMask | ButtonPressMask | PointerMotionMask | ButtonMotionMask;
    for (int index = 0; index < juce::ComponentPeer::getNumPeers(); ++index)
    {
        const auto window = reinterpret_cast<::Window>(juce::ComponentPeer::getPeer(index)->getNativeHandle());
        XEvent event;
        while (x11->xCheckWindowEvent(display, window, droppedInput, &event) != False)
        {
        }
    }
    // What is left (releases, window events) now waits in Xlib's queue, where JUCE's loop, which reads when the
    // connection has data, would leave it until the next event came: the loop is asked to read it at its next turn.
    if (x11->xEventsQueued(display, QueuedAlready) > 0)
        juce::MessageManager::callAsync([] { VQueuedEventReader::VreadQueuedEvents(); });
   #endif
}
