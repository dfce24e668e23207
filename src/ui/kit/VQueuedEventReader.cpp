#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "ui/kit/VQueuedEventReader.h"

#if JUCE_LINUX || JUCE_BSD
 #include <juce_events/native/juce_linux_EventLoopInternal.h>
#endif

#include <memory>

namespace
{
// Often enough that a waiting key or move is not felt as late; the look costs no request to the server.
constexpr int checkIntervalMs = 10;
} // namespace

VQueuedEventReader::VQueuedEventReader()
{
    startTimer(checkIntervalMs);
}

VQueuedEventReader::~VQueuedEventReader()
{
    stopTimer();
    *alive = false;
}

int VQueuedEventReader::VgetQueuedEventCount()
{
   #if JUCE_LINUX || JUCE_BSD
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    auto* display = windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;
    if (display == nullptr)
        return 0;
    juce::XWindowSystemUtilities::ScopedXLock lock;
    // Only what the library holds already: the look reads nothing from the connection.
    return juce::X11Symbols::getInstance()->xEventsQueued(display, QueuedAlready);
   #else
    return 0;
   #endif
}

bool VQueuedEventReader::VreadQueuedEvents()
{
   #if JUCE_LINUX || JUCE_BSD
    if (VgetQueuedEventCount() == 0)
        return false;
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    auto* display = windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;
    if (display == nullptr)
        return false;
    // The loop's own reading of the connection: it handles every event the library holds and any that came since.
    juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd(juce::X11Symbols::getInstance()->xConnectionNumber(display));
    return true;
   #else
    return false;
   #endif
}

void VQueuedEventReader::timerCallback()
{
    if (readPosted || VgetQueuedEventCount() == 0)
        return;
    // Handled from a message of its own, not inside this timer's call: an event that opens a modal box runs the
    // box's loop there, and a loop run inside a timer's call holds every other timer back.
    readPosted = true;
    juce::MessageManager::callAsync([this, alive = alive] {
        if (! *alive)
            return;
        readPosted = false;
        VreadQueuedEvents();
    });
}
