#include "ui/editors/VDanteDeviceGUIComponent.h"

#include "core/text/VLocalisedText.h"
#include "devices/VTenoroBaseDevice.h"
#include "net/VGenericProtocolDefinition.h"
#include "support/VTestWindowSystem.h"
#include "ui/dialogs/console/VConsoleDeviceIPMappingDialog.h"
#include "ui/editors/VDeviceBlockTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using VFakeDante = VFakePhysical<VDantePhysicalDevice>;

bool vnoModalWindowLeft()
{
    return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0;
}

class VDanteBlockTest : public VDeviceBlockTest
{
protected:
    void SetUp() override
    {
        VDeviceBlockTest::SetUp();
        vstartTestWindowSystem();
    }

    void TearDown() override
    {
        juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
        EXPECT_TRUE(vrunMessageLoopUntil(vnoModalWindowLeft));
        VDeviceBlockTest::TearDown();
    }

    /** A discovered stand-alone Dante device with these channel counts. */
    void vdiscoverDante(int64_t id, const juce::String& name, int32_t receive, int32_t transmit)
    {
        auto& device = vdiscover<VFakeDante>(id, name, "DANTE");
        device.dante = true;
        device.receiveNames.clear();
        device.transmitNames.clear();
        for (int32_t channel = 0; channel < receive; ++channel)
            device.receiveNames.add("In " + juce::String(channel + 1));
        for (int32_t channel = 0; channel < transmit; ++channel)
            device.transmitNames.add("Out " + juce::String(channel + 1));
    }

    /** The dialog answered with the text typed in and Ok (0) or Cancel (1). */
    void vanswer(VDanteDeviceGUIComponent& block, const juce::String& typed, int32_t result = 0)
    {
        VConsoleDeviceIPMappingDialog::getInstance().VgetScreen().VsetIPText(typed);
        block.VmodalDialogResultCallback(VDanteDeviceGUIComponent::controlIPDialogID, result);
    }
};
} // namespace

TEST_F(VDanteBlockTest, OnlyDanteDevicesOfTheDevicesChannelCountsAreOffered)
{
    auto* device = vplace(danteID);
    ASSERT_NE(device, nullptr);
    ASSERT_EQ(device->VgetNumNetworkInputs(), 8);
    ASSERT_EQ(device->VgetNumNetworkOutputs(), 8);
    auto* block = vblockOf<VDanteDeviceGUIComponent>(*device);
    ASSERT_NE(block, nullptr);

    auto entries = vpopupOf(*block);
    EXPECT_NE(vfindEntry(entries, "Map Physical Device ..."), nullptr);
    EXPECT_NE(vfindEntry(entries, "Dante Device Mapping"), nullptr);
    EXPECT_FALSE(vfindEntry(entries, VDeviceGUIComponent::noDeviceItemID)->enabled);
    const auto* setup = vfindEntry(entries, VDanteDeviceGUIComponent::controlIPItemID);
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(setup->text, "Setup IP Address ...");
    EXPECT_FALSE(setup->ticked);

    vdiscoverDante(0x81, "Stage box", 8, 8);
    vdiscoverDante(0x82, "Wide box", 16, 16);
    vdiscoverDante(0x83, "Half box", 8, 4);
    entries = vpopupOf(*block);
    EXPECT_EQ(block->VgetCandidates(), juce::Array<int64_t>({ 0x81 }));
    const auto* stage = vfindEntry(entries, "Stage box <00-11-22-33-44-81>");
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->id, VDeviceGUIComponent::firstCandidateItemID);
    block->VperformPopupAction(stage->id);
    EXPECT_EQ(device->VgetMappedDeviceID(), 0x81);
    EXPECT_TRUE(vfindEntry(vpopupOf(*block), stage->id)->ticked);
}

TEST_F(VDanteBlockTest, ADeviceAddressedByControlIPOnlyOffersTheIPSettingAlone)
{
    auto* device = vplace(controlOnlyDanteID);
    ASSERT_NE(device, nullptr);
    ASSERT_TRUE(! device->VsupportConfigMapping() && device->VsupportControlMapping());
    auto* block = vblockOf<VDanteDeviceGUIComponent>(*device);
    ASSERT_NE(block, nullptr);
    device->VsetMappedControlIP("192.168.1.50");
    const auto entries = vpopupOf(*block);
    EXPECT_NE(vfindEntry(entries, "Map Physical Device ..."), nullptr);
    EXPECT_NE(vfindEntry(entries, "Universal Control IP setting"), nullptr);
    EXPECT_EQ(vfindEntry(entries, "Dante Device Mapping"), nullptr);
    const auto* change = vfindEntry(entries, VDanteDeviceGUIComponent::controlIPItemID);
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(change->text, "(192.168.1.50) - Change IP setting ...");
    EXPECT_TRUE(change->ticked);
    EXPECT_TRUE(change->enabled);
}

