#include "dante/VAvahiTestDaemon.h"
#include "support/VTestDisplay.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace
{
juce::String findProgram(const char* name)
{
    for (auto folder : { "/usr/sbin/", "/usr/bin/", "/sbin/", "/bin/" })
        if (juce::File(juce::String(folder) + name).existsAsFile())
            return juce::String(folder) + name;
    return {};
}
/** Removes the folder with the bus socket in it, which JUCE's recursive delete leaves (it is no plain file). */
void removeFolder(const juce::File& folder)
{
    std::error_code ignored;
    std::filesystem::remove_all(folder.getFullPathName().toStdString(), ignored);
}
} // namespace

bool VAvahiTestDaemon::isAvailable()
{
    return VTestNetworkNamespace::isAvailable() && findProgram("avahi-daemon").isNotEmpty()
        && findProgram("dbus-daemon").isNotEmpty() && findProgram("avahi-publish").isNotEmpty()
        && findProgram("unshare").isNotEmpty() && findProgram("dbus-send").isNotEmpty();
}

VAvahiTestDaemon::VAvahiTestDaemon()
{
    if (!isAvailable())
    {
        failure = "needs root, ip, unshare, dbus-daemon and avahi-daemon";
        return;
    }
    daemonNamespace = std::make_unique<VTestNetworkNamespace>("avahi");
    remoteNamespace = std::make_unique<VTestNetworkNamespace>("remote");
    if (!daemonNamespace->isValid() || !remoteNamespace->isValid()
        || !daemonNamespace->connectTo(*remoteNamespace, "192.0.2.1/24", getRemoteAddress() + "/24", &remoteVeth))
    {
        failure = "could not build the namespaces";
        return;
    }
    juce::String links;
    daemonNamespace->run({ "ip", "-o", "link", "show" }, &links);
    for (auto& line : juce::StringArray::fromLines(links))
        if (line.contains(": va"))
            veth = line.fromFirstOccurrenceOf(": ", false, false).upToFirstOccurrenceOf("@", false, false).trim();

    // libdbus reads the system bus address once per process, so every daemon of this process listens on the
    // same path (one daemon at a time).
    folder = juce::File::getSpecialLocation(juce::File::tempDirectory)
                 .getChildFile("tenoro-avahi-" + juce::String(static_cast<int>(getpid())));
    removeFolder(folder);
    folder.createDirectory();
    const auto bus = folder.getChildFile("bus").getFullPathName();
    folder.getChildFile("bus.conf").replaceWithText(
        "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
        "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
        "<busconfig><type>system</type><listen>unix:path=" + bus + "</listen><auth>EXTERNAL</auth>\n"
        "<policy context=\"default\"><allow user=\"*\"/><allow own=\"*\"/><allow send_destination=\"*\"/>"
        "<allow receive_sender=\"*\"/></policy></busconfig>\n",
        false, false, "\n");
    folder.getChildFile("avahi.conf").replaceWithText(
        "[server]\nhost-name=tenoro-test\ndomain-name=local\nuse-ipv4=yes\nuse-ipv6=no\nallow-interfaces=" + veth
        + "\nenable-dbus=yes\n[wide-area]\nenable-wide-area=no\n[publish]\npublish-hinfo=no\npublish-workstation=no\n"
          "publish-addresses=yes\n",
        false, false, "\n");
    // The daemon's run folder (pid file, socket) is a private tmpfs of its mount namespace.
    const auto log = folder.getChildFile("daemon.log").getFullPathName();
    folder.getChildFile("start.sh").replaceWithText(
        "exec > " + log + " 2>&1\n"
        "mount -t tmpfs tmpfs /run && mkdir -p /run/avahi-daemon /run/dbus || exit 1\n"
        "dbus-daemon --config-file=" + folder.getChildFile("bus.conf").getFullPathName() + " --nofork --nopidfile &\n"
        // the daemon starts once the bus answers, not merely once its socket file exists
        "for i in $(seq 1 100); do dbus-send --bus=unix:path=" + bus
        + " --dest=org.freedesktop.DBus --print-reply / org.freedesktop.DBus.GetId >/dev/null 2>&1 && break; "
          "sleep 0.1; done\n"
        "export DBUS_SYSTEM_BUS_ADDRESS=unix:path=" + bus + "\n"
        "exec avahi-daemon --file=" + folder.getChildFile("avahi.conf").getFullPathName()
        + " --no-chroot --no-drop-root --no-rlimits --no-proc-title\n",
        false, false, "\n");

    auto* daemon = new juce::ChildProcess();
    processes.add(daemon);
    if (veth.isEmpty()
        || !daemon->start(daemonNamespace->wrap({ findProgram("unshare"), "--mount", "--propagation", "private", "sh",
                                                  folder.getChildFile("start.sh").getFullPathName() }),
                          juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
    {
        failure = "could not start the daemon";
        return;
    }
    // Ready once the daemon answers on the bus.
    useFromThisProcess();
    running = vwaitUntil([&] {
        juce::ChildProcess probe;
        if (probe.start({ findProgram("avahi-browse"), "-at", "-p" }, juce::ChildProcess::wantStdErr)
            && probe.waitForProcessToFinish(3000) && probe.getExitCode() == 0)
            return true;
        probe.kill();
        return !daemon->isRunning(); // ended: no use asking again
    }, 30000) && daemon->isRunning();
    if (!running)
        failure = "the daemon did not come up (" + juce::String(daemon->isRunning() ? "running" : "ended, status "
                  + juce::String(daemon->getExitCode()) + " " + daemon->readAllProcessOutput()) + "): " + folder.getChildFile("daemon.log").loadFileAsString();
}

VAvahiTestDaemon::~VAvahiTestDaemon()
{
    for (auto* process : processes)
        process->kill();
    processes.clear();
    remoteNamespace.reset();
    daemonNamespace.reset();
    if (changedEnvironment)
    {
        if (hadBusAddress)
            setenv("DBUS_SYSTEM_BUS_ADDRESS", previousBusAddress.toRawUTF8(), 1);
        else
            unsetenv("DBUS_SYSTEM_BUS_ADDRESS");
    }
    removeFolder(folder);
}

void VAvahiTestDaemon::useFromThisProcess()
{
    if (!changedEnvironment)
    {
        const char* previous = std::getenv("DBUS_SYSTEM_BUS_ADDRESS");
        hadBusAddress = previous != nullptr;
        previousBusAddress = previous != nullptr ? previous : "";
        changedEnvironment = true;
    }
    setenv("DBUS_SYSTEM_BUS_ADDRESS", getBusAddress().toRawUTF8(), 1);
}

juce::ChildProcess* VAvahiTestDaemon::startInDaemonNamespace(const juce::StringArray& command)
{
    auto* process = new juce::ChildProcess();
    processes.add(process);
    return process->start(daemonNamespace->wrap(command), 0) ? process : nullptr;
}

juce::ChildProcess* VAvahiTestDaemon::startInRemoteNamespace(const juce::StringArray& command)
{
    auto* process = new juce::ChildProcess();
    processes.add(process);
    return process->start(remoteNamespace->wrap(command), juce::ChildProcess::wantStdOut) ? process : nullptr;
}

juce::String VAvahiTestDaemon::runInDaemonNamespace(const juce::StringArray& command, int timeoutMs)
{
    juce::String output;
    daemonNamespace->run(command, &output, timeoutMs);
    return output;
}

bool VAvahiTestDaemon::advertiseRoutingDevice(const juce::String& name, const juce::String& hostName,
                                              const juce::String& address, int port, const juce::StringArray& txt)
{
    const juce::String host = hostName + ".local";
    // -R: no reverse record, which would clash with the daemon's own for the same network
    if (startInDaemonNamespace({ findProgram("avahi-publish"), "-a", "-R", host, address }) == nullptr)
        return false;
    juce::StringArray service { findProgram("avahi-publish"), "-s", "-H", host, name, "_netaudio-arc._udp",
                                juce::String(port) };
    service.addArray(txt);
    return startInDaemonNamespace(service) != nullptr;
}

bool VAvahiTestDaemon::joinHost(VTestNetworkNamespace& host, const juce::String& address)
{
    if (remoteNamespace == nullptr || remoteVeth.isEmpty())
        return false;
    const auto ip = VTestNetworkNamespace::getIPTool();
    auto& remote = *remoteNamespace;
    if (! bridged)
    {
        const auto remoteAddress = getRemoteAddress() + "/24";
        bridged = remote.run({ ip, "link", "add", "br0", "type", "bridge" })
               && remote.run({ ip, "link", "set", "br0", "up" })
               && remote.run({ ip, "addr", "del", remoteAddress, "dev", remoteVeth })
               && remote.run({ ip, "link", "set", remoteVeth, "master", "br0" })
               && remote.run({ ip, "addr", "add", remoteAddress, "dev", "br0" });
        if (! bridged)
            return false;
    }
    juce::String bridgeEnd;
    return host.connectTo(remote, address, {}, &bridgeEnd) && remote.run({ ip, "link", "set", bridgeEnd, "master", "br0" });
}
