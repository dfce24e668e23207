#include "dante/lib/platform/aud_interface.h"
#include "support/VTestNetworkNamespace.h"

#include <arpa/inet.h>
#include <fstream>
#include <gtest/gtest.h>
#include <map>

namespace
{
struct ProbedInterface
{
    juce::String name;
    std::map<juce::String, juce::String> values;
};

std::vector<ProbedInterface> probe(const VTestNetworkNamespace& space, juce::String* loopbackLine)
{
    juce::String output;
    space.run({ TENORO_DANTE_INTERFACE_PROBE }, &output);
    std::vector<ProbedInterface> found;
    for (auto& line : juce::StringArray::fromLines(output))
    {
        if (line.startsWith("loopback "))
        {
            *loopbackLine = line;
            continue;
        }
        juce::StringArray fields;
        fields.addTokens(line, " ", "");
        if (fields.size() < 2)
            continue;
        ProbedInterface entry { fields[0], {} };
        for (int i = 1; i < fields.size(); ++i)
            entry.values[fields[i].upToFirstOccurrenceOf("=", false, false)] = fields[i].fromFirstOccurrenceOf("=", false, false);
        found.push_back(entry);
    }
    return found;
}

/** A dummy interface; kernels built without the dummy driver get an ifb, the same kind of carrier-less
    software interface. */
bool addDummy(const VTestNetworkNamespace& space, const juce::String& name)
{
    return space.run({ "ip", "link", "add", name, "type", "dummy" })
        || space.run({ "ip", "link", "add", name, "type", "ifb" });
}

juce::String firstNameServer()
{
    std::ifstream file("/etc/resolv.conf");
    std::string keyword, value;
    while (file >> keyword)
    {
        std::getline(file, value);
        const auto server = juce::String(value).trim();
        if (keyword == "nameserver" && server.containsOnly("0123456789."))
            return server;
    }
    return "-";
}
} // namespace

TEST(DanteInterfaceList, NamespaceWithLoopbackVethAndDummiesIsClassifiedAndOrdered)
{
    if (!VTestNetworkNamespace::isAvailable())
        GTEST_SKIP() << "needs root and the ip tool";
    VTestNetworkNamespace space("iflist");
    VTestNetworkNamespace peer("ifpeer");
    ASSERT_TRUE(space.isValid() && peer.isValid());
    // A dummy made before the veth has the lower index, so order by index shows against order of making.
    ASSERT_TRUE(addDummy(space, "dm0"));
    ASSERT_TRUE(space.run({ "ip", "addr", "add", "198.51.100.7/25", "dev", "dm0" }));
    ASSERT_TRUE(space.run({ "ip", "link", "set", "dm0", "up" }));
    ASSERT_TRUE(space.connectTo(peer, "192.0.2.1/24", "192.0.2.2/24"));
    ASSERT_TRUE(space.run({ "ip", "route", "add", "default", "via", "192.0.2.2" }));
    ASSERT_TRUE(addDummy(space, "dm1")); // down, without an address

    juce::String loopbackLine;
    const auto interfaces = probe(space, &loopbackLine);
    ASSERT_EQ(interfaces.size(), 4u);
    EXPECT_EQ(loopbackLine, "loopback found");

    // Loopback (class 2) first, then the software adapters (class 4) by index.
    EXPECT_EQ(interfaces[0].name, "lo");
    EXPECT_EQ(interfaces[1].name, "dm0");
    EXPECT_TRUE(interfaces[2].name.startsWith("va"));
    EXPECT_EQ(interfaces[3].name, "dm1");
    const juce::String expectedClasses[] = { "2", "4", "4", "4" };
    for (size_t i = 0; i < interfaces.size(); ++i)
        EXPECT_EQ(interfaces[i].values.at("class"), expectedClasses[i]) << interfaces[i].name;
    EXPECT_LT(interfaces[1].values.at("index").getIntValue(), interfaces[2].values.at("index").getIntValue());

    const auto& loopback = interfaces[0].values;
    EXPECT_EQ(loopback.at("loopback"), "1");
    EXPECT_EQ(loopback.at("up"), "1");
    EXPECT_EQ(loopback.at("address"), "127.0.0.1");
    EXPECT_EQ(loopback.at("netmask"), "255.0.0.0");
    EXPECT_EQ(loopback.at("gateway"), "-");

    const auto& dummy = interfaces[1].values;
    EXPECT_EQ(dummy.at("address"), "198.51.100.7");
    EXPECT_EQ(dummy.at("netmask"), "255.255.255.128");
    EXPECT_EQ(dummy.at("up"), "1");
    EXPECT_EQ(dummy.at("speed"), "0"); // a dummy has no link speed
    EXPECT_EQ(dummy.at("gateway"), "-");
    EXPECT_EQ(dummy.at("dns"), firstNameServer());

    const auto& veth = interfaces[2].values;
    EXPECT_EQ(veth.at("address"), "192.0.2.1");
    EXPECT_EQ(veth.at("gateway"), "192.0.2.2");
    EXPECT_EQ(veth.at("multicast"), "1");
    EXPECT_EQ(veth.at("up"), "1");
    EXPECT_EQ(veth.at("speed"), "10000"); // what the kernel reports for a veth
    EXPECT_NE(veth.at("mac"), "000000000000");

    const auto& down = interfaces[3].values;
    EXPECT_EQ(down.at("up"), "0");
    EXPECT_EQ(down.at("speed"), "0");
    EXPECT_EQ(down.at("address"), "-");
}

