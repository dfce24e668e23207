#pragma once

// The Dante facade as the console runs it, for the tests and the benchmark: the monitoring processor pointed
// at a test's dantemonitor, the routing devices resolved by the test (or by DNS-SD), the browse on a scripted
// DNS-SD client (or the host's), with a recording network listener and a recording system error listener.

#include "dante/VDanteBase.h"
#include "dante/VDanteConmonProcessor.h"
#include "dante/VDanteProcessDeviceList.h"
#include "dante/VDanteRouteProcessor.h"
#include "dante/VFakeDnssd.h"
#include "dante/VFakeRoutingResolver.h"
#include "support/VTestWait.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

/** Every online and offline report, every interface update, in order, and the last subscription each receive
    channel reported (the facade passes it on the routing thread, which writes the process device). */
struct VRecordingNetworkListener : VDanteNetworkListener
{
    std::mutex lock;
    std::vector<std::pair<std::string, bool>> onlineReports;
    std::set<std::string> online;
    std::map<std::string, uint32_t> addresses;
    std::map<std::pair<std::string, int>, juce::String> subscriptions;
    std::map<std::string, std::string> macs, identities, versions, clocks; // the last report of each device

    static std::string vmacText(const uint8_t* mac)
    {
        return juce::String::toHexString(mac, 6, 1).replaceCharacter(' ', ':').toStdString();
    }

    void VdeviceOnlineStatusChangedHandler(const juce::String& name, bool isOnline) override
    {
        const std::lock_guard<std::mutex> hold(lock);
        onlineReports.emplace_back(name.toStdString(), isOnline);
        if (isOnline)
            online.insert(name.toStdString());
        else
            online.erase(name.toStdString());
    }

    void VdeviceInterfaceUpdateHandler(const juce::String& name, uint64_t, uint32_t, int index, const uint8_t* mac,
                                       uint32_t address) override
    {
        const std::lock_guard<std::mutex> hold(lock);
        if (index == 0)
            addresses[name.toStdString()] = address;
        if (index == 0 && mac != nullptr)
            macs[name.toStdString()] = vmacText(mac);
    }

    /** "vendor|model|product version". */
    void VdeviceManufacturerVersionsUpdateHandler(const juce::String& name, const juce::String& vendorName, uint64_t,
                                                  const juce::String& modelName, uint64_t,
                                                  const juce::String& productVersion) override
    {
        const std::lock_guard<std::mutex> hold(lock);
        identities[name.toStdString()] = (vendorName + "|" + modelName + "|" + productVersion).toStdString();
    }

    /** "model|software|firmware". */
    void VdeviceVersionsUpdateHandler(const juce::String& name, const juce::String& model, const juce::String& software,
                                      const juce::String& firmware, uint32_t) override
    {
        const std::lock_guard<std::mutex> hold(lock);
        versions[name.toStdString()] = (model + "|" + software + "|" + firmware).toStdString();
    }

    /** "servo <state> master <flag>", then " port <state>" once the interface's clock state is reported. */
    void VdeviceClockingUpdateHandler(const juce::String& name, uint32_t servoState, bool preferredMaster, uint32_t,
                                      uint32_t, uint16_t) override
    {
        const std::lock_guard<std::mutex> hold(lock);
        clocks[name.toStdString()] = "servo " + std::to_string(servoState) + " master " + (preferredMaster ? "1" : "0");
    }

    void VdeviceClockingStateUpdateHandler(const juce::String& name, int index, uint32_t portState) override
    {
        const std::lock_guard<std::mutex> hold(lock);
        if (index == 0)
            clocks[name.toStdString()] += " port " + std::to_string(portState);
    }

    /** The last report of the device in one of the maps above; empty when none came. */
    std::string reportOf(const std::map<std::string, std::string>& reports, const std::string& name)
    {
        const std::lock_guard<std::mutex> hold(lock);
        const auto found = reports.find(name);
        return found != reports.end() ? found->second : std::string();
    }

    void VdeviceDanteReceiveChannelConnectionChangedHandler(const juce::String& name, int channel,
                                                            const juce::String& subscription) override
    {
        const std::lock_guard<std::mutex> hold(lock);
        subscriptions[{ name.toStdString(), channel }] = subscription;
    }

