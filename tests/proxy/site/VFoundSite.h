#pragma once

#include "net/VSimulatedSite.h"
#include "proxy/VCastorinDeviceProxyManager.h"
#include "proxy/VDesignTestImages.h"
#include "proxy/VProxyTestSupport.h"

#include <juce_core/juce_core.h>

#include <functional>

/** The manager hears the site's service while the object lives; it stops listening when the object goes, however
    the test ends, so that the running service never keeps a pointer to a deleted manager. */
class VScopedManagerListening
{
public:
    VScopedManagerListening(VSimulatedSite& site, VCastorinDeviceProxyManager& manager)
        : service(site.isReady() ? &site.getService() : nullptr), listener(manager)
    {
        if (service != nullptr)
            service->VaddDeviceListener(&listener);
    }
    ~VScopedManagerListening()
    {
        if (service != nullptr)
            service->VremoveDeviceListener(&listener);
    }

private:
    VCastorinService* const service;
    VCastorinDeviceProxyManager& listener;

    JUCE_DECLARE_NON_COPYABLE(VScopedManagerListening)
};

/** A simulated site (tools/devsim in network namespaces) whose devices a proxy manager finds, the device cache
    emptied first. The test thread is the message thread: it waits by running the message loop, on which new
    proxies are announced. */
struct VFoundSite
{
    /** discoverCount: how many devices (from 0) are found before the constructor returns (see discover). */
    explicit VFoundSite(const juce::StringArray& fields, int discoverCount = 1) : site(fields)
    {
        if (site.isReady() && discoverCount > 0)
            discover(discoverCount);
    }

    /** Asks for the device information and waits until the manager holds a proxy for each of the first count
        devices. */
    bool discover(int count, int timeoutMs = 5000)
    {
        if (! site.isReady() || ! site.getService().VsendDeviceInfoRequest())
            return false;
        return vpumpUntil([&] {
            for (int index = 0; index < count; ++index)
                if (manager.VgetDeviceProxy(VSimulatedSite::deviceIDOf(index)) == nullptr)
                    return false;
            return true;
        }, timeoutMs);
    }

    template <typename Proxy>
    Proxy* proxyOf(int index)
    {
        return dynamic_cast<Proxy*>(manager.VgetDeviceProxy(VSimulatedSite::deviceIDOf(index)));
    }

    /** How many transfers of that image kind the service reported as done. */
    int finishedTransfers(int32_t kind)
    {
        const juce::ScopedLock lock(site.deviceListener.lock);
        int count = 0;
        for (const auto& entry : site.deviceListener.progress)
            count += entry.flag == kind && entry.stepDone && entry.fraction == 1.0 ? 1 : 0;
        return count;
    }

    /** Asks for the device information again and waits until the record satisfies the predicate. */
    bool rediscoverUntil(VCastorinDeviceProxy& proxy, const std::function<bool(const VCastorinDeviceID&)>& predicate)
    {
        if (! site.getService().VsendDeviceInfoRequest())
            return false;
        return vpumpUntil([&] { return predicate(*proxy.VcopyDeviceRecord()); });
    }

    struct VEmptiedCache
    {
        VEmptiedCache() { vclearDeviceCache(); }
    } emptiedCache;   // before any proxy can read it
    VSimulatedSite site;
    VCastorinDeviceProxyManager manager { site.isReady() ? &site.getService() : nullptr };
    VScopedManagerListening listening { site, manager };   // after the manager: it stops listening first
};
