#include "compiler/VCompilerRegistration.h"

#include "compiler/VDSP3rdPartyControlList.h"
#include "compiler/VDSPCompilableComponent.h"
#include "compiler/VDSPComponentEditingAttributes.h"
#include "compiler/VDSPDeviceDesign.h"
#include "compiler/VDSPIO.h"
#include "compiler/VDSPIOModuleComponent.h"
#include "compiler/VDSPLink.h"
#include "compiler/VDSPModulePreset.h"
#include "compiler/VSchematicContainer.h"
#include "core/object/VObjectFactory.h"

namespace
{
template <typename ObjectClass>
VBaseObject* vcreate(void*)
{
    return new ObjectClass();
}
} // namespace

void vregisterCompilerClasses(VObjectFactory& factory)
{
    // The devices hold their schematics as containers and reach inside them through this one instance.
    static const VDSPDeviceDesign deviceDesign;
    vregisterDeviceDesignAccess(&deviceDesign);

    using C = VObjectClass;
    factory.VregisterCreator(C::VSchematicContainer, &vcreate<VSchematicContainer>);
    factory.VregisterCreator(C::VDSPCompilableComponent, &vcreate<VDSPCompilableComponent>);
    factory.VregisterCreator(C::VDSPAudioIOModuleComponent, &vcreate<VDSPAudioIOModuleComponent>);
    factory.VregisterCreator(C::VDSPNetworkIOModuleComponent, &vcreate<VDSPNetworkIOModuleComponent>);
    factory.VregisterCreator(C::VDSPLogicIOModuleComponent, &vcreate<VDSPLogicIOModuleComponent>);
    factory.VregisterCreator(C::VDSPIO, &vcreate<VDSPIO>);
    factory.VregisterCreator(C::VDSPLocalAudioIO, &vcreate<VDSPLocalAudioIO>);
    factory.VregisterCreator(C::VDSPLocalLogicIO, &vcreate<VDSPLocalLogicIO>);
    factory.VregisterCreator(C::VDSPLocalControlIO, &vcreate<VDSPLocalControlIO>);
    factory.VregisterCreator(C::VDSPLink, &vcreate<VDSPLink>);
    factory.VregisterCreator(C::VDSPLocalAudioLink, &vcreate<VDSPLocalAudioLink>);
    factory.VregisterCreator(C::VDSPLocalLogicLink, &vcreate<VDSPLocalLogicLink>);
    factory.VregisterCreator(C::VDSPLocalControlLink, &vcreate<VDSPLocalControlLink>);
    factory.VregisterCreator(C::VDSPModulePreset, &vcreate<VDSPModulePreset>);
    factory.VregisterCreator(C::VDSP3rdPartyControlList, &vcreate<VDSP3rdPartyControlList>);
    factory.VregisterCreator(C::VDSPComponentEditingAttributes, &vcreate<VDSPComponentEditingAttributes>);
}
