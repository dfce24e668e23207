// Real browsing: simulated Dante devices advertised through a private avahi-daemon inside network namespaces,
// first by avahi-publish on the daemon's host, then by python3-zeroconf on the remote host over multicast DNS;
// what the browser found is cross-checked with avahi-browse. Last, a dantesim on the remote host is browsed,
// resolved and routed over the same daemon.

#include "dante/VAvahiTestDaemon.h"
#include "dante/VDanteBrowseProcessor.h"
#include "dante/VDanteSimProcess.h"
#include "dante/VRoutingTestDriver.h"
#include "dante/lib/browse/db_browse.h"
#include "dante/lib/routing/dr_internal.h"
#include "support/VTestDisplay.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <mutex>
#include <set>

namespace
{
constexpr int deviceCount = 8;
constexpr int channelCount = 2;

/** Services of the browse tree: device -> its channel and label names. */
using VFoundDevices = std::map<std::string, std::set<std::string>>;

bool isComplete(db_browse* browse, const std::string& prefix)
{
    int complete = 0;
    for (auto* device : browse->tree->devices)
    {
        if (std::string(device->name).rfind(prefix, 0) != 0)
            continue;
        const bool services = (device->services.all & (DB_TYPE_MEDIA_DEVICE | DB_TYPE_CONMON_DEVICE))
                           == (DB_TYPE_MEDIA_DEVICE | DB_TYPE_CONMON_DEVICE);
        // A label can arrive before its channel's canonical name: complete means every name is there.
        bool channels = device->channels.size() == channelCount && !device->channels[0]->labels.empty();
        for (auto* channel : device->channels)
            channels = channels && channel->canonical_name[0] != 0;
        if (services && channels)
            ++complete;
    }
    return complete == deviceCount;
}

VFoundDevices treeOf(db_browse* browse, const std::string& prefix)
{
    VFoundDevices found;
    for (auto* device : browse->tree->devices)
    {
        if (std::string(device->name).rfind(prefix, 0) != 0)
            continue;
        auto& names = found[device->name];
        for (auto* channel : device->channels)
        {
            names.insert(channel->canonical_name);
            for (auto* label : channel->labels)
                names.insert(label->name);
        }
    }
    return found;
}

/** Browses until the condition holds or the time is up; true when it holds. */
bool browseUntil(db_browse* browse, const std::function<bool()>& condition, int timeoutMs)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32>(timeoutMs);
    while (juce::Time::getMillisecondCounter() < end)
    {
        aud_fdset set;
        aud_fdset_zero(&set);
        db_browse_get_sockets(browse, &set);
        int ready = 0;
        aud_select(&set, 200, &ready);
        if (ready == 0)
            aud_fdset_zero(&set);
        db_browse_process(browse, &set, nullptr);
        if (condition())
            return true;
    }
    return false;
}

/** Browses until every simulated device is complete or the time is up; true when complete. */
bool browseUntilComplete(db_browse* browse, const std::string& prefix, int timeoutMs)
{
    return browseUntil(browse, [&] { return isComplete(browse, prefix); }, timeoutMs);
}

/** avahi-browse's decimal escapes ("\064" for "@") undone. */
std::string unescape(const juce::String& text)
{
    std::string plain;
    const std::string raw = text.toStdString();
    for (size_t i = 0; i < raw.size(); ++i)
    {
        if (raw[i] == '\\' && i + 3 < raw.size() + 1 && std::isdigit(static_cast<unsigned char>(raw[i + 1])))
        {
            plain += static_cast<char>(std::stoi(raw.substr(i + 1, 3)));
            i += 3;
        }
        else if (raw[i] == '\\' && i + 1 < raw.size())
            plain += raw[++i];
        else
            plain += raw[i];
    }
    return plain;
}

