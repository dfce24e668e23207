#include "VDanteProxyTestSupport.h"
#include "core/object/VObjectFactory.h"
#include "identities/VDeviceID.h"
#include "proxy/VCastorinSMPhysicalDevice.h"
#include "proxy/VDantePhysicalDevice.h"
#include "proxy/VDeviceActionCodes.h"
#include "proxy/VPhysicalDevice.h"
#include "proxy/VProxyRegistration.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
/** Writes every notice of the three listener interfaces as one line ("online 1", "tx-name 1 5 Vox"). */
class VNoticeRecorder : public VPhysicalDeviceStatusListener, public VPhysicalDanteDeviceStatusListener
{
public:
    explicit VNoticeRecorder(juce::StringArray& sharedLog, const juce::String& tag = {}) : log(sharedLog), prefix(tag) {}

    void VphysicalDeviceOnlineStatusChanged(VDiscoveredDevice*, bool online) override { vadd("online " + juce::String((int) online)); }
    void VphysicalDeviceReadyStatusChanged(VDiscoveredDevice*, bool ready) override { vadd("ready " + juce::String((int) ready)); }
    void VphysicalDeviceDanteProxyChanged(VDiscoveredDevice*) override { vadd("dante-proxy"); }
    void VphysicalDeviceStatusFlagsChanged(VDiscoveredDevice*) override { vadd("flags"); }
    void VphysicalDeviceProgressChanged(VDiscoveredDevice*) override { vadd("progress"); }
    void VphysicalDeviceNetworkTestChanged(VDiscoveredDevice*) override { vadd("test"); }
    void VphysicalDeviceDeleted(VDiscoveredDevice*) override { vadd("deleted"); }

    void VdanteDeviceIdentityChanged(const juce::String& name, const juce::String& vendor, const juce::String& model) override
    {
        vadd("identity " + name + " " + vendor + " " + model);
    }
    void VdanteInterfaceAddressChanged(int32_t count, int32_t i, const uint8_t* mac, const uint8_t* address) override
    {
        vadd("address " + juce::String(count) + " " + juce::String(i) + " " + juce::String((int) (mac != nullptr))
             + juce::String((int) (address != nullptr)));
    }
    void VdanteDeviceOnlineStatusChanged(VDiscoveredDevice*, bool online) override { vadd("dante-online " + juce::String((int) online)); }
    void VdanteInterfaceSpeedChanged(int32_t i, int32_t count, int32_t speed) override
    {
        vadd("speed " + juce::String(i) + " " + juce::String(count) + " " + juce::String(speed));
    }
    void VdanteDeviceStatusChanged() override { vadd("status"); }
    void VdanteChannelCountChanged(int32_t receive, int32_t transmit) override
    {
        vadd("counts " + juce::String(receive) + " " + juce::String(transmit));
    }
    void VdanteTransmitChannelNameChanged(bool confirmed, int channel, const juce::String& name) override
    {
        vadd("tx-name " + juce::String((int) confirmed) + " " + juce::String(channel) + " " + name);
    }
    void VdanteTransmitChannelMuteChanged(bool confirmed, int channel, bool muted) override
    {
        vadd("tx-mute " + juce::String((int) confirmed) + " " + juce::String(channel) + " " + juce::String((int) muted));
    }
    void VdanteReceiveChannelConnectionChanged(bool confirmed, int channel, const juce::String& text) override
    {
        vadd("rx-sub " + juce::String((int) confirmed) + " " + juce::String(channel) + " " + text);
    }

private:
    void vadd(const juce::String& line) { log.add(prefix + line); }
    juce::StringArray& log;
    juce::String prefix;
};

std::unique_ptr<VDeviceProxy> vmakeProxy(const juce::String& name, int64_t id = 0x42)
{
    auto identity = std::make_unique<VDeviceID>();
    identity->VsetID(id);
    identity->VsetName(name);
    identity->VsetModelName("RACK");
    return std::make_unique<VDeviceProxy>(std::move(identity));
}

class VPhysicalDeviceTest : public VDanteProxyFixture
{
protected:
    void SetUp() override
    {
        VDanteProxyFixture::SetUp();
        vregisterProxyClasses(VObjectFactory::VgetInstance());
    }
    juce::StringArray notices;
};

