#pragma once

#include "core/util/VSharedListenerList.h"
#include "proxy/VProxyListener.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <functional>

class VBaseProxy;

/** The two listener lists of a device proxy manager (told of added and of removed proxies) and their
    announcements. Owned by the manager; any thread may change the lists, and every announcement walks its
    list under the list's lock, the last registered listener first, so that a listener is never told after its
    removal returned.

    The added announcement runs on the reporting thread, which is inside the walk of a service's (or the Dante
    facade's) listener list and waits here for the message-manager lock. The message thread that takes the
    manager off that list waits for the walk, so before it does so it closes the announcements
    (VcloseAnnouncements): a waiting announcement then gives up instead of waiting for a message thread that
    waits for it. */
class VProxyListenerLists
{
public:
    VProxyListenerLists() = default;

    /** Appends when not null and not present. */
    void VaddAddedListener(VProxyListener* listener);
    void VaddRemovedListener(VProxyListener* listener);
    void VremoveAddedListener(VProxyListener* listener);
    void VremoveRemovedListener(VProxyListener* listener);

    /** Slot 1 of every added listener while holding the message-manager lock, so that they may touch the GUI. A
        reporting thread told to stop (its service shutting down) gives up the wait and announces nothing, as it
        does while the announcements are closed. `stillWanted`, when given, is asked once the lock is held: false
        announces nothing (the proxy went while the thread waited). */
    void VannounceAdded(VBaseProxy* proxy, const std::function<bool()>& stillWanted = {});
    /** Slot 2 of every removed listener, on the calling thread. */
    void VannounceRemoved(VBaseProxy* proxy);

    /** Called on the message thread before the manager leaves the list that reports to it: every added
        announcement waiting for the message-manager lock on another thread gives up, and later ones are not
        made until the announcements are opened again. */
    void VcloseAnnouncements();
    void VopenAnnouncements();

private:
    class VMessageLockAttempt;
    /** Runs the call while the calling thread holds the message-manager lock; false without the call when the
        lock was not gained. */
    bool vcallUnderMessageLock(const std::function<void()>& call);

    VSharedListenerList<VProxyListener> addedListeners;
    VSharedListenerList<VProxyListener> removedListeners;

    juce::CriticalSection attemptLock;
    juce::Array<VMessageLockAttempt*> waitingAttempts;
    std::atomic<bool> announcementsClosed { false };

    JUCE_DECLARE_NON_COPYABLE(VProxyListenerLists)
};
