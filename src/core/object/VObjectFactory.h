#pragma once

#include "core/object/VBaseObject.h"
#include "core/object/VObjectClass.h"

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>

/** Makes objects from their numeric type id: every loader, editor, manager and view creates its objects
    here. The type table (VObjectTypeTable.h) says which class an id builds; the classes
    themselves belong to the subsystems above the core, so each subsystem registers the creators of its own
    classes here, by an explicit call during start-up (the application and each test program make these
    calls; nothing registers itself from a static initialiser). An id whose class has no creator yet is
    refused exactly like an id that names no class.

    The process has one factory (VgetInstance); tests may build their own with fake creators. Registration
    happens on one thread before the first object is created; from then on the factory is only read, so
    VcreateObject may be called from any thread without a lock and is as safe as the constructor it runs. */
class VObjectFactory
{
public:
    /** Builds an empty object of one class. The subject is the factory's subject argument for the classes
        that take one and null for all others. */
    using Creator = VBaseObject* (*)(void* subject);

    /** Gives a new object the unique-name and unique-id registries its class asks for, when the object is a
        container (VBaseContainer::VsetUniqueNamePolicy); does nothing for any other object. Registered by the
        project document model, which owns the container classes. */
    using ContainerPolicy = void (*)(VBaseObject& object, bool nameRegistry, bool idRegistry);

    /** True when the object is a view (a VGUIComponent). Registered by the widget kit, which owns the view
        base class; until then no object counts as a view. */
    using ViewTest = bool (*)(const VBaseObject& object);

    VObjectFactory() = default;

    /** The factory of the process. */
    static VObjectFactory& VgetInstance();

    /** Registers the creator of one class; a later registration replaces an earlier one. */
    void VregisterCreator(VObjectClass objectClass, Creator creator) noexcept;
    /** The same for a class whose every object is a view: VcreateGUIComponent takes what it makes without
        asking the view test (registered by the widget kit for its view classes). */
    void VregisterViewCreator(VObjectClass objectClass, Creator creator) noexcept;
    void VregisterContainerPolicy(ContainerPolicy policy) noexcept;
    void VregisterViewTest(ViewTest test) noexcept;

    /** True when the class has a creator. */
    bool VhasCreator(VObjectClass objectClass) const noexcept;

    /** A new object for the type id, owned by the caller: constructed (with the subject when its class takes
        one), DEF_ID and owner stored, VobjectInitialize run, the class's view definition ID stored and, for a
        container, its registries made. Null for a refused id, with the diagnostic written to the optional out
        text ("VBaseObject->VcreateObject: Unknown object ID 52" and the like); nothing is built then. */
    VBaseObject* VcreateObject(int32_t objectID, VBaseObject* owner, void* subject,
                               juce::String* diagnostic = nullptr) const;

    /** The view of a model object (VBaseObject::VcreateGUIComponent): null without creating anything when the
        model's view definition ID is 9999999; null when the created object is not a view, which is deleted
        first. */
    VBaseObject* VcreateGUIComponent(VBaseObject& model, VBaseObject* owner) const;

private:
    std::array<Creator, static_cast<size_t>(vobjectClassCount)> creators {};
    std::array<bool, static_cast<size_t>(vobjectClassCount)> makesViews {};
    ContainerPolicy containerPolicy = nullptr;
    ViewTest viewTest = nullptr;

    JUCE_DECLARE_NON_COPYABLE(VObjectFactory)
};
