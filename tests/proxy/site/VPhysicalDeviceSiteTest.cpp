#include "core/object/VObjectFactory.h"
#include "core/settings/VSystemSettings.h"
#include "core/util/VDocumentTextParser.h"
#include "net/VCastorinService.h"
#include "net/VSimulatedSite.h"
#include "proxy/VCastorinDeviceProxyManager.h"
#include "proxy/VCastorinPhysicalDevice.h"
#include "proxy/VDeviceProxy.h"
#include "proxy/VDeviceProxyTestSupport.h"
#include "proxy/VPhysicalDeviceManager.h"
#include "proxy/VPhysicalDeviceRecords.h"
#include "proxy/VProxyRegistration.h"
#include "support/VTestConfigHome.h"

#include <gtest/gtest.h>

#include <cstdlib>

// The physical devices of devices found on a simulated site (tools/devsim in network namespaces), and the
// known-devices file across restarts and a kill in the middle of its save.

namespace
{
constexpr const char* vsaverFolderVariable = "TENORO_DEVICES_SAVER_HOME";
constexpr int vsavedDeviceCount = 120;

/** Offline processor-family proxies for a number of devices, all named after one generation. */
void vaddRememberedPanels(VCastorinDeviceProxyManager& proxies, int count, const juce::String& generation)
{
    for (int index = 0; index < count; ++index)
    {
        auto record = vmakeFamilyRecord(0x10000 + index, generation + " " + juce::String(index), "CASTORIN_TP7");
        const uint8_t mac[6] { 0x02, 0x00, 0x00, 0x01, static_cast<uint8_t>(index >> 8), static_cast<uint8_t>(index) };
        record->VsetMAC(mac);
        proxies.VdeviceInfoReceived(record->VgetID(), *record, false);
    }
}

/** The generation every record of the file names, "" when the records disagree, null text when unreadable. */
juce::String vgenerationOf(const juce::File& file, int& records)
{
    records = 0;
    const auto document = vreadDocumentFile(file);
    if (document == nullptr)
        return "unreadable";
    juce::String generation;
    for (const auto* list : document->getChildWithTagNameIterator("DEVICES"))
        for (const auto* element : list->getChildWithTagNameIterator("DEVICE_CASTORIN"))
        {
            const auto name = element->getStringAttribute("NAME").upToFirstOccurrenceOf(" ", false, false);
            if (records++ == 0)
                generation = name;
            else if (name != generation)
                return {};
        }
    return generation;
}
} // namespace

TEST_F(VDeviceProxyTest, FoundDevicesGetPhysicalDevicesWithTheirCards)
{
    VTestConfigHome home;
    VSystemSettings::getInstance().VinitSettings();
    vregisterProxyClasses(VObjectFactory::VgetInstance());
    VSimulatedSite site({ "kind=processor,model=CASTORIN_C0204,name=Rack", "kind=touch,model=CASTORIN_TP7,name=Lobby",
                          "kind=pc,model=CASTORIN_PC_LITE,name=Desk", "kind=mini,model=CASTORIN_WP_K1,name=Wall" });
    ASSERT_TRUE(site.isReady());
    VCastorinDeviceProxyManager proxies(&site.getService());
    auto& physical = VPhysicalDeviceManager::VgetInstance();
    proxies.VaddAddedListener(&physical);
    proxies.VaddRemovedListener(&physical);
    site.getService().VaddDeviceListener(&proxies);

    ASSERT_TRUE(site.getService().VsendDeviceInfoRequest());
    ASSERT_TRUE(vpumpUntil([&] { return physical.VgetDeviceCount() == 4; }, 8000)) << physical.VgetDeviceCount();
    const int32_t cards[] { 410002, 410004, 410005, 410003 };
    const char* names[] { "Rack", "Lobby", "Desk", "Wall" };
    for (int index = 0; index < 4; ++index)
    {
        auto* device = dynamic_cast<VCastorinPhysicalDevice*>(physical.VgetDevice(VSimulatedSite::deviceIDOf(index)));
        ASSERT_NE(device, nullptr) << names[index];
        EXPECT_EQ(device->VgetNetworkViewCardID(), cards[index]) << names[index];
        EXPECT_EQ(device->VgetName(), names[index]);
        EXPECT_TRUE(device->VisOnline());
        EXPECT_EQ(device->VgetWidth(), 250);
    }
    // The burst of discoveries wrote the file, with every device.
    vpumpMessages(50);
    const auto text = home.getDataFolder().getChildFile("Devices.xml").loadFileAsString();
    for (const auto* name : names)
        EXPECT_TRUE(text.contains(juce::String("NAME=\"") + name + "\"")) << name;

    site.getService().VremoveDeviceListener(&proxies);
    VwaitForPooledCommands();
    proxies.VremoveAddedListener(&physical);
    proxies.VremoveRemovedListener(&physical);
    VPhysicalDeviceManager::VdeleteInstance();
}

