#include "VDeviceProxyTestSupport.h"
#include "core/lifetime/VSingletonRegistry.h"
#include "core/object/VObjectFactory.h"
#include "core/settings/VSystemSettings.h"
#include "core/util/VDocumentTextParser.h"
#include "devices/VDiscoveredDeviceDirectory.h"
#include "identities/VCastorinDeviceID.h"
#include "net/VCastorinService.h"
#include "net/VIP232DeviceID.h"
#include "net/VIP232Service.h"
#include "proxy/VCastorinDeviceProxyManager.h"
#include "proxy/VCastorinPhysicalDevice.h"
#include "proxy/VCastorinTouchPhysicalDevice.h"
#include "proxy/VDanteDeviceProxy.h"
#include "proxy/VDanteDeviceProxyManager.h"
#include "proxy/VDantePhysicalDevice.h"
#include "proxy/VIP232DeviceProxy.h"
#include "proxy/VIP232DeviceProxyManager.h"
#include "proxy/VIP232PhysicalDevice.h"
#include "proxy/VPhysicalDeviceManager.h"
#include "proxy/VProxyRegistration.h"
#include "support/VTestConfigHome.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <dlfcn.h>

// Moving a known-devices file aside can fail (a file system that refuses the rename and the copy's clean-up):
// while this is set, renaming or removing a file named Devices.xml fails as such a system would make it fail.
namespace
{
std::atomic<bool> vrefusingKnownDevicesMoves { false };

bool visRefusedPath(const char* path)
{
    const juce::String text(path);
    return vrefusingKnownDevicesMoves.load() && text.endsWith("/Devices.xml");
}
} // namespace

extern "C" int rename(const char* from, const char* to)
{
    if (visRefusedPath(from))
    {
        errno = EBUSY;
        return -1;
    }
    using VSystemRename = int (*)(const char*, const char*);
    static const auto systemRename = reinterpret_cast<VSystemRename>(::dlsym(RTLD_NEXT, "rename"));
    return systemRename(from, to);
}

extern "C" int remove(const char* path)
{
    if (visRefusedPath(path))
    {
        errno = EBUSY;
        return -1;
    }
    using VSystemRemove = int (*)(const char*);
    static const auto systemRemove = reinterpret_cast<VSystemRemove>(::dlsym(RTLD_NEXT, "remove"));
    return systemRemove(path);
}

