#include "ui/panels/model/VPanelsRegistration.h"

#include "core/object/VObjectFactory.h"
#include "ui/panels/model/VControlMiniButtonComponent.h"
#include "ui/panels/model/VControlMiniDialComponent.h"

namespace
{
template <typename Item>
VBaseObject* vcreateItem(void*)
{
    return new Item();
}
} // namespace

void vregisterPanelsClasses(VObjectFactory& factory)
{
    using C = VObjectClass;
    factory.VregisterCreator(C::VControlMiniButtonComponent, vcreateItem<VControlMiniButtonComponent>);
    factory.VregisterCreator(C::VControlMiniDialComponent, vcreateItem<VControlMiniDialComponent>);
}
