#pragma once

class VComponent;

/** Told when a model component is destroyed, so that whoever holds a plain pointer to it (its views) can drop
    the pointer. Registered with VComponent::VaddComponentDestroyedListener; message thread only. */
class VComponentDestroyedListener
{
public:
    virtual ~VComponentDestroyedListener() = default;

    /** Called from the component's destructor, before its fields are released. */
    virtual void VcomponentDestroyed(VComponent* component) = 0;
};
