#include "ui/panels/model/VPanelsRegistration.h"

#include "core/object/VObjectFactory.h"
#include "ui/panels/model/VControlDialComponent.h"
#include "ui/panels/model/VControlGraphComponent.h"
#include "ui/panels/model/VControlMiniButtonComponent.h"
#include "ui/panels/model/VControlMiniDialComponent.h"
#include "ui/panels/model/VControlPresetUpdateComponent.h"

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
    factory.VregisterCreator(C::VControlDialComponent, vcreateItem<VControlDialComponent>);
    factory.VregisterCreator(C::VControlGraphComponent, vcreateItem<VControlGraphComponent>);
    factory.VregisterCreator(C::VControlPresetUpdateComponent, vcreateItem<VControlPresetUpdateComponent>);
    factory.VregisterCreator(C::VControlMiniButtonComponent, vcreateItem<VControlMiniButtonComponent>);
    factory.VregisterCreator(C::VControlMiniDialComponent, vcreateItem<VControlMiniDialComponent>);
}
