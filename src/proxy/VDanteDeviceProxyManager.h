#pragma once

#include "core/util/VUnique64BitID.h"
#include "identities/VDanteDeviceID.h"
#include "proxy/VDanteDeviceProxy.h"
#include "proxy/VProxyListener.h"
#include "proxy/VProxyListenerLists.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <memory>

/** The owner of every Dante device proxy and the receiver of the Dante facade's device reports, which reach it
    through the Dante control's network listener (VDanteProxyConnection in the Dante library): each report finds
    or creates the device's proxy (by name first; the 64-bit id comes later, until then the proxy carries a
    placeholder id of 2^48 or more) and is handed to it. A proxy is announced to the added listeners once,
    when it has both its real id and its channel counts; known devices of the known-devices file are replayed
    so that they show offline until the network confirms them.

    A singleton. The reports arrive on the Dante processor threads; the lock guards only the proxies, the two maps and the
    id allocator and is released before a proxy is called or a listener told. Announcements run under the
    message-manager lock. */
class VDanteDeviceProxyManager
{
public:
    static constexpr int64_t placeholderIDBase = int64_t { 1 } << 48;
    static constexpr int32_t danteProxyTypeID = 300006;

    static VDanteDeviceProxyManager* VgetInstance();
    static VDanteDeviceProxyManager* VgetInstanceWithoutCreating() noexcept;
    static void VdeleteInstance();

    ~VDanteDeviceProxyManager();

    /** Announcements made while closed are skipped, and one waiting for the message thread gives up: closed
        before the manager leaves the list of a thread that may be waiting in it (the Dante facade's), opened
        when it joins. */
    void VcloseAnnouncements();
    void VopenAnnouncements();

    void VaddProxyAddedListener(VProxyListener* listener);
    void VaddProxyRemovedListener(VProxyListener* listener);
    void VremoveProxyAddedListener(VProxyListener* listener);
    void VremoveProxyRemovedListener(VProxyListener* listener);

    // --- the facade's reports, one per network-listener operation (Dante processor threads) ---
    void VdeviceOnlineStatusChangedHandler(const juce::String& name, bool online);
    void VdeviceManufacturerVersionsUpdateHandler(const juce::String& name, const juce::String& vendorName,
                                                  uint64_t manufacturerId, const juce::String& modelName, uint64_t modelId,
                                                  const juce::String& productVersion);
    void VdeviceInterfaceUpdateHandler(const juce::String& name, uint64_t deviceId, uint32_t numberOfInterfaces,
                                       int interfaceIndex, const uint8_t* mac6, uint32_t address);
    void VdeviceInterfaceOnlineStatusUpdateHandler(const juce::String& name, uint64_t deviceId, int interfaceIndex,
                                                   bool linkUp, uint32_t linkSpeed);
    void VdeviceInterfaceDetailUpdateHandler(const juce::String& name, int interfaceIndex, uint32_t subnet, uint32_t gateway,
                                             uint32_t dns, bool dhcp);
    void VdeviceVersionsUpdateHandler(const juce::String& name, const juce::String& model, const juce::String& software,
                                      const juce::String& firmware, uint32_t capabilityFlags);
    void VdeviceSampleRateUpdateHandler(const juce::String& name, uint64_t rate, const juce::Array<uint64_t>& available);
    void VdeviceEncodingUpdateHandler(const juce::String& name, uint64_t encoding, const juce::Array<uint64_t>& available);
    void VdeviceClockingUpdateHandler(const juce::String& name, uint32_t servoState, bool preferredMaster, uint32_t value3,
                                      uint32_t value4, uint16_t word);
    void VdeviceClockingStateUpdateHandler(const juce::String& name, int interfaceIndex, uint32_t portState);
    void VdeviceIfstatUpdateHandler(const juce::String& name, int interfaceIndex, uint32_t txErrors, uint32_t txUtilisation,
                                    uint32_t rxErrors, uint32_t rxUtilisation, uint16_t flags);
    void VdeviceUnicastPerformanceUpdateHandler(const juce::String& name, uint64_t txLatency, uint64_t txFramesPerPacket,
                                                uint64_t rxLatency);
    void VdeviceNumberOfDanteIOUpdateHandler(const juce::String& name, int rxCount, int txCount);
    void VdeviceDanteTransmitChannelNameChangedHandler(const juce::String& name, int channel, const juce::String& channelName,
                                                       const juce::String& label);
    void VdeviceDanteTransmitChannelInfoChangedHandler(const juce::String& name, int channel, uint32_t sampleRate, bool enabled,
                                                       bool muted);
    void VdeviceDanteReceiveChannelNameChangedHandler(const juce::String& name, int channel,
                                                      const juce::String& channelName);
    void VdeviceDanteReceiveChannelConnectionChangedHandler(const juce::String& name, int channel,
                                                            const juce::String& subscription);
    void VdeviceDanteReceiveChannelInfoChangedHandler(const juce::String& name, int channel, uint32_t sampleRate,
                                                      bool muted);

