#include "support/VTestLargeNetwork.h"

#include <atomic>
#include <csignal>
#include <unistd.h>

namespace
{
constexpr int batchTimeoutMs = 180000;
std::atomic<int> networkCounter { 0 };
} // namespace

VTestLargeNetwork::VTestLargeNetwork(int hosts, const juce::String& purpose)
    : hostCount(juce::jlimit(1, maxHostCount, hosts))
{
    // Interface names stay within 15 characters: two letters, the tag and the host number.
    tag = juce::String(static_cast<int>(getpid()) % 1000) + "l" + juce::String(++networkCounter);
    scratch = juce::File::getSpecialLocation(juce::File::tempDirectory).getChildFile("tenoro-net-" + tag);
    if (hosts != hostCount)
        failure = "VTestLargeNetwork: at most " + juce::String(maxHostCount) + " hosts";
    else if (! VTestNetworkNamespace::isAvailable())
        failure = "VTestLargeNetwork: needs root and the ip tool";
    else
        valid = vmake(purpose);
}

VTestLargeNetwork::~VTestLargeNetwork()
{
    if (bareHostsMade > 0)
    {
        juce::String pids, names, removal;
        for (int index = 1; index <= bareHostsMade; ++index)
        {
            names << "netns pids " << vbareHostName(index) << "\n";
            removal << "netns delete " << vbareHostName(index) << "\n";
        }
        vrunBatch(names, nullptr, true, &pids);
        for (auto& pid : juce::StringArray::fromLines(pids))
            if (pid.trim().getIntValue() > 0)
                kill(static_cast<pid_t>(pid.trim().getIntValue()), SIGKILL);
        vrunBatch(removal, nullptr, true);
    }
    firstHost.reset();
    bridge.reset();   // its veth ends went with the hosts' namespaces
    scratch.deleteRecursively();
}

juce::String VTestLargeNetwork::getHostAddress(int index)
{
    return "198.18." + juce::String(index / 200) + "." + juce::String(10 + index % 200);
}

juce::String VTestLargeNetwork::getHostNamespaceName(int index) const
{
    return index == 0 ? firstHost->getName() : vbareHostName(index);
}

juce::String VTestLargeNetwork::vbareHostName(int index) const
{
    return "tn" + tag + "_" + juce::String(index);
}

juce::String VTestLargeNetwork::vhostEnd(int index) const
{
    return "vh" + tag + "x" + juce::String(index);
}

juce::String VTestLargeNetwork::vbridgeEnd(int index) const
{
    return "vs" + tag + "x" + juce::String(index);
}

bool VTestLargeNetwork::vrunBatch(const juce::String& lines, const VTestNetworkNamespace* inside, bool force,
                                  juce::String* output)
{
    static std::atomic<int> batchCounter { 0 };
    const auto file = scratch.getChildFile("batch" + juce::String(++batchCounter));
    if (! file.replaceWithText(lines))
        return false;
    juce::StringArray command { VTestNetworkNamespace::getIPTool() };
    if (force)
        command.add("-force");
    command.addArray({ "-batch", file.getFullPathName() });
    return inside != nullptr ? inside->run(command, output, batchTimeoutMs)
                             : VTestNetworkNamespace::runHost(command, output, batchTimeoutMs);
}

bool VTestLargeNetwork::vfail(const juce::String& text)
{
    failure = text;
    return false;
}

bool VTestLargeNetwork::vmake(const juce::String& purpose)
{
    if (! scratch.createDirectory())
        return vfail("VTestLargeNetwork: no scratch folder " + scratch.getFullPathName());
    const auto ip = VTestNetworkNamespace::getIPTool();
    const auto prefix = "/" + juce::String(getPrefixLength());

    bridge = std::make_unique<VTestNetworkNamespace>("br" + purpose);
    if (! bridge->isValid() || ! bridge->run({ ip, "link", "add", "br0", "type", "bridge" })
        || ! bridge->run({ ip, "link", "set", "br0", "up" }))
        return vfail("VTestLargeNetwork: the bridge could not be made");

    firstHost = std::make_unique<VTestNetworkNamespace>(purpose);
    juce::String firstEnd;
    if (! firstHost->connectTo(*bridge, getHostAddress(0) + prefix, {}, &firstEnd)
        || ! bridge->run({ ip, "link", "set", firstEnd, "master", "br0" }))
        return vfail("VTestLargeNetwork: the first host could not be joined");

    // The bare hosts and their veth pairs, made from the root namespace in one run; the count is kept before
    // the run so that the destructor removes what a run that failed half-way made.
    juce::String creation, ports, setup;
    for (int index = 1; index < hostCount; ++index)
    {
        creation << "netns add " << vbareHostName(index) << "\n"
                 << "link add " << vhostEnd(index) << " netns " << vbareHostName(index) << " type veth peer name "
                 << vbridgeEnd(index) << " netns " << bridge->getName() << "\n";
        ports << "link set dev " << vbridgeEnd(index) << " master br0 up\n";
        const auto hostFile = scratch.getChildFile("host" + juce::String(index));
        if (! hostFile.replaceWithText("link set lo up\naddr add " + getHostAddress(index) + prefix + " dev "
                                       + vhostEnd(index) + "\nlink set dev " + vhostEnd(index) + " up\n"))
            return vfail("VTestLargeNetwork: cannot write " + hostFile.getFullPathName());
        // Inside a batch, netns exec runs its command in a child of its own, so each host is one short process.
        setup << "netns exec " << vbareHostName(index) << " " << ip << " -batch " << hostFile.getFullPathName()
              << "\n";
    }
    bareHostsMade = hostCount - 1;
    if (bareHostsMade == 0)
        return true;
    juce::String output;
    if (! vrunBatch(creation, nullptr, false, &output))
        return vfail("VTestLargeNetwork: the hosts could not be made: " + output);
    if (! vrunBatch(ports, bridge.get(), false, &output))
        return vfail("VTestLargeNetwork: the bridge ports could not be joined: " + output);
    if (! vrunBatch(setup, nullptr, false, &output))
        return vfail("VTestLargeNetwork: the hosts' addresses could not be set: " + output);
    return true;
}
