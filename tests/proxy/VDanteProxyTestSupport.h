#pragma once

#include "core/lifetime/VSingletonRegistry.h"
#include "VProxyTestSupport.h"
#include "dante/VDanteBase.h"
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

/** A fresh Dante proxy manager for each test, deleted (with its proxies) afterwards, and the Dante facade the
    proxies' requests reach deleted too. */
class VDanteProxyFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        VDanteDeviceProxyManager::VdeleteInstance();
        manager = VDanteDeviceProxyManager::VgetInstance();
        manager->VaddProxyAddedListener(&listener);
        manager->VaddProxyRemovedListener(&listener);
    }
    void TearDown() override
    {
        vpumpMessages(5);
        VSingletonRegistry::VdeleteAllInstances();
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
};
