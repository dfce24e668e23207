#include "proxy/VDSPProxy.h"

#include "core/log/VDebugLog.h"
#include "proxy/VDSPProxyManager.h"

VDSPProxy::VDSPProxy()
    : proxyServices(&VDSPProxyServices::VgetNetworkServices()),
      proxyClock(&VProxyClock::VgetSystemClock()),
      wakeSignal(proxyClock->VcreateWakeSignal())
{
}

VDSPProxy::~VDSPProxy()
{
    // The manager deletes a proxy only when none of its commands runs.
    jassert(commandsInFlight.load() == 0);
}

void VDSPProxy::VattachServices(VDSPProxyServices& newServices, VProxyClock& newClock, VDSPProxyManager* newManager)
{
    proxyServices = &newServices;
    proxyClock = &newClock;
    owningManager = newManager;
    wakeSignal = proxyClock->VcreateWakeSignal();
}

void VDSPProxy::VobjectInitialize()
{
    {
        const juce::ScopedLock lock(stateLock);
        pendingState = idleState;
        currentValue = juce::var(0);
    }
    initialised.store(false);
    parameterID.reset();
    VBaseProxy::VobjectInitialize();
}

void VDSPProxy::vsetParameterID(std::unique_ptr<VDSPParameterID> identity)
{
    // The keys are computed here, once: workers and the manager then only read the identity.
    if (identity != nullptr)
        identity->VcomputeKey64();
    parameterID = std::move(identity);
}

bool VDSPProxy::VperformRemoteCommand(int32_t command)
{
    if (command != writeCommand && command != readCommand)
        return VBaseProxy::VperformRemoteCommand(command);
    if (command == writeCommand)
        vDSPWrite();
    else
    {
        {
            const juce::ScopedLock lock(stateLock);
            readWaiting = false;
        }
        vDSPRead();
    }
    // The last touch of the proxy by this command: the manager may delete it from here on.
    --commandsInFlight;
    return true;
}

bool VDSPProxy::VsetProxyOnline(bool online)
{
    if (!VBaseProxy::VsetProxyOnline(online))
        return false;
    if (!online)
        initialised.store(false);
    sendChangeMessage();
    return true;
}

void VDSPProxy::VinitializeDSPProxyObject(const VDSPParameterID& identity)
{
    juce::ignoreUnused(identity);
    userCount.store(0);
}

bool VDSPProxy::VsetValueWithInterval(const juce::var& newValue, bool force, int32_t intervalMs)
{
    sendInterval.store(intervalMs >= minimumIntervalMs && intervalMs <= maximumIntervalMs ? intervalMs : noInterval);
    return VupdateNetwork(newValue, force);
}

bool VDSPProxy::vpost(int32_t command)
{
    ++commandsInFlight;
    if (proxyServices->VpostProxyCommand(*this, command))
        return true;
    --commandsInFlight;
    return false;
}

bool VDSPProxy::VupdateNetwork(const juce::var& newValue, bool force)
{
    bool post = false;
    {
        const juce::ScopedLock lock(stateLock);
        if (!force && newValue.equalsWithSameType(currentValue))
            return true;
        switch (pendingState)
        {
            case idleState:
            case writeSendingState:
                currentValue = newValue;
                pendingState = writeQueuedState;
                if (writerActive)
                    wakeSignal->Vsignal(); // the running writer takes it after its throttle
                else
                    writerActive = post = true;
                break;
            case writeQueuedState:
                currentValue = newValue; // coalesced into the write that is queued
                break;
            default:
                return true; // a device value is being applied: it wins
        }
    }
    if (!post || vpost(writeCommand))
        return true;

    VDEBUG_LOG(error, "VDSPProxy->VupdateNetwork: No worker for the write. Value:" + newValue.toString());
    {
        const juce::ScopedLock lock(stateLock);
        writerActive = false;
        if (pendingState == writeQueuedState)
            pendingState = idleState;
    }
    sendChangeMessage();
    return false;
}

bool VDSPProxy::VvalueFromDevice(const juce::var& newValue)
{
    {
        const juce::ScopedLock lock(stateLock);
        if (newValue.equalsWithSameType(currentValue))
            return true;
        switch (pendingState)
        {
            case idleState:
                currentValue = newValue;
                pendingState = deviceUpdateState;
                break;
            case deviceUpdateState:
                currentValue = newValue; // an update is already on its way
                return true;
            default:
                return true; // the console's own write wins
        }
    }
    sendChangeMessage();
    const juce::ScopedLock lock(stateLock);
    if (pendingState == deviceUpdateState)
        pendingState = idleState;
    return true;
}