TEST_F(VPhysicalDeviceTest, WithoutAProxyEveryAnswerIsTheDefaultAndEveryMessageIsIgnored)
{
    std::unique_ptr<VPhysicalDevice> device(dynamic_cast<VPhysicalDevice*>(
        VObjectFactory::VgetInstance().VcreateObject(320000, nullptr, nullptr)));
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->VgetName(), "Name");
    EXPECT_EQ(device->VgetManufacturerName(), "Unknown");
    EXPECT_EQ(device->VgetDeviceIconName(), "device_default_png");
    EXPECT_EQ(device->VgetNetworkViewCardID(), 410000);
    EXPECT_EQ(device->VgetWidth(), 200);
    EXPECT_EQ(device->VgetHeight(), 300);
    EXPECT_EQ(device->VgetDanteClockServoState(), 6);
    EXPECT_TRUE(device->VgetDanteTransmitChannelMuteState(0));
    EXPECT_FALSE(device->VgetDanteTransmitChannelEnableState(0));
    EXPECT_EQ(device->VgetDanteAvailableSamplingRates().size(), 0);
    EXPECT_EQ(device->VgetDeviceID(), 0);
    EXPECT_FALSE(device->VisOnline());

    VNoticeRecorder recorder(notices);
    device->VaddPhysicalDeviceStatusListener(&recorder);
    VLogCapture log;
    for (const auto* message : { "b", "c", "", "d", "e", "H", "q@1" })
        device->actionListenerCallback(message);
    EXPECT_TRUE(notices.isEmpty());
    EXPECT_FALSE(log.VcontainsPrefix("VComponent::actionListenerCallback"));
    device->VremovePhysicalDeviceStatusListener(&recorder);
}

TEST_F(VPhysicalDeviceTest, TheFactoryMakesEveryKindAroundItsProxyWithItsCardAndTheKindTheProjectDevicesAskFor)
{
    // The project devices choose their push and download steps by the kind alone: a wrong row sends a design or
    // a panel to a device of another kind, or refuses the right one as unmapped.
    using Kind = VDiscoveredDevice::Kind;
    auto proxy = vmakeProxy("Stage left");
    const struct
    {
        int32_t typeID;
        int32_t width;
        int32_t height;
        Kind kind;
        bool processorFamily;
    } kinds[] = { { 320000, 200, 300, Kind::other, false },
                  { 320001, 250, 120, Kind::castorin, true },
                  { 320002, 250, 120, Kind::castorinProcessor, true },
                  { 320003, 250, 120, Kind::castorinMini, true },
                  { 320004, 250, 120, Kind::castorinTouch, true },
                  { 320005, 250, 120, Kind::castorinPC, true },
                  { 320006, 250, 120, Kind::dante, false },
                  { 320007, 200, 300, Kind::tenoroProcessor, false },
                  { 320008, 250, 120, Kind::tenoroControl, true },
                  { 320009, 250, 120, Kind::other, false } };
    for (const auto& kind : kinds)
    {
        std::unique_ptr<VPhysicalDevice> device(dynamic_cast<VPhysicalDevice*>(
            VObjectFactory::VgetInstance().VcreateObject(kind.typeID, proxy.get(), proxy.get())));
        ASSERT_NE(device, nullptr) << kind.typeID;
        EXPECT_EQ(device->VgetPrimaryProxy(), proxy.get()) << kind.typeID;
        EXPECT_EQ(device->VgetName(), "Stage left") << kind.typeID;
        EXPECT_EQ(device->VgetWidth(), kind.width) << kind.typeID;
        EXPECT_EQ(device->VgetHeight(), kind.height) << kind.typeID;
        EXPECT_EQ(device->VgetDiscoveredKind(), kind.kind) << kind.typeID;
        EXPECT_EQ(device->VisProcessorFamily(), kind.processorFamily) << kind.typeID;
    }
    EXPECT_EQ(VCastorinSMPhysicalDevice().VgetDiscoveredKind(), Kind::castorinSiteMaster);
    EXPECT_TRUE(VCastorinSMPhysicalDevice().VisProcessorFamily());
    EXPECT_EQ(VObjectFactory::VgetInstance().VcreateObject(320010, nullptr, nullptr), nullptr);
}

TEST_F(VPhysicalDeviceTest, DeviceCodesCallTheStatusListenersOnlyOnRealChanges)
{
    auto proxy = vmakeProxy("Amp");
    VPhysicalDevice device(proxy.get());
    VNoticeRecorder recorder(notices);
    device.VaddPhysicalDeviceStatusListener(&recorder);
    VChangeCounter changes;
    device.addChangeListener(&changes);

    proxy->VsetDeviceReady(true);
    device.actionListenerCallback("b");
    device.actionListenerCallback("b"); // same flag: no second call
    proxy->VsetProxyOnline(true);
    device.actionListenerCallback("c");
    proxy->VsetProxyOnline(false);
    device.actionListenerCallback("");  // the serial bridge's code acts as "c"
    device.actionListenerCallback("");
    for (const auto* message : { "e", "f", "g", "h", "i" })
        device.actionListenerCallback(message);
    EXPECT_EQ(notices, juce::StringArray({ "ready 1", "online 1", "online 0", "flags", "progress", "test", "test" }));

    vpumpMessages(20);
    changes.count = 0;
    device.actionListenerCallback("d"); // unchanged name: still a change broadcast
    vpumpMessages(20);
    EXPECT_EQ(changes.count, 1);
    proxy->VsetDeviceName("Amp 2");
    device.actionListenerCallback("d");
    EXPECT_EQ(device.VgetName(), "Amp 2");
    device.removeChangeListener(&changes);
    device.VremovePhysicalDeviceStatusListener(&recorder);
}