    juce::String subscriptionOf(const std::string& name, int channel)
    {
        const std::lock_guard<std::mutex> hold(lock);
        const auto found = subscriptions.find({ name, channel });
        return found != subscriptions.end() ? found->second : juce::String();
    }

    size_t onlineCount()
    {
        const std::lock_guard<std::mutex> hold(lock);
        return online.size();
    }

    bool isOnline(const std::string& name)
    {
        const std::lock_guard<std::mutex> hold(lock);
        return online.count(name) != 0;
    }

    int reportsOf(const std::string& name, bool isOnline)
    {
        const std::lock_guard<std::mutex> hold(lock);
        int count = 0;
        for (const auto& report : onlineReports)
            count += report.first == name && report.second == isOnline ? 1 : 0;
        return count;
    }
};

struct VRecordingSystemErrors : VDanteSystemErrorListener
{
    std::mutex lock;
    std::vector<std::pair<int, std::string>> reports;

    void danteSystemError(int kind, const juce::String& text) override
    {
        const std::lock_guard<std::mutex> hold(lock);
        reports.emplace_back(kind, text.toStdString());
    }

    int count(int kind)
    {
        const std::lock_guard<std::mutex> hold(lock);
        int n = 0;
        for (const auto& report : reports)
            n += report.first == kind ? 1 : 0;
        return n;
    }
};

inline int vfreeUdpPort()
{
    const int probe = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t length = sizeof(address);
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(probe);
    return ntohs(address.sin_port);
}

// Its own polling loop for now: the end-to-end test whose device is dropped after eleven ping time-outs saw no
// drop within its bound through the shared wait, to be looked into.
inline bool vwaitFor(const std::function<bool()>& condition, int timeoutMs)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32>(timeoutMs);
    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;
        juce::Thread::sleep(20);
    }
    return true;
}

struct VDanteFacadeFixture
{
    VFakeRoutingResolver resolver;
    VFakeDnssd dnssd;
    VRecordingNetworkListener network;
    VRecordingSystemErrors errors;
    bool started = false;

    /** Starts the facade with the service at 127.0.0.1:servicePort. useHostDnssd: browse and resolve through
        the host's DNS-SD service (a test's private avahi-daemon) in place of the scripted ones. */
    void start(int servicePort, bool useHostDnssd = false)
    {
        aud_sockaddr server;
        aud_sockaddr_set_ipv4(&server, htonl(INADDR_LOOPBACK), static_cast<uint16_t>(servicePort));
        VDanteConmonProcessor::getInstance()->VsetServerAddress(server);
        auto* base = VDanteBase::getInstance();
        if (!useHostDnssd)
        {
            VDanteRouteProcessor::getInstance()->VsetResolver(resolver.table());
            base->VsetBrowseDnssd(&dnssd);
        }
        base->VaddDanteNetworkListener(&network);
        base->VaddDanteSystemErrorListener(&errors);
        base->VstartDanteProcessing();
        started = true;
    }

    void resolveAs(const juce::String& name, const juce::String& address)
    {
        const std::lock_guard<std::mutex> scope(resolver.lock);
        resolver.addresses[name.toStdString()] = address.toStdString();
    }

    /** As the browse thread reports a routing device. */
    static void browseAdds(const juce::String& name) { VDanteBase::getInstance()->VdanteBrowseDeviceNodeChangedHandler(name, 0); }

    static VDanteProcessDevice::Ptr device(const juce::String& name)
    {
        return VDanteProcessDeviceList::getInstance()->VgetProcessDevice(name);
    }

    void stop()
    {
        if (!started)
            return;
        started = false;
        // The console's order: the proxy manager first, then the processors, then the error listener.
        auto* base = VDanteBase::getInstance();
        base->VremoveDanteNetworkListener(&network);
        base->VstopDanteProcessing();
        base->VremoveDanteSystemErrorListener(&errors);
        VDanteBase::deleteInstance();
    }

    ~VDanteFacadeFixture() { stop(); }
};
