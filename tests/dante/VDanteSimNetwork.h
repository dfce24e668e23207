#pragma once

#include "dante/VAvahiTestDaemon.h"
#include "dante/VDanteFacadeFixture.h"
#include "dante/VDanteSimProcess.h"
#include "support/VTestNetworkNamespace.h"

#include <memory>
#include <vector>

/** A simulated Dante network for the end-to-end tests: dantesim routing devices on the remote host of an Avahi
    test daemon, each advertised as the browse finds real ones, and dantemonitor as the host's monitoring
    service with the facade started inside the daemon's namespace. The processes stop when it goes. */
class VDanteSimNetwork
{
public:
    explicit VDanteSimNetwork(VAvahiTestDaemon& daemonToUse) : daemon(daemonToUse) {}

    /** Starts a routing device with the name, port and channel counts (and further dantesim arguments) and
        advertises it; false when either fails. */
    bool vaddRoutingDevice(const juce::String& name, int port, int transmitCount, int receiveCount,
                           const juce::StringArray& moreArguments = {})
    {
        const auto remote = VAvahiTestDaemon::getRemoteAddress();
        juce::StringArray arguments { "--address", remote, "--port", juce::String(port), "--name", name,
                                      "--tx", juce::String(transmitCount), "--rx", juce::String(receiveCount) };
        arguments.addArray(moreArguments);
        devices.push_back(std::make_unique<VDanteSimProcess>(arguments, &daemon.getRemoteNamespace()));
        const juce::StringArray txt { "arcp_vers=2.7.19", "arcp_min=2.0.0", "router_vers=3.1.0", "mf=_00001DC1",
                                      "model=SIM4" };
        return devices.back()->isReady()
               && daemon.advertiseRoutingDevice(name, name.toLowerCase(), remote, port, txt);
    }

    /** Starts the monitoring service on the port and the facade that reads it; false when either fails. */
    bool vstartMonitoring(VDanteFacadeFixture& facade, int port = 8900)
    {
        service = std::make_unique<VDanteSimProcess>("dantemonitor", juce::StringArray { "--port", juce::String(port) },
                                                     &daemon.getDaemonNamespace());
        if (! service->isReady())
            return false;
        VScopedNetworkNamespaceEntry inside(daemon.getDaemonNamespace());
        if (! inside.isEntered())
            return false;
        facade.start(port, true);
        return true;
    }

private:
    VAvahiTestDaemon& daemon;
    std::vector<std::unique_ptr<VDanteSimProcess>> devices;
    std::unique_ptr<VDanteSimProcess> service;
};