TEST_F(VPhysicalDeviceTest, UnknownCodesOnlyFormTheComponentDiagnostic)
{
    VNoticeRecorder recorder(notices);
    VDantePhysicalDevice device(vmakeKnownDevice("stagebox", 0x10));
    device.VaddPhysicalDanteDeviceStatusListener(&recorder);
    device.VaddPhysicalDanteConfigListener(&recorder);
    VLogCapture log;
    for (const juce::String message : { "H", "k@3", "a@1", "G@2" })
    {
        device.actionListenerCallback(message);
        EXPECT_TRUE(log.Vcontains("VComponent::actionListenerCallback: Unhandled Action:" + message)) << message;
    }
    EXPECT_TRUE(notices.isEmpty());

    // A host without a Dante module forms it alike; a known Dante code stays silent there.
    auto host = vmakeProxy("Processor");
    VPhysicalDevice processor(host.get());
    VLogCapture hostLog;
    processor.actionListenerCallback("k@3");
    processor.actionListenerCallback("q@5");
    EXPECT_EQ(hostLog.Vlines(), juce::StringArray("VComponent::actionListenerCallback: Unhandled Action:k@3"));
}

TEST_F(VPhysicalDeviceTest, AMessageIsDecodedByItsLetterAndNumber)
{
    const struct
    {
        const char* message;
        bool known;
        int32_t index;
        int32_t number;
    } cases[] = { { "a", true, 0, 0 },   { "j", true, 9, 0 },    { "", true, 36, 0 },    { "k", true, 10, 0 },
                  { "p", true, 15, 0 },  { "q@7", true, 16, 7 }, { "q", true, 16, 0 },   { "F@127", true, 31, 127 },
                  { "G", true, 32, 0 },  { "I", true, 34, 0 },   { "J@1", true, 35, 1 }, { "z@-3", true, 25, -3 },
                  { "H", false, 0, 0 },  { "K", false, 0, 0 },   { "a@1", false, 0, 0 }, { "k@3", false, 0, 0 },
                  { "G@2", false, 0, 0 }, { "qq@1", false, 0, 0 }, { "@5", false, 0, 0 }, { "1", false, 0, 0 } };
    for (const auto& c : cases)
    {
        int32_t index = -99, number = -99;
        EXPECT_EQ(vdecodeActionMessage(c.message, index, number), c.known) << c.message;
        EXPECT_EQ(index, c.known ? c.index : -99) << c.message;
        EXPECT_EQ(number, c.known ? c.number : -99) << c.message;
        if (c.known)
        {
            EXPECT_EQ(vgetActionCodeText(index), juce::String(c.message).upToFirstOccurrenceOf("@", false, false)) << c.message;
        }
    }
}

TEST_F(VPhysicalDeviceTest, DanteCodesReadTheAttachedProxyWhenDelivered)
{
    auto host = vmakeProxy("Processor");
    auto* dante = vmakeKnownDevice("00-1d-c1-01-02-10", 0x10, 8, 8);
    manager->VdeviceDanteTransmitChannelNameChangedHandler("00-1d-c1-01-02-10", 5, "06", "Vox");

    VNoticeRecorder status(notices, "1:"), second(notices, "2:"); // outlive the device, which tells them it goes
    VPhysicalDevice device(host.get());
    device.VaddPhysicalDeviceStatusListener(&status);
    device.VaddPhysicalDanteDeviceStatusListener(&status);
    device.VaddPhysicalDanteConfigListener(&second);

    device.actionListenerCallback("q@5"); // a Dante code without a Dante proxy: nothing
    EXPECT_TRUE(notices.isEmpty());

    device.VsetDanteProxy(dante);
    EXPECT_EQ(notices, juce::StringArray({ "1:dante-proxy" }));
    notices.clear();

    const struct
    {
        const char* message;
        const char* notice;
    } cases[] = {
        { "q@5", "1:tx-name 0 5 06" },
        { "z@5", "1:tx-name 1 5 06" },
        { "t@2", "1:tx-mute 0 2 1" },
        { "B@2", "1:tx-mute 1 2 1" },
        { "y@1", "1:rx-sub 0 1 " },
        { "p", "1:counts 8 8" },
        { "k", "1:identity 00-1d-c1-01-02-10 Vendor " },
        { "m", "1:address 1 0 11" },
        { "J@1", "2:status" },
        { "o", "2:status" },
        { "G", "2:status" },
        { "I", "2:status" },
    };
    for (const auto& c : cases)
    {
        notices.clear();
        device.actionListenerCallback(c.message);
        EXPECT_EQ(notices, juce::StringArray({ c.notice })) << c.message;
    }
    device.VsetDanteProxy(nullptr);
}

