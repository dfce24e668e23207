#include "proxy/VProxyListenerLists.h"

#include "proxy/VProxyListener.h"

#include <juce_events/juce_events.h>

void VProxyListenerLists::VaddAddedListener(VProxyListener* listener)
{
    const juce::ScopedLock scoped(lock);
    if (listener != nullptr)
        addedListeners.addIfNotAlreadyThere(listener);
}

void VProxyListenerLists::VaddRemovedListener(VProxyListener* listener)
{
    const juce::ScopedLock scoped(lock);
    if (listener != nullptr)
        removedListeners.addIfNotAlreadyThere(listener);
}

void VProxyListenerLists::VremoveAddedListener(VProxyListener* listener)
{
    const juce::ScopedLock scoped(lock);
    addedListeners.removeFirstMatchingValue(listener);
}

void VProxyListenerLists::VremoveRemovedListener(VProxyListener* listener)
{
    const juce::ScopedLock scoped(lock);
    removedListeners.removeFirstMatchingValue(listener);
}

juce::Array<VProxyListener*> VProxyListenerLists::vcopy(const juce::Array<VProxyListener*>& listeners) const
{
    const juce::ScopedLock scoped(lock);
    return listeners;
}

void VProxyListenerLists::VannounceAdded(VBaseProxy* proxy) const
{
    const auto listeners = vcopy(addedListeners);
    if (listeners.isEmpty())
        return;
    const juce::MessageManagerLock messageLock(juce::Thread::getCurrentThread());
    if (! messageLock.lockWasGained())
        return;
    for (int index = listeners.size(); --index >= 0;)
        listeners.getUnchecked(index)->VproxyAddedHandler(proxy);
}

void VProxyListenerLists::VannounceRemoved(VBaseProxy* proxy) const
{
    const auto listeners = vcopy(removedListeners);
    for (int index = listeners.size(); --index >= 0;)
        listeners.getUnchecked(index)->VproxyRemovedHandler(proxy);
}