void VDSPProxy::VobtainDSPWriteCommandString(const juce::var&, juce::String& text)
{
    text = {};
}

void VDSPProxy::VobtainDSPReadCommandString(juce::String& text)
{
    text = {};
}

bool VDSPProxy::VreadProxyDSPValueFromNetwork()
{
    {
        const juce::ScopedLock lock(stateLock);
        if (readWaiting)
            return true;
        readWaiting = true;
    }
    if (vpost(readCommand))
        return true;
    const juce::ScopedLock lock(stateLock);
    readWaiting = false;
    return false;
}

void VDSPProxy::VsetValueInitialised()
{
    if (!initialised.exchange(true))
        sendChangeMessage();
}

void VDSPProxy::VremoveProxyUser()
{
    if (--userCount < 1)
    {
        userCount.store(0);
        VDSPProxyManager::VrequestPurge();
    }
}

juce::var VDSPProxy::VgetProxyValue() const
{
    const juce::ScopedLock lock(stateLock);
    return currentValue;
}

int32_t VDSPProxy::VgetPendingState() const
{
    const juce::ScopedLock lock(stateLock);
    return pendingState;
}

// --- the write worker --------------------------------------------------------------------------------------

void VDSPProxy::vthrottle()
{
    // The whole interval is slept, never the remainder: the device sees at most one write per interval.
    const int64_t now = proxyClock->VnowMs();
    const int32_t interval = sendInterval.load();
    const int32_t throttle = interval <= minimumIntervalMs ? defaultThrottleMs : interval;
    if (now < lastSendTime.load() + throttle)
        proxyClock->VsleepMs(throttle);
    lastSendTime.store(proxyClock->VnowMs());
}

bool VDSPProxy::VtakeQueuedValue(juce::var& queued)
{
    const juce::ScopedLock lock(stateLock);
    if (pendingState != writeQueuedState)
        return false;
    queued = currentValue;
    pendingState = writeSendingState;
    return true;
}

void VDSPProxy::VfinishWrite()
{
    {
        const juce::ScopedLock lock(stateLock);
        if (pendingState != writeSendingState && pendingState != idleState)
            return;
        pendingState = idleState;
    }
    sendChangeMessage();
}

bool VDSPProxy::vwriteNotSent(const char* reason, bool newerValueMayGo)
{
    {
        const juce::ScopedLock lock(stateLock);
        if (newerValueMayGo && pendingState == writeQueuedState)
            return true; // a newer value waits: it is tried in its turn
        if (pendingState == writeQueuedState || pendingState == writeSendingState)
            pendingState = idleState;
        writerActive = false;
    }
    VDEBUG_LOG(warning, juce::String("VDSPProxy->vDSPWrite: Write not sent, ") + reason + ". Parameter Key:"
                            + juce::String(parameterID != nullptr ? parameterID->VgetKey64() : 0));
    sendChangeMessage();
    return false;
}

bool VDSPProxy::vwaitAfterSend()
{
    const int64_t deadline = proxyClock->VnowMs() + ignoreWindowMs;
    for (;;)
    {
        const int64_t remaining = deadline - proxyClock->VnowMs();
        const bool woken = remaining > 0 && wakeSignal->Vwait(static_cast<int32_t>(remaining));
        bool finished = false;
        {
            const juce::ScopedLock lock(stateLock);
            if (pendingState == writeQueuedState)
                return true;
            if (!woken || proxyClock->VnowMs() >= deadline)
            {
                writerActive = false;
                if (pendingState == writeSendingState || pendingState == idleState)
                {
                    pendingState = idleState;
                    finished = true;
                }
                else
                    return false; // a device value is being applied; it ends in state 0 by itself
            }
        }
        if (finished)
        {
            sendChangeMessage();
            return false;
        }
        // Woken by a signal left from an earlier write: wait out the rest of the window.
    }
}

bool VDSPProxy::vDSPWrite()
{
    for (;;)
    {
        vthrottle();
        if (!vcheckWritePreconditions())
        {
            if (vwriteNotSent("preconditions failed", false))
                continue;
            return false;
        }
        juce::var queued;
        if (!VtakeQueuedValue(queued))
        {
            const juce::ScopedLock lock(stateLock);
            writerActive = false;
            return true;
        }
        vprepareSend();
        bool sent = false;
        {
            const juce::ScopedLock lock(sendLock);
            sent = vsendValue(queued);
        }
        if (!sent)
        {
            if (vwriteNotSent("send failed", true))
                continue;
            return false;
        }
        if (!vwaitAfterSend())
            return true;
    }
}
