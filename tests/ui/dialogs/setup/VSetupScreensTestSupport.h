#pragma once

#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/definitions/VTenoroDeviceDefinition.h"
#include "core/text/VLocalisedText.h"
#include "core/util/VConversions.h"
#include "devices/VDanteConnectionDetailDevice.h"
#include "identities/VCastorinDeviceID.h"
#include "net/VIP232DeviceID.h"
#include "proxy/VCastorinDSPDeviceProxy.h"
#include "proxy/VCastorinDSPPhysicalDevice.h"
#include "proxy/VIP232DeviceProxy.h"
#include "proxy/VIP232PhysicalDevice.h"
#include "proxy/VPhysicalDeviceManager.h"
#include "support/VScriptedMessageBoxes.h"
#include "support/VTestConfigHome.h"
#include "support/VTestWait.h"
#include "ui/dialogs/setup/VSetupFieldChecks.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

// What the setup screen tests share: devices of the processor family and serial bridges whose proxies record
// the commands posted to them (and take each, as a free worker would), reports that change a device's record,
// and the scripted message boxes.

/** One posted command: its number and arguments. */
struct VPostedCommand
{
    int32_t command;
    juce::Array<juce::var> arguments;
};

/** A proxy that records what is posted to it instead of running it. */
template <typename Proxy>
class VRecordingProxy : public Proxy
{
public:
    explicit VRecordingProxy(std::unique_ptr<VDeviceID> record) : Proxy(std::move(record)) {}
    using Proxy::VprocessRemoteCommand;

    bool VprocessRemoteCommand(int32_t, int32_t command) override { return vrecord(command, {}); }
    bool VprocessRemoteCommand(int32_t, int32_t command, juce::var a1) override { return vrecord(command, { a1 }); }
    bool VprocessRemoteCommand(int32_t, int32_t command, juce::var a1, juce::var a2) override
    {
        return vrecord(command, { a1, a2 });
    }
    bool VprocessRemoteCommand(int32_t, int32_t command, juce::var a1, juce::var a2, juce::var a3) override
    {
        return vrecord(command, { a1, a2, a3 });
    }
    bool VprocessRemoteCommand(int32_t, int32_t command, juce::var a1, juce::var a2, juce::var a3, juce::var a4) override
    {
        return vrecord(command, { a1, a2, a3, a4 });
    }
    bool VprocessRemoteCommand(int32_t, int32_t command, juce::var a1, juce::var a2, juce::var a3, juce::var a4,
                               juce::var a5) override
    {
        return vrecord(command, { a1, a2, a3, a4, a5 });
    }

    juce::Array<VPostedCommand> posted;
    bool workerFree = true;

private:
    bool vrecord(int32_t command, juce::Array<juce::var> arguments)
    {
        posted.add({ command, std::move(arguments) });
        return workerFree;
    }
};

inline VIPBytes vipBytes(const char* text)
{
    VIPBytes bytes {};
    vtextToIP(text, bytes.data());
    return bytes;
}

/** The console's interfaces as one address and mask. */
inline juce::Array<std::pair<VIPBytes, VIPBytes>> vconsoleInterface(const char* address, const char* mask)
{
    juce::Array<std::pair<VIPBytes, VIPBytes>> interfaces;
    interfaces.add({ vipBytes(address), vipBytes(mask) });
    return interfaces;
}

template <typename Proxy, typename Device>
struct VTestUnit
{
    std::unique_ptr<VRecordingProxy<Proxy>> proxy;
    std::unique_ptr<Device> device; // goes first: it leaves the proxy's lists

    VTestUnit() = default;
    VTestUnit(VTestUnit&&) = default;
    VTestUnit& operator=(VTestUnit&&) = default;
    ~VTestUnit() { device.reset(); }
};

using VCastorinUnit = VTestUnit<VCastorinDSPDeviceProxy, VCastorinDSPPhysicalDevice>;
using VBridgeUnit = VTestUnit<VIP232DeviceProxy, VIP232PhysicalDevice>;

class VSetupScreensTest : public ::testing::Test
{
public:
    static void SetUpTestSuite()
    {
        auto& definitions = VDefinitionLibraryManager::VgetInstance();
        definitions.VunloadAllLibraries();
        definitions.VloadAllLibraries();
    }
    static void TearDownTestSuite() { VDefinitionLibraryManager::VgetInstance().VunloadAllLibraries(); }

protected:
    void TearDown() override { VPhysicalDeviceManager::VdeleteInstance(); }

