#pragma once

#include "net/VIP232DeviceServiceListener.h"

#include "proxy/VProxyListenerLists.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <map>
#include <memory>

class VIP232DeviceProxy;
class VIP232Service;
class VProxyListener;

/** Owns one proxy per serial bridge: the bridge service's answers create and refresh them and keep them
    online, the known-devices file re-creates them offline, offline bridges are removed on request, and the
    proxy listeners hear of additions and removals.

    A singleton for the console (VgetInstance); tests make their own with a service of their own. Answers arrive
    on the service's thread; one lock guards the map and every touch of a proxy; listeners are called outside
    it (additions under the message-manager lock). */
class VIP232DeviceProxyManager : public VIP232DeviceServiceListener
{
public:
    explicit VIP232DeviceProxyManager(VIP232Service* service = nullptr);
    ~VIP232DeviceProxyManager() override;

    static VIP232DeviceProxyManager& VgetInstance();
    static VIP232DeviceProxyManager* VgetInstanceWithoutCreating() noexcept;
    static void VdeleteInstance();
    static void VregisterWithService(VIP232DeviceProxyManager* manager);
    static void VunregisterFromService(VIP232DeviceProxyManager* manager);

    void VaddAddedListener(VProxyListener* listener) { listeners.VaddAddedListener(listener); }
    void VaddRemovedListener(VProxyListener* listener) { listeners.VaddRemovedListener(listener); }
    void VremoveAddedListener(VProxyListener* listener) { listeners.VremoveAddedListener(listener); }
    void VremoveRemovedListener(VProxyListener* listener) { listeners.VremoveRemovedListener(listener); }

    VIP232DeviceProxy* VgetDeviceProxy(int64_t deviceID) const;
    int32_t VgetProxyCount() const;
    /** A record of the known-devices file: an offline, not ready proxy. */
    void VaddOfflineDevice(int64_t deviceID, const VIP232DeviceID& record);
    bool VremoveOfflineProxy(int64_t deviceID);

    void VIP232DeviceReplyReceived(int64_t deviceID, const VIP232DeviceID* record, bool online) override;

private:
    void vaddDeviceProxy(int64_t deviceID, std::unique_ptr<VIP232DeviceProxy> proxy);
    VIP232Service& vservice() const;

    VIP232Service* const service;
    mutable juce::CriticalSection lock;
    std::map<int64_t, std::unique_ptr<VIP232DeviceProxy>> idMap;
    VProxyListenerLists listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VIP232DeviceProxyManager)
};
