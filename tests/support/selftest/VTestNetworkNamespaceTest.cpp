#include "support/VTestLargeNetwork.h"
#include "support/VTestNetworkNamespace.h"

#include <gtest/gtest.h>

namespace
{
class TestNetwork : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!VTestNetworkNamespace::isAvailable())
            GTEST_SKIP() << "needs root and the ip tool";
    }
};
} // namespace

TEST_F(TestNetwork, ANewNamespaceHasOnlyItsLoopback)
{
    VTestNetworkNamespace host("alone");
    ASSERT_TRUE(host.isValid());
    juce::String links;
    ASSERT_TRUE(host.run({ "ip", "-o", "link", "show" }, &links));
    auto lines = juce::StringArray::fromLines(links.trim());
    ASSERT_EQ(lines.size(), 1) << links;
    EXPECT_TRUE(lines[0].contains(": lo:"));
}

TEST_F(TestNetwork, ABroadcastReachesTheOtherHostsOfTheSegment)
{
    VTestNetwork network(3, "bcast");
    ASSERT_TRUE(network.isValid());

    constexpr int port = 10002;
    juce::DatagramSocket* receivers[2] = {};
    std::unique_ptr<juce::DatagramSocket> owned[2];
    for (int i = 0; i < 2; ++i)
    {
        VScopedNetworkNamespaceEntry inside(network.getHost(i + 1));
        ASSERT_TRUE(inside.isEntered());
        owned[i] = std::make_unique<juce::DatagramSocket>(true);
        ASSERT_TRUE(owned[i]->bindToPort(port));
        receivers[i] = owned[i].get();
    }

    {
        VScopedNetworkNamespaceEntry inside(network.getHost(0));
        ASSERT_TRUE(inside.isEntered());
        juce::DatagramSocket sender(true);
        const char message[] = "discover";
        ASSERT_EQ(sender.write(VTestNetwork::getBroadcastAddress(), port, message, sizeof(message)),
                  static_cast<int>(sizeof(message)));
    }

    for (auto* receiver : receivers)
    {
        ASSERT_EQ(receiver->waitUntilReady(true, 3000), 1);
        char buffer[32] = {};
        juce::String sender;
        int senderPort = 0;
        EXPECT_GT(receiver->read(buffer, sizeof(buffer), false, sender, senderPort), 0);
        EXPECT_STREQ(buffer, "discover");
        EXPECT_EQ(sender, VTestNetwork::getHostAddress(0));
    }
}

TEST_F(TestNetwork, TheNamespaceIsGoneAfterTheTest)
{
    juce::String name;
    {
        VTestNetworkNamespace host("gone");
        ASSERT_TRUE(host.isValid());
        name = host.getName();
        EXPECT_TRUE(juce::File("/run/netns/" + name).exists());
    }
    EXPECT_FALSE(juce::File("/run/netns/" + name).exists());
}

TEST_F(TestNetwork, ALargeNetworkCarriesABroadcastToHostsOfEveryAddressBlockAndIsGoneAfterwards)
{
    // 203 hosts: the last ones have addresses of the second block (198.18.1.x).
    constexpr int hostCount = 203;
    juce::StringArray names;
    {
        VTestLargeNetwork network(hostCount, "bcast");
        ASSERT_TRUE(network.isValid()) << network.getFailure();
        for (int index = 0; index < hostCount; ++index)
            names.add(network.getHostNamespaceName(index));
        EXPECT_EQ(VTestLargeNetwork::getHostAddress(hostCount - 1), "198.18.1.12");

        constexpr int port = 10002;
        const int listeners[] = { 1, 100, hostCount - 1 };
        std::vector<std::unique_ptr<juce::DatagramSocket>> receivers;
        for (int index : listeners)
        {
            VScopedNetworkNamespaceEntry inside(network.getHostNamespaceName(index));
            ASSERT_TRUE(inside.isEntered()) << index;
            receivers.push_back(std::make_unique<juce::DatagramSocket>(true));
            ASSERT_TRUE(receivers.back()->bindToPort(port));
        }

        VScopedNetworkNamespaceEntry console(network.getFirstHost());
        ASSERT_TRUE(console.isEntered());
        juce::DatagramSocket sender(true);
        ASSERT_TRUE(sender.bindToPort(port + 1));
        const char message[] = "discover";
        ASSERT_EQ(sender.write(VTestLargeNetwork::getBroadcastAddress(), port, message, sizeof(message)),
                  static_cast<int>(sizeof(message)));
        for (size_t index = 0; index < receivers.size(); ++index)
        {
            auto& receiver = *receivers[index];
            ASSERT_EQ(receiver.waitUntilReady(true, 3000), 1) << listeners[index];
            char buffer[32] = {};
            juce::String from;
            int fromPort = 0;
            EXPECT_GT(receiver.read(buffer, sizeof(buffer), false, from, fromPort), 0);
            EXPECT_STREQ(buffer, "discover");
            EXPECT_EQ(from, VTestLargeNetwork::getHostAddress(0));
            // Each answers the first host directly, across the address blocks.
            EXPECT_EQ(receiver.write(from, port + 1, "here", 4), 4);
        }
        for (size_t answers = 0; answers < receivers.size(); ++answers)
        {
            ASSERT_EQ(sender.waitUntilReady(true, 3000), 1) << answers;
            char buffer[8] = {};
            juce::String from;
            int fromPort = 0;
            EXPECT_EQ(sender.read(buffer, sizeof(buffer), false, from, fromPort), 4);
        }
    }
    for (const auto& name : names)
        EXPECT_FALSE(juce::File("/run/netns/" + name).exists()) << name;
}
