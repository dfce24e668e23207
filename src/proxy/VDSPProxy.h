#pragma once

#include "identities/VDSPParameterID.h"
#include "net/VClock.h"
#include "proxy/VBaseProxy.h"
#include "proxy/VDSPProxyServices.h"

#include <atomic>
#include <cstdint>
#include <memory>

class VCastorinDeviceID;
class VDSPProxyChangeDelivery;

/** The live mirror of one controllable DSP parameter of a device, shared by every control that shows it (the
    manager keeps one per device and parameter key). It holds the current value, turns control gestures into
    throttled, coalesced writes on a pooled worker, turns device reports and reads into value changes, and
    tells the controls by a change broadcast: once its manager has entered it, through the manager's change
    delivery (in batches, at most twice a screen frame); before that, and for a proxy made outside a manager, by
    its own change message.

    Writes: at most one write per interval (100 ms when none is given) and one at a time; values that come
    faster are coalesced into the newest. A proxy has one writer at a time: it runs in steps on pooled workers,
    and between two steps (the throttle, the ignore window) it holds no worker but waits on an alarm of the
    clock, so a gesture never takes more than one worker and many proxies moving at once share a bounded pool.
    A new value during the ignore window cuts it short. Device values are ignored from the moment a write is
    queued until 200 ms after it was sent. A write that cannot be sent leaves the proxy ready for the next
    value; a write refused because its value does not fit the device's field takes the proxy back to the value the
    device was last known to have.

    Owned by VDSPProxyManager, which deletes it only when no control uses it and no command of it is running.
    Controls call the value operations on the message thread, the manager feeds device values on the
    services' threads, workers write and read; the state lock makes every state change atomic with its value
    change, and the send lock keeps the service calls of one proxy apart. */
class VDSPProxy : public VBaseProxy
{
public:
    static constexpr int32_t writeCommand = 100;
    static constexpr int32_t readCommand = 101;

    /** The pending-write states. */
    static constexpr int32_t idleState = 0;
    static constexpr int32_t writeQueuedState = 1;
    static constexpr int32_t deviceUpdateState = 2;
    static constexpr int32_t writeSendingState = 3;

    static constexpr int32_t noInterval = -1;
    static constexpr int32_t defaultThrottleMs = 100;
    static constexpr int32_t minimumIntervalMs = 100;
    static constexpr int32_t maximumIntervalMs = 2000;
    /** How long after a send device values are still ignored. */
    static constexpr int32_t ignoreWindowMs = 200;

    VDSPProxy();
    ~VDSPProxy() override;

    /** State 0, the integer 0, not initialised, no identity, offline; then the base initialisation. */
    void VobjectInitialize() override;

    /** Refused: a parameter proxy posts its own commands. */
    bool VprocessRemoteCommand(int32_t, int32_t, juce::var, juce::var, juce::var, juce::var, juce::var, juce::var,
                               juce::var, juce::var) override { return false; }
    bool VprocessRemoteCommand(int32_t, int32_t, juce::var, juce::var, juce::var, juce::var, juce::var, juce::var,
                               juce::var) override { return false; }
    bool VprocessRemoteCommand(int32_t, int32_t, juce::var, juce::var, juce::var, juce::var, juce::var,
                               juce::var) override { return false; }
    bool VprocessRemoteCommand(int32_t, int32_t, juce::var, juce::var, juce::var, juce::var, juce::var) override
    {
        return false;
    }
    bool VprocessRemoteCommand(int32_t, int32_t, juce::var, juce::var, juce::var, juce::var) override { return false; }
    bool VprocessRemoteCommand(int32_t, int32_t, juce::var, juce::var, juce::var) override { return false; }
    bool VprocessRemoteCommand(int32_t, int32_t, juce::var, juce::var) override { return false; }
    bool VprocessRemoteCommand(int32_t, int32_t, juce::var) override { return false; }
    bool VprocessRemoteCommand(int32_t, int32_t) override { return false; }

    using VBaseProxy::VperformRemoteCommand;
    /** 100 writes, 101 reads; both answer true whatever the write or read gave. */
    bool VperformRemoteCommand(int32_t command) override;

    /** A changed flag is stored (going offline clears the initialised flag) and broadcast. */
    bool VsetProxyOnline(bool online) override;

    /** Binds the proxy to a copy of the identity (per family); the base resets the user count to 0. */
    virtual void VinitializeDSPProxyObject(const VDSPParameterID& identity);

    /** Keeps the interval when it lies within 100 to 2000 ms (else none), then VupdateNetwork. */
    virtual bool VsetValueWithInterval(const juce::var& value, bool force, int32_t intervalMs);

    /** A value set by a control: queued and written (coalesced with the values queued before it). An equal
        value is not sent unless forced; a value arriving while a device value is applied is dropped. False
        when no worker could be posted; the proxy is then ready for the next value. */
    virtual bool VupdateNetwork(const juce::var& value, bool force);

    /** A value reported or read from the device: applied and broadcast unless a write is pending. */
    virtual bool VvalueFromDevice(const juce::var& value);

    /** The bytes of the write or read message as text; empty in the base. */
    virtual void VobtainDSPWriteCommandString(const juce::var& value, juce::String& text);
    virtual void VobtainDSPReadCommandString(juce::String& text);

    /** Copies the owning device's identity record (looked up by id at each call, never cached); false when
        there is none, and always for the parameters of devices without a record. */
    virtual bool VobtainDeviceID(VCastorinDeviceID& record) = 0;

    /** Posts a read (command 101) on a worker; a read already waiting for its worker takes this request too.
        False when no worker was obtained. */
    bool VreadProxyDSPValueFromNetwork();