TEST_F(VPhysicalDeviceTest, InterfaceCodesFollowTheInterfaceCount)
{
    auto host = vmakeProxy("Processor");
    manager->VdeviceManufacturerVersionsUpdateHandler("bare", "Vendor", 7, "Type", 9, "1.0");
    auto* bare = manager->VgetDeviceProxyByName("bare"); // no interface reported yet
    ASSERT_NE(bare, nullptr);
    VNoticeRecorder recorder(notices);
    VPhysicalDevice device(host.get());
    device.VsetDanteProxy(bare);
    device.VaddPhysicalDanteDeviceStatusListener(&recorder);
    VChangeCounter changes;
    device.addChangeListener(&changes);
    vpumpMessages(20);
    changes.count = 0;

    device.actionListenerCallback("m");
    device.actionListenerCallback("n");
    vpumpMessages(20);
    EXPECT_TRUE(notices.isEmpty());
    EXPECT_EQ(changes.count, 1); // "n" broadcasts even without interfaces
    device.removeChangeListener(&changes);
    device.VsetDanteProxy(nullptr);
}

TEST_F(VPhysicalDeviceTest, AttachingADanteProxyDetachesThePreviousOne)
{
    auto host = vmakeProxy("Processor");
    auto* first = vmakeKnownDevice("first", 0x11);
    auto* second = vmakeKnownDevice("second", 0x12);
    VNoticeRecorder a(notices, "a:"), b(notices, "b:"), dante(notices);
    VPhysicalDevice device(host.get());
    device.VaddPhysicalDeviceStatusListener(&a);
    device.VaddPhysicalDeviceStatusListener(&b);
    device.VaddPhysicalDeviceStatusListener(&a); // once only

    device.VsetDanteProxy(first);
    device.VsetDanteProxy(second);
    EXPECT_EQ(notices, juce::StringArray({ "b:dante-proxy", "a:dante-proxy", "b:dante-proxy", "a:dante-proxy" }));
    EXPECT_EQ(device.VgetDanteDeviceName(), "second");

    // Messages of the first proxy no longer reach the device.
    device.VaddPhysicalDanteDeviceStatusListener(&dante);
    notices.clear();
    first->sendActionMessage("p");
    vpumpMessages(30);
    EXPECT_TRUE(notices.isEmpty());
    second->sendActionMessage("p");
    vpumpMessages(30);
    EXPECT_EQ(notices, juce::StringArray({ "counts 8 8" }));

    device.VremovePhysicalDeviceStatusListener(&dante); // never added to this list: changes nothing
    EXPECT_EQ(device.VgetStatusListenerCount(), 2);
    device.VsetDanteProxy(nullptr);
}

TEST_F(VPhysicalDeviceTest, DanteGettersAndRequestsGoToTheAttachedProxy)
{
    auto host = vmakeProxy("Processor");
    auto* dante = vmakeKnownDevice("module", 0x13);
    VPhysicalDevice device(host.get());

    VLogCapture log;
    EXPECT_EQ(device.VgetDanteDeviceIp(0), nullptr); // not attached yet
    EXPECT_EQ(device.VgetDanteDeviceIp(2), nullptr);
    EXPECT_TRUE(log.Vcontains("VPhysicalDevice->VgetDanteDeviceIp: Invalid interface Number 2"));

    device.VsetDanteProxy(dante);
    ASSERT_NE(device.VgetDanteDeviceIp(0), nullptr);
    EXPECT_EQ(device.VgetDanteDeviceIp(0)[0], 0xc0);
    EXPECT_EQ(device.VgetDanteNumberOfReceiveChannels(), 8);
    EXPECT_EQ(device.VgetDanteProductVersion(), "1.0");

    device.VconfigSetDeviceTransmitChannelMute(3, false);
    device.VconfigSetDeviceTransmitChannelMute(3, false); // already the stored state: no second request
    EXPECT_EQ(commands.Vcount("VconfigSetDeviceTransmitChannelMute module 3 0"), 1);
    EXPECT_FALSE(device.VgetDanteTransmitChannelMuteState(3));
    EXPECT_NE(dante->VgetPendingRequestBits(3), 0);

    device.VconfigClearDeviceReceiveChannel(1); // no subscription: nothing
    EXPECT_EQ(commands.Vcount("VconfigClearDeviceReceiveChannel module 1"), 0);

    const auto before = log.Vlines().size();
    device.VconfigSetDeviceTransmitChannelMute(128, false);
    device.VconfigSetDeviceReceiveChannelName(-1, "x");
    EXPECT_EQ(log.Vlines().size(), before); // refused before the proxy is asked
    EXPECT_EQ(commands.commands.size(), 1);
    device.VsetDanteProxy(nullptr);
}

