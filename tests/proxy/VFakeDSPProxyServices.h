#pragma once

#include "identities/VCastorinDeviceID.h"
#include "identities/VDSP3rdPartyParameterID.h"
#include "identities/VDSPGenericParameterID.h"
#include "net/VClock.h"
#include "proxy/VBaseProxy.h"
#include "proxy/VDSPProxyServices.h"
#include "proxy/VProxyProcessorPool.h"
#include "support/VTestWait.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

/** Services that record what the proxies asked for and answer what the test scripted. Posted commands run on
    threads of their own (or are held until the test releases them, or go to the real worker pool), each at
    once, so that a proxy's own order and locks are what keeps its commands apart; sends are stamped with the
    clock's time. */
class VFakeDSPProxyServices : public VDSPProxyServices
{
public:
    enum class VKind { castorin, thirdParty, genericTCP, genericUDP };

    struct VSend
    {
        VKind kind;
        int64_t time;
        juce::var value;
        int messageID = 0;
        juce::Array<juce::var> arguments;
    };

    explicit VFakeDSPProxyServices(VClock& timeSource) : clock(timeSource) {}
    ~VFakeDSPProxyServices() override { VjoinAll(); }

    // --- what the test scripts ----------------------------------------------------------------------------
    bool holdPosts = false;
    bool usePool = false;
    std::atomic<bool> failPosts { false };
    std::atomic<bool> failSends { false };
    std::atomic<bool> knowsDevice { true };
    std::atomic<bool> deviceOnline { false };
    std::atomic<bool> readSucceeds { true };
    std::atomic<int32_t> readValue { 0 };
    bool bindProtocol = true;
    VGenericProtocolBinding binding;

    // --- what the test reads ------------------------------------------------------------------------------
    std::atomic<int> postCount { 0 };   // the commands posted, not counting the resumed steps of a write
    std::atomic<int> resumeCount { 0 };
    std::atomic<int> readCount { 0 };
    std::atomic<int> maximumConcurrentSends { 0 };

