#pragma once

#include "net/VCastorinDeviceServiceListener.h"
#include "proxy/VDSPProxyServices.h"

#include "proxy/VProxyListenerLists.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class VCastorinService;
class VDeviceProxy;
class VProxyListener;

/** Owns every proxy of the processor family and of the current line. As the family service's device listener it
    creates a proxy from a device-information report (through the object factory, by the PROXY_ID of the
    reported model's device model), refreshes it from later reports, keeps it online by heartbeats and hands it
    transfer progress and test answers; it re-creates offline proxies from the known-devices file, removes
    offline devices on request and tells its proxy listeners of additions and removals. It answers the DSP
    parameter proxies for the family's device records (VCastorinDeviceDirectory) once attached.

    A singleton for the console (VgetInstance); tests make their own with a service of their own. Reports arrive
    on the service's threads, lookups and removals come from any thread: one lock guards the maps, and a proxy
    is only touched under it, so a removal never deletes a proxy that a report is using. Listeners are called
    outside it: additions on the reporting thread under the message-manager lock, removals on the caller's. */
class VCastorinDeviceProxyManager : public VCastorinDeviceServiceListener, public VCastorinDeviceDirectory
{
public:
    /** The service that proxies and requests use; the console's when null. */
    explicit VCastorinDeviceProxyManager(VCastorinService* service = nullptr);
    ~VCastorinDeviceProxyManager() override;

    static VCastorinDeviceProxyManager& VgetInstance();
    static VCastorinDeviceProxyManager* VgetInstanceWithoutCreating() noexcept;
    static void VdeleteInstance();

    /** Adds the manager to its service's device listeners and attaches it as the family directory; a null
        manager is ignored. VunregisterFromService undoes both. */
    static void VregisterWithService(VCastorinDeviceProxyManager* manager);
    static void VunregisterFromService(VCastorinDeviceProxyManager* manager);

    void VaddAddedListener(VProxyListener* listener) { listeners.VaddAddedListener(listener); }
    void VaddRemovedListener(VProxyListener* listener) { listeners.VaddRemovedListener(listener); }
    void VremoveAddedListener(VProxyListener* listener) { listeners.VremoveAddedListener(listener); }
    void VremoveRemovedListener(VProxyListener* listener) { listeners.VremoveRemovedListener(listener); }

    VDeviceProxy* VgetDeviceProxy(int64_t deviceID) const;
    int32_t VgetProxyCount() const;
    /** A record of the known-devices file: an offline proxy. */
    void VaddOfflineDevice(int64_t deviceID, const VCastorinDeviceID& record);
    /** Removes an offline device's proxy (listeners told first); false, with a diagnostic, when the device has
        no proxy or is online. */
    bool VremoveOfflineProxy(int64_t deviceID);
    /** Asks every device on the network for its information again (the network view's refresh) through the
        manager's service; the answers come back as ordinary discovery reports. True when the request was sent. */
    bool VsendDeviceInfoRequest();

    // --- service listener ------------------------------------------------------------------------------------------
    void VheartbeatReceived(int64_t deviceID, uint16_t statusMask) override;
    void VbulkTransferProgress(int64_t deviceID, int32_t flag, bool stepDone, const juce::String& text,
                               double fraction) override;
    void VdeviceInfoReceived(int64_t deviceID, const VCastorinDeviceID& record, bool online) override;
    void VdspReportReceived(int64_t deviceID) override;
    void VnoticeReceived(int64_t deviceID) override;
    void VudpTestAnswered(int64_t deviceID) override;

    // --- family directory -----------------------------------------------------------------------------------------
    bool VcopyDeviceRecord(int64_t deviceID, VCastorinDeviceID& record) const override;
    bool VisDeviceOnline(int64_t deviceID) const override;

    /** A heartbeat-driven request goes out only when no broadcast did in this time (the one that did reaches the
        device as well). */
    static constexpr int sightingBroadcastIntervalMs = 1000;

    /** Whether a heartbeat count of a device without proxy asks again for the device information: 1, 2, 4, ...,
        128, then every multiple of 128. */
    static bool VisDeviceInfoRequestDue(int32_t sightingCount);

protected:
    /** Broadcasts the device-information request, unless one went out within sightingBroadcastIntervalMs (tests
        count the calls instead). */
    virtual void vrequestDeviceInfo();

private:
    void vaddDeviceProxy(int64_t deviceID, const juce::String& name, std::unique_ptr<VDeviceProxy> proxy);
    void vremoveDeviceProxy(int64_t deviceID);
    VCastorinService& vservice() const;

    VCastorinService* const service;
    mutable juce::CriticalSection lock;
    std::map<int64_t, VDeviceProxy*> idMap;
    std::map<int32_t, VDeviceProxy*> nameMap;
    std::map<int64_t, int32_t> sightings;
    /** Every proxy made, so that one displaced from the maps by a duplicate is still deleted once. */
    std::vector<std::unique_ptr<VDeviceProxy>> ownedProxies;
    VProxyListenerLists listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VCastorinDeviceProxyManager)
};
