#include "dante/VDanteBrowseProcessor.h"
#include "dante/VFakeDnssd.h"
#include "support/VTestWait.h"

#include <gtest/gtest.h>
#include <atomic>
#include <mutex>

namespace
{
class RecordingListener : public VDanteProcessorListener
{
public:
    void VdanteBrowseDeviceNodeChangedHandler(const juce::String& name, int changeCode) override
    {
        const std::lock_guard<std::mutex> hold(lock);
        calls.add(name + ":" + juce::String(changeCode));
    }

    juce::StringArray taken()
    {
        const std::lock_guard<std::mutex> hold(lock);
        auto copy = calls;
        calls.clear();
        return copy;
    }

    std::mutex lock;
    juce::StringArray calls;
};

/** Waits until the fake has answered everything it holds and the thread has had a further pass. */
void waitForQuiet(VFakeDnssd& dnssd)
{
    for (int i = 0; i < 300 && !dnssd.readySockets().empty(); ++i)
        juce::Thread::sleep(10);
    juce::Thread::sleep(50);
}
} // namespace

TEST(DanteBrowseProcessor, OnlyRoutingDevicesOrKnownOnesReachTheListeners)
{
    VFakeDnssd dnssd;
    VDanteBrowseProcessor processor;
    RecordingListener first;
    RecordingListener second;
    processor.VaddListener(&first);
    processor.VaddListener(&first);
    processor.VaddListener(nullptr);
    processor.VaddListener(&second);
    std::atomic<bool> ampIsKnown { false };
    processor.VsetKnownDeviceTest([&ampIsKnown](const juce::String& name) { return ampIsKnown && name == "amp"; });
    aud_env* env = nullptr;
    ASSERT_EQ(aud_env_setup(&env), AUD_SUCCESS);
    ASSERT_TRUE(processor.VstartProcessor(env, &dnssd));
    ASSERT_TRUE(processor.isThreadRunning());

    // Only the monitoring service: no callback. These fake answers are delivered by the browse thread, which
    // selects on the descriptors the fake turns readable.
    auto resolve = [&](const char* type, const std::string& name, std::vector<unsigned char> txt) {
        dnssd.advertise(type, name, 2);
        waitForQuiet(dnssd);
        dnssd.answer(name, "h.local.", std::move(txt), 2);
        waitForQuiet(dnssd);
    };
    resolve("_netaudio-cmc._udp.", "amp", vmakeTxt({ "id=0011223344556677", "process=1" }));
    EXPECT_TRUE(first.taken().isEmpty());
    resolve("_netaudio-arc._udp.", "amp", vmakeTxt({ "arcp_vers=1.0.0" }));
    EXPECT_EQ(first.taken(), juce::StringArray { "amp:1" });
    EXPECT_EQ(second.taken(), juce::StringArray { "amp:1" });

    // Channel events go no further.
    resolve("_netaudio-chan._udp.", "ch1@amp", vmakeTxt({ "id=1", "default", "rate=48000", "enc=24" }));
    EXPECT_TRUE(first.taken().isEmpty());

    // A known device's removal is reported even though its routing service is already gone.
    ampIsKnown = true;
    dnssd.advertise("_netaudio-arc._udp.", "amp", 2, false);
    waitForQuiet(dnssd);
    first.taken();
    dnssd.advertise("_netaudio-chan._udp.", "ch1@amp", 2, false);
    dnssd.advertise("_netaudio-cmc._udp.", "amp", 2, false);
    waitForQuiet(dnssd);
    EXPECT_EQ(first.taken(), juce::StringArray { "amp:2" });

    // The stop flag ends the loop within one further wait of a second.
    const auto started = juce::Time::getMillisecondCounter();
    processor.VstopProcessor();
    ASSERT_TRUE(processor.waitForThreadToExit(3000));
    EXPECT_LT(juce::Time::getMillisecondCounter() - started, 1000u + static_cast<juce::uint32>(vscaledTimeMs(500)));
    processor.VreleaseBrowse();
    EXPECT_EQ(processor.getBrowse(), nullptr);
}

TEST(DanteBrowseProcessor, NodeDiagnosticsNameKindAndChange)
{
    db_browse_device device;
    std::strcpy(device.name, "amp");
    db_browse_channel channel;
    channel.device = &device;
    db_node node;
    node.type = DB_NODE_TYPE_CHANNEL;
    node.channel = &channel;
    EXPECT_EQ(VDanteBrowseProcessor::VformNodeDiagnostic(&node, 2),
              "VDanteBrowseProcessor->VdanteBrowseNodeChangedHandler: Device:amp->Channel Node Changed type: REMOVED");
    node.type = static_cast<db_node_type>(7);
    EXPECT_EQ(VDanteBrowseProcessor::VformNodeDiagnostic(&node, 9),
              "VDanteBrowseProcessor->VdanteBrowseNodeChangedHandler: Device:->*** Unknown Node *** Changed type: "
              "*** Unknown Change ***");
}