TEST(DanteInterfaceList, ClassesFromWhatTheAdapterIs)
{
    const struct
    {
        aud_adapter_facts facts;
        uint32_t expected;
    } cases[] = {
        { { .loopback = true }, AUD_INTERFACE_CLASS_LOOPBACK },
        { { .wireless = true }, AUD_INTERFACE_CLASS_WIRELESS },
        { { .virtual_device = true }, AUD_INTERFACE_CLASS_SOFTWARE },
        { { .ieee1394 = true }, AUD_INTERFACE_CLASS_IEEE1394 },
        { { .bluetooth = true }, AUD_INTERFACE_CLASS_BLUETOOTH },
        { { .virtual_device = true, .bluetooth = true }, AUD_INTERFACE_CLASS_BLUETOOTH },
        { {}, AUD_INTERFACE_CLASS_OTHER },
        { { .readable = false }, AUD_INTERFACE_CLASS_OTHER },
    };
    for (const auto& row : cases)
        EXPECT_EQ(aud_interface_classify(&row.facts), row.expected);

    // wired (1), loopback (2), wireless (3), Bluetooth (6); the same class by index
    aud_interface list[5];
    const uint32_t classes[] = { 6, 3, 1, 2, 1 };
    const uint32_t indexes[] = { 4, 3, 9, 1, 2 };
    for (int i = 0; i < 5; ++i)
    {
        list[i].interface_class = classes[i];
        list[i].index = indexes[i];
    }
    aud_interface_sort(list, 5);
    const uint32_t sortedIndexes[] = { 2, 9, 1, 3, 4 };
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(list[i].index, sortedIndexes[i]);
    EXPECT_EQ(aud_interface_prefix_to_netmask(0), 0u);
    EXPECT_EQ(aud_interface_prefix_to_netmask(32), 0xFFFFFFFFu);
    EXPECT_EQ(aud_interface_prefix_to_netmask(20), htonl(0xFFFFF000u));
}

TEST(DanteInterfaceList, SpecificationsResolveByIndexOrName)
{
    aud_interface loopback;
    ASSERT_EQ(aud_interface_get_loopback(&loopback), AUD_SUCCESS);
    aud_interface_spec specs[3];
    specs[0].flags = AUD_INTERFACE_SPEC_BY_INDEX;
    specs[0].index = loopback.index;
    specs[1].flags = AUD_INTERFACE_SPEC_BY_NAME;
    aud_wcslcpy(specs[1].name, loopback.name, AUD_INTERFACE_NAME_LENGTH);
    specs[2].flags = AUD_INTERFACE_SPEC_BY_INDEX;
    specs[2].index = 99999;
    EXPECT_EQ(aud_interface_resolve_specs(nullptr, specs, 3), AUD_SUCCESS);
    EXPECT_EQ(specs[0].flags, AUD_INTERFACE_SPEC_RESOLVED);
    EXPECT_EQ(specs[0].name[0], u'l');
    EXPECT_EQ(specs[1].flags, AUD_INTERFACE_SPEC_RESOLVED);
    EXPECT_EQ(specs[1].index, loopback.index);
    EXPECT_EQ(specs[2].flags, AUD_INTERFACE_SPEC_NOT_FOUND);
    EXPECT_EQ(aud_interface_resolve_specs(nullptr, specs, 0), AUD_ERR_INVALIDPARAMETER);
    EXPECT_EQ(aud_interface_get_by_index(nullptr, loopback.index), AUD_SUCCESS);
    EXPECT_EQ(aud_interface_get_by_index(nullptr, 99999), AUD_ERR_NOTFOUND);
}