TEST_F(VPhysicalDeviceTest, DestructionTellsEveryListenerLastFirstAndLeavesTheProxies)
{
    auto host = vmakeProxy("Processor");
    auto* dante = vmakeKnownDevice("module", 0x14);
    VNoticeRecorder a(notices, "a:"), b(notices, "b:");
    {
        VPhysicalDevice device(host.get());
        device.VsetDanteProxy(dante);
        device.VaddPhysicalDeviceStatusListener(&a);
        device.VaddPhysicalDeviceStatusListener(&b);
        notices.clear();
        host->sendActionMessage("b"); // queued for the device, delivered after it is gone
        dante->sendActionMessage("p");
        host->sendChangeMessage();
    }
    EXPECT_EQ(notices, juce::StringArray({ "b:deleted", "a:deleted" }));
    vpumpMessages(30); // nothing may reach the deleted device
    host->sendActionMessage("c");
    vpumpMessages(30);
}

TEST_F(VPhysicalDeviceTest, AListenerMayRemoveItselfWhileBeingTold)
{
    auto host = vmakeProxy("Processor");
    VPhysicalDevice device(host.get());
    struct VLeaving : VPhysicalDeviceStatusListener
    {
        VPhysicalDevice* device = nullptr;
        int calls = 0;
        void VphysicalDeviceStatusFlagsChanged(VDiscoveredDevice*) override
        {
            ++calls;
            device->VremovePhysicalDeviceStatusListener(this);
        }
    } first, second;
    first.device = second.device = &device;
    device.VaddPhysicalDeviceStatusListener(&first);
    device.VaddPhysicalDeviceStatusListener(&second);
    device.actionListenerCallback("e");
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 1);
    EXPECT_EQ(device.VgetStatusListenerCount(), 0);
}

TEST_F(VPhysicalDeviceTest, ClearingReadyClearsTheProxyAndSendsB)
{
    auto host = vmakeProxy("Processor");
    host->VsetDeviceReady(true);
    VPhysicalDevice device(host.get());
    VNoticeRecorder recorder(notices);
    device.VaddPhysicalDeviceStatusListener(&recorder);
    device.VclearDeviceReady();
    EXPECT_FALSE(host->VisDeviceReady());
    vpumpMessages(30); // "b" arrives: the cached flag is already false, so no listener call
    EXPECT_TRUE(notices.isEmpty());
    host->VsetDeviceReady(true);
    vpumpMessages(30);
    EXPECT_EQ(notices, juce::StringArray({ "ready 1" }));
    device.VremovePhysicalDeviceStatusListener(&recorder);
}
} // namespace

TEST_F(VPhysicalDeviceTest, DroppingTheDanteSideNamesTheAttachedModuleOrTheDanteDeviceItself)
{
    // An own device without a module, the same device with its module attached, and a stand-alone Dante device:
    // the Dante control is told to forget exactly the Dante name it browsed, and only when there is one.
    auto host = vmakeProxy("Processor");
    VPhysicalDevice device(host.get());
    device.VcheckForRemoveDanteDevice();
    EXPECT_TRUE(commands.commands.isEmpty());

    device.VsetDanteProxy(vmakeKnownDevice("module", 0x13));
    device.VcheckForRemoveDanteDevice();
    EXPECT_EQ(commands.commands, juce::StringArray { "vcheckForRemoveDevice module" });
    device.VsetDanteProxy(nullptr);

    VDantePhysicalDevice stagebox(vmakeKnownDevice("stagebox", 0x10));
    stagebox.VcheckForRemoveDanteDevice();
    EXPECT_EQ(commands.commands, juce::StringArray({ "vcheckForRemoveDevice module", "vcheckForRemoveDevice stagebox" }));
}