    /** A processor of the model (none: no definition), at 192.168.1.20/24 via 192.168.1.1. */
    static VCastorinUnit vmakeCastorin(int64_t id, const juce::String& name,
                                       const juce::String& model = "CASTORIN_C0204", bool online = true,
                                       const juce::String& password = {})
    {
        auto record = std::make_unique<VCastorinDeviceID>();
        record->VsetID(id);
        record->VsetName(name);
        record->VsetModelName(model.isEmpty() ? juce::String("UNKNOWN") : model);
        record->VsetVersion("5.4.1");
        record->VsetIP(vipBytes("192.168.1.20").data());
        record->VsetSubnetMask(vipBytes("255.255.255.0").data());
        record->VsetGateway(vipBytes("192.168.1.1").data());
        record->VsetDHCP(false);
        record->VsetDanteDHCP1(false);
        record->VsetDanteDHCP2(false);
        record->VsetDevicePassword(password);
        VCastorinUnit unit;
        unit.proxy = std::make_unique<VRecordingProxy<VCastorinDSPDeviceProxy>>(std::move(record));
        if (model.isNotEmpty())
            unit.proxy->VsetDeviceDefinition(dynamic_cast<const VTenoroDeviceDefinition*>(
                VDefinitionLibraryManager::VgetInstance().VgetDefinition(model)));
        unit.proxy->VsetProxyOnline(online);
        unit.device = std::make_unique<VCastorinDSPPhysicalDevice>(unit.proxy.get());
        return unit;
    }

    /** A bridge at 192.168.1.50/24, port 4001, reporting mode 3, 9600 baud and line byte 27. */
    static VBridgeUnit vmakeBridge(int64_t id, const juce::String& name, bool online = true,
                                   const std::function<void(VIP232DeviceID&)>& adjust = nullptr)
    {
        auto record = std::make_unique<VIP232DeviceID>();
        record->VsetID(id);
        record->VsetName(name);
        record->VsetModelName("IP232");
        record->VsetIP(vipBytes("192.168.1.50").data());
        record->VsetSubnetMask(vipBytes("255.255.255.0").data());
        record->VsetGateway(vipBytes("192.168.1.1").data());
        record->VsetDHCP(false);
        record->VsetDevicePort(4001);
        record->VsetIP232Mode(VIP232DeviceID::modeTCPServer);
        record->VsetBaudRate(9600);
        record->VsetIP232Param(27);
        record->VsetTargetIP(vipBytes("192.168.1.60").data());
        record->VsetTargetPort(5000);
        if (adjust)
            adjust(*record);
        VBridgeUnit unit;
        unit.proxy = std::make_unique<VRecordingProxy<VIP232DeviceProxy>>(std::move(record));
        unit.proxy->VsetProxyOnline(online);
        unit.device = std::make_unique<VIP232PhysicalDevice>(unit.proxy.get());
        return unit;
    }

    /** The device reports a record changed by the step; its change broadcast follows. */
    template <typename Unit, typename Record>
    static void vreport(Unit& unit, const std::function<void(Record&)>& step)
    {
        std::unique_ptr<Record> record;
        {
            const juce::ScopedLock lock(unit.proxy->VgetRecordLock());
            record = std::make_unique<Record>();
            record->VcopyFrom(*unit.proxy->VgetDeviceIdentity(), false);
        }
        step(*record);
        unit.proxy->VupdateDeviceID(*record);
        unit.device->sendSynchronousChangeMessage();
    }
    static void vreport(VCastorinUnit& unit, const std::function<void(VCastorinDeviceID&)>& step)
    {
        vreport<VCastorinUnit, VCastorinDeviceID>(unit, step);
    }
    static void vreport(VBridgeUnit& unit, const std::function<void(VIP232DeviceID&)>& step)
    {
        vreport<VBridgeUnit, VIP232DeviceID>(unit, step);
    }

    /** Whether a box with the message was asked. */
    bool vaskedNotice(int32_t message) const
    {
        for (const auto& asked : boxes.getAsked())
            if (asked.message == vgetMessage(message))
                return true;
        return false;
    }

    /** A click as the user makes it: the button posts it, and its listeners have run once it is delivered. */
    static void vclick(juce::Button& button)
    {
        button.triggerClick();
        vdeliverPostedMessages();
    }

    VTestConfigHome configHome;
    VScriptedMessageBoxes boxes;
};