namespace
{
class VDeviceListRecorder : public VPhysicalDeviceListener
{
public:
    void VphysicalDeviceAdded(VPhysicalDevice* device) override { events.add("added " + device->VgetName()); }
    void VphysicalDeviceRemoved(VPhysicalDevice* device) override { events.add("removed " + device->VgetName()); }
    void VphysicalDeviceChanged(VPhysicalDevice* device) override { events.add("changed " + device->VgetName()); }
    juce::StringArray events;
};

constexpr uint8_t vhostMac[6] { 0x00, 0x11, 0x22, 0x33, 0x44, 0xaa };
constexpr const char* vhostMacText = "00-11-22-33-44-aa";

/** The three proxy managers and the physical-device manager of the console, fresh for each test, with a data
    folder of its own. */
class VPhysicalDeviceManagerTest : public VDeviceProxyTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        VSystemSettings::getInstance().VinitSettings();
        vregisterProxyClasses(VObjectFactory::VgetInstance());
        vstartManager();
    }

    void TearDown() override
    {
        VwaitForPooledCommands();
        vstopManager();
        VSingletonRegistry::VdeleteAllInstances();
    }

    void vstartManager()
    {
        manager = &VPhysicalDeviceManager::VgetInstance();
        manager->VaddPhysicalDeviceListener(&recorder);
        manager->VaddPhysicalDeviceRemovedListener(&recorder);
        manager->VregisterWithProxyManagers();
    }

    void vstopManager()
    {
        if (manager == nullptr)
            return;
        manager->VunregisterFromProxyManagers();
        VPhysicalDeviceManager::VdeleteInstance();
        manager = nullptr;
    }

    /** A restart of the console: every manager goes (the file stays) and comes back, reading the file. */
    void vrestart()
    {
        VwaitForPooledCommands();
        vstopManager();
        VSingletonRegistry::VdeleteAllInstances();
        recorder.events.clear();
        vstartManager();
        vpumpMessages(20);
    }

    static void vaddPanel(int64_t id, const juce::String& name, const uint8_t* mac = vhostMac,
                          const juce::String& model = "CASTORIN_TP7")
    {
        auto record = vmakeFamilyRecord(id, name, model);
        record->VsetMAC(mac);
        VCastorinDeviceProxyManager::VgetInstance().VdeviceInfoReceived(id, *record, false);
    }

    static void vaddBridge(int64_t id, const juce::String& name)
    {
        VIP232DeviceID record;
        record.VsetID(id);
        record.VsetName(name);
        VIP232DeviceProxyManager::VgetInstance().VaddOfflineDevice(id, record);
    }

    static VDanteDeviceProxy* vaddDante(const juce::String& name, int64_t id)
    {
        auto* dante = VDanteDeviceProxyManager::VgetInstance();
        const uint8_t mac[6] { 0x00, 0x1d, 0xc1, 0x00, 0x00, static_cast<uint8_t>(id) };
        dante->VdeviceManufacturerVersionsUpdateHandler(name, "Vendor", 7, "Type", 9, "1.0");
        dante->VdeviceInterfaceUpdateHandler(name, static_cast<uint64_t>(id), 1, 0, mac, 0x0100a8c0);
        dante->VdeviceNumberOfDanteIOUpdateHandler(name, 4, 4);
        return dante->VgetDeviceProxyByName(name);
    }

    static int vcount(const juce::String& text, const juce::String& part)
    {
        int found = 0;
        for (int at = text.indexOf(part); at >= 0; at = text.indexOf(at + 1, part))
            ++found;
        return found;
    }

    juce::File vknownDevicesFile() const { return home.getDataFolder().getChildFile("Devices.xml"); }
    juce::String vfileText() const { return vknownDevicesFile().loadFileAsString(); }

    VTestConfigHome home;
    VPhysicalDeviceManager* manager = nullptr;
    VDeviceListRecorder recorder;
};
} // namespace

TEST_F(VPhysicalDeviceManagerTest, ADanteModuleArrivingFirstWaitsAndIsAttachedToItsHost)
{
    auto* module = vaddDante(vhostMacText, 0x31);
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(manager->VgetDeviceCount(), 0); // no card for the module
    EXPECT_EQ(manager->VgetPendingDanteProxy(vhostMacText), module);

    vaddPanel(0x1122, "Lobby");
    auto* host = dynamic_cast<VCastorinTouchPhysicalDevice*>(manager->VgetDevice(0x1122));
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->VgetDanteProxy(), module);
    EXPECT_EQ(manager->VgetPendingDanteCount(), 0);
    EXPECT_EQ(recorder.events, juce::StringArray({ "added Lobby" }));
}

TEST_F(VPhysicalDeviceManagerTest, AHostArrivingFirstTakesItsModuleAtOnceWhateverTheLetterCase)
{
    vaddPanel(0x1122, "Lobby");
    auto* host = manager->VgetDevice(0x1122);
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->VgetNetworkViewCardID(), 410004);

    auto* module = vaddDante("00-11-22-33-44-AA", 0x32); // the module names the MAC in capitals
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(host->VgetDanteProxy(), module);
    EXPECT_EQ(recorder.events, juce::StringArray({ "added Lobby", "changed Lobby" }));
    EXPECT_EQ(manager->VgetPendingDanteProxy(vhostMacText), module); // an attached module stays in the pending list
    EXPECT_EQ(manager->VgetDeviceCount(), 1);
}

