#pragma once

#include "model/VComponent.h"
#include "model/VComponentDestroyedListener.h"

/** A plain pointer to a model component that becomes null when the component is destroyed, for whoever holds
    a component longer than one call (a dialog shown for it, say) without owning it. Never owns the component;
    stops listening when it is pointed elsewhere or goes itself. Message thread only. */
template <typename ComponentType>
class VComponentWatch final : private VComponentDestroyedListener
{
public:
    VComponentWatch() = default;
    ~VComponentWatch() override { Vwatch(nullptr); }

    /** Watches the component (null: none), letting go of the one watched before. */
    void Vwatch(ComponentType* component)
    {
        if (watchedBase != nullptr)
            watchedBase->VremoveComponentDestroyedListener(this);
        watched = component;
        watchedBase = component;
        if (watchedBase != nullptr)
            watchedBase->VaddComponentDestroyedListener(this);
    }

    /** The component, or null when none is watched or it has been destroyed. */
    ComponentType* get() const noexcept { return watched; }
    ComponentType* operator->() const noexcept { return watched; }
    operator ComponentType*() const noexcept { return watched; }

private:
    void VcomponentDestroyed(VComponent* component) override
    {
        if (component != watchedBase)
            return;
        watched = nullptr;
        watchedBase = nullptr; // the list goes with the component; nothing to remove
    }

    ComponentType* watched = nullptr;
    VComponent* watchedBase = nullptr;

    JUCE_DECLARE_NON_COPYABLE(VComponentWatch)
};
