#pragma once

#include "compiler/VCurrentValueImage.h"
#include "net/V3rdPartyDSPServiceListener.h"
#include "net/VCastorinDSPServiceListener.h"
#include "net/VClock.h"
#include "net/VGenericDSPServiceListener.h"
#include "proxy/VDSPProxy.h"
#include "proxy/VDSPProxyChangeDelivery.h"
#include "proxy/VDSPProxyServices.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>

/** The registry of every DSP parameter proxy: one proxy per (device key, parameter key), made of the right
    family on the first request, fed with the values the device services report, deleted once no control
    uses it, and, while a project is online, the 3rd-party parameters polled every DSP_3RD_PARTY_PERIODIC_READ
    seconds (rounded up to the 5000 ms tick).

    A singleton made on first use (VgetInstance) and deleted by the main component at shutdown, after the
    worker pool; tests make managers of their own with their own services and clock. The listener operations
    run on the services' threads, the lookups on the message thread and on workers, the tick on the message
    thread; every access to the tables holds the manager lock, and proxies are made and deleted outside it.
    Lock order: the manager lock before the worker-pool lock, a proxy's state lock and the change delivery's lock.

    It listens to the processor-family and generic-protocol services (VinitialiseManager adds it to their lists,
    its destructor takes it out again) and implements the 3rd-party service's listener, which no service calls:
    the 3rd-party reads hand their values to the reading proxy.

    The proxies it has entered broadcast their changes through its change delivery, in batches. */