TEST_F(VPhysicalDeviceManagerTest, AStandAloneDanteDeviceAndABridgeGetTheirOwnKinds)
{
    vaddDante("Stage-Box", 0x33);
    vaddBridge(0x5000, "Serial");
    EXPECT_NE(dynamic_cast<VDantePhysicalDevice*>(manager->VgetDevice(0x33)), nullptr);
    auto* bridge = dynamic_cast<VIP232PhysicalDevice*>(manager->VgetDevice(0x5000));
    ASSERT_NE(bridge, nullptr);
    EXPECT_EQ(bridge->VgetNetworkViewCardID(), 410010);
    EXPECT_EQ(bridge->VgetDeviceIconName(), "device_ip232_png");

    // A processor-family proxy of a kind with no physical device, and an unknown model: no card.
    vaddPanel(0x6000, "Master", vhostMac, "CASTORIN_SM");
    EXPECT_EQ(manager->VgetDevice(0x6000), nullptr);
    EXPECT_EQ(manager->VgetDeviceCount(), 2);

    EXPECT_FALSE(manager->VisDeviceNameFree("Serial"));
    EXPECT_TRUE(manager->VisDeviceNameFree("serial")); // letter case counts
    juce::Array<int64_t> ids;
    EXPECT_TRUE(manager->VfindDanteDevicesByChannelCount(4, 4, ids));
    EXPECT_EQ(ids, juce::Array<int64_t>({ 0x33 }));
    EXPECT_FALSE(manager->VfindDanteDevicesByChannelCount(8, 4, ids));
}

TEST_F(VPhysicalDeviceManagerTest, TheProjectDevicesFindTheManagersDevicesOnlyWhileItExists)
{
    vaddPanel(0x1122, "Lobby");
    EXPECT_EQ(vfindDiscoveredDevice(0x1122), manager->VgetDevice(0x1122));
    EXPECT_NE(vfindDiscoveredDevice(0x1122), nullptr);
    EXPECT_EQ(vfindDiscoveredDevice(0x9999), nullptr);

    // A mapping asked for after the manager went reaches no deleted manager and finds nothing; a new manager
    // answers for the devices it holds.
    vstopManager();
    EXPECT_EQ(vfindDiscoveredDevice(0x1122), nullptr);
    vstartManager();
    vaddPanel(0x3344, "Foyer");
    ASSERT_NE(manager->VgetDevice(0x3344), nullptr);
    EXPECT_EQ(vfindDiscoveredDevice(0x3344), manager->VgetDevice(0x3344));
}

TEST_F(VPhysicalDeviceManagerTest, ADeletedDanteProxyLeavesThePendingListAndItsHost)
{
    // Waiting for a host that never came.
    auto* waiting = vaddDante("00-11-22-33-44-bb", 0x41);
    ASSERT_NE(waiting, nullptr);
    EXPECT_EQ(manager->VgetPendingDanteCount(), 1);
    ASSERT_TRUE(VDanteDeviceProxyManager::VgetInstance()->VremoveOfflineProxy(0x41));
    EXPECT_EQ(manager->VgetPendingDanteCount(), 0);

    // Attached to its host.
    vaddPanel(0x1122, "Lobby");
    auto* module = vaddDante(vhostMacText, 0x42);
    auto* host = manager->VgetDevice(0x1122);
    ASSERT_EQ(host->VgetDanteProxy(), module);
    recorder.events.clear();
    ASSERT_TRUE(VDanteDeviceProxyManager::VgetInstance()->VremoveOfflineProxy(0x42));
    EXPECT_EQ(host->VgetDanteProxy(), nullptr);
    EXPECT_FALSE(host->VhasDanteProxy());
    EXPECT_EQ(manager->VgetPendingDanteCount(), 0);
    EXPECT_EQ(recorder.events, juce::StringArray({ "changed Lobby" }));
    vpumpMessages(20); // nothing of the deleted proxy may reach anyone
}

