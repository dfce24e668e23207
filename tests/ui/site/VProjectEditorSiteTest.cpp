#include "proxy/site/VOnlineProjectSiteFixture.h"

#include "support/VTestLogCapture.h"
#include "ui/VUIRegistration.h"
#include "ui/editors/VDeviceBlockTestSupport.h"
#include "ui/editors/VProjectEditor.h"
#include "ui/kit/VSharedGUIResources.h"

#include <gtest/gtest.h>

#include <memory>

// The project editor end to end against tools/devsim in network namespaces: two processors found by discovery,
// mapped through their blocks' popups, then checked, downloaded and copied back through the editor's ONLINE
// steps, as the project editor panel calls them.

namespace
{
class VProjectEditorSiteTest : public VOnlineProjectSiteTest
{
protected:
    void SetUp() override
    {
        VOnlineProjectSiteTest::SetUp();
        vregisterUIClasses(VObjectFactory::VgetInstance());
        vloadSharedGUIResources();
    }
};

/** Maps the block's device to the candidate of its mapping menu whose text starts with the name. */
bool vmapThroughPopup(VDeviceGUIComponent& block, const juce::String& name)
{
    for (const auto& entry : vpopupOf(block))
        if (entry.id > VDeviceGUIComponent::noDeviceItemID && entry.text.startsWith(name + " <"))
        {
            block.VperformPopupAction(entry.id);
            return true;
        }
    return false;
}
} // namespace

TEST_F(VProjectEditorSiteTest, TwoProcessorsAreMappedFromTheirBlocksCheckedLoadedAndCopiedBack)
{
    VScopedOfflineTolerance tolerance(5);
    VLogCapture errors(VDebugLogLevel::error);
    VFoundSite found(vtwoProcessorsAndATouchPanel(), 0);
    ASSERT_TRUE(found.site.isReady());
    ASSERT_TRUE(vdiscover(found, 2));
    auto& physicalDevices = VPhysicalDeviceManager::VgetInstance();
    for (int index = 0; index < 2; ++index)
    {
        auto* proxy = vprocessorProxy(found.manager, index);
        ASSERT_NE(proxy, nullptr);
        ASSERT_TRUE(physicalDevices.VaddDevice(VSimulatedSite::deviceIDOf(index),
                                               std::make_unique<VCastorinDSPPhysicalDevice>(proxy)));
    }
    {
        auto project = vcreateObjectAs<VProjectContainer>(130001, nullptr);
        ASSERT_NE(project, nullptr);
        project->VsetMinimumSize(3000, 2000);
        VProjectEditor editor(project.get());
        editor.VrebuildFromModel();
        std::vector<VCastorinDSPDevice*> devices;
        for (const auto& [name, x] : { std::pair { "Rack A", 100 }, std::pair { "Rack B", 500 } })
        {
            auto device = vcreateObjectAs<VCastorinDSPDevice>(700000, project.get());
            ASSERT_NE(device, nullptr);
            device->VsetPosition(x, 100);
            ASSERT_TRUE(editor.VaddComponentChecked(device.get()));
            auto* placed = device.release();
            auto* block = dynamic_cast<VDeviceGUIComponent*>(editor.VgetChildByCompID(placed->VgetCompID()));
            ASSERT_NE(block, nullptr);
            ASSERT_TRUE(vmapThroughPopup(*block, name)) << name;
            EXPECT_TRUE(placed->VisMapped());
            EXPECT_FALSE(vdeviceStatusLines(*placed, true).shaded);
            devices.push_back(placed);
        }

        // The check: neither processor holds the design yet.
        int32_t sameDesign = 0, status = 0;
        juce::String loadList, sameList, message;
        ASSERT_TRUE(editor.VcheckDevicesForOnline(sameDesign, loadList, sameList, status, message)) << message;
        EXPECT_EQ(status, 0);
        EXPECT_EQ(sameDesign, 2);
        EXPECT_TRUE(sameList.isEmpty());

        // The download, until both report ready.
        VLoadedDeviceList loaded;
        ASSERT_TRUE(editor.VdownloadProjectToDevices(loaded, false, status, message)) << message;
        ASSERT_EQ(loaded.size(), 2);
        EXPECT_TRUE(vrunMessageLoopUntil([&] {
            for (auto* device : loaded)
                if (! device->VisDeviceReady())
                    return false;
            return true;
        }, 60000)) << "ready: " << loaded[0]->VisDeviceReady() << loaded[1]->VisDeviceReady()
                   << ", failed: " << loaded[0]->VhasDownloadFailed() << loaded[1]->VhasDownloadFailed() << "\n"
                   << errors.Vtext();
        EXPECT_TRUE(project->VunmuteDanteTransmitOfOnlineDevices(status, message));
        VwaitForPooledCommands(); // the devices' reports of the load, and their first current-value reads

        // Checked again: both hold the project's design.
        sameDesign = 0;
        loadList.clear();
        sameList.clear();
        ASSERT_TRUE(editor.VcheckDevicesForOnline(sameDesign, loadList, sameList, status, message)) << message;
        EXPECT_EQ(sameDesign, 1);

        // OFFLINE: the protocol processing stopped, then the devices' values copied into the project.
        EXPECT_TRUE(editor.VclearGenericProtocolProcessing(status, message));
        VwaitForPooledCommands();
        project->VsetModifiedRecursive(false);
        EXPECT_TRUE(editor.VcopyDeviceValuesToProject(true, status, message)) << message;
        EXPECT_EQ(status, 0);
        EXPECT_TRUE(project->VisModified());
        VwaitForPooledCommands();
    }
    for (int index = 0; index < 2; ++index)
        physicalDevices.VremoveDevice(VSimulatedSite::deviceIDOf(index));
    VwaitForPooledCommands();
}
