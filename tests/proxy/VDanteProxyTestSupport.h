#pragma once

#include "VProxyTestSupport.h"
#include "core/lifetime/VSingletonRegistry.h"
#include "proxy/VDanteCommandTarget.h"
#include "proxy/VDanteDeviceProxy.h"
#include "proxy/VDanteDeviceProxyManager.h"
#include "proxy/VProxyListener.h"

#include <gtest/gtest.h>

/** Records the proxies a Dante proxy manager announces and removes. */
class VRecordingProxyListener : public VProxyListener
{
public:
    void VproxyAddedHandler(VBaseProxy* proxy) override { added.add(proxy); }
    void VproxyRemovedHandler(VBaseProxy* proxy) override { removed.add(proxy); }
    juce::Array<VBaseProxy*> added;
    juce::Array<VBaseProxy*> removed;
};

/** Stands in for the Dante control as the proxies' command target: records each command as its name, the device
    name and the arguments, separated by spaces ("VsendDeviceIdentify stagebox"). */
class VRecordingDanteCommands : public VDanteCommandTarget
{
public:
    juce::StringArray commands;

    int Vcount(const juce::String& command) const
    {
        int count = 0;
        for (const auto& each : commands)
            count += each == command ? 1 : 0;
        return count;
    }

#define VRECORD(operation, ...) commands.add(juce::StringArray { #operation, __VA_ARGS__ }.joinIntoString(" "))
    void VconfigSetDeviceName(const juce::String& name, const juce::String& newName) override { VRECORD(VconfigSetDeviceName, name, newName); }
    void VconfigSetDeviceTransmitChannelEnable(const juce::String& name, int channel, bool enable) override
    {
        VRECORD(VconfigSetDeviceTransmitChannelEnable, name, juce::String(channel), juce::String((int) enable));
    }
    void VconfigSetDeviceTransmitChannelMute(const juce::String& name, int channel, bool mute) override
    {
        VRECORD(VconfigSetDeviceTransmitChannelMute, name, juce::String(channel), juce::String((int) mute));
    }
    void VconfigSetDeviceReceiveChannelMute(const juce::String& name, int channel, bool mute) override
    {
        VRECORD(VconfigSetDeviceReceiveChannelMute, name, juce::String(channel), juce::String((int) mute));
    }
    void VconfigSetDeviceTransmitChannelLabel(const juce::String& name, int channel, const juce::String& newLabel,
                                              const juce::String& oldLabel) override
    {
        VRECORD(VconfigSetDeviceTransmitChannelLabel, name, juce::String(channel), newLabel, oldLabel);
    }
    void VconfigSetDeviceReceiveChannelName(const juce::String& name, int channel, const juce::String& newName) override
    {
        VRECORD(VconfigSetDeviceReceiveChannelName, name, juce::String(channel), newName);
    }
    void VconfigClearDeviceReceiveChannel(const juce::String& name, int channel) override
    {
        VRECORD(VconfigClearDeviceReceiveChannel, name, juce::String(channel));
    }
    void VconfigConnectDeviceReceiveChannel(const juce::String& name, int channel, const juce::String& txDeviceName,
                                            const juce::String& txChannelName) override
    {
        VRECORD(VconfigConnectDeviceReceiveChannel, name, juce::String(channel), txDeviceName, txChannelName);
    }
    void VconfigDeviceUnicastPerformance(const juce::String& name, uint64_t latency, uint64_t framesPerPacket) override
    {
        VRECORD(VconfigDeviceUnicastPerformance, name, juce::String(latency), juce::String(framesPerPacket));
    }
    void VconfigDeviceInterfaceStatic(const juce::String& name, int interfaceIndex, uint32_t address, uint32_t subnet,
                                      uint32_t gateway, uint32_t dns) override
    {
        VRECORD(VconfigDeviceInterfaceStatic, name, juce::String(interfaceIndex), juce::String(address), juce::String(subnet),
                juce::String(gateway), juce::String(dns));
    }
    void VconfigDeviceInterfaceDynamic(const juce::String& name, int interfaceIndex) override
    {
        VRECORD(VconfigDeviceInterfaceDynamic, name, juce::String(interfaceIndex));
    }
    void VconfigEncodingFormat(const juce::String& name, uint64_t encoding) override { VRECORD(VconfigEncodingFormat, name, juce::String(encoding)); }
    void VconfigSamplingRate(const juce::String& name, uint64_t rate) override { VRECORD(VconfigSamplingRate, name, juce::String(rate)); }
    void VconfigClockingSlaveOnly(const juce::String& name, bool flag) override
    {
        VRECORD(VconfigClockingSlaveOnly, name, juce::String((int) flag));
    }
    void VconfigClockingPerferredMaster(const juce::String& name, bool flag) override
    {
        VRECORD(VconfigClockingPerferredMaster, name, juce::String((int) flag));
    }
    void VsendDeviceIfstatClearError(const juce::String& name) override { VRECORD(VsendDeviceIfstatClearError, name); }
    void VsendDeviceIfstatQuery(const juce::String& name) override { VRECORD(VsendDeviceIfstatQuery, name); }
    void VsendDeviceIdentify(const juce::String& name) override { VRECORD(VsendDeviceIdentify, name); }
    void VsendDeviceSoftReset(const juce::String& name) override { VRECORD(VsendDeviceSoftReset, name); }
    void vcheckForRemoveDevice(const juce::String& name) override { VRECORD(vcheckForRemoveDevice, name); }
#undef VRECORD
};

/** A fresh Dante proxy manager for each test, deleted (with its proxies) afterwards, and a recording command
    target in place of the Dante control for the proxies' requests. */
class VDanteProxyFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        VDanteDeviceProxyManager::VdeleteInstance();
        VDanteCommandTarget::VsetRegistered(&commands);
        manager = VDanteDeviceProxyManager::VgetInstance();
        manager->VaddProxyAddedListener(&listener);
        manager->VaddProxyRemovedListener(&listener);
    }
    void TearDown() override
    {
        vpumpMessages(5);
        VSingletonRegistry::VdeleteAllInstances();
        VDanteCommandTarget::VclearRegistered(&commands);
    }

    /** Messages the proxy sent, after pumping the message loop. */
    static juce::StringArray vdrain(VActionRecorder& recorder)
    {
        vpumpMessages(20);
        auto messages = recorder.messages;
        recorder.messages.clear();
        return messages;
    }

    /** Name, id and channel counts: a proxy complete enough to be announced, with one interface. */
    VDanteDeviceProxy* vmakeKnownDevice(const juce::String& name, int64_t deviceID, int receive = 8, int transmit = 8)
    {
        const uint8_t mac[6] { 0x00, 0x1d, 0xc1, 0x01, 0x02, (uint8_t) deviceID };
        manager->VdeviceManufacturerVersionsUpdateHandler(name, "Vendor", 7, "Type", 9, "1.0");
        manager->VdeviceInterfaceUpdateHandler(name, (uint64_t) deviceID, 1, 0, mac, 0x0100a8c0);
        manager->VdeviceNumberOfDanteIOUpdateHandler(name, receive, transmit);
        return manager->VgetDeviceProxyByName(name);
    }

    VDanteDeviceProxyManager* manager = nullptr;
    VRecordingProxyListener listener;
    VRecordingDanteCommands commands;
};
