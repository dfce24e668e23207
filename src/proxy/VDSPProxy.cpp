#include "proxy/VDSPProxy.h"

#include "core/log/VDebugLog.h"
#include "proxy/VDSPProxyChangeDelivery.h"
#include "proxy/VDSPProxyManager.h"

VDSPProxy::VDSPProxy()
    : proxyServices(&VDSPProxyServices::VgetNetworkServices()),
      proxyClock(&VClock::VgetSystemClock()),
      alarm(proxyClock->VcreateAlarm([this] { vresumeParked(); }))
{
}

VDSPProxy::~VDSPProxy()
{
    // The manager deletes a proxy only when none of its commands runs.
    jassert(commandsInFlight.load() == 0);
    if (auto* delivery = changeDelivery.load())
        delivery->VforgetProxy(*this);
}

void VDSPProxy::vbroadcastChange()
{
    if (auto* delivery = changeDelivery.load())
        delivery->VproxyChanged(*this);
    else
        sendChangeMessage();
}

void VDSPProxy::VattachServices(VDSPProxyServices& newServices, VClock& newClock, VDSPProxyManager* newManager)
{
    proxyServices = &newServices;
    proxyClock = &newClock;
    owningManager = newManager;
    alarm = proxyClock->VcreateAlarm([this] { vresumeParked(); });
}

void VDSPProxy::VobjectInitialize()
{
    {
        const juce::ScopedLock lock(stateLock);
        pendingState = idleState;
        currentValue = juce::var(0);
        deviceValue = currentValue;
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
    vbroadcastChange();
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

void VDSPProxy::vparkLocked(VWriterPhase phase, int32_t delayMs)
{
    writerPhase = phase;
    ++commandsInFlight; // the alarm's, until its step is posted
    proxyServices->VholdProxyCommand(*this);
    alarm->Varm(delayMs);
}

void VDSPProxy::vresumeParked()
{
    // The alarm's count goes over to the step it posts: counted down here, it would leave a moment in which the
    // write has run and the pool has shut down, yet the proxy still counts a command of its own.
    if (!proxyServices->VresumeProxyCommand(*this, writeCommand))
    {
        VDEBUG_LOG(error, "VDSPProxy->vDSPWrite: No worker to go on with the write. Parameter Key:"
                              + juce::String(parameterID != nullptr ? parameterID->VgetKey64() : 0));
        {
            const juce::ScopedLock lock(stateLock);
            writerPhase = VWriterPhase::none;
            if (pendingState == writeQueuedState || pendingState == writeSendingState)
                pendingState = idleState;
        }
        vbroadcastChange();
        // The last touch of the proxy by the alarm: the manager may delete it from here on.
        --commandsInFlight;
    }
}

bool VDSPProxy::VupdateNetwork(const juce::var& newValue, bool force)
{
    bool post = false;
    bool cutWindowShort = false;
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
                if (writerPhase == VWriterPhase::none)
                {
                    writerPhase = VWriterPhase::starting;
                    post = true;
                }
                // A writer in its ignore window goes on at once (it then keeps the throttle); one that runs or
                // waits for its throttle takes the value when it gets there.
                else if (writerPhase == VWriterPhase::windowOpen)
                    cutWindowShort = alarm->Vdisarm();
                break;
            case writeQueuedState:
                currentValue = newValue; // coalesced into the write that is queued
                break;
            default:
                return true; // a device value is being applied: it wins
        }
    }
    if (cutWindowShort)
        vresumeParked();
    if (!post || vpost(writeCommand))
        return true;

    VDEBUG_LOG(error, "VDSPProxy->VupdateNetwork: No worker for the write. Value:" + newValue.toString());
    {
        const juce::ScopedLock lock(stateLock);
        writerPhase = VWriterPhase::none;
        if (pendingState == writeQueuedState)
            pendingState = idleState;
    }
    vbroadcastChange();
    return false;
}

