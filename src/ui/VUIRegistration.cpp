#include "ui/VUIRegistration.h"

#include "core/object/VObjectFactory.h"
#include "ui/kit/VGUIComponent.h"

namespace
{
bool visView(const VBaseObject& object)
{
    return dynamic_cast<const VGUIComponent*>(&object) != nullptr;
}
} // namespace

void vregisterUIClasses(VObjectFactory& factory)
{
    factory.VregisterViewTest(visView);
}
