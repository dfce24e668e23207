#include "devices/VDevicesRegistration.h"

#include "core/object/VObjectFactory.h"
#include "devices/V3rdPartyDevice.h"
#include "devices/VCasConsoleDevice.h"
#include "devices/VCastorinDSPDevice.h"
#include "devices/VCastorinMiniDevice.h"
#include "devices/VCastorinPCDevice.h"
#include "devices/VCastorinSMDevice.h"
#include "devices/VCastorinTouchDevice.h"
#include "devices/VDanteConnectionDetailDevice.h"
#include "devices/VDanteDevice.h"
#include "devices/VGenericDevice.h"
#include "devices/VTenoroControlDevice.h"
#include "devices/VTenoroDSPDevice.h"

namespace
{
// The factory's subject of a project device is the discovered device it is created for (passed as a
// VDiscoveredDevice*, since the subject travels as void*), or none.
template <typename Device>
VBaseObject* vcreateDevice(void* subject)
{
    return new Device(static_cast<VDiscoveredDevice*>(subject));
}
} // namespace

void vregisterDevicesClasses(VObjectFactory& factory)
{
    using C = VObjectClass;
    factory.VregisterCreator(C::VCasConsoleDevice, vcreateDevice<VCasConsoleDevice>);
    factory.VregisterCreator(C::VCastorinDSPDevice, vcreateDevice<VCastorinDSPDevice>);
    factory.VregisterCreator(C::VCastorinSMDevice, vcreateDevice<VCastorinSMDevice>);
    factory.VregisterCreator(C::VDanteDevice, vcreateDevice<VDanteDevice>);
    factory.VregisterCreator(C::VDanteConnectionDetailDevice, vcreateDevice<VDanteConnectionDetailDevice>);
    factory.VregisterCreator(C::VTenoroDSPDevice, vcreateDevice<VTenoroDSPDevice>);
    factory.VregisterCreator(C::V3rdPartyDevice, vcreateDevice<V3rdPartyDevice>);
    factory.VregisterCreator(C::VGenericDevice, vcreateDevice<VGenericDevice>);
    factory.VregisterCreator(C::VCastorinTouchDevice, vcreateDevice<VCastorinTouchDevice>);
    factory.VregisterCreator(C::VCastorinPCDevice, vcreateDevice<VCastorinPCDevice>);
    factory.VregisterCreator(C::VCastorinMiniDevice, vcreateDevice<VCastorinMiniDevice>);
    factory.VregisterCreator(C::VTenoroControlDevice, vcreateDevice<VTenoroControlDevice>);
}
