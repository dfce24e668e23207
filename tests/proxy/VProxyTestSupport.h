#pragma once

#include "core/settings/VSystemSettings.h"
#include "identities/VDSP3rdPartyParameterID.h"
#include "identities/VDSPCastorinParameterID.h"
#include "identities/VDSPGenericParameterID.h"
#include "proxy/VProxyProcessorPool.h"
#include "support/VTestLogCapture.h"
#include "support/VTestWait.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <functional>
#include <thread>

/** Runs the message loop of the test thread (the message thread) for a while. */
inline void vpumpMessages(int milliseconds = 30)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil(milliseconds);
}

/** Runs the message loop until the condition holds or the time (real, ms) is up; the condition's answer. */
inline bool vpumpUntil(const std::function<bool()>& condition, int timeoutMs = 5000)
{
    return vrunMessageLoopUntil(condition, timeoutMs);
}

/** Runs a call that may hang on this thread; when it has not returned after the time-out, `release` runs on a
    watchdog thread (it asks the threads the call waits for to stop, which ends the wait). True when the call
    returned in time, so that a test of a hang fails instead of hanging. */
inline bool vreturnsInTime(const std::function<void()>& call, const std::function<void()>& release, int timeoutMs = 10000)
{
    std::atomic<bool> returned { false }, released { false };
    std::thread watchdog([&] {
        for (int waited = 0; ! returned.load() && waited < timeoutMs; waited += 5)
            juce::Thread::sleep(5);
        if (! returned.load())
        {
            released.store(true);
            release();
        }
    });
    call();
    returned.store(true);
    watchdog.join();
    return ! released.load();
}

/** Lets the pooled commands finish (online and offline actions), so that no command outlives its proxy: the
    message loop runs until no command is queued or running, at most timeoutMs. */
inline bool vwaitForPooledCommands(int timeoutMs = 5000)
{
    auto& pool = VProxyProcessorPool::VgetInstance();
    return vpumpUntil([&pool] { return pool.VgetPendingCount() == 0; }, timeoutMs);
}

/** For the length of a scope, a fresh worker pool (the earlier one goes once its commands have run, so no
    worker waits for work) whose new workers' threads do not start. */
class VScopedFailingThreadStarts
{
public:
    VScopedFailingThreadStarts()
    {
        VProxyProcessorPool::VdeleteInstance();
        VProxyProcessorPool::VgetInstance().VsetThreadStarter([](VProxyProcessor&) { return false; });
    }
    ~VScopedFailingThreadStarts() { VProxyProcessorPool::VgetInstance().VsetThreadStarter(nullptr); }
};

class VActionRecorder : public juce::ActionListener
{
public:
    void actionListenerCallback(const juce::String& message) override { messages.add(message); }
    juce::StringArray messages;
};

class VChangeCounter : public juce::ChangeListener
{
public:
    void changeListenerCallback(juce::ChangeBroadcaster*) override { ++count; }
    int count = 0;
};

inline std::unique_ptr<VDSPCastorinParameterID> vmakeCastorinParameter(int64_t deviceID, uint16_t moduleID,
                                                                      uint8_t param)
{
    auto identity = std::make_unique<VDSPCastorinParameterID>();
    identity->VsetDevicePhysicalID(deviceID);
    identity->VsetModuleID(moduleID);
    identity->VsetParam(param);
    identity->VcomputeKey32();
    identity->VcomputeKey64();
    return identity;
}

inline std::unique_ptr<VDSP3rdPartyParameterID> vmakeThirdPartyParameter(const juce::String& address, uint32_t port,
                                                                        const juce::String& readText, bool readEnabled)
{
    auto identity = std::make_unique<VDSP3rdPartyParameterID>();
    identity->VsetIP(address);
    identity->VsetPort(port);
    bool changed = false;
    identity->VsetWriteText("SET", changed);
    identity->VsetReadText(readText, changed);
    identity->VsetReadEnabled(readEnabled, changed);
    identity->VcomputeKey32();
    identity->VcomputeKey64();
    return identity;
}

inline std::unique_ptr<VDSPGenericParameterID> vmakeGenericParameter(const juce::String& address, uint32_t key)
{
    auto identity = std::make_unique<VDSPGenericParameterID>();
    identity->VsetIP(address);
    identity->VsetDevicePhysicalID(VDSPGenericParameterID::VmakeDevicePhysicalID(address));
    bool changed = false;
    identity->VsetProtocol(7, changed);
    identity->VsetWriteMsgID(1, changed);
    identity->VaddKeyAttrUInt32(key);
    identity->VaddKeyAttrUInt32(0);
    identity->VcomputeKey32();
    identity->VcomputeKey64();
    return identity;
}

/** OFFLINE_TORANCE for the length of a test. */
class VScopedOfflineTolerance
{
public:
    explicit VScopedOfflineTolerance(int32_t ticks) : previous(VSystemSettings::getInstance().VgetOfflineTolerance())
    {
        VSystemSettings::getInstance().VsetOfflineTolerance(ticks);
    }
    ~VScopedOfflineTolerance() { VSystemSettings::getInstance().VsetOfflineTolerance(previous); }

private:
    int32_t previous;
};