TEST_F(VDanteBlockTest, TheEnteredControlIPIsTakenOnlyWhenValidAndFree)
{
    auto* device = dynamic_cast<VTenoroBaseDevice*>(vplace(danteID));
    auto* other = dynamic_cast<VTenoroBaseDevice*>(vplace(danteID, 600, 100));
    ASSERT_TRUE(device != nullptr && other != nullptr);
    other->VsetName("Foyer");
    other->VsetMappedControlIP("10.0.0.9");
    device->VsetMappedControlIP("10.0.0.5");
    auto* block = vblockOf<VDanteDeviceGUIComponent>(*device);
    ASSERT_NE(block, nullptr);
    device->VsetModifiedFlag(false);

    // Cancel changes nothing; the same address is taken without a check.
    vanswer(*block, "", 1);
    EXPECT_EQ(device->VgetMappedControlIP(), "10.0.0.5");
    vanswer(*block, "10.0.0.5");
    EXPECT_TRUE(device->VisModified());
    EXPECT_EQ(boxes.getNumAsked(), 0);

    // Malformed, then used by another device: the warning, and the dialog again with the device's address.
    for (const auto& [typed, message] :
         { std::pair { juce::String("abc"), vgetMessage(53) },
           std::pair { juce::String("10.0.0.9"), vgetMessage(233) + "10.0.0.9" + vgetMessage(234) + "Foyer" + vgetMessage(235) } })
    {
        const auto asked = boxes.getNumAsked();
        vanswer(*block, typed);
        ASSERT_EQ(boxes.getNumAsked(), asked + 1) << typed;
        EXPECT_EQ(boxes.getAsked().back().message, message);
        EXPECT_EQ(device->VgetMappedControlIP(), "10.0.0.5");
        EXPECT_EQ(juce::ModalComponentManager::getInstance()->getNumModalComponents(), 1) << "asked again";
        EXPECT_EQ(VConsoleDeviceIPMappingDialog::getInstance().VgetScreen().VgetIPText(), "10.0.0.5");
        juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
        ASSERT_TRUE(vrunMessageLoopUntil(vnoModalWindowLeft));
    }

    vanswer(*block, "10.0.0.7");
    EXPECT_EQ(device->VgetMappedControlIP(), "10.0.0.7");
    EXPECT_EQ(device->VgetControlID(), VBaseDevice::VcontrolIDFromIP("10.0.0.7"));

    vanswer(*block, "");
    EXPECT_FALSE(device->VhasMappedControlIP());
    EXPECT_EQ(vdeviceStatusLines(*device, true).controlIPLine, "Control IP : Not Defined");
}

TEST_F(VDanteBlockTest, ABlockDeletedWhileItsWarningIsUpAsksNothingMore)
{
    auto* device = dynamic_cast<VTenoroBaseDevice*>(vplace(danteID));
    ASSERT_NE(device, nullptr);
    device->VsetMappedControlIP("10.0.0.5");
    auto* block = vblockOf<VDanteDeviceGUIComponent>(*device);
    ASSERT_NE(block, nullptr);
    const auto compID = device->VgetCompID();
    boxes.whileNextBoxShown([this, compID] { project->VremoveChildByCompID(compID); });

    vanswer(*block, "abc");
    ASSERT_EQ(boxes.getNumAsked(), 1);
    EXPECT_EQ(editor->VgetChildByCompID(compID), nullptr);
    EXPECT_EQ(juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0) << "the dialog came back";
}

TEST_F(VDanteBlockTest, TheDialogGrowsByARowPerDeviceParameter)
{
    EXPECT_EQ(VDanteDeviceGUIComponent::VgetDialogHeight(4), 280);
    EXPECT_EQ(VDanteDeviceGUIComponent::VgetDialogHeight(0), 130);

    auto* device = vplace(danteID);
    ASSERT_NE(device, nullptr);
    auto* block = vblockOf<VDanteDeviceGUIComponent>(*device);
    block->VperformPopupAction(VDanteDeviceGUIComponent::controlIPItemID);
    auto& dialog = VConsoleDeviceIPMappingDialog::getInstance();
    const auto* protocol = device->VgetGenericProtocolDefinition();
    const auto rows = protocol != nullptr ? protocol->VgetDeviceAttributeCount() : 0;
    EXPECT_EQ(dialog.VgetScreen().VgetRowCount(), rows);
    // The window frames the content it was given, at least as large as asked.
    EXPECT_GE(dialog.getWidth(), 640);
    EXPECT_GE(dialog.getHeight(), VDanteDeviceGUIComponent::VgetDialogHeight(rows));
    EXPECT_EQ(juce::ModalComponentManager::getInstance()->getNumModalComponents(), 1);
}
