#pragma once

#include <juce_core/juce_core.h>

#include <algorithm>
#include <vector>

/** The storage of a VLeanListenerList: the listeners in the order they were added, in a block that holds as many
    as have been added so far (one, two, four, ...). juce::Array's first add reserves eight, which the many
    objects that only ever have one listener (a view on its model, a display on a pin) keep for their lifetime.

    What juce::ListenerList asks of its array; no lock. Message thread only, as the list's owner. */
template <typename Element>
class VLeanListenerArray
{
public:
    using ScopedLockType = juce::DummyCriticalSection::ScopedLockType;

    int size() const noexcept { return static_cast<int>(elements.size()); }
    bool isEmpty() const noexcept { return elements.empty(); }
    void clear() noexcept { elements.clear(); }
    Element getUnchecked(int index) const noexcept { return elements[static_cast<size_t>(index)]; }
    bool contains(Element element) const noexcept
    {
        return std::find(elements.begin(), elements.end(), element) != elements.end();
    }

    /** False when the element is there already. */
    bool addIfNotAlreadyThere(Element element)
    {
        if (contains(element))
            return false;
        elements.push_back(element);
        return true;
    }

    /** The index the element had; -1 when it was not there. */
    int removeFirstMatchingValue(Element element)
    {
        const auto found = std::find(elements.begin(), elements.end(), element);
        if (found == elements.end())
            return -1;
        const auto index = static_cast<int>(found - elements.begin());
        elements.erase(found);
        return index;
    }

    /** The places the storage holds, taken or not. */
    int capacity() const noexcept { return static_cast<int>(elements.capacity()); }

    const juce::DummyCriticalSection& getLock() const noexcept { return lock; }

    auto begin() const noexcept { return elements.begin(); }
    auto end() const noexcept { return elements.end(); }

private:
    std::vector<Element> elements;
    [[no_unique_address]] juce::DummyCriticalSection lock;
};

/** The listener list of an object that most often has one listener or none: juce::ListenerList, with the walks,
    the additions and removals during a call that it allows, over storage sized to what it holds. */
template <typename Listener>
using VLeanListenerList = juce::ListenerList<Listener, VLeanListenerArray<Listener*>>;
