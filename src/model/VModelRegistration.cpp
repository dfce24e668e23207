#include "model/VModelRegistration.h"

#include "core/object/VObjectFactory.h"
#include "model/VBaseContainer.h"
#include "model/VComponentEditingAttributes.h"
#include "model/VContainerEditingAttributes.h"
#include "model/VControlPanelMiniContainer.h"
#include "model/VControlPanelPCContainer.h"
#include "model/VControlPanelTouchContainer.h"
#include "model/VControlPanelWebContainer.h"
#include "model/VExpandableControlPanelContainer.h"
#include "model/VModelPointRegistration.h"
#include "model/VProjectContainer.h"
#include "model/VProjectPreset.h"
#include "model/VProjectPresetContainer.h"
#include "model/VPropertySet.h"
#include "model/VTenoroControlPanelContainer.h"

namespace
{
void vapplyContainerPolicy(VBaseObject& object, bool nameRegistry, bool idRegistry)
{
    // Most objects (points, links, blocks) take neither registry: no type test for them, which reading a large
    // file would otherwise pay once per object.
    if (! nameRegistry && ! idRegistry)
        return;
    if (auto* container = dynamic_cast<VBaseContainer*>(&object))
        container->VsetUniqueNamePolicy(nameRegistry, idRegistry);
}

void vaddPropertyValue(VPropertySet& set, int32_t propertyID, bool readOnly, const juce::var& value)
{
    set.VaddValue(propertyID, readOnly, value);
}
} // namespace

void vregisterModelClasses(VObjectFactory& factory)
{
    using C = VObjectClass;
    factory.VregisterCreator(C::VComponentEditingAttributes,
                             [](void*) -> VBaseObject* { return new VComponentEditingAttributes(); });
    factory.VregisterCreator(C::VContainerEditingAttributes,
                             [](void*) -> VBaseObject* { return new VContainerEditingAttributes(); });
    factory.VregisterCreator(C::VProjectContainer, [](void*) -> VBaseObject* { return new VProjectContainer(); });
    factory.VregisterCreator(C::VProjectPresetContainer,
                             [](void*) -> VBaseObject* { return new VProjectPresetContainer(); });
    factory.VregisterCreator(C::VProjectPreset, [](void*) -> VBaseObject* { return new VProjectPreset(); });
    factory.VregisterCreator(C::VTenoroControlPanelContainer,
                             [](void*) -> VBaseObject* { return new VTenoroControlPanelContainer(); });
    factory.VregisterCreator(C::VControlPanelWebContainer,
                             [](void*) -> VBaseObject* { return new VControlPanelWebContainer(); });
    factory.VregisterCreator(C::VControlPanelMiniContainer,
                             [](void*) -> VBaseObject* { return new VControlPanelMiniContainer(); });
    factory.VregisterCreator(C::VControlPanelPCContainer,
                             [](void*) -> VBaseObject* { return new VControlPanelPCContainer(); });
    factory.VregisterCreator(C::VControlPanelTouchContainer,
                             [](void*) -> VBaseObject* { return new VControlPanelTouchContainer(); });
    factory.VregisterCreator(C::VExpandableControlPanelContainer,
                             [](void*) -> VBaseObject* { return new VExpandableControlPanelContainer(); });
    vregisterModelPointClasses(factory);
    factory.VregisterContainerPolicy(vapplyContainerPolicy);
    VBaseObject::VregisterPropertyValueWriter(vaddPropertyValue);
}
