#pragma once

#include "support/VTestNetworkNamespace.h"

#include <juce_core/juce_core.h>
#include <memory>

/** An avahi-daemon of a test's own: it runs in a network namespace joined by a veth pair to a second namespace
    (the "remote" host, 192.0.2.2), serves only that veth (allow-interfaces), talks to a private D-Bus daemon
    whose socket lives in a temporary folder, and keeps its run folder in a mount namespace of its own, so
    nothing reaches the machine's real interfaces, system bus or /run. Clients in this process reach it once
    useFromThisProcess has pointed DBUS_SYSTEM_BUS_ADDRESS at the private bus. Everything is stopped by the
    destructor (the namespaces take their processes with them). */
class VAvahiTestDaemon
{
public:
    VAvahiTestDaemon();
    ~VAvahiTestDaemon();

    static bool isAvailable();

    bool isRunning() const noexcept { return running; }
    VTestNetworkNamespace& getDaemonNamespace() { return *daemonNamespace; }
    VTestNetworkNamespace& getRemoteNamespace() { return *remoteNamespace; }
    static juce::String getRemoteAddress() { return "192.0.2.2"; }
    juce::String getBusAddress() const { return "unix:path=" + folder.getChildFile("bus").getFullPathName(); }
    const juce::String& getFailure() const noexcept { return failure; }

    /** Sets DBUS_SYSTEM_BUS_ADDRESS for this process (restored by the destructor). */
    void useFromThisProcess();

    /** Starts a program inside the daemon's namespace (avahi-publish, avahi-browse) and keeps it running. */
    juce::ChildProcess* startInDaemonNamespace(const juce::StringArray& command);
    juce::ChildProcess* startInRemoteNamespace(const juce::StringArray& command);

    /** Advertises a routing device from the daemon's host with avahi-publish, as a device at address would
        advertise itself: hostName (".local" added) as an address record, and the device's "_netaudio-arc._udp"
        service on that host and port with the TXT strings ("key=value"). The records last until the destructor;
        false when avahi-publish could not be started. */
    bool advertiseRoutingDevice(const juce::String& name, const juce::String& hostName, const juce::String& address,
                                int port, const juce::StringArray& txt);

    /** Joins another host to the segment of the daemon and the remote host, with its address ("192.0.2.11/24"):
        the remote host's end of the daemon's link becomes a port of a bridge there (keeping the remote address), and
        the host is linked to that bridge. The daemon's namespace keeps its one interface, so a program there sees
        the remote host and every joined host on one segment. False when a step failed. */
    bool joinHost(VTestNetworkNamespace& host, const juce::String& address);

    /** Runs a program in the daemon's namespace to its end and returns its output. */
    juce::String runInDaemonNamespace(const juce::StringArray& command, int timeoutMs);

private:
    std::unique_ptr<VTestNetworkNamespace> daemonNamespace;
    std::unique_ptr<VTestNetworkNamespace> remoteNamespace;
    juce::File folder;
    juce::String veth;
    juce::String remoteVeth;
    bool bridged = false;
    juce::OwnedArray<juce::ChildProcess> processes;
    juce::String previousBusAddress;
    bool hadBusAddress = false;
    bool changedEnvironment = false;
    bool running = false;
    juce::String failure;

    JUCE_DECLARE_NON_COPYABLE(VAvahiTestDaemon)
};