/** What avahi-browse -rpt resolves of the Dante services, in the same shape as the tree. */
VFoundDevices crossCheck(const std::string& prefix)
{
    VFoundDevices found;
    for (const char* type : { "_netaudio-arc._udp", "_netaudio-cmc._udp", "_netaudio-chan._udp" })
    {
        juce::ChildProcess browser;
        if (!browser.start({ "avahi-browse", "-rpt", type }))
            continue;
        const auto output = browser.readAllProcessOutput();
        browser.waitForProcessToFinish(20000);
        for (auto& line : juce::StringArray::fromLines(output))
        {
            juce::StringArray fields;
            fields.addTokens(line, ";", "");
            if (fields.size() < 10 || fields[0] != "=" || fields[2] != "IPv4")
                continue;
            const std::string instance = unescape(fields[3]);
            if (juce::String(type) == "_netaudio-chan._udp")
            {
                const auto at = instance.find('@');
                if (at != std::string::npos && instance.substr(at + 1).rfind(prefix, 0) == 0)
                    found[instance.substr(at + 1)].insert(instance.substr(0, at));
            }
            else if (instance.rfind(prefix, 0) == 0)
                found[instance];
        }
    }
    return found;
}

struct ProcessorListener : VDanteProcessorListener
{
    void VdanteBrowseDeviceNodeChangedHandler(const juce::String& name, int changeCode) override
    {
        const std::lock_guard<std::mutex> hold(lock);
        if (changeCode == DB_NODE_CHANGE_ADDED)
            added.insert(name.toStdString());
    }

    size_t addedCount()
    {
        const std::lock_guard<std::mutex> hold(lock);
        return added.size();
    }

    std::mutex lock;
    std::set<std::string> added;
};

class DanteAvahiBrowse : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!VAvahiTestDaemon::isAvailable())
            GTEST_SKIP() << "needs root, ip and the avahi, dbus and unshare programs";
        daemon = std::make_unique<VAvahiTestDaemon>();
        ASSERT_TRUE(daemon->isRunning()) << daemon->getFailure();
        ASSERT_EQ(aud_env_setup(&env), AUD_SUCCESS);
    }

    void TearDown() override
    {
        if (env != nullptr)
            aud_env_release(env);
        daemon.reset();
    }

    void expectBrowseFindsEveryDevice(const std::string& prefix)
    {
        db_browse* browse = nullptr;
        ASSERT_EQ(db_browse_new(env, DB_TYPE_ALL, &browse), AUD_SUCCESS);
        ASSERT_EQ(db_browse_start(browse), AUD_SUCCESS);
        const auto started = juce::Time::getMillisecondCounterHiRes();
        const bool complete = browseUntilComplete(browse, prefix, 60000);
        const auto found = treeOf(browse, prefix);
        std::cout << "[ figures  ] " << prefix << ": " << found.size() << " devices complete after "
                  << juce::roundToInt(juce::Time::getMillisecondCounterHiRes() - started) << " ms" << std::endl;
        EXPECT_TRUE(complete);
        ASSERT_EQ(found.size(), static_cast<size_t>(deviceCount));
        for (const auto& [device, names] : found)
            EXPECT_EQ(names, (std::set<std::string> { "01", "02", "Vocal" })) << device;

        // Each device as the tree holds it: ids and versions from the TXT records.
        auto* device = db_browse_tree_find_device(browse->tree, (prefix + "3").c_str());
        ASSERT_NE(device, nullptr);
        EXPECT_EQ(device->media.arcp_version, (db_version { 2, 7, 0 }));
        EXPECT_EQ(device->media.manufacturer_id.data[3], 0xC1);
        EXPECT_EQ(device->conmon.device_id.data[7], 3);
        EXPECT_EQ(device->channels[1]->format.sample_rate, 48000u);
        EXPECT_NE(device->host_label[0], 0);

        const auto checked = crossCheck(prefix);
        EXPECT_EQ(checked, found);
        db_browse_delete(browse);
    }

    std::unique_ptr<VAvahiTestDaemon> daemon;
    aud_env* env = nullptr;
};
} // namespace

