#pragma once

#include "core/object/VObjectFactory.h"
#include "model/VNamedComponent.h"
#include "ui/VUIRegistration.h"
#include "ui/kit/VGUISizableComponent.h"

#include <cstdint>

// Blocks shown by a small movable view, made through the process's factory as a document's children are: for
// the display's tests and its benchmark.

/** A movable view of a block, counting the views alive. */
class VTestBlockView : public VGUISizableComponent
{
public:
    explicit VTestBlockView(VComponent* shown) : VGUISizableComponent(shown) { ++alive; }
    ~VTestBlockView() override { --alive; }

    static inline int alive = 0;
};

/** An object made where a view's class belongs, which is no view. */
class VTestNotAView : public VBaseObject
{
public:
    VTestNotAView() { ++alive; }
    ~VTestNotAView() override { --alive; }

    static inline int alive = 0;
};

/** The type ids of the test blocks: blocks shown by VTestBlockView, and blocks whose view type builds an
    object that is no view. */
inline constexpr int32_t vtestViewedBlockID = 70000;  // view type 501000
inline constexpr int32_t vtestUnviewableBlockID = 70011; // view type 501311

/** Registers the test blocks, their views and the views' test with the factory (true), or takes the blocks' and
    views' creators away again and gives the views their own back (false). */
inline void vregisterTestBlockClasses(VObjectFactory& factory, bool registered)
{
    if (! registered)
    {
        for (auto objectClass : { VObjectClass::VSystemComponent, VObjectClass::VGUISystemComponent,
                                  VObjectClass::VDrawingRectangleComponent, VObjectClass::VGUIDrawingRectangleComponent })
            factory.VregisterCreator(objectClass, nullptr);
        vregisterUIClasses(factory); // the views those classes have of their own
        return;
    }
    vregisterUIClasses(factory);
    factory.VregisterCreator(VObjectClass::VSystemComponent, [](void*) -> VBaseObject* { return new VNamedComponent(); });
    factory.VregisterCreator(VObjectClass::VGUISystemComponent, [](void* subject) -> VBaseObject* {
        return new VTestBlockView(static_cast<VComponent*>(static_cast<VBaseObject*>(subject)));
    });
    factory.VregisterCreator(VObjectClass::VDrawingRectangleComponent,
                             [](void*) -> VBaseObject* { return new VNamedComponent(); });
    factory.VregisterCreator(VObjectClass::VGUIDrawingRectangleComponent,
                             [](void*) -> VBaseObject* { return new VTestNotAView(); });
}
