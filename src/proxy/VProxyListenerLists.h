#pragma once

#include <juce_core/juce_core.h>

class VBaseProxy;
class VProxyListener;

/** The two listener lists of a device proxy manager (told of added and of removed proxies) and their
    announcements. Owned by the manager; any thread may change the lists (they have a lock of their own), and
    each announcement calls a copy of its list outside that lock, the last registered listener first. */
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
        reporting thread told to stop (its service shutting down) gives up the wait and announces nothing. */
    void VannounceAdded(VBaseProxy* proxy) const;
    /** Slot 2 of every removed listener, on the calling thread. */
    void VannounceRemoved(VBaseProxy* proxy) const;

private:
    juce::Array<VProxyListener*> vcopy(const juce::Array<VProxyListener*>& listeners) const;

    juce::CriticalSection lock;
    juce::Array<VProxyListener*> addedListeners;
    juce::Array<VProxyListener*> removedListeners;

    JUCE_DECLARE_NON_COPYABLE(VProxyListenerLists)
};
