#include "proxy/VProxyRegistration.h"

#include "core/object/VObjectFactory.h"
#include "proxy/VCastorinDSPDeviceProxy.h"
#include "proxy/VCastorinDSPPhysicalDevice.h"
#include "proxy/VCastorinDeviceProxy.h"
#include "proxy/VCastorinMiniDeviceProxy.h"
#include "proxy/VCastorinMiniPhysicalDevice.h"
#include "proxy/VCastorinPCDeviceProxy.h"
#include "proxy/VCastorinPCPhysicalDevice.h"
#include "proxy/VCastorinSMDeviceProxy.h"
#include "proxy/VCastorinTouchDeviceProxy.h"
#include "proxy/VCastorinTouchPhysicalDevice.h"
#include "proxy/VDSP3rdPartyProxy.h"
#include "proxy/VDSPCastorinProxy.h"
#include "proxy/VDSPGenericProxy.h"
#include "proxy/VDanteDeviceProxy.h"
#include "proxy/VDantePhysicalDevice.h"
#include "proxy/VDeviceProxy.h"
#include "proxy/VIP232DeviceProxy.h"
#include "proxy/VIP232PhysicalDevice.h"
#include "proxy/VTenoroControlDeviceProxy.h"
#include "proxy/VTenoroControlPhysicalDevice.h"
#include "proxy/VTenoroDSPDeviceProxy.h"
#include "proxy/VTenoroDSPPhysicalDevice.h"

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

    // The device proxies of the processor family, the current line and the serial bridges take over the identity
    // record they are given.
    factory.VregisterCreator(VObjectClass::VCastorinDeviceProxy, [](void* subject) -> VBaseObject* {
        return new VCastorinDeviceProxy(std::unique_ptr<VDeviceID>(static_cast<VDeviceID*>(subject)));
    });
    factory.VregisterCreator(VObjectClass::VCastorinDSPDeviceProxy, [](void* subject) -> VBaseObject* {
        return new VCastorinDSPDeviceProxy(std::unique_ptr<VDeviceID>(static_cast<VDeviceID*>(subject)));
    });
    factory.VregisterCreator(VObjectClass::VCastorinMiniDeviceProxy, [](void* subject) -> VBaseObject* {
        return new VCastorinMiniDeviceProxy(std::unique_ptr<VDeviceID>(static_cast<VDeviceID*>(subject)));
    });
    factory.VregisterCreator(VObjectClass::VCastorinTouchDeviceProxy, [](void* subject) -> VBaseObject* {
        return new VCastorinTouchDeviceProxy(std::unique_ptr<VDeviceID>(static_cast<VDeviceID*>(subject)));
    });
    factory.VregisterCreator(VObjectClass::VCastorinPCDeviceProxy, [](void* subject) -> VBaseObject* {
        return new VCastorinPCDeviceProxy(std::unique_ptr<VDeviceID>(static_cast<VDeviceID*>(subject)));
    });
    factory.VregisterCreator(VObjectClass::VTenoroDSPDeviceProxy, [](void* subject) -> VBaseObject* {
        return new VTenoroDSPDeviceProxy(std::unique_ptr<VDeviceID>(static_cast<VDeviceID*>(subject)));
    });
    factory.VregisterCreator(VObjectClass::VCastorinSMDeviceProxy, [](void* subject) -> VBaseObject* {
        return new VCastorinSMDeviceProxy(std::unique_ptr<VDeviceID>(static_cast<VDeviceID*>(subject)));
    });
    factory.VregisterCreator(VObjectClass::VTenoroControlDeviceProxy, [](void* subject) -> VBaseObject* {
        return new VTenoroControlDeviceProxy(std::unique_ptr<VDeviceID>(static_cast<VDeviceID*>(subject)));
    });
    factory.VregisterCreator(VObjectClass::VIP232DeviceProxy, [](void* subject) -> VBaseObject* {
        return new VIP232DeviceProxy(std::unique_ptr<VDeviceID>(static_cast<VDeviceID*>(subject)));
    });

    // The physical devices take the primary proxy they wrap as the subject (a VDeviceProxy, or null).
#define VPHYSICAL_CREATOR(Class)                                                                                      \
    factory.VregisterCreator(VObjectClass::Class, [](void* subject) -> VBaseObject* {                                  \
        return new Class(static_cast<VDeviceProxy*>(subject));                                                         \
    })
    VPHYSICAL_CREATOR(VPhysicalDevice);
    VPHYSICAL_CREATOR(VCastorinPhysicalDevice);
    VPHYSICAL_CREATOR(VCastorinDSPPhysicalDevice);
    VPHYSICAL_CREATOR(VCastorinMiniPhysicalDevice);
    VPHYSICAL_CREATOR(VCastorinTouchPhysicalDevice);
    VPHYSICAL_CREATOR(VCastorinPCPhysicalDevice);
    VPHYSICAL_CREATOR(VDantePhysicalDevice);
    VPHYSICAL_CREATOR(VTenoroDSPPhysicalDevice);
    VPHYSICAL_CREATOR(VTenoroControlPhysicalDevice);
    VPHYSICAL_CREATOR(VIP232PhysicalDevice);
#undef VPHYSICAL_CREATOR
}
