#pragma once

#include "identities/VDeviceID.h"
#include "proxy/VBaseProxy.h"

#include <juce_events/juce_events.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

/** The live mirror of one device found on the network. It owns the device's identity record, decides whether
    the device is online by a keep-alive count-down that every report reloads (OFFLINE_TORANCE ticks of its
    1000 ms timer, plus a base count), and carries the ready and operation-in-progress flags that the family
    kinds set. The kinds of each device family derive from it; the family's proxy manager creates it, feeds
    it reports and deletes it.

    Reports arrive on the services' threads; the timer ticks on the message thread. The count-down and the
    flags are atomic; the device-proxy lock guards only the online-check-in-progress flag. The identity
    record is rewritten in place by reports on the services' threads while any thread reads it: the record
    lock guards every read and write of it, and the getters answer copies taken under it. */
class VDeviceProxy : public VBaseProxy, private juce::Timer
{
public:
    static constexpr int32_t onlineTickMs = 1000;
    static constexpr int32_t genericNetworkViewCardID = 410000;

    /** Takes over the identity record (the managers always give one; the getters answer their defaults
        without). */
    explicit VDeviceProxy(std::unique_ptr<VDeviceID> identity);
    ~VDeviceProxy() override;

    /** Count-down -1, ready false, online false, then the base initialisation. */
    void VobjectInitialize() override;

    /** True when the record differs from the own identity: it is copied in (keeping the console-side login),
        then the action codes "a" and "d" are sent. */
    virtual bool VupdateDeviceID(const VDeviceID& record);

    virtual juce::String VgetDeviceModelName() const;
    /** The six MAC bytes, the four IP, mask and gateway bytes; null without an identity. The bytes stay at
        that address for the proxy's life but a report may rewrite them: VcopyDeviceAddresses reads them whole. */
    virtual const uint8_t* VgetDeviceMAC() const;
    virtual const uint8_t* VgetDeviceIP() const;
    virtual const uint8_t* VgetDeviceSubnetMask() const;
    virtual const uint8_t* VgetDeviceGateway() const;
    virtual bool VisDeviceDHCP() const;

    /** The device's addresses, copied together under the record lock. */
    struct VDeviceAddresses
    {
        std::array<uint8_t, 6> mac {};
        std::array<uint8_t, 4> ip {}, mask {}, gateway {};
        bool dhcp = false;
    };
    /** False (and zeros) without an identity. */
    bool VcopyDeviceAddresses(VDeviceAddresses& addresses) const;
    virtual int32_t VgetNetworkViewCardID() const { return genericNetworkViewCardID; }
    virtual juce::String VgetDeviceIconName() const { return "device_default_png"; }
    virtual juce::String VgetDeviceVersionText() const;
    virtual juce::String VgetDeviceDescription() const { return VgetDeviceVersionText(); }
    virtual int32_t VgetNumberOfInputs() const { return 0; }
    virtual int32_t VgetNumberOfOutputs() const { return 0; }
    virtual int32_t VgetNumberOfNetworkInputs() const { return 0; }
    virtual int32_t VgetNumberOfNetworkOutputs() const { return 0; }
    virtual int32_t VgetNumberOfLogicInputs() const { return 0; }
    virtual int32_t VgetNumberOfLogicOutputs() const { return 0; }
    /** The six further 16-bit counts (which: 0 to 5); every kind answers 0. */
    virtual uint16_t VgetNumberOfReservedIO(int32_t which) const { return juce::ignoreUnused(which), 0; }

    /** The keep-alive: a report that proves the device alive (true) reloads the count-down, starting the
        1000 ms timer when the device was offline; false takes it offline at once. */
    virtual void VsetDeviceOnlineStatus(bool online);

    /** One tick of the online timer: the count-down goes down by one, and a count-down that was at 0 or below
        takes the device offline (through VsetDeviceOnlineStatus, so that the kinds' overrides run). */
    void VtickOnlineCountDown();
    int32_t VgetOfflineCountDown() const noexcept { return offlineCountDown.load(); }
    bool VisOnlineTimerRunning() const { return isTimerRunning(); }

    /** Writes the 64-bit id into the identity; a different non-zero id held before is reported first. */
    void VsetDeviceID(int64_t deviceID);
    /** Writes NAME and sends the action code "d". */
    void VsetDeviceName(const juce::String& name);
    /** Stores a changed ready flag and sends the action code "b"; an equal value does nothing. */
    void VsetDeviceReady(bool ready);
    bool VisDeviceReady() const noexcept { return readyFlag.load(); }
    bool VisOperationInProgress() const noexcept { return operationInProgress.load(); }

    int64_t VgetDeviceID() const;
    juce::String VgetDeviceName() const;
    /** The record itself: read it only under VgetRecordLock, or take one of the getters' copies. */
    const VDeviceID* VgetDeviceIdentity() const noexcept { return identity.get(); }
    /** The lock that guards the identity record (reentrant). */
    juce::CriticalSection& VgetRecordLock() const noexcept { return recordLock; }

    /** The identity's six status flags as a mask (flag k at bit k), flags 1 and 2 alone, and whether a
        progress is reported; 0 or false without an identity. */
    uint16_t VgetDeviceStatusFlags() const;
    bool VgetDeviceStatusFlag1() const;
    bool VgetDeviceStatusFlag2() const;
    bool VisDeviceProgressValid() const;

protected:
    void VsetBaseCount(int32_t count) noexcept { baseCount = count; }
    void VsetOperationInProgress(bool inProgress) noexcept { operationInProgress.store(inProgress); }
    VDeviceID* VgetMutableDeviceIdentity() noexcept { return identity.get(); }
    /** How VupdateDeviceID copies a differing record in (called under the record lock, with an identity):
        whole, keeping the console-side login. Kinds that keep more of their own override it. */
    virtual void vcopyReportedRecord(const VDeviceID& record);

    /** The family's online check: false when one runs already, else it is marked running. */
    bool VbeginOnlineCheck();
    void VendOnlineCheck();

    std::atomic<int32_t> stepTotal { 0 };
    std::atomic<int32_t> stepsDone { 0 };

private:
    void timerCallback() override { VtickOnlineCountDown(); }

    std::unique_ptr<VDeviceID> identity;
    std::atomic<int32_t> offlineCountDown { -1 };
    int32_t baseCount = 0;
    std::atomic<bool> readyFlag { false };
    std::atomic<bool> operationInProgress { false };
    juce::CriticalSection deviceProxyLock;
    bool onlineCheckInProgress = false;
    mutable juce::CriticalSection recordLock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDeviceProxy)
};
