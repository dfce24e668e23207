#pragma once

#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/object/VObjectFactory.h"
#include "devices/VDevicesRegistration.h"
#include "model/VModelRegistration.h"
#include "support/VFakeDanteSide.h"
#include "support/VTestWindowSystem.h"
#include "ui/VUIRegistration.h"
#include "ui/kit/VSharedGUIResources.h"

#include <array>

/** A fake Dante device that is on line until the test says otherwise, as the Dante view needs to show it, with the
    interfaces and clock states its tile draws. */
class VOnlineFakeDanteSide : public VFakeDanteSide
{
public:
    using VFakeDanteSide::VFakeDanteSide;
    bool VisOnline() const override { return online; }
    int32_t VgetDanteNumberOfInterfaces() const override { return interfaces; }
    bool VgetDanteInterfaceOnline(int32_t i) const override { return i >= 0 && i < 2 && linkUp[static_cast<size_t>(i)]; }
    int32_t VgetDanteInterfaceSpeed(int32_t) const override { return 1000; }
    const uint8_t* VgetDanteDeviceIp(int32_t i) const override { return address[static_cast<size_t>(i == 1 ? 1 : 0)].data(); }
    int32_t VgetDanteDeviceClockState(int32_t i) const override { return clockStates[static_cast<size_t>(i == 1 ? 1 : 0)]; }
    juce::String VgetDanteDeviceClockStateName(int32_t i) const override { return clockStates[static_cast<size_t>(i == 1 ? 1 : 0)] == 6 ? "Master" : "Slave"; }
    int32_t VgetDanteClockServoState() const override { return servoState; }
    juce::String VgetDanteClockServoStateName() const override { return servoState == 3 ? "SYNC" : "UNLOCKED"; }
    bool VisDanteClockPreferredMaster() const override { return preferredMaster; }

    bool online = true;
    int32_t interfaces = 0;
    std::array<bool, 2> linkUp { true, false };
    std::array<std::array<uint8_t, 4>, 2> address { { { 192, 168, 1, 20 }, { 172, 16, 0, 20 } } };
    std::array<int32_t, 2> clockStates { 0, 0 };
    int32_t servoState = 0;
    bool preferredMaster = false;
};

/** What every Dante view test starts with: the test display, the shared images, the device libraries loaded afresh
    and the classes the view's factory makes. */
inline void vstartDanteViewTest()
{
    vstartTestWindowSystem();
    vloadSharedGUIResources();
    VDefinitionLibraryManager::VgetInstance().VunloadAllLibraries();
    VDefinitionLibraryManager::VgetInstance().VloadAllLibraries();
    auto& factory = VObjectFactory::VgetInstance();
    vregisterModelClasses(factory);
    vregisterDevicesClasses(factory);
    vregisterUIClasses(factory);
}