class VDSPProxyManager : public VCastorinDSPServiceListener,
                         public V3rdPartyDSPServiceListener,
                         public VGenericDSPServiceListener,
                         private juce::Timer
{
public:
    static constexpr int32_t tickPeriodMs = 5000;
    static constexpr int32_t castorinProxyDefinitionID = 310001;
    static constexpr int32_t thirdPartyProxyDefinitionID = 310002;
    static constexpr int32_t genericProxyDefinitionID = 310003;

    static VDSPProxyManager& VgetInstance();
    static void VdeleteInstance();
    static bool VhasInstance();

    VDSPProxyManager(VDSPProxyServices& services, VClock& clock);
    /** Leaves the services' listener lists when it joined them, then deletes every proxy once none of their
        commands runs any more. */
    ~VDSPProxyManager() override;

    /** Start-up: polling off, the poll count-down loaded, the manager added to the services' DSP listener
        lists and the 5000 ms timer started. */
    void VinitialiseManager();
    /** Polling on (an online project whose devices are ready) or off; reloads the poll count-down. */
    void VsetPeriodicRead(bool periodicRead);
    bool VisPeriodicRead() const noexcept { return periodicReadFlag.load(); }
    int32_t VgetPollCountDown() const noexcept { return pollCountDown.load(); }

    /** The shared proxy of the parameter, made when missing (also by two threads at once: only one is kept);
        null when the identity is of no known family or the factory fails. */
    VDSPProxy* VgetDSPProxy(int64_t deviceKey, const VDSPParameterID& identity);
    bool VhasDSPProxy(int64_t deviceKey, const VDSPParameterID& identity) const;
    /** Gets or makes the proxy and applies the value as a device value; the proxy is then initialised. */
    void VsetProxyValueFromDevice(const VDSPParameterID& identity, int32_t value);
    /** A full read of one device's values, whose identities carry the device key and their 64-bit keys: the
        device's proxies are looked up under one lock and each value is delivered to its proxy as a device value
        (ignored while a write of it is pending), the proxy then initialised. Parameters without a proxy get one,
        made outside the lock and entered with its value under one more lock; a refused creation skips the
        parameter. Every proxy made is appended to made with one user reference for the caller, taken before the
        lock is left so that no purge can take it meanwhile. Lock order: the manager lock, then a proxy's state
        lock; no worker is posted. */
    void VapplyDeviceValues(int64_t deviceKey, const VCurrentValueImage::VEntries& values,
                            juce::Array<VDSPProxy*>& made);
    /** Gets or makes the proxy and copies its value, under the manager lock (so the purge cannot take it
        meanwhile): how a generic proxy gathers its arguments on a worker. False when there is no proxy. */
    bool VgetDSPProxyValue(int64_t deviceKey, const VDSPParameterID& identity, juce::var& value);
    void VsetDeviceProxiesOnline(int64_t deviceKey, bool online);
    /** Appends copies of the identities of the device's proxies, those of module type one excepted. */
    void VgetDeviceParameterIDs(int64_t deviceKey, juce::OwnedArray<VDSPParameterID>& identities) const;
    int32_t VgetProxyCount() const;
    /** Where the proxies' changes wait for the message thread. */
    VDSPProxyChangeDelivery& VgetChangeDelivery() noexcept { return changeDelivery; }
    /** How often the manager lock has been taken: what the benchmarks weigh a read by. */
    int64_t VgetLockCount() const noexcept { return lockCount.load(std::memory_order_relaxed); }

    // --- the processor-family service's DSP listener -------------------------------------------------------
    void VDSPDataUpdated(int64_t deviceKey, const VDSPParameterID& parameter, uint32_t value) override;
    void VisDSPDeviceSubscribed(int64_t deviceKey, bool& subscribed) override;

    // --- the 3rd-party and generic-protocol services' listeners -------------------------------------------
    /** A 3rd-party value: only marks its proxy initialised. */
    void VDSPDataUpdated(const VDSPParameterID& parameter, int32_t unused) override;
    /** A generic-protocol value, applied to the parameter's proxy as a device value (ignored while a write of
        it is pending); with create, a parameter without a proxy gets an online, initialised one (holding the
        integer 0 until the next report). */
    void VDSPGenericDataUpdated(const VDSPGenericParameterID& parameter, const juce::var& value, bool create) override;

    /** Posts a read on every 3rd-party proxy. */
    void VpollThirdPartyParameters();

    /** One tick: the purge when one was asked for, then the poll count-down. The timer calls it; tests may. */
    void VtimerTick();

    /** Asked for by a proxy whose user count fell to 0; cleared by the purge. Process-wide. */
    static void VrequestPurge() noexcept;
    static bool VisPurgeRequested() noexcept;

private:
    using ParameterTable = std::map<int64_t, std::unique_ptr<VDSPProxy>>;

    void timerCallback() override { VtimerTick(); }
    juce::ScopedLock vlockTables() const
    {
        lockCount.fetch_add(1, std::memory_order_relaxed);
        return juce::ScopedLock(managerLock);
    }
    int32_t vpollPeriodMs() const;
    /** A new proxy of the identity's family, bound to it; null for an unknown family or a failing factory. */
    std::unique_ptr<VDSPProxy> vmakeProxy(int64_t deviceKey, const VDSPParameterID& identity, bool online);
    /** Enters the proxy unless another thread entered one for the key first: the one in the table. */
    VDSPProxy* venter(int64_t deviceKey, int64_t parameterKey, std::unique_ptr<VDSPProxy> proxy);
    VDSPProxy* vfind(int64_t deviceKey, int64_t parameterKey) const;
    /** Applies a device value to the proxy of the keys under the lock; false when there is none. */
    bool vapplyDeviceValue(int64_t deviceKey, int64_t parameterKey, const juce::var& value);
    void vpurge();

    VDSPProxyServices& services;
    VClock& clock;
    // Before the tables: it outlives every proxy, which forgets itself there when deleted.
    VDSPProxyChangeDelivery changeDelivery;

    mutable juce::CriticalSection managerLock;
    mutable std::atomic<int64_t> lockCount { 0 };
    std::map<int64_t, ParameterTable> deviceTable;
    std::atomic<bool> periodicReadFlag { false };
    std::atomic<int32_t> pollCountDown { 0 };
    bool registeredWithServices = false; // the message thread's start-up and shutdown

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDSPProxyManager)
};