    /** Sets the initialised flag and broadcasts, once. */
    void VsetValueInitialised();
    bool VisValueInitialised() const noexcept { return initialised.load(); }

    bool VisProxyInUse() const noexcept { return userCount.load() > 0; }
    void VaddProxyUser() noexcept { ++userCount; }
    /** One user less; at 0 the manager's purge is asked for. */
    void VremoveProxyUser();
    int32_t VgetProxyUserCount() const noexcept { return userCount.load(); }

    /** The value, taken under the state lock. */
    juce::var VgetProxyValue() const;
    int32_t VgetPendingState() const;
    int32_t VgetSendInterval() const noexcept { return sendInterval.load(); }
    /** Whether a command of the proxy is posted, running or waiting for its alarm (the manager does not delete
        it then). */
    bool VhasCommandsInFlight() const noexcept { return commandsInFlight.load() > 0; }

    /** The bound identity; null until bound. Read-only once bound. */
    const VDSPParameterID* VgetParameterID() const noexcept { return parameterID.get(); }

    /** The services, clock and manager the proxy works with (the manager gives its own to the proxies it
        makes; a proxy made elsewhere uses the network services, the system clock and the manager singleton). */
    void VattachServices(VDSPProxyServices& services, VClock& clock, VDSPProxyManager* manager);
    /** The delivery the proxy's changes go through from now on (the manager's, once it has entered the proxy in
        its tables); null until then. */
    void VsetChangeDelivery(VDSPProxyChangeDelivery* delivery) noexcept { changeDelivery.store(delivery); }
    VDSPProxyChangeDelivery* VgetChangeDelivery() const noexcept { return changeDelivery.load(); }

protected:
    /** The family's checks before a write or read (identity, device record, transport, message). */
    virtual bool vcheckWritePreconditions() = 0;
    /** Sends one value through the family's service; called with the send lock held... */
    virtual bool vsendValue(const juce::var& value) = 0;
    /** ...after this, called without any of the proxy's locks (the generic proxy gathers its arguments). */
    virtual void vprepareSend() {}
    /** The family's read; true when it succeeded. */
    virtual bool vDSPRead() = 0;

    /** Called by the family's vsendValue, with the send lock held, when the value cannot be coded for the device
        at all (it does not fit its field): nothing was sent, so the proxy goes back to the value the device was
        last known to have and tells the controls. */
    void vrefuseValue() noexcept { valueRefused = true; }

    /** One step of the writer (command 100): throttle, take the newest value, send, keep the ignore window, and
        go on while newer values arrive; the throttle and the window are waited for on the alarm, with the
        worker given back. */
    bool vDSPWrite();

    /** Under the state lock: in state 1 copies the value out and sets state 3 (true); else false. */
    bool VtakeQueuedValue(juce::var& value);
    /** Under the state lock: state 3 or 0 becomes 0 and a change is broadcast; 1 and 2 stay. */
    void VfinishWrite();

    void vsetParameterID(std::unique_ptr<VDSPParameterID> identity);
    VDSPProxyServices& vservices() const noexcept { return *proxyServices; }
    VDSPProxyManager* vmanager() const noexcept { return owningManager; }

    juce::CriticalSection sendLock;

private:
    /** Where the writer is: none, posted and not yet run, running a step, waiting for its throttle, or holding
        the ignore window after a send. */
    enum class VWriterPhase
    {
        none,
        starting,
        running,
        throttling,
        windowOpen
    };

    /** Tells the listeners that the proxy changed: through the change delivery when there is one, else by the
        proxy's own change message. */
    void vbroadcastChange();
    /** Posts the command, counted in flight until it has returned. */
    bool vpost(int32_t command);
    /** With the state lock held: the writer waits for the delay in the phase, on the alarm, counted in flight. */
    void vparkLocked(VWriterPhase phase, int32_t delayMs);
    /** The alarm's action, and a value that cuts the window short: the writer's next step goes on through the
        services' resume, taking over the alarm's count in flight. */
    void vresumeParked();
    /** Ends the writer after a write that was not sent: state 0, unless newerValueMayGo and a newer value
        waits, which the step then tries (true). */
    bool vwriteNotSent(const char* reason, bool newerValueMayGo);

    std::unique_ptr<VDSPParameterID> parameterID;
    VDSPProxyServices* proxyServices;
    VClock* proxyClock;
    VDSPProxyManager* owningManager = nullptr;
    std::unique_ptr<VClockAlarm> alarm;

    mutable juce::CriticalSection stateLock;
    int32_t pendingState = idleState; // stateLock
    juce::var currentValue;          // stateLock
    juce::var deviceValue;           // stateLock: the value the device was last known to have (reported or sent)
    bool valueRefused = false;       // sendLock: set by the family's vsendValue
    VWriterPhase writerPhase = VWriterPhase::none; // stateLock
    bool readWaiting = false;        // stateLock: a read is posted and has not started

    std::atomic<int32_t> userCount { 0 };
    std::atomic<int64_t> lastSendTime { 0 };
    std::atomic<int32_t> sendInterval { noInterval };
    std::atomic<bool> initialised { false };
    std::atomic<int32_t> commandsInFlight { 0 };
    std::atomic<VDSPProxyChangeDelivery*> changeDelivery { nullptr };
    // The change delivery's, under its queue lock.
    int32_t changeQueueIndex = -1; // where it waits in the queue; -1 when it does not
    uint64_t changeSequence = 0;

    friend class VDSPProxyChangeDelivery;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDSPProxy)
};
