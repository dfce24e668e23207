#include "support/VTestNetworkNamespace.h"

#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

namespace
{
std::atomic<int> namespaceCounter { 0 };

juce::String ipTool()
{
    for (auto path : { "/usr/sbin/ip", "/sbin/ip", "/usr/bin/ip", "/bin/ip" })
        if (juce::File(path).existsAsFile())
            return path;
    return {};
}

bool runProcess(const juce::StringArray& command, juce::String* output, int timeoutMs)
{
    juce::ChildProcess process;
    if (!process.start(command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
        return false;
    auto text = process.readAllProcessOutput();
    if (!process.waitForProcessToFinish(timeoutMs))
    {
        process.kill();
        return false;
    }
    if (output != nullptr)
        *output = text;
    return process.getExitCode() == 0;
}
} // namespace

VTestNetworkNamespace::VTestNetworkNamespace(const juce::String& purpose)
{
    // Short names: interface names derived from them must stay within 15 characters.
    const auto makeName = [&purpose] {
        return "tn" + juce::String(static_cast<int>(getpid()) % 100000) + "_" + juce::String(++namespaceCounter) + "_"
             + purpose.retainCharacters("abcdefghijklmnopqrstuvwxyz0123456789").substring(0, 8);
    };
    name = makeName();
    if (!isAvailable())
        return;
    // Process numbers come round again (often within minutes on a busy machine), and a test that was killed leaves
    // its namespaces behind: a name already taken is passed over for the next one.
    constexpr int attempts = 64;
    for (int attempt = 0; attempt < attempts && juce::File("/run/netns/" + name).exists(); ++attempt)
        name = makeName();
    valid = runHost({ ipTool(), "netns", "add", name })
         && run({ ipTool(), "link", "set", "lo", "up" });
}

VTestNetworkNamespace::~VTestNetworkNamespace()
{
    if (!valid && !juce::File("/run/netns/" + name).exists())
        return;
    juce::String pids;
    runHost({ ipTool(), "netns", "pids", name }, &pids);
    for (auto& pid : juce::StringArray::fromLines(pids))
        if (pid.trim().getIntValue() > 0)
            kill(static_cast<pid_t>(pid.trim().getIntValue()), SIGKILL);
    runHost({ ipTool(), "netns", "delete", name });
}

juce::String VTestNetworkNamespace::getIPTool()
{
    return ipTool();
}

bool VTestNetworkNamespace::isAvailable()
{
    return geteuid() == 0 && ipTool().isNotEmpty();
}

bool VTestNetworkNamespace::connectTo(VTestNetworkNamespace& other, const juce::String& localAddress,
                                      const juce::String& otherAddress, juce::String* otherEndName)
{
    if (!valid || !other.valid)
        return false;
    static std::atomic<int> linkCounter { 0 };
    const auto id = juce::String(static_cast<int>(getpid()) % 10000) + "x" + juce::String(++linkCounter);
    const auto localEnd = "va" + id;
    const auto otherEnd = "vb" + id;
    if (otherEndName != nullptr)
        *otherEndName = otherEnd;
    const auto ip = ipTool();
    return runHost({ ip, "link", "add", localEnd, "netns", name, "type", "veth", "peer", "name", otherEnd,
                     "netns", other.name })
        && (localAddress.isEmpty() || run({ ip, "addr", "add", localAddress, "dev", localEnd }))
        && run({ ip, "link", "set", localEnd, "up" })
        && (otherAddress.isEmpty() || other.run({ ip, "addr", "add", otherAddress, "dev", otherEnd }))
        && other.run({ ip, "link", "set", otherEnd, "up" });
}

juce::StringArray VTestNetworkNamespace::wrap(const juce::StringArray& command) const
{
    juce::StringArray wrapped { ipTool(), "netns", "exec", name };
    wrapped.addArray(command);
    return wrapped;
}

juce::String VTestNetworkNamespace::getMacOfAddress(const juce::String& address) const
{
    const auto ip = getIPTool();
    juce::String addresses, link;
    if (! run({ ip, "-o", "-4", "addr", "show" }, &addresses))
        return {};
    for (const auto& line : juce::StringArray::fromLines(addresses))
        if (line.contains(" " + address + "/"))
        {
            const auto device = juce::StringArray::fromTokens(line, " ", "")[1];
            if (! run({ ip, "-o", "link", "show", "dev", device }, &link))
                return {};
            return link.fromFirstOccurrenceOf("link/ether ", false, false).upToFirstOccurrenceOf(" ", false, false);
        }
    return {};
}

bool VTestNetworkNamespace::run(const juce::StringArray& command, juce::String* output, int timeoutMs) const
{
    return runProcess(wrap(command), output, timeoutMs);
}

bool VTestNetworkNamespace::runHost(const juce::StringArray& command, juce::String* output, int timeoutMs)
{
    return runProcess(command, output, timeoutMs);
}

VTestNetwork::VTestNetwork(int hostCount, const juce::String& purpose)
{
    bridge = std::make_unique<VTestNetworkNamespace>("br" + purpose);
    if (!bridge->isValid())
        return;
    const auto ip = ipTool();
    valid = bridge->run({ ip, "link", "add", "br0", "type", "bridge" })
         && bridge->run({ ip, "link", "set", "br0", "up" });
    for (int i = 0; i < hostCount && valid; ++i)
    {
        hosts.push_back(std::make_unique<VTestNetworkNamespace>(purpose));
        auto& host = *hosts.back();
        juce::String bridgeEnd;
        valid = host.connectTo(*bridge, getHostAddress(i) + "/24", {}, &bridgeEnd)
             && bridge->run({ ip, "link", "set", bridgeEnd, "master", "br0" });
    }
}

juce::String VTestNetwork::getHostAddress(int index)
{
    return "192.0.2." + juce::String(10 + index);
}

VScopedNetworkNamespaceEntry::VScopedNetworkNamespaceEntry(const VTestNetworkNamespace& networkNamespace)
    : VScopedNetworkNamespaceEntry(networkNamespace.isValid() ? networkNamespace.getName() : juce::String())
{
}

VScopedNetworkNamespaceEntry::VScopedNetworkNamespaceEntry(const juce::String& namespaceName)
{
    if (namespaceName.isEmpty())
        return;
    previousNamespace = open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
    const int target = open(("/run/netns/" + namespaceName).toRawUTF8(), O_RDONLY | O_CLOEXEC);
    if (previousNamespace >= 0 && target >= 0)
        entered = setns(target, CLONE_NEWNET) == 0;
    if (target >= 0)
        close(target);
}

VScopedNetworkNamespaceEntry::~VScopedNetworkNamespaceEntry()
{
    if (entered)
        setns(previousNamespace, CLONE_NEWNET);
    if (previousNamespace >= 0)
        close(previousNamespace);
}