TEST_F(VPhysicalDeviceManagerTest, ANullFactoryResultIsSkippedWithADiagnostic)
{
    auto& factory = VObjectFactory::VgetInstance();
    factory.VregisterCreator(VObjectClass::VCastorinTouchPhysicalDevice, nullptr);
    VLogCapture log;
    vaddPanel(0x1122, "Lobby");
    vregisterProxyClasses(factory);
    EXPECT_EQ(manager->VgetDevice(0x1122), nullptr);
    EXPECT_TRUE(recorder.events.isEmpty());
    EXPECT_TRUE(log.VcontainsPrefix("VPhysicalDeviceManager::VproxyAddedHandler: no physical device made for type 320004"));
}

TEST_F(VPhysicalDeviceManagerTest, TheKnownDevicesFileSurvivesARestartOwnerOnlyAndWrittenOncePerBurst)
{
    const auto savesBefore = manager->VgetSaveCount();
    vaddPanel(0x1122, "Lobby");
    vaddBridge(0x5000, "Serial");
    vaddDante("Stage-Box", 0x33);
    for (int64_t id = 0x2000; id < 0x2010; ++id)
    {
        const uint8_t mac[6] { 0x02, 0, 0, 0, 0x20, static_cast<uint8_t>(id) };
        vaddPanel(id, "Panel " + juce::String(id), mac);
    }
    EXPECT_EQ(manager->VgetSaveCount(), savesBefore); // nothing written while the burst runs
    vpumpMessages(30);
    EXPECT_EQ(manager->VgetSaveCount(), savesBefore + 1);

    const auto file = vknownDevicesFile();
    ASSERT_TRUE(file.existsAsFile());
    struct stat status {};
    ASSERT_EQ(::stat(file.getFullPathName().toRawUTF8(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    const auto text = vfileText();
    EXPECT_TRUE(text.contains("XML_TYPE=\"4\""));
    EXPECT_EQ(vcount(text, "<DEVICE_CASTORIN"), 17);
    for (const auto* element : { "<DEVICES>", "<DEVICE_CASTORIN", "<DEVICE_IP232", "<DEVICE_DANTE", "</DEVICES>" })
        EXPECT_TRUE(text.contains(element)) << element;

    vrestart();
    EXPECT_EQ(manager->VgetDeviceCount(), 19);
    ASSERT_NE(manager->VgetDevice(0x1122), nullptr);
    EXPECT_EQ(manager->VgetDevice(0x1122)->VgetName(), "Lobby");
    EXPECT_FALSE(manager->VgetDevice(0x1122)->VisOnline());
    EXPECT_NE(dynamic_cast<VIP232PhysicalDevice*>(manager->VgetDevice(0x5000)), nullptr);
    EXPECT_NE(dynamic_cast<VDantePhysicalDevice*>(manager->VgetDevice(0x33)), nullptr);
    EXPECT_EQ(manager->VgetSaveCount(), 0); // the start-up load does not write back the file it has just read
    EXPECT_EQ(vfileText(), text);
}

TEST_F(VPhysicalDeviceManagerTest, NoClearPasswordReachesTheFileAndOlderClearOnesAreHashedOnRead)
{
    vstopManager();
    const auto header = juce::String("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<VORLAN>\n<VORLAN_HEADER XML_TYPE=\"4\"/>");
    const auto record = juce::String("<DEVICE_CASTORIN ID=\"4386\" NAME=\"Lobby\" MODEL_NAME=\"CASTORIN_TP7\" "
                                     "PASSWORD0=\"device-secret\" LOCAL_PASS=\"typed-secret\"></DEVICE_CASTORIN>");
    // Two DEVICES elements: both are read.
    ASSERT_TRUE(vknownDevicesFile().replaceWithText(header + "\n<DEVICES>" + record + "</DEVICES>\n<DEVICES>"
                                                    + record.replace("4386", "4387").replace("Lobby", "Bar")
                                                    + "</DEVICES>\n</VORLAN>\n"));
    vstartManager();
    vpumpMessages(30);
    EXPECT_EQ(manager->VgetDeviceCount(), 2);
    EXPECT_EQ(manager->VgetSaveCount(), 1); // written once, for the clear passwords
    const auto text = vfileText();
    EXPECT_TRUE(text.contains("NAME=\"Bar\""));
    for (const auto* secret : { "device-secret", "typed-secret", "PASSWORD0" })
        EXPECT_FALSE(text.contains(secret)) << secret;
    EXPECT_TRUE(text.contains("LOCAL_PASS=\"")); // the login stays, as its salted hash

    // A login with a wrong password is refused and still rewrites the file; the wrong text is never kept.
    auto* device = dynamic_cast<VCastorinPhysicalDevice*>(manager->VgetDevice(4386));
    ASSERT_NE(device, nullptr);
    auto reported = vmakeFamilyRecord(4386, "Lobby", "CASTORIN_TP7");
    reported->VsetDevicePassword("device-secret"); // as the device reports it
    VCastorinDeviceProxyManager::VgetInstance().VdeviceInfoReceived(4386, *reported, false);
    EXPECT_TRUE(device->VisPasswordProtected());
    vpumpMessages(30);
    const auto saves = manager->VgetSaveCount();
    EXPECT_FALSE(device->VloginDevice("wrong-guess", false));
    vpumpMessages(30);
    EXPECT_EQ(manager->VgetSaveCount(), saves + 1);
    EXPECT_FALSE(vfileText().contains("wrong-guess"));
    EXPECT_FALSE(vfileText().contains("device-secret"));
    EXPECT_TRUE(device->VloginDevice("device-secret", false));
    vpumpMessages(30);
    EXPECT_EQ(manager->VgetSaveCount(), saves + 2);
    EXPECT_FALSE(vfileText().contains("device-secret"));
}

TEST_F(VPhysicalDeviceManagerTest, RecordsOfModelsThisConsoleDoesNotKnowAreWrittenBackAsTheyWereRead)
{
    // A newer console's models, one with what this console's records do not hold (an attribute, a child), one
    // in the older form; beside a known panel. Each write keeps the unknown ones, the first element for
    // element, the second without its clear passwords; a restart reads them again and keeps them still.
    vstopManager();
    const auto header = juce::String("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<VORLAN>\n<VORLAN_HEADER XML_TYPE=\"4\"/>");
    const auto unknown = juce::String("<DEVICE_CASTORIN ID=\"9001\" NAME=\"Future &amp; Co\" MODEL_NAME=\"CASTORIN_X99\" "
                                      "FUTURE_FIELD=\"kept\"><FUTURE_CHILD A=\"1\"/></DEVICE_CASTORIN>");
    const auto unknownOlder = juce::String("<DEVICE_CASTORIN ID=\"9002\" NAME=\"Future 2\" MODEL_NAME=\"CASTORIN_X98\" "
                                           "PASSWORD0=\"device-secret\"></DEVICE_CASTORIN>");
    const auto known = juce::String("<DEVICE_CASTORIN ID=\"4386\" NAME=\"Lobby\" MODEL_NAME=\"CASTORIN_TP7\"></DEVICE_CASTORIN>");
    ASSERT_TRUE(vknownDevicesFile().replaceWithText(header + "\n<DEVICES>" + unknown + known + unknownOlder
                                                    + "</DEVICES>\n</VORLAN>\n"));
    const auto original = vparseDocumentText(unknown);
    ASSERT_NE(original, nullptr);

    const auto expectUnknownRecordsKept = [&] {
        const auto document = vreadDocumentFile(vknownDevicesFile());
        ASSERT_NE(document, nullptr);
        const juce::XmlElement* first = nullptr;
        const juce::XmlElement* second = nullptr;
        for (const auto* list : document->getChildWithTagNameIterator("DEVICES"))
            for (const auto* record : list->getChildWithTagNameIterator("DEVICE_CASTORIN"))
            {
                if (record->getStringAttribute("ID") == "9001")
                    first = record;
                if (record->getStringAttribute("ID") == "9002")
                    second = record;
            }
        ASSERT_NE(first, nullptr) << vfileText();
        EXPECT_TRUE(first->isEquivalentTo(original.get(), false)) << first->toString();
        ASSERT_NE(second, nullptr) << vfileText();
        EXPECT_EQ(second->getStringAttribute("MODEL_NAME"), "CASTORIN_X98");
        EXPECT_FALSE(vfileText().contains("device-secret"));
    };

    vstartManager();
    vpumpMessages(30);
    EXPECT_EQ(manager->VgetDeviceCount(), 1);
    EXPECT_EQ(manager->VgetSaveCount(), 1); // written once, for the clear password
    expectUnknownRecordsKept();

    vaddPanel(0x2000, "Stage");
    vpumpMessages(30);
    EXPECT_EQ(manager->VgetSaveCount(), 2);
    expectUnknownRecordsKept();

    vrestart();
    EXPECT_EQ(manager->VgetDeviceCount(), 2);
    vaddPanel(0x2001, "Bar");
    vpumpMessages(30);
    EXPECT_EQ(manager->VgetSaveCount(), 1);
    expectUnknownRecordsKept();
}

TEST_F(VPhysicalDeviceManagerTest, AnUnreadableFileIsKeptAsideAndTheConsoleStartsWithout)
{
    vstopManager();
    ASSERT_TRUE(vknownDevicesFile().replaceWithText("<VORLAN><DEVICES><DEVICE_CASTORIN ID=\"1\""));
    VLogCapture log;
    vstartManager();
    EXPECT_EQ(manager->VgetDeviceCount(), 0);
    EXPECT_FALSE(vknownDevicesFile().existsAsFile());
    const auto kept = home.getDataFolder().getChildFile(VPhysicalDeviceManager::unreadableFileName);
    EXPECT_EQ(kept.loadFileAsString(), "<VORLAN><DEVICES><DEVICE_CASTORIN ID=\"1\"");
    EXPECT_TRUE(log.VcontainsPrefix("VPhysicalDeviceManager::VloadDeviceListXML: unreadable known-devices file kept as"));

    vaddBridge(0x5000, "Serial"); // the next save writes a new file
    vpumpMessages(30);
    EXPECT_TRUE(vfileText().contains("<DEVICE_IP232"));

    // No file at all is no error.
    vstopManager();
    vknownDevicesFile().deleteFile();
    EXPECT_TRUE(VPhysicalDeviceManager::VgetInstance().VloadDeviceListXML());
}

TEST_F(VPhysicalDeviceManagerTest, AForeignOrWrongKindDocumentIsKeptAsideUnread)
{
    const auto records = juce::String("\n<DEVICES><DEVICE_CASTORIN ID=\"4386\" NAME=\"Lobby\" MODEL_NAME=\"CASTORIN_TP7\">"
                                      "</DEVICE_CASTORIN></DEVICES>\n");
    const juce::String documents[] = {
        "<?xml version=\"1.0\"?>\n<SETTINGS>" + records + "</SETTINGS>",                              // no envelope
        "<?xml version=\"1.0\"?>\n<VORLAN><VORLAN_HEADER XML_TYPE=\"3\"/>" + records + "</VORLAN>",   // panel pages
        "<?xml version=\"1.0\"?>\n<VORLAN><VORLAN_HEADER XML_TYPE=\"4\" XML_CONSOLE_APP=\"Other\"/>" + records + "</VORLAN>",
    };
    for (const auto& document : documents)
    {
        vstopManager();
        for (const auto& left : home.getDataFolder().findChildFiles(juce::File::findFiles, false, "Devices.xml*"))
            left.deleteFile();
        ASSERT_TRUE(vknownDevicesFile().replaceWithText(document, false, false, "\n"));
        VLogCapture log;
        vstartManager();
        vpumpMessages(20);
        EXPECT_EQ(manager->VgetDeviceCount(), 0) << document;
        EXPECT_FALSE(vknownDevicesFile().existsAsFile()) << document;
        EXPECT_EQ(home.getDataFolder().getChildFile(VPhysicalDeviceManager::unreadableFileName).loadFileAsString(), document);
        EXPECT_TRUE(log.VcontainsPrefix("VPhysicalDeviceManager::VloadDeviceListXML: unreadable known-devices file kept as"));
        VCastorinDeviceProxyManager::VdeleteInstance();
    }
}

TEST_F(VPhysicalDeviceManagerTest, AnUnreadableFileThatCannotBeMovedAsideIsNeverWrittenOver)
{
    vstopManager();
    const juce::String broken("<VORLAN><DEVICES><DEVICE_CASTORIN ID=\"1\"");
    ASSERT_TRUE(vknownDevicesFile().replaceWithText(broken));
    VLogCapture log;
    vrefusingKnownDevicesMoves = true;
    vstartManager();
    vrefusingKnownDevicesMoves = false;
    EXPECT_TRUE(log.VcontainsPrefix("VPhysicalDeviceManager::VloadDeviceListXML: unreadable known-devices file cannot be kept"));
    EXPECT_FALSE(log.VcontainsPrefix("VPhysicalDeviceManager::VloadDeviceListXML: unreadable known-devices file kept as"));

    vaddBridge(0x5000, "Serial"); // would write the file
    vpumpMessages(30);
    EXPECT_EQ(vfileText(), broken);
    EXPECT_EQ(manager->VgetSaveCount(), 0);
    EXPECT_TRUE(log.VcontainsPrefix("VPhysicalDeviceManager::vupdateDeviceListXML: not written over the unreadable"));
}

TEST_F(VPhysicalDeviceManagerTest, OnlyChangesOfWhatTheFileHoldsAskForAWrite)
{
    vaddPanel(0x1122, "Lobby");
    vaddBridge(0x5000, "Serial");
    vpumpMessages(30);
    const auto saves = manager->VgetSaveCount();
    const auto nothingWritten = [&](const char* what) {
        vpumpMessages(30);
        EXPECT_EQ(manager->VgetSaveCount(), saves) << what;
    };

    vaddDante(vhostMacText, 0x31); // a module pairing with its host
    nothingWritten("pairing");
    vaddDante("00-11-22-33-44-bb", 0x32); // a module waiting
    nothingWritten("waiting");
    ASSERT_TRUE(VDanteDeviceProxyManager::VgetInstance()->VremoveOfflineProxy(0x32)); // removes no device
    nothingWritten("removing a module");

    // "i" and "j" come from the family's proxies only: the bridge's proxy is not listened to.
    VIP232DeviceProxyManager::VgetInstance().VgetDeviceProxy(0x5000)->sendActionMessage("i");
    nothingWritten("a bridge's i");
    auto* panel = dynamic_cast<VCastorinPhysicalDevice*>(manager->VgetDevice(0x1122));
    ASSERT_NE(panel, nullptr);
    panel->VgetPrimaryProxy()->sendActionMessage("j");
    vpumpMessages(30);
    EXPECT_EQ(manager->VgetSaveCount(), saves + 1);

    // A login without a proxy stored nothing: nothing to write.
    VCastorinPhysicalDevice detached;
    EXPECT_FALSE(detached.VloginDevice("typed", true));
    vpumpMessages(30);
    EXPECT_EQ(manager->VgetSaveCount(), saves + 1);
}

TEST_F(VPhysicalDeviceManagerTest, AHostThatComesBackGetsItsModuleWhicheverCameFirst)
{
    const struct
    {
        const char* order;
        bool moduleFirst;
    } orders[] = { { "module first", true }, { "host first", false } };
    int64_t moduleID = 0x50;
    for (const auto& order : orders)
    {
        VDanteDeviceProxy* module = nullptr;
        if (order.moduleFirst)
            module = vaddDante(vhostMacText, ++moduleID);
        vaddPanel(0x1122, "Lobby");
        if (! order.moduleFirst)
            module = vaddDante(vhostMacText, ++moduleID);
        ASSERT_NE(manager->VgetDevice(0x1122), nullptr) << order.order;
        ASSERT_EQ(manager->VgetDevice(0x1122)->VgetDanteProxy(), module) << order.order;

        ASSERT_TRUE(manager->VremoveDevice(0x1122)); // the host goes...
        EXPECT_EQ(manager->VgetPendingDanteProxy(vhostMacText), module) << order.order;
        ASSERT_TRUE(VCastorinDeviceProxyManager::VgetInstance().VremoveOfflineProxy(0x1122));
        vaddPanel(0x1122, "Lobby"); // ...and comes back
        ASSERT_NE(manager->VgetDevice(0x1122), nullptr) << order.order;
        EXPECT_EQ(manager->VgetDevice(0x1122)->VgetDanteProxy(), module) << order.order;

        ASSERT_TRUE(VCastorinDeviceProxyManager::VgetInstance().VremoveOfflineProxy(0x1122));
        ASSERT_TRUE(VDanteDeviceProxyManager::VgetInstance()->VremoveOfflineProxy(moduleID));
        EXPECT_EQ(manager->VgetPendingDanteCount(), 0) << order.order;
    }
}

TEST_F(VPhysicalDeviceManagerTest, AHostRefusedForAHeldIdLeavesItsModuleWaiting)
{
    auto* module = vaddDante(vhostMacText, 0x31);
    EXPECT_TRUE(manager->VaddDevice(0x1122, std::make_unique<VPhysicalDevice>())); // the id is held already
    vaddPanel(0x1122, "Lobby");
    EXPECT_EQ(dynamic_cast<VCastorinPhysicalDevice*>(manager->VgetDevice(0x1122)), nullptr);
    EXPECT_EQ(manager->VgetPendingDanteProxy(vhostMacText), module);
    EXPECT_FALSE(module->VgetDeviceIdentity() == nullptr);
    ASSERT_TRUE(manager->VremoveDevice(0x1122));
    ASSERT_TRUE(VCastorinDeviceProxyManager::VgetInstance().VremoveOfflineProxy(0x1122));
    vaddPanel(0x1122, "Lobby");
    ASSERT_NE(manager->VgetDevice(0x1122), nullptr);
    EXPECT_EQ(manager->VgetDevice(0x1122)->VgetDanteProxy(), module);
}

TEST_F(VPhysicalDeviceManagerTest, RemovingAnOfflineBridgeDropsItsCardAndItsRecord)
{
    vaddBridge(0x5000, "Serial");
    vaddPanel(0x1122, "Lobby");
    vpumpMessages(30);
    ASSERT_TRUE(vfileText().contains("<DEVICE_IP232"));
    recorder.events.clear();
    EXPECT_TRUE(VPhysicalDeviceManager::VremoveOfflineDevice(0x5000));
    EXPECT_EQ(manager->VgetDevice(0x5000), nullptr);
    EXPECT_EQ(recorder.events, juce::StringArray({ "removed Serial" }));
    vpumpMessages(30);
    EXPECT_FALSE(vfileText().contains("<DEVICE_IP232"));
    EXPECT_TRUE(vfileText().contains("NAME=\"Lobby\""));
    EXPECT_FALSE(VPhysicalDeviceManager::VremoveOfflineDevice(0x5000));
}

TEST_F(VPhysicalDeviceManagerTest, AnIdHeldAlreadyKeepsItsDevice)
{
    auto first = std::make_unique<VPhysicalDevice>();
    auto* kept = first.get();
    EXPECT_TRUE(manager->VaddDevice(7, std::move(first)));
    EXPECT_FALSE(manager->VaddDevice(7, std::make_unique<VPhysicalDevice>()));
    EXPECT_EQ(manager->VgetDevice(7), kept);
    EXPECT_TRUE(manager->VremoveDevice(7));
    EXPECT_FALSE(manager->VremoveDevice(7));
}
