#pragma once

#include "support/VTestNetworkNamespace.h"

#include <juce_core/juce_core.h>

#include <memory>

/** Hundreds of test hosts on one switched segment, for benchmarks of a console among many devices: a bridge in
    a namespace of its own and one namespace per host, each joined to the bridge by a veth pair. Host i (from 0)
    has the address getHostAddress(i) in 198.18.0.0/16, the range set aside for benchmarking networks, so a
    broadcast to 198.18.255.255 reaches every host and nothing else.

    Host 0 is a full VTestNetworkNamespace (the console's threads enter it); the other hosts are bare namespaces
    known by name, meant for one process that opens its sockets inside each of them (tools/devsim with netns=).
    The hosts are made and removed in a few batched runs of the ip tool rather than several runs per host, so
    that 250 hosts take seconds, not minutes. The destructor kills whatever runs inside the bare hosts and
    removes every namespace; a namespace whose sockets another process still holds lingers until they close. */
class VTestLargeNetwork
{
public:
    /** A Linux bridge takes at most 1024 ports. */
    static constexpr int maxHostCount = 1000;

    explicit VTestLargeNetwork(int hostCount, const juce::String& purpose = "large");
    ~VTestLargeNetwork();

    bool isValid() const noexcept { return valid; }
    /** What failed while the network was made (empty when it is valid). */
    const juce::String& getFailure() const noexcept { return failure; }
    int getHostCount() const noexcept { return hostCount; }
    /** Host 0, the one a test's own threads enter. */
    VTestNetworkNamespace& getFirstHost() { return *firstHost; }
    /** The namespace name of host i, for tools that enter /run/netns/NAME themselves. */
    juce::String getHostNamespaceName(int index) const;

    static juce::String getHostAddress(int index);
    static int getPrefixLength() { return 16; }
    static juce::String getBroadcastAddress() { return "198.18.255.255"; }

private:
    bool vmake(const juce::String& purpose);
    bool vfail(const juce::String& text);
    bool vrunBatch(const juce::String& lines, const VTestNetworkNamespace* inside, bool force = false,
                   juce::String* output = nullptr);
    juce::String vbareHostName(int index) const;
    juce::String vhostEnd(int index) const;
    juce::String vbridgeEnd(int index) const;

    const int hostCount;
    juce::String tag;
    juce::File scratch;
    std::unique_ptr<VTestNetworkNamespace> bridge;
    std::unique_ptr<VTestNetworkNamespace> firstHost;
    int bareHostsMade = 0;
    bool valid = false;
    juce::String failure;

    JUCE_DECLARE_NON_COPYABLE(VTestLargeNetwork)
};
