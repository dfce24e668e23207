#include "ui/VUIRegistration.h"

#include "core/object/VObjectFactory.h"
#include "core/object/VObjectClass.h"
#include "model/VComponent.h"
#include "ui/kit/VGUIComponent.h"
#include "ui/schematic/VGUIIO.h"
#include "ui/schematic/VGUILink.h"
#include "ui/schematic/VGUISystemDanteConnectionDetailIO.h"
#include "ui/schematic/VGUISystemDanteConnectionDetailLink.h"

namespace
{
bool visView(const VBaseObject& object)
{
    return dynamic_cast<const VGUIComponent*>(&object) != nullptr;
}

VComponent* vmodelOf(void* subject)
{
    return dynamic_cast<VComponent*>(static_cast<VBaseObject*>(subject));
}
} // namespace

void vregisterUIClasses(VObjectFactory& factory)
{
    factory.VregisterViewTest(visView);

    // A view's subject is the model object it shows (VBaseObject::VcreateGUIComponent).
    using C = VObjectClass;
    factory.VregisterCreator(C::VGUIIO, [](void* model) -> VBaseObject* {
        return new VGUIIO(vmodelOf(model));
    });
    factory.VregisterCreator(C::VGUILink, [](void* model) -> VBaseObject* {
        return new VGUILink(vmodelOf(model));
    });
    factory.VregisterCreator(C::VGUISystemDanteConnectionDetailIO, [](void* model) -> VBaseObject* {
        return new VGUISystemDanteConnectionDetailIO(vmodelOf(model));
    });
    factory.VregisterCreator(C::VGUISystemDanteConnectionDetailLink, [](void* model) -> VBaseObject* {
        return new VGUISystemDanteConnectionDetailLink(vmodelOf(model));
    });
}