bool VDSPProxy::VvalueFromDevice(const juce::var& newValue)
{
    bool applying = false;
    {
        const juce::ScopedLock lock(stateLock);
        if (newValue.equalsWithSameType(currentValue))
            return true;
        switch (pendingState)
        {
            case idleState:
                currentValue = newValue;
                deviceValue = newValue;
                pendingState = deviceUpdateState;
                applying = true;
                break;
            case deviceUpdateState:
                // Another thread applies a value: this one is broadcast too, since that broadcast may already
                // have been taken with the older value.
                currentValue = newValue;
                deviceValue = newValue;
                break;
            default:
                return true; // the console's own write wins
        }
    }
    vbroadcastChange();
    if (! applying)
        return true;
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
        vbroadcastChange();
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

// --- the writer -------------------------------------------------------------------------------------------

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
    vbroadcastChange();
}

bool VDSPProxy::vwriteNotSent(const char* reason, bool newerValueMayGo)
{
    {
        const juce::ScopedLock lock(stateLock);
        if (newerValueMayGo && pendingState == writeQueuedState)
            return true; // a newer value waits: it is tried in its turn
        if (pendingState == writeQueuedState || pendingState == writeSendingState)
            pendingState = idleState;
        writerPhase = VWriterPhase::none;
    }
    VDEBUG_LOG(warning, juce::String("VDSPProxy->vDSPWrite: Write not sent, ") + reason + ". Parameter Key:"
                            + juce::String(parameterID != nullptr ? parameterID->VgetKey64() : 0));
    vbroadcastChange();
    return false;
}

bool VDSPProxy::vDSPWrite()
{
    {
        bool windowPassed = false;
        const juce::ScopedLock lock(stateLock);
        switch (writerPhase)
        {
            case VWriterPhase::starting:
            case VWriterPhase::throttling:
                break;
            case VWriterPhase::windowOpen:
                if (pendingState == writeQueuedState)
                    break; // a newer value cut the window short
                writerPhase = VWriterPhase::none;
                if (pendingState == deviceUpdateState)
                    return true; // a device value is being applied; it ends in state 0 by itself
                pendingState = idleState;
                windowPassed = true;
                break;
            case VWriterPhase::none:
            case VWriterPhase::running:
                return true; // no step of this writer waits for this run
        }
        if (windowPassed)
        {
            const juce::ScopedUnlock unlocked(stateLock);
            vbroadcastChange();
            return true;
        }
        writerPhase = VWriterPhase::running;
    }

    for (;;)
    {
        // The whole interval is waited, never the remainder: the device sees at most one write per interval.
        const int64_t now = proxyClock->VnowMs();
        const int32_t interval = sendInterval.load();
        const int32_t throttle = interval <= minimumIntervalMs ? defaultThrottleMs : interval;
        if (now < lastSendTime.load() + throttle)
        {
            const juce::ScopedLock lock(stateLock);
            vparkLocked(VWriterPhase::throttling, throttle);
            return true;
        }
        lastSendTime.store(now);

        if (!vcheckWritePreconditions())
            return vwriteNotSent("preconditions failed", false);
        juce::var queued;
        if (!VtakeQueuedValue(queued))
        {
            const juce::ScopedLock lock(stateLock);
            writerPhase = VWriterPhase::none;
            return true;
        }
        vprepareSend();
        bool sent = false;
        bool refused = false;
        {
            const juce::ScopedLock lock(sendLock);
            valueRefused = false;
            sent = vsendValue(queued);
            refused = !sent && valueRefused;
        }
        if (!sent)
        {
            if (refused)
            {
                // The device never saw the value: the controls go back to what it has (vwriteNotSent tells them),
                // unless a newer value waits to be tried.
                const juce::ScopedLock lock(stateLock);
                if (pendingState == writeSendingState)
                    currentValue = deviceValue;
            }
            if (vwriteNotSent("send failed", true))
                continue;
            return false;
        }
        const juce::ScopedLock lock(stateLock);
        deviceValue = queued;
        if (pendingState == writeQueuedState)
            continue; // a newer value came during the send: it goes after the throttle
        vparkLocked(VWriterPhase::windowOpen, ignoreWindowMs);
        return true;
    }
}