TEST_F(DanteAvahiBrowse, FindsEightDevicesAdvertisedByAvahiPublish)
{
    const std::string prefix = "adev";
    for (int index = 0; index < deviceCount; ++index)
    {
        const juce::String name = juce::String(prefix) + juce::String(index);
        const juce::String id = "001dc1fffe0000" + juce::String::toHexString(index).paddedLeft('0', 2);
        ASSERT_NE(daemon->startInDaemonNamespace({ "avahi-publish", "-s", name, "_netaudio-arc._udp", "4440",
                                                   "arcp_vers=2.7.0", "router_vers=4.0.2", "mf=_00001DC1",
                                                   "model=SIM8" }),
                  nullptr);
        daemon->startInDaemonNamespace({ "avahi-publish", "-s", name, "_netaudio-cmc._udp", "8800", "id=" + id,
                                         "process=1" });
        for (int channel = 1; channel <= channelCount; ++channel)
            daemon->startInDaemonNamespace({ "avahi-publish", "-s", "0" + juce::String(channel) + "@" + name,
                                             "_netaudio-chan._udp", "4455", "id=" + juce::String(channel), "default",
                                             "rate=48000", "enc=24 32" });
        daemon->startInDaemonNamespace(
            { "avahi-publish", "-s", "Vocal@" + name, "_netaudio-chan._udp", "4455", "id=1", "rate=48000", "enc=24 32" });
    }
    expectBrowseFindsEveryDevice(prefix);
}

TEST_F(DanteAvahiBrowse, FindsEightDevicesAdvertisedByZeroconfOnTheRemoteHost)
{
    const auto script = juce::File(TENORO_SOURCE_DIR).getChildFile("tools/dante/simulated_dante_devices.py");
    if (!juce::File("/usr/bin/python3").existsAsFile())
        GTEST_SKIP() << "needs python3-zeroconf";
    ASSERT_NE(daemon->startInRemoteNamespace({ "/usr/bin/python3", script.getFullPathName(), "--address",
                                               VAvahiTestDaemon::getRemoteAddress(), "--devices",
                                               juce::String(deviceCount), "--channels", juce::String(channelCount),
                                               "--prefix", "zdev", "--seconds", "120" }),
              nullptr);
    expectBrowseFindsEveryDevice("zdev");
}

TEST_F(DanteAvahiBrowse, BrowseThreadReportsEveryRoutingDevice)
{
    for (int index = 0; index < deviceCount; ++index)
        daemon->startInDaemonNamespace({ "avahi-publish", "-s", "pdev" + juce::String(index), "_netaudio-arc._udp",
                                         "4440", "arcp_vers=2.7.0" });
    VDanteBrowseProcessor processor;
    ProcessorListener listener;
    processor.VaddListener(&listener);
    aud_env* processorEnv = nullptr;
    ASSERT_EQ(aud_env_setup(&processorEnv), AUD_SUCCESS); // released with the browse
    ASSERT_TRUE(processor.VstartProcessor(processorEnv));
    EXPECT_TRUE(vwaitUntil([&] { return listener.addedCount() >= static_cast<size_t>(deviceCount); }, 30000));
    EXPECT_EQ(listener.addedCount(), static_cast<size_t>(deviceCount));
    processor.VstopProcessor();
    EXPECT_TRUE(processor.waitForThreadToExit(3000));
    processor.VreleaseBrowse();
}

TEST_F(DanteAvahiBrowse, RecordQueryFindsTheDaemonHostsAddress)
{
    struct Answer
    {
        bool replied = false;
        int32_t error = -1;
        std::vector<uint8_t> data;
    } answer;
    auto& dnssd = db_dnssd_system();
    db_dnssd_ref* ref = nullptr;
    ASSERT_EQ(dnssd.query_record(&ref, 0, 0, "tenoro-test.local.", 1 /* A */, 1 /* IN */,
                                 [](db_dnssd_ref*, uint32_t, uint32_t, db_dnssd_error error, const char*, uint16_t,
                                    uint16_t, uint16_t length, const void* data, uint32_t, void* context) {
                                     auto* reply = static_cast<Answer*>(context);
                                     reply->replied = true;
                                     reply->error = error;
                                     const auto* bytes = static_cast<const uint8_t*>(data);
                                     reply->data.assign(bytes, bytes + length);
                                 },
                                 &answer),
              0);
    for (int i = 0; i < 50 && !answer.replied; ++i)
    {
        aud_fdset set;
        aud_fdset_zero(&set);
        aud_fdset_add(&set, dnssd.sock_fd(ref));
        int ready = 0;
        if (aud_select(&set, 200, &ready) == AUD_SUCCESS && ready > 0)
            dnssd.process_result(ref);
    }
    dnssd.deallocate(ref);
    ASSERT_TRUE(answer.replied);
    EXPECT_EQ(answer.error, 0);
    EXPECT_EQ(answer.data, (std::vector<uint8_t> { 192, 0, 2, 1 }));
}

