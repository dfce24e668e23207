#pragma once

#include "VSetupScreensTestSupport.h"

#include "core/object/VObjectFactory.h"
#include "devices/VDanteConnectionDetailDevice.h"
#include "proxy/VDantePhysicalDevice.h"
#include "proxy/VDanteProxyTestSupport.h"
#include "proxy/VProxyRegistration.h"

#include <cstring>
#include <memory>

// What the Dante setup screen tests share: Dante devices whose proxies are fed as the Dante control feeds them,
// with a recording command target in its place, and the connection-detail object a dialog would attach.

/** An address as the Dante control reports it: the four bytes in memory order. */
inline uint32_t vreportedAddress(const char* text)
{
    const auto bytes = vipBytes(text);
    uint32_t value = 0;
    std::memcpy(&value, bytes.data(), sizeof(value));
    return value;
}

/** A discovered device with its Dante proxy and the device object of the setup dialogs; the object goes first. */
struct VDanteUnit
{
    std::unique_ptr<VPhysicalDevice> device;
    std::unique_ptr<VDanteConnectionDetailDevice> object;
    VDanteDeviceProxy* proxy = nullptr; // the manager's

    VDanteUnit() = default;
    VDanteUnit(VDanteUnit&&) = default;
    ~VDanteUnit()
    {
        object.reset();
        device.reset();
    }
};

class VDanteSetupScreensTest : public VSetupScreensTest
{
protected:
    void SetUp() override
    {
        vregisterProxyClasses(VObjectFactory::VgetInstance());
        VDanteDeviceProxyManager::VdeleteInstance();
        VDanteCommandTarget::VsetRegistered(&commands);
        manager = VDanteDeviceProxyManager::VgetInstance();
    }
    void TearDown() override
    {
        vdeliverPostedMessages();
        VDanteDeviceProxyManager::VdeleteInstance();
        VDanteCommandTarget::VclearRegistered(&commands);
        VSetupScreensTest::TearDown();
    }

    /** A Dante proxy online with the interfaces at 192.168.1.30 + i /24 via 192.168.1.1, static, and reports
        of its rates, encodings, clocking and latency as the test gives them. */
    VDanteDeviceProxy* vmakeProxy(const juce::String& name, int64_t id, int interfaces)
    {
        manager->VdeviceManufacturerVersionsUpdateHandler(name, "Vendor", 7, "Type", 9, "1.0");
        for (int i = 0; i < interfaces; ++i)
        {
            const uint8_t mac[6] { 0x00, 0x1d, 0xc1, 0x01, (uint8_t) i, (uint8_t) id };
            const auto address = juce::String("192.168.1.") + juce::String(30 + i);
            manager->VdeviceInterfaceUpdateHandler(name, (uint64_t) id, (uint32_t) interfaces, i, mac,
                                                   vreportedAddress(address.toRawUTF8()));
            manager->VdeviceInterfaceDetailUpdateHandler(name, i, vreportedAddress("255.255.255.0"),
                                                         vreportedAddress("192.168.1.1"), vreportedAddress("192.168.1.2"),
                                                         false);
        }
        manager->VdeviceNumberOfDanteIOUpdateHandler(name, 8, 8);
        manager->VdeviceOnlineStatusChangedHandler(name, true);
        auto* proxy = manager->VgetDeviceProxyByName(name);
        proxy->VsetProxyOnline(true);
        return proxy;
    }

    /** A stand-alone Dante device with its object. */
    VDanteUnit vmakeDante(const juce::String& name, int interfaces = 2)
    {
        VDanteUnit unit;
        unit.proxy = vmakeProxy(name, 0x40, interfaces);
        unit.device = std::make_unique<VDantePhysicalDevice>(unit.proxy);
        unit.object = std::make_unique<VDanteConnectionDetailDevice>(unit.device.get());
        vdeliverPostedMessages();
        commands.commands.clear();
        return unit;
    }

    /** Commands the screen sent, without the statistics queries of the polling timer. */
    juce::StringArray vsent() const
    {
        juce::StringArray sent;
        for (const auto& command : commands.commands)
            if (! command.startsWith("VsendDeviceIfstatQuery"))
                sent.add(command);
        return sent;
    }

    VDanteDeviceProxyManager* manager = nullptr;
    VRecordingDanteCommands commands;
};
