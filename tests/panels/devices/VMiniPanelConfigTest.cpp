#include "panels/VPanelControlTestSupport.h"
#include "panels/VPanelDevicesTestSupport.h"
#include "proxy/devices/VFakePhysicalDevices.h"

#include "core/text/VLocalisedText.h"
#include "devices/VBaseDevice.h"
#include "devices/VPanelDeviceSupport.h"
#include "model/VControlPanelMiniContainer.h"
#include "model/VDSPDownloadImages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

// The wall panel's configuration image of a download, filled from its page: the page clears the image, points
// each control at the devices of the download and lets it write its records, up to the image's 0x3C00 bytes.

namespace
{
class VMiniPanelConfigTest : public VPanelDevicesTest
{
protected:
    /** A wall panel device with the one page of the text (its controls), read as a project file holds it. */
    static std::unique_ptr<VBaseObject> vdevice(const juce::String& controls)
    {
        auto device = vcreateObjectAs<VBaseObject>(700110, nullptr);
        EXPECT_NE(device, nullptr);
        const auto element = vparseElement("<CASPANEL_MINI_DEVICE DEF_ID=\"700110\" NAME=\"Wall\">"
                                           "<MINI_PANEL DEF_ID=\"210003\" DISPLAY_ORDER=\"0\" NAME=\"Page\">"
                                           + controls + "</MINI_PANEL></CASPANEL_MINI_DEVICE>");
        if (device == nullptr || element == nullptr || ! device->VloadXML(element.get()))
            return nullptr;
        return device;
    }

    static VControlPanelMiniContainer* vpageOf(VBaseObject& device)
    {
        auto& container = dynamic_cast<VBaseContainer&>(device);
        for (int32_t index = 0; auto* child = container.VgetNextChild(index);)
            if (auto* page = dynamic_cast<VControlPanelMiniContainer*>(child))
                return page;
        return nullptr;
    }

    static int64_t vdeviceOfRecord(const VCastorinMiniPanelConfig& image, int32_t index)
    {
        return vrecordDeviceID(image.VgetData() + index * 64);
    }

    VDeviceIDMap deviceIDs;
    VDeviceIDMap dspDeviceIDs;
    VDeviceAttributeListMap attributeLists;
};

juce::String vcontrol(int32_t compID, const juce::String& attributes, const juce::String& identities)
{
    return "<COMPONENT DEF_ID=\"113001\" COMP_ID=\"" + juce::String(compID) + "\" CONTROLLER_ID=\""
           + juce::String(compID) + "\"" + attributes + ">" + identities + "</COMPONENT>";
}

juce::String videntity(int32_t permID, int64_t physicalID, int32_t moduleID = 1)
{
    return vdspControlText("M", moduleID, permID, physicalID, "MT=\"1\" C=\"0\" A=\"0\" P=\"1\"");
}
} // namespace

TEST_F(VMiniPanelConfigTest, WithoutAConfigurationThePageReportsItsInternalError)
{
    auto device = vdevice(vcontrol(1, "", videntity(9, 3)));
    ASSERT_NE(device, nullptr);
    auto* page = vpageOf(*device);
    ASSERT_NE(page, nullptr);
    const auto missing = vgetMessage(71) + "MINI0001\n";

    int32_t code = 0;
    juce::String message = "before\n";
    EXPECT_FALSE(page->VgenerateMiniPanelConfig(deviceIDs, dspDeviceIDs, attributeLists, nullptr, code, message));
    EXPECT_EQ(code, 2);
    EXPECT_EQ(message, "before\n" + missing);

    VFakeMiniPanel wall(141, "Wall");
    code = 0;
    message.clear();
    EXPECT_FALSE(VfillMiniPanelConfigFromPages(deviceIDs, dspDeviceIDs, attributeLists,
                                               dynamic_cast<VBaseContainer&>(*device), "Wall", &wall, nullptr, code,
                                               message));
    EXPECT_EQ(code, 2);
    EXPECT_EQ(message, missing);
}