    VDanteDeviceProxy* VgetDeviceProxyByName(const juce::String& name) const;
    VDanteDeviceProxy* VgetDeviceProxyByID(int64_t deviceID) const;
    int VgetProxyCount() const;

    /** Enters the proxy in the maps and announces it when it has just become complete. */
    void vaddDeviceProxy(int64_t deviceID, const juce::String& name, VDanteDeviceProxy* proxy);
    bool VrenameDeviceProxy(VDanteDeviceProxy* proxy, const juce::String& oldName, const juce::String& newName);
    void vremoveDeviceProxy(int64_t deviceID);
    /** Removes an offline proxy with a real id (message thread); true when one was removed. */
    bool VremoveOfflineProxy(int64_t deviceID);
    /** Re-creates a remembered device from its known-devices record through the manager's own operations. */
    void VaddOfflineDeviceProxy(int64_t deviceID, const VDanteDeviceID& record);

    static bool visPlaceholderID(int64_t deviceID) noexcept { return deviceID >= placeholderIDBase; }

private:
    VDanteDeviceProxyManager() = default;

    static int64_t vnameKey(const juce::String& name) { return name.hashCode64(); }
    VDanteDeviceProxy* vfindByName(const juce::String& name) const;
    VDanteDeviceProxy* vfindByID(int64_t deviceID) const;
    /** The proxy of the name, made with a placeholder id when there is none. */
    VDanteDeviceProxy* vensureByName(const juce::String& name);
    VDanteDeviceProxy* vcreateProxy(const juce::String& name);
    /** The proxy of the name for a report of operations 13 to 18, or null with the diagnostic of the operation. */
    VDanteDeviceProxy* vfindReported(const juce::String& name, const char* operationName) const;
    int64_t vallocatePlaceholder();
    void vreleasePlaceholder(int64_t deviceID);
    /** The map part of vaddDeviceProxy: true when the proxy is to be announced now (its flag is then set). */
    bool venterDeviceProxy(int64_t deviceID, const juce::String& name, VDanteDeviceProxy* proxy);
    /** Takes the proxy of the id out of both maps while no report runs (only an offline one when asked, with
        the diagnostics of VremoveOfflineProxy); null when none was taken. */
    std::unique_ptr<VDanteDeviceProxy> vtakeOutDeviceProxy(int64_t deviceID, bool onlyOffline);
    /** Tells the removed-listeners, last to first, and deletes the proxy taken out. */
    void vdeleteTakenOut(std::unique_ptr<VDanteDeviceProxy> proxy);
    /** Tells the added-listeners under the message-manager lock, unless the proxy was removed meanwhile. */
    void vannounce(VDanteDeviceProxy* proxy);

    mutable juce::CriticalSection lock;
    // Held for reading by every report from its look-up to the end of its forward, and for writing while a
    // removal takes a proxy out of the maps: a proxy is never deleted under a report that found it, nor entered
    // again by one. Never held while the message-manager lock is taken or listeners are told.
    juce::ReadWriteLock reportLock;
    // Every proxy made, in the order made; the two maps only point into it (a proxy is in one or both).
    juce::OwnedArray<VDanteDeviceProxy> ownedProxies;
    juce::HashMap<juce::int64, VDanteDeviceProxy*> idMap { 101 };
    juce::HashMap<juce::int64, VDanteDeviceProxy*> nameMap { 101 };
    VProxyListenerLists listeners;
    // Placeholders: 2^48 - 1 + the allocator's ids, which count from 1.
    VUnique64BitID idAllocator;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDanteDeviceProxyManager)
};
