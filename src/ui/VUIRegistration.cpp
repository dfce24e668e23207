#include "ui/VUIRegistration.h"

#include "core/object/VObjectFactory.h"
#include "core/object/VObjectClass.h"
#include "model/VComponent.h"
#include "ui/kit/VGUIComponent.h"
#include "ui/schematic/VGUIDSPIOModuleComponent.h"
#include "ui/schematic/VGUIDSPLocalAudioIO.h"
#include "ui/schematic/VGUIDSPLocalAudioLink.h"
#include "ui/schematic/VGUIDSPLocalControlIO.h"
#include "ui/schematic/VGUIDSPLocalControlLink.h"
#include "ui/schematic/VGUIDSPLocalLogicIO.h"
#include "ui/schematic/VGUIDSPLocalLogicLink.h"
#include "ui/schematic/VGUIDSPModuleComponent.h"
#include "ui/schematic/VGUIIO.h"
#include "ui/schematic/VGUILink.h"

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

template <typename View>
void vregisterView(VObjectFactory& factory, VObjectClass id)
{
    factory.VregisterCreator(id, [](void* model) -> VBaseObject* { return new View(vmodelOf(model)); });
}
} // namespace

void vregisterUIClasses(VObjectFactory& factory)
{
    factory.VregisterViewTest(visView);

    // A view's subject is the model object it shows (VBaseObject::VcreateGUIComponent).
    using C = VObjectClass;
    vregisterView<VGUIIO>(factory, C::VGUIIO);
    vregisterView<VGUILink>(factory, C::VGUILink);

    vregisterView<VGUIDSPModuleComponent>(factory, C::VGUIDSPModuleComponent);
    vregisterView<VGUIDSPIOModuleComponent>(factory, C::VGUIDSPIOModuleComponent);
    vregisterView<VGUIDSPIO>(factory, C::VGUIDSPIO);
    vregisterView<VGUIDSPLocalAudioIO>(factory, C::VGUIDSPLocalAudioIO);
    vregisterView<VGUIDSPLocalLogicIO>(factory, C::VGUIDSPLocalLogicIO);
    vregisterView<VGUIDSPLocalControlIO>(factory, C::VGUIDSPLocalControlIO);
    vregisterView<VGUIDSPLink>(factory, C::VGUIDSPLink);
    vregisterView<VGUIDSPLocalAudioLink>(factory, C::VGUIDSPLocalAudioLink);
    vregisterView<VGUIDSPLocalLogicLink>(factory, C::VGUIDSPLocalLogicLink);
    vregisterView<VGUIDSPLocalControlLink>(factory, C::VGUIDSPLocalControlLink);
}
