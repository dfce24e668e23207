#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/object/VObjectFactory.h"
#include "devices/VDanteConnectionDetailDevice.h"
#include "devices/VDevicesRegistration.h"
#include "model/VIO.h"
#include "model/VModelRegistration.h"
#include "proxy/VDantePhysicalDevice.h"

#include "devices/VDevicesTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
constexpr int32_t vconnectionDetailID = 702000;

/** A discovered device that records the Dante requests it is given. */
template <typename Kind>
class VRecordingDevice : public Kind
{
public:
    void VsendDeviceIdentify() override { requests.add("identify"); }
    void VconfigSetDeviceTransmitChannelLabel(int channel, const juce::String& label) override
    {
        requests.add("label " + juce::String(channel) + " " + label);
    }
    juce::StringArray requests;
};

class VRecordingListener : public VDanteConnectionListener, public VDanteDetailListener, public juce::ChangeListener
{
public:
    void VdanteConnectionInputModifiedHandler(int32_t code, VDanteConnectionSource*, int32_t channel) override
    {
        calls.add("in " + juce::String(code) + " " + juce::String(channel));
    }
    void VdanteConnectionOutputModifiedHandler(int32_t code, VDanteConnectionSource*, int32_t channel) override
    {
        calls.add("out " + juce::String(code) + " " + juce::String(channel));
    }
    void VdanteDetailChangedHandler() override { calls.add("detail"); }
    void changeListenerCallback(juce::ChangeBroadcaster*) override { ++changes; }
    juce::StringArray calls;
    int changes = 0;
};

class VDanteConnectionDetailDeviceTest : public VProjectDevicesTest
{
protected:
    static std::unique_ptr<VDanteConnectionDetailDevice> vmake(VPhysicalDevice* physical)
    {
        return vcreateObjectAs<VDanteConnectionDetailDevice>(vconnectionDetailID, nullptr, static_cast<VDiscoveredDevice*>(physical));
    }

    static void vdeliverChangeMessages() { juce::MessageManager::getInstance()->runDispatchLoopUntil(50); }
};

TEST_F(VDanteConnectionDetailDeviceTest, ChannelCountsBecomeTheInputsAndOutputsOfOneCardSlot)
{
    VRecordingDevice<VDantePhysicalDevice> physical;
    auto device = vmake(&physical);
    ASSERT_NE(device, nullptr);
    EXPECT_TRUE(device->VisNonEditable());
    EXPECT_EQ(physical.VgetDanteListenerCount(), 1);
    EXPECT_EQ(physical.VgetDanteConfigListenerCount(), 1);

    physical.VsendDanteNotice([](VPhysicalDanteDeviceStatusListener& listener) { listener.VdanteChannelCountChanged(16, 8); });
    EXPECT_EQ(device->VgetNumInIO(), 16);
    EXPECT_EQ(device->VgetNumOutIO(), 8);
    EXPECT_EQ(device->VgetNumNetworkInputs(), 0);
    for (int32_t index = 0; index < device->VgetNumInIO(); ++index)
        EXPECT_EQ(device->VgetInputPoint(index)->VgetPointType(), VDeviceIOCard::VgetCardPointType(10));
}

