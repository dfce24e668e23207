#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

/** A network namespace that a test creates for itself, so that whatever the console or a service under test
    sends (discovery broadcasts, multicast, TCP) stays on the test's own hosts and never reaches the machine's
    real interfaces. The namespace starts with only its loopback up; connect namespaces with connectTo or a
    VTestNetwork. It and every process left inside it are removed by the destructor.

    Creating namespaces needs root and the ip tool; isAvailable tells whether this machine can, so a test that
    needs one can skip cleanly where it cannot. */
class VTestNetworkNamespace
{
public:
    explicit VTestNetworkNamespace(const juce::String& purpose);
    ~VTestNetworkNamespace();

    static bool isAvailable();

    bool isValid() const noexcept { return valid; }
    const juce::String& getName() const noexcept { return name; }

    /** A veth pair between this namespace and another, with an IPv4 address and prefix on each end
        ("192.0.2.1/24", or empty for none). The other end's interface name is returned through otherEndName. */
    bool connectTo(VTestNetworkNamespace& other, const juce::String& localAddress, const juce::String& otherAddress,
                   juce::String* otherEndName = nullptr);

    /** The command line that runs the given program inside this namespace. */
    juce::StringArray wrap(const juce::StringArray& command) const;

    /** Runs a command inside the namespace and waits for it; true when it ended with status 0. */
    bool run(const juce::StringArray& command, juce::String* output = nullptr, int timeoutMs = 10000) const;

    /** The MAC of this namespace's interface that carries the IPv4 address, as "aa:bb:cc:dd:ee:ff"; empty when
        no interface carries it. */
    juce::String getMacOfAddress(const juce::String& address) const;

    /** Runs a command in the root namespace (for the ip tool itself); true when it ended with status 0. */
    static bool runHost(const juce::StringArray& command, juce::String* output = nullptr, int timeoutMs = 10000);

    /** The path of the ip tool (empty when the machine has none). */
    static juce::String getIPTool();

private:
    juce::String name;
    bool valid = false;

    JUCE_DECLARE_NON_COPYABLE(VTestNetworkNamespace)
};

/** Several test hosts on one switched segment: a bridge in a namespace of its own and one namespace per host,
    each joined to the bridge by a veth pair. Host i (from 0) has the address 192.0.2.(10 + i)/24, a range
    reserved for documentation and tests, so a broadcast to 192.0.2.255 reaches every host and nothing else. */
class VTestNetwork
{
public:
    explicit VTestNetwork(int hostCount, const juce::String& purpose = "net");

    bool isValid() const noexcept { return valid; }
    int getHostCount() const noexcept { return static_cast<int>(hosts.size()); }
    VTestNetworkNamespace& getHost(int index) { return *hosts[static_cast<size_t>(index)]; }
    static juce::String getHostAddress(int index);
    static juce::String getBroadcastAddress() { return "192.0.2.255"; }

private:
    std::unique_ptr<VTestNetworkNamespace> bridge;
    std::vector<std::unique_ptr<VTestNetworkNamespace>> hosts;
    bool valid = false;
};

/** Moves the calling thread into a test namespace for its lifetime, so that sockets opened in between belong to
    that namespace; the thread's own namespace is restored by the destructor. */
class VScopedNetworkNamespaceEntry
{
public:
    explicit VScopedNetworkNamespaceEntry(const VTestNetworkNamespace& networkNamespace);
    /** A namespace known only by its name under /run/netns (the bare hosts of a VTestLargeNetwork). */
    explicit VScopedNetworkNamespaceEntry(const juce::String& namespaceName);
    ~VScopedNetworkNamespaceEntry();

    bool isEntered() const noexcept { return entered; }

private:
    int previousNamespace = -1;
    bool entered = false;

    JUCE_DECLARE_NON_COPYABLE(VScopedNetworkNamespaceEntry)
};