TEST_F(DanteAvahiBrowse, RoutesADanteSimThatItBrowsedAndResolved)
{
    // dantesim on the remote host; its records published from the daemon's host, as the device's own responder
    // would publish them (one responder per namespace serves the test network).
    VDanteSimProcess sim({ "--address", VAvahiTestDaemon::getRemoteAddress(), "--port", "4460", "--name", "SimStage",
                           "--tx", "4", "--rx", "2", "--arcp", "2.7.19", "--router", "4.0.2" },
                         &daemon->getRemoteNamespace());
    ASSERT_TRUE(sim.isReady());
    ASSERT_TRUE(daemon->advertiseRoutingDevice("SimStage", "simstage", VAvahiTestDaemon::getRemoteAddress(), 4460,
                                               { "arcp_vers=2.7.19", "arcp_min=2.0.0", "router_vers=4.0.2",
                                                 "mf=_00001DC1", "model=SIM4" }));

    db_browse* browse = nullptr;
    ASSERT_EQ(db_browse_new(env, DB_TYPE_MEDIA_DEVICE, &browse), AUD_SUCCESS);
    ASSERT_EQ(db_browse_start(browse), AUD_SUCCESS);
    db_browse_device* found = nullptr;
    browseUntil(browse, [&] {
        found = db_browse_tree_find_device(browse->tree, "SimStage");
        return found != nullptr && (found->services.all & DB_TYPE_MEDIA_DEVICE) != 0;
    }, 30000);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->media.arcp_version, (db_version { 2, 7, 19 }));
    db_browse_delete(browse);

    // The console's ARCP socket on the daemon's host, which alone reaches the remote one; the routing device
    // finds its address through the host's DNS-SD service, the device set's own resolver.
    std::unique_ptr<VRoutingTestDriver> driver;
    {
        VScopedNetworkNamespaceEntry inside(daemon->getDaemonNamespace());
        ASSERT_TRUE(inside.isEntered());
        driver = std::make_unique<VRoutingTestDriver>();
    }
    ASSERT_NE(driver->devices, nullptr);
    dr_device* device = nullptr;
    ASSERT_EQ(dr_device_open(driver->devices, "SimStage", &device), AUD_SUCCESS);
    ASSERT_TRUE(driver->pumpUntil([device] { return dr_device_get_state(device) == DR_DEVICE_STATE_RESOLVED; }, 20000))
        << dr_device_state_to_string(dr_device_get_state(device));
    // reached through the remote host's address record, not the loopback interface
    const aud_sockaddr* address = dr_device_addresses_get(device->addresses.get(), 0);
    ASSERT_NE(address, nullptr);
    char text[16] {};
    EXPECT_STREQ(aud_inet_ntoa(address->in.sin_addr.s_addr, text, sizeof(text)), "192.0.2.2");
    EXPECT_EQ(aud_sockaddr_get_port(address), 4460);
    EXPECT_EQ(dr_device_get_arcp_version(device), 0x2713);
    ASSERT_TRUE(driver->bringUp(device));
    EXPECT_STREQ(dr_device_get_name(device), "SimStage");
    ASSERT_EQ(driver->update(device, DR_DEVICE_COMPONENT_TXCHANNELS), AUD_SUCCESS);
    uint16_t count = 0;
    dr_txchannel** channels = nullptr;
    ASSERT_EQ(dr_device_get_txchannels(device, &count, &channels), AUD_SUCCESS);
    ASSERT_EQ(count, 4);
    EXPECT_STREQ(dr_txchannel_get_name(channels[3]), "Tx4");
    dr_device_close(device);
}