TEST_F(VDanteConnectionDetailDeviceTest, NoticesReachTheListenersWithTheirCodesAndSomePostAChange)
{
    VRecordingDevice<VDantePhysicalDevice> physical;
    auto device = vmake(&physical);
    VRecordingListener listener;
    device->VaddDanteConnectionListener(&listener);
    device->VaddDanteDetailListener(&listener);
    device->VaddDanteDetailListener(&listener);
    device->addChangeListener(&listener);

    physical.VsendDanteNotice([](VPhysicalDanteDeviceStatusListener& l) { l.VdanteTransmitChannelLabelChanged(true, 3, "Vox"); });
    vdeliverChangeMessages();
    EXPECT_EQ(listener.calls, juce::StringArray { "out 13 3" });
    EXPECT_EQ(listener.changes, 1);

    physical.VsendDanteNotice([](VPhysicalDanteDeviceStatusListener& l) { l.VdanteReceiveChannelRateChanged(5, 48000); });
    vdeliverChangeMessages();
    EXPECT_EQ(listener.calls[1], "in 2 5");
    EXPECT_EQ(listener.changes, 1);

    const struct
    {
        std::function<void(VPhysicalDanteDeviceStatusListener&)> notice;
        const char* call;
    } table[] = {
        { [](auto& l) { l.VdanteTransmitChannelNameChanged(false, 0, "a"); }, "out 7 0" },
        { [](auto& l) { l.VdanteTransmitChannelNameChanged(true, 0, "a"); }, "out 12 0" },
        { [](auto& l) { l.VdanteTransmitChannelLabelChanged(false, 1, "a"); }, "out 8 1" },
        { [](auto& l) { l.VdanteTransmitChannelEnableChanged(false, 2, true); }, "out 11 2" },
        { [](auto& l) { l.VdanteTransmitChannelEnableChanged(true, 2, true); }, "out 15 2" },
        { [](auto& l) { l.VdanteTransmitChannelMuteChanged(false, 3, true); }, "out 9 3" },
        { [](auto& l) { l.VdanteTransmitChannelMuteChanged(true, 3, true); }, "out 14 3" },
        { [](auto& l) { l.VdanteTransmitChannelRateChanged(4, 1); }, "out 10 4" },
        { [](auto& l) { l.VdanteReceiveChannelNameChanged(false, 5, "a"); }, "in 0 5" },
        { [](auto& l) { l.VdanteReceiveChannelNameChanged(true, 5, "a"); }, "in 4 5" },
        { [](auto& l) { l.VdanteReceiveChannelMuteChanged(false, 6, true); }, "in 1 6" },
        { [](auto& l) { l.VdanteReceiveChannelMuteChanged(true, 6, true); }, "in 5 6" },
        { [](auto& l) { l.VdanteReceiveChannelConnectionChanged(false, 7, "x@y"); }, "in 3 7" },
        { [](auto& l) { l.VdanteReceiveChannelConnectionChanged(true, 7, "x@y"); }, "in 6 7" },
    };
    for (const auto& row : table)
    {
        listener.calls.clear();
        physical.VsendDanteNotice(row.notice);
        EXPECT_EQ(listener.calls, juce::StringArray { row.call });
    }

    // The configuration notice comes through the second list, once per listener however often it was added.
    listener.calls.clear();
    physical.VsendDanteStatusChanged();
    EXPECT_EQ(listener.calls, juce::StringArray { "detail" });

    device->removeChangeListener(&listener);
    device->VremoveDanteConnectionListener(&listener);
    device->VremoveDanteDetailListener(&listener);
}

// The configuration notice reaches every detail listener; the device, deleted, leaves all three lists of the
// discovered device, which may then notify without reaching it.
TEST_F(VDanteConnectionDetailDeviceTest, ConfigurationChangesReachTheDetailListenersUntilTheDeviceIsDeleted)
{
    VRecordingDevice<VDantePhysicalDevice> physical;
    VRecordingListener first, second;
    auto device = vmake(&physical);
    device->VaddDanteDetailListener(&first);
    device->VaddDanteDetailListener(&second);
    device->VaddDanteDetailListener(nullptr);
    EXPECT_EQ(physical.VgetStatusListenerCount(), 1);
    EXPECT_EQ(physical.VgetDanteConfigListenerCount(), 1);

    physical.VsendDanteStatusChanged();
    EXPECT_EQ(first.calls, juce::StringArray { "detail" });
    EXPECT_EQ(second.calls, juce::StringArray { "detail" });

    device.reset();
    EXPECT_EQ(physical.VgetStatusListenerCount(), 0);
    EXPECT_EQ(physical.VgetDanteListenerCount(), 0);
    EXPECT_EQ(physical.VgetDanteConfigListenerCount(), 0);
    physical.VsendDanteStatusChanged();
    EXPECT_EQ(first.calls.size(), 1);
}

TEST_F(VDanteConnectionDetailDeviceTest, RequestsReachOnlyADiscoveredDeviceWithADanteSide)
{
    VRecordingDevice<VDantePhysicalDevice> dante;
    auto device = vmake(&dante);
    device->VsendDeviceIdentify();
    device->VconfigSetDeviceTransmitChannelLabel(2, "Main");
    EXPECT_EQ(dante.requests, (juce::StringArray { "identify", "label 2 Main" }));

    VRecordingDevice<VPhysicalDevice> plain;
    auto other = vmake(&plain);
    other->VsendDeviceIdentify();
    EXPECT_TRUE(plain.requests.isEmpty());
}

TEST_F(VDanteConnectionDetailDeviceTest, IdentityRenamesAndACloneKeepsTheTitle)
{
    VRecordingDevice<VDantePhysicalDevice> physical;
    auto device = vmake(&physical);
    device->VsetDanteDeviceName("Box\n(Stage)");
    physical.VsendDanteNotice([](VPhysicalDanteDeviceStatusListener& l) { l.VdanteDeviceIdentityChanged("Stage", {}, {}); });
    EXPECT_EQ(device->VgetName(), "Stage");

    auto copy = vmake(nullptr);
    device->VobjectClone(copy.get(), false);
    EXPECT_EQ(copy->VgetDanteDeviceTitle(), "Box\n(Stage)");

    auto plain = vcreateObjectAs<VDanteDevice>(950000, nullptr);
    copy->VsetDanteDeviceName("Kept");
    plain->VobjectClone(copy.get(), false);
    EXPECT_EQ(copy->VgetDanteDeviceTitle(), "Kept");
}
} // namespace