    std::vector<VSend> VgetSends()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return sends;
    }
    std::set<int64_t> VgetMessageFilter()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return messageFilter;
    }
    int ValiveCount() const { return alive.load(); }

    /** Starts the held commands. */
    void VreleaseHeld()
    {
        std::vector<std::pair<VBaseProxy*, int32_t>> toRun;
        {
            const std::lock_guard<std::mutex> lock(mutex);
            toRun.swap(held);
        }
        for (auto& entry : toRun)
            vstart(*entry.first, entry.second);
    }

    /** Waits (real time, at most 10 s) until every started command has returned. */
    bool VwaitForIdle()
    {
        return vwaitUntil([this] { return alive.load() == 0; }, 10000);
    }

    void VjoinAll()
    {
        std::vector<std::thread> toJoin;
        {
            const std::lock_guard<std::mutex> lock(mutex);
            toJoin.swap(threads);
        }
        for (auto& thread : toJoin)
            thread.join();
    }

    // --- VDSPProxyServices ---------------------------------------------------------------------------------
    bool VpostProxyCommand(VBaseProxy& proxy, int32_t command) override
    {
        if (failPosts.load())
            return false;
        ++postCount;
        if (usePool)
            return VProxyProcessorPool::VgetInstance().VpostCommand(&proxy, command, {}, 0);
        if (holdPosts)
        {
            const std::lock_guard<std::mutex> lock(mutex);
            held.emplace_back(&proxy, command);
            return true;
        }
        vstart(proxy, command);
        return true;
    }

    void VholdProxyCommand(VBaseProxy&) override
    {
        if (usePool)
            VProxyProcessorPool::VholdCommand();
    }
    /** A resumed step is never held back by the test: it goes on with what the test released. */
    bool VresumeProxyCommand(VBaseProxy& proxy, int32_t command) override
    {
        ++resumeCount;
        if (usePool)
            return VProxyProcessorPool::VgetInstance().VresumeCommand(&proxy, command, {}, 0);
        if (failPosts.load())
            return false;
        vstart(proxy, command);
        return true;
    }

    bool VcopyCastorinDeviceRecord(int64_t deviceID, VCastorinDeviceID& record) override
    {
        if (!knowsDevice.load())
            return false;
        record.VsetID(deviceID);
        return true;
    }
    bool VisCastorinDeviceOnline(int64_t) override { return deviceOnline.load(); }

    bool VsendCastorinDSPWrite(const VCastorinDeviceID&, const VDSPParameterID&, uint32_t value) override
    {
        return vrecord(VKind::castorin, juce::var(static_cast<int>(value)));
    }
    bool VsendCastorinDSPRead(const VCastorinDeviceID&, const VDSPParameterID&, uint32_t& value) override
    {
        ++readCount;
        value = static_cast<uint32_t>(readValue.load());
        return readSucceeds.load();
    }
    void VobtainCastorinDSPWriteText(const VCastorinDeviceID&, const VDSPParameterID&, uint32_t value,
                                     juce::String& text) override
    {
        text = "write " + juce::String(value);
    }
    void VobtainCastorinDSPReadText(const VCastorinDeviceID&, const VDSPParameterID&, juce::String& text) override
    {
        text = "read";
    }
    void VaddMessageFilterDevice(int64_t deviceKey) override
    {
        const std::lock_guard<std::mutex> lock(mutex);
        messageFilter.insert(deviceKey);
    }
    void VremoveMessageFilterDevice(int64_t deviceKey) override
    {
        const std::lock_guard<std::mutex> lock(mutex);
        messageFilter.erase(deviceKey);
    }
    void VregisterDSPListeners(VDSPProxyManager&) override { ++listenerRegistrations; }
    std::atomic<int> listenerRegistrations { 0 };

    bool VsendThirdPartyDSPWrite(const VDSP3rdPartyParameterID&, const juce::MemoryBlock& bytes) override
    {
        return vrecord(VKind::thirdParty, juce::var(bytes));
    }
    bool VsendThirdPartyDSPRead(const VDSP3rdPartyParameterID&, const juce::MemoryBlock&, int32_t& value) override
    {
        ++readCount;
        value = readValue.load();
        return readSucceeds.load();
    }
    bool VtestThirdPartyDSPRead(VDSP3rdPartyParameterID& parameter, const juce::MemoryBlock& request) override
    {
        parameter.VsetLastSentBytes(request);
        return true;
    }
    bool VtestThirdPartyDSPWrite(VDSP3rdPartyParameterID& parameter, const juce::MemoryBlock& bytes) override
    {
        parameter.VsetLastSentBytes(bytes);
        return true;
    }
    bool VtestThirdPartyConnection(VDSP3rdPartyParameterID&) override { return !failSends.load(); }

    bool VbindGenericProtocol(const VDSPGenericParameterID&, VGenericProtocolBinding& bound) override
    {
        if (!bindProtocol)
            return false;
        bound = binding;
        return true;
    }
    bool VsendGenericDSPTCPCommand(const VGenericProtocolBinding&, int32_t messageID, int32_t,
                                   const VDSPGenericParameterID&, const juce::Array<juce::var>& arguments,
                                   const juce::var& value) override
    {
        if (value.isVoid())
            ++readCount;
        return vrecord(VKind::genericTCP, value, messageID, arguments);
    }
    bool VsendGenericDSPUDPCommand(const VGenericProtocolBinding&, int32_t messageID, const VDSPGenericParameterID&,
                                   const juce::Array<juce::var>& arguments, const juce::var& value) override
    {
        if (value.isVoid())
            ++readCount;
        return vrecord(VKind::genericUDP, value, messageID, arguments);
    }

private:
    void vstart(VBaseProxy& proxy, int32_t command)
    {
        ++alive; // counted before the thread runs, so that a waiting test sees it
        const std::lock_guard<std::mutex> lock(mutex);
        threads.emplace_back([this, &proxy, command] {
            proxy.VperformRemoteCommand(command);
            --alive;
        });
    }

    bool vrecord(VKind kind, const juce::var& value, int messageID = 0, const juce::Array<juce::var>& arguments = {})
    {
        const int concurrent = ++sending;
        int seen = maximumConcurrentSends.load();
        while (concurrent > seen && !maximumConcurrentSends.compare_exchange_weak(seen, concurrent))
        {
        }
        const bool ok = !failSends.load();
        if (ok)
        {
            const std::lock_guard<std::mutex> lock(mutex);
            sends.push_back({ kind, clock.VnowMs(), value, messageID, arguments });
        }
        --sending;
        return ok;
    }

    VClock& clock;
    std::mutex mutex;
    std::vector<VSend> sends;
    std::set<int64_t> messageFilter;
    std::vector<std::pair<VBaseProxy*, int32_t>> held;
    std::vector<std::thread> threads;
    std::atomic<int> alive { 0 };
    std::atomic<int> sending { 0 };
};
