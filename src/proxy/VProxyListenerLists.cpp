#include "proxy/VProxyListenerLists.h"

#include <juce_events/juce_events.h>

/** One wait for the message-manager lock: given up, as juce::MessageManagerLock does, when the waiting thread is
    asked to stop, and besides when the announcements are closed. Lives on the waiting thread's stack. */
class VProxyListenerLists::VMessageLockAttempt : private juce::Thread::Listener
{
public:
    explicit VMessageLockAttempt(juce::Thread* waitingThread) : thread(waitingThread)
    {
        if (thread != nullptr)
            thread->addListener(this);
    }

    ~VMessageLockAttempt() override
    {
        if (thread != nullptr)
            thread->removeListener(this);
        messageLock.exit(); // nothing when the lock was not gained
    }

    bool VshouldGiveUp(const std::atomic<bool>& closed) const
    {
        return closed.load() || (thread != nullptr && thread->threadShouldExit());
    }

    bool VtryEnter() { return messageLock.tryEnter(); }
    void Vabort() { messageLock.abort(); }

private:
    void exitSignalSent() override { messageLock.abort(); }

    juce::Thread* const thread;
    juce::MessageManager::Lock messageLock;

    JUCE_DECLARE_NON_COPYABLE(VMessageLockAttempt)
};

void VProxyListenerLists::VaddAddedListener(VProxyListener* listener)
{
    if (listener != nullptr)
        addedListeners.add(listener);
}

void VProxyListenerLists::VaddRemovedListener(VProxyListener* listener)
{
    if (listener != nullptr)
        removedListeners.add(listener);
}

void VProxyListenerLists::VremoveAddedListener(VProxyListener* listener)
{
    if (listener != nullptr)
        addedListeners.remove(listener);
}

void VProxyListenerLists::VremoveRemovedListener(VProxyListener* listener)
{
    if (listener != nullptr)
        removedListeners.remove(listener);
}

void VProxyListenerLists::VcloseAnnouncements()
{
    const juce::ScopedLock scoped(attemptLock);
    announcementsClosed = true;
    for (auto* attempt : waitingAttempts)
        attempt->Vabort();
}

void VProxyListenerLists::VopenAnnouncements() { announcementsClosed = false; }

bool VProxyListenerLists::vcallUnderMessageLock(const std::function<void()>& call)
{
    auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();
    if (messageManager == nullptr)
        return false;
    // The message thread, or a thread that holds the lock already, waits for nobody.
    if (messageManager->currentThreadHasLockedMessageManager())
    {
        call();
        return true;
    }

    VMessageLockAttempt attempt(juce::Thread::getCurrentThread());
    {
        const juce::ScopedLock scoped(attemptLock);
        if (announcementsClosed)
            return false;
        waitingAttempts.add(&attempt);
    }
    // An abort may also end a wait early without cause; the loop asks again.
    bool gained = false;
    while (! gained && ! attempt.VshouldGiveUp(announcementsClosed))
        gained = attempt.VtryEnter();
    {
        const juce::ScopedLock scoped(attemptLock);
        waitingAttempts.removeFirstMatchingValue(&attempt);
    }
    if (gained)
        call();
    return gained;
}

void VProxyListenerLists::VannounceAdded(VBaseProxy* proxy, const std::function<bool()>& stillWanted)
{
    if (addedListeners.isEmpty())
        return;
    vcallUnderMessageLock([&] {
        if (stillWanted == nullptr || stillWanted())
            addedListeners.call([proxy](VProxyListener& listener) { listener.VproxyAddedHandler(proxy); });
    });
}

void VProxyListenerLists::VannounceRemoved(VBaseProxy* proxy)
{
    removedListeners.call([proxy](VProxyListener& listener) { listener.VproxyRemovedHandler(proxy); });
}