TEST_F(VMiniPanelConfigTest, ThePagesControlsAreRetargetedAndWriteTheirRecordsIntoAClearedImage)
{
    auto device = vdevice(vcontrol(1, "", videntity(9, 3, 11) + videntity(0, 4, 12)) + vcontrol(2, "", ""));
    ASSERT_NE(device, nullptr);
    deviceIDs.set(9, 900);

    VCastorinMiniPanelConfig image; // what an earlier fill left
    std::memset(image.VgetData(), 0, VCastorinMiniPanelConfig::imageSize);
    image.usedLength = image.secondCounter = 640;

    VFakeMiniPanel wall(141, "Wall");
    int32_t code = 0;
    juce::String message;
    ASSERT_TRUE(VfillMiniPanelConfigFromPages(deviceIDs, dspDeviceIDs, attributeLists,
                                              dynamic_cast<VBaseContainer&>(*device), "Wall", &wall, &image, code,
                                              message))
        << message;
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(message.isEmpty());
    EXPECT_EQ(image.usedLength, 3 * 64);
    EXPECT_EQ(image.secondCounter, 3 * 64);
    // The first identity found its device in the map; the second (no permanent id) kept its own.
    EXPECT_EQ(vdeviceOfRecord(image, 0), 900);
    EXPECT_EQ(image.VgetData()[9], 11);
    EXPECT_EQ(vdeviceOfRecord(image, 1), 4);
    EXPECT_EQ(image.VgetData()[64 + 9], 12);
    EXPECT_EQ(image.VgetData()[38], 1); // controller id
    // The control without identities wrote its record of 0xFF, and everything after it is cleared.
    for (size_t offset = 128; offset < VCastorinMiniPanelConfig::imageSize; ++offset)
        ASSERT_EQ(image.VgetData()[offset], 0xFF) << offset;
    for (size_t offset = 40; offset < 64; ++offset)
        ASSERT_EQ(image.VgetData()[offset], 0xFF) << offset;

    // Any other physical device is not a wall panel: the unmapped line, the code left alone.
    VFakeTouchPanel hall(142, "Hall");
    code = 1;
    message.clear();
    EXPECT_FALSE(VfillMiniPanelConfigFromPages(deviceIDs, dspDeviceIDs, attributeLists,
                                               dynamic_cast<VBaseContainer&>(*device), "Wall", &hall, &image, code,
                                               message));
    EXPECT_EQ(code, 1);
    EXPECT_FALSE(message.isEmpty());
}

TEST_F(VMiniPanelConfigTest, APageWithMoreThan240RecordsFillsTheImageAndWarnsOfTheRest)
{
    for (int32_t permID = 1; permID <= 100; ++permID)
        dspDeviceIDs.set(permID, 1000 + permID);
    const auto toAll = juce::String(" TO_ALL_DEVICES=\"TRUE\"");
    auto device = vdevice(vcontrol(1, toAll, videntity(1, 3, 21) + videntity(2, 3, 22))
                          + vcontrol(2, toAll, videntity(1, 3, 23)) + vcontrol(3, "", ""));
    ASSERT_NE(device, nullptr);

    VCastorinMiniPanelConfig image;
    int32_t code = 0;
    juce::String message;
    ASSERT_TRUE(vpageOf(*device)->VgenerateMiniPanelConfig(deviceIDs, dspDeviceIDs, attributeLists, &image, code,
                                                           message));
    // What did not fit is a warning with its line, once; the download may go on with what fitted.
    EXPECT_EQ(code, 1);
    EXPECT_EQ(message, vgetMessage(76) + "\n");
    EXPECT_EQ(image.usedLength, 0x3C00);
    EXPECT_EQ(image.secondCounter, 0x3C00);
    // 200 records of the first control, then 40 of the second; the third finds no room.
    EXPECT_EQ(image.VgetData()[199 * 64 + 9], 22);
    EXPECT_EQ(image.VgetData()[200 * 64 + 9], 23);
    EXPECT_EQ(image.VgetData()[239 * 64 + 9], 23);
    EXPECT_EQ(image.VgetData()[239 * 64 + 38], 2);
    const auto devicesOfFirst = [&] {
        juce::SortedSet<int64_t> devices;
        for (int32_t index = 0; index < 200; index += 2)
            devices.add(vdeviceOfRecord(image, index));
        return devices.size();
    }();
    EXPECT_EQ(devicesOfFirst, 100);
}
