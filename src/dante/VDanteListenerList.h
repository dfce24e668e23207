#pragma once

#include "VDanteProcessorListener.h"

#include <juce_core/juce_core.h>

/** The listeners of a Dante processor thread: added and removed from any thread, called from the last registered
    to the first. A listener may remove itself, or another, during its call: the list is never held while one
    is called. */
class VDanteListenerList
{
public:
    void Vadd(VDanteProcessorListener* listener)
    {
        const juce::ScopedLock scope(lock);
        if (listener != nullptr)
            listeners.addIfNotAlreadyThere(listener);
    }

    void Vremove(VDanteProcessorListener* listener)
    {
        const juce::ScopedLock scope(lock);
        listeners.removeFirstMatchingValue(listener);
    }

    template <typename Call>
    void Vcall(Call&& call)
    {
        for (int i = vsize() - 1; i >= 0; --i)
        {
            VDanteProcessorListener* listener = nullptr;
            {
                const juce::ScopedLock scope(lock);
                if (i >= listeners.size())
                    continue;
                listener = listeners.getUnchecked(i);
            }
            call(*listener);
        }
    }

private:
    int vsize() const
    {
        const juce::ScopedLock scope(lock);
        return listeners.size();
    }

    juce::CriticalSection lock;
    juce::Array<VDanteProcessorListener*> listeners;
};