// Run as a child process by the test below: saves the file in a loop, each time with a new generation of names,
// until it is killed.
TEST(VPhysicalDeviceSaver, SavesTheKnownDevicesUntilKilled)
{
    const auto* folder = std::getenv(vsaverFolderVariable);
    if (folder == nullptr)
        GTEST_SKIP() << "run by KnownDevicesSurviveAKillInTheMiddleOfASave";
    ::setenv("XDG_CONFIG_HOME", folder, 1);
    VSystemSettings::getInstance().VinitSettings();
    VDeviceProxyTest::SetUpTestSuite();
    vregisterProxyClasses(VObjectFactory::VgetInstance());
    VCastorinService unstarted;
    VCastorinDeviceProxyManager proxies(&unstarted);
    auto& physical = VPhysicalDeviceManager::VgetInstance();
    proxies.VaddAddedListener(&physical);
    vaddRememberedPanels(proxies, vsavedDeviceCount, "G0");
    for (int generation = 1;; ++generation)
    {
        const auto names = "G" + juce::String(generation);
        for (int index = 0; index < vsavedDeviceCount; ++index)
            proxies.VgetDeviceProxy(0x10000 + index)->VsetDeviceName(names + " " + juce::String(index));
        physical.vupdateDeviceListXML();
        std::printf("SAVED %d\n", generation);
        std::fflush(stdout);
    }
}

TEST_F(VDeviceProxyTest, KnownDevicesSurviveAKillInTheMiddleOfASave)
{
    VTestConfigHome home;
    const auto file = home.getDataFolder().getChildFile("Devices.xml");
    const auto program = juce::File::getSpecialLocation(juce::File::currentExecutableFile);
    juce::Random random(20261228);
    // A killed child cleans nothing up: what its test environment makes in the temporary folder (a config home
    // of its own) goes into one inside this test's home, which goes with it.
    const auto childTemporaryFolder = home.getFolder().getChildFile("tmp");
    ASSERT_TRUE(childTemporaryFolder.createDirectory().wasOk());
    const juce::String ownTemporaryFolder = juce::SystemStats::getEnvironmentVariable("TMPDIR", {});
    for (int round = 0; round < 6; ++round)
    {
        ::setenv(vsaverFolderVariable, home.getFolder().getFullPathName().toRawUTF8(), 1);
        ::setenv("TMPDIR", childTemporaryFolder.getFullPathName().toRawUTF8(), 1);
        juce::ChildProcess saver;
        const bool started = saver.start(
            juce::StringArray { program.getFullPathName(),
                                "--gtest_filter=VPhysicalDeviceSaver.SavesTheKnownDevicesUntilKilled" },
            0);
        ::unsetenv(vsaverFolderVariable);
        if (ownTemporaryFolder.isNotEmpty())
            ::setenv("TMPDIR", ownTemporaryFolder.toRawUTF8(), 1);
        else
            ::unsetenv("TMPDIR");
        ASSERT_TRUE(started);
        // Killed at a moment of its own choosing once it has saved at least once.
        ASSERT_TRUE(vpumpUntil([&] { return file.existsAsFile(); }, 20000));
        juce::Thread::sleep(30 + random.nextInt(250));
        ASSERT_TRUE(saver.kill());
        saver.waitForProcessToFinish(5000);

        int records = 0;
        const auto generation = vgenerationOf(file, records);
        EXPECT_TRUE(generation.startsWith("G")) << "round " << round << ": " << generation;
        EXPECT_EQ(records, vsavedDeviceCount) << "round " << round;
    }

    // And a restart reads what the last save left.
    VSystemSettings::getInstance().VinitSettings();
    vregisterProxyClasses(VObjectFactory::VgetInstance());
    VCastorinService unstarted;
    VCastorinDeviceProxyManager proxies(&unstarted);
    auto& physical = VPhysicalDeviceManager::VgetInstance();
    proxies.VaddAddedListener(&physical);
    int records = 0;
    const auto generation = vgenerationOf(file, records);
    // The manager's own reader walks the file; this test's proxy manager takes the records the console's would.
    const auto document = vreadDocumentFile(file);
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(visKnownDevicesDocument(*document));
    struct VToTheTestManager
    {
        VCastorinDeviceProxyManager& proxies;
        void operator()(const VCastorinDeviceID& record) const { proxies.VaddOfflineDevice(record.VgetID(), record); }
        void operator()(const VDanteDeviceID&) const { ADD_FAILURE() << "no Dante record was saved"; }
        void operator()(const VIP232DeviceID&) const { ADD_FAILURE() << "no bridge record was saved"; }
    };
    const auto read = vforEachKnownDevice(*document, VToTheTestManager { proxies });
    EXPECT_EQ(read.records, vsavedDeviceCount);
    EXPECT_FALSE(read.olderForm);
    EXPECT_EQ(physical.VgetDeviceCount(), vsavedDeviceCount);
    EXPECT_TRUE(physical.VgetDevice(0x10000)->VgetName().startsWith(generation + " "));
    proxies.VremoveAddedListener(&physical);
    VPhysicalDeviceManager::VdeleteInstance();
}
