#include "proxy/VProxyRegistration.h"

#include "core/object/VObjectFactory.h"
#include "proxy/VDSP3rdPartyProxy.h"
#include "proxy/VDSPCastorinProxy.h"
#include "proxy/VDSPGenericProxy.h"
#include "proxy/VDanteDeviceProxy.h"
#include "proxy/VDeviceProxy.h"

void vregisterProxyClasses(VObjectFactory& factory)
{
    factory.VregisterCreator(VObjectClass::VDeviceProxy, [](void* subject) -> VBaseObject* {
        return new VDeviceProxy(std::unique_ptr<VDeviceID>(static_cast<VDeviceID*>(subject)));
    });
    factory.VregisterCreator(VObjectClass::VDSPCastorinProxy, [](void*) -> VBaseObject* { return new VDSPCastorinProxy(); });
    factory.VregisterCreator(VObjectClass::VDSP3rdPartyProxy, [](void*) -> VBaseObject* { return new VDSP3rdPartyProxy(); });
    factory.VregisterCreator(VObjectClass::VDSPGenericProxy, [](void*) -> VBaseObject* { return new VDSPGenericProxy(); });
    factory.VregisterCreator(VObjectClass::VDanteDeviceProxy, [](void* subject) -> VBaseObject* {
        return new VDanteDeviceProxy(std::unique_ptr<VDeviceID>(static_cast<VDeviceID*>(subject)));
    });
}
