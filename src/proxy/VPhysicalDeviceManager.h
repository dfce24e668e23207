#pragma once

#include "core/util/VSharedListenerList.h"
#include "devices/VDiscoveredDeviceDirectory.h"
#include "proxy/VPhysicalDevice.h"
#include "proxy/VPhysicalDeviceListener.h"
#include "proxy/VProxyListener.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>

class VDanteDeviceProxy;
class VDeviceProxy;

/** The owner of the discovered devices. As the proxy listener of the three device proxy managers it gives
    every device proxy its physical device (made through the object factory around the proxy), keeps the
    devices by 64-bit id and tells its listeners (the network view, the Dante connection view) of devices added,
    changed and removed. It pairs the Dante module of a processor-family device, which the Dante network
    announces as a Dante device named by the host's MAC address in text, with the host, in either order of
    arrival; MAC texts match without regard to letter case.

    It remembers the known devices in "Devices.xml" in the data folder: the file is rewritten when the set of
    devices or a remembered field changes (additions, removals, a finished download or design check, a firmware
    upgrade, a login), coalesced so that a burst of changes (a discovery sweep) writes it once, through the one
    safe save, readable by its owner only. A Dante module's pairing changes nothing the file holds. At start-up
    every remembered record goes back to its proxy manager, which re-creates the device as an offline proxy;
    the file is not written for that, only once when a record was in an older form (a password in the clear).
    A record of a model this console does not know gets no device; it is kept as it was read and written back
    unchanged (in the older form, with its passwords hashed as every record's are), so that a console of an
    older version never drops what a newer one remembered, until a device of that id takes its place.
    A file that does not parse, or is no known-devices document, is kept aside under another name and the
    console starts without it; when it cannot be moved aside it stays, and is not written over in that run.

    A singleton (VgetInstance; VdeleteInstance at shutdown). The proxy-added handler runs on the reporting thread
    while it holds the message-manager lock, everything else on the message thread; one recursive lock guards
    the device map and the pending Dante map (lock order: this lock, then a proxy's action-listener lock). */
class VPhysicalDeviceManager : public VProxyListener, public juce::ActionListener, public VDiscoveredDeviceDirectory
{
public:
    static constexpr const char* knownDevicesFileName = "Devices.xml";
    /** The name a known-devices file that does not parse is moved to (made unique when taken). */
    static constexpr const char* unreadableFileName = "Devices.xml_Unreadable";

    static VPhysicalDeviceManager& VgetInstance();
    static VPhysicalDeviceManager* VgetInstanceWithoutCreating() noexcept;
    static void VdeleteInstance();

    /** Listens to the Dante, Castorin and serial-bridge proxy managers (both lists each), then reads the file. */
    void VregisterWithProxyManagers();
    /** Writes a pending change of the file, then stops listening to the three managers. */
    void VunregisterFromProxyManagers();

    void VproxyAddedHandler(VBaseProxy* proxy) override;
    void VproxyRemovedHandler(VBaseProxy* proxy) override;
    /** "i" and "j" of the family's proxies (the only ones it listens to) ask for the file to be written. */
    void actionListenerCallback(const juce::String& message) override;

    /** Stores the device under its id and tells the added listeners (last registered first); true. An id held
        already keeps its device: the new one is deleted and the answer is false. */
    bool VaddDevice(int64_t deviceID, std::unique_ptr<VPhysicalDevice> device);
    /** Removes the device of the id, tells the removed listeners, then deletes it (its status listeners hear
        of it); an unknown id does nothing. A host's attached Dante module waits for its host again. */
    void vremoveDevice(int64_t deviceID);
    /** The same, answering whether a device was removed. */
    bool VremoveDevice(int64_t deviceID);
    /** The project devices' look-up: the device with that id (VgetDevice). */
    VDiscoveredDevice* VfindDiscoveredDevice(int64_t deviceID) const override { return VgetDevice(deviceID); }
    VPhysicalDevice* VgetDevice(int64_t deviceID) const;
    int32_t VgetDeviceCount() const;

    void VaddPhysicalDeviceListener(VPhysicalDeviceListener* listener);
    void VaddPhysicalDeviceRemovedListener(VPhysicalDeviceListener* listener);
    void VremovePhysicalDeviceListener(VPhysicalDeviceListener* listener);
    void VremovePhysicalDeviceRemovedListener(VPhysicalDeviceListener* listener);

    /** Appends the id of every stand-alone Dante device with these channel counts; true when any. */
    bool VfindDanteDevicesByChannelCount(int32_t receiveCount, int32_t transmitCount, juce::Array<int64_t>& ids) const;
    /** Appends the id of every device whose identity MODEL_NAME is the text exactly; true when any. */
    bool VfindDevicesByModelName(const juce::String& modelName, juce::Array<int64_t>& ids) const;
    /** False when a device's identity NAME is the text exactly (letter case counts). */
    bool VisDeviceNameFree(const juce::String& name) const;
    /** Asks the Castorin, then the Dante, then the serial-bridge proxy manager to remove their offline proxy of
        that id; true at the first that did. */
    static bool VremoveOfflineDevice(int64_t deviceID);

    /** The Dante proxy waiting for (or paired with) the host of this MAC text, or null; and how many wait. */
    VDanteDeviceProxy* VgetPendingDanteProxy(const juce::String& macText) const;
    int32_t VgetPendingDanteCount() const;

    /** Writes the file now; false, leaving the old file as it was, when it cannot be written. */
    bool vupdateDeviceListXML();
    /** Asks for the file to be written once the current burst of changes is over (on the message thread). */
    void VsaveDeviceList();
    /** Writes a requested change now, on the message thread. */
    void VflushDeviceList();
    /** Reads the file and hands every record to its proxy manager (vforEachKnownDevice); true also when there is
        no file. A file that does not parse or is no known-devices document is moved aside, with a diagnostic,
        and nothing is read (false). */
    bool VloadDeviceListXML();
    /** How often the file was written (a test and benchmark figure). */
    int32_t VgetSaveCount() const noexcept { return saveCount.load(); }

    juce::File VgetKnownDevicesFile() const;

    ~VPhysicalDeviceManager() override;

private:
    /** Registers itself as the project devices' directory of discovered devices; the destructor takes it back. */
    VPhysicalDeviceManager();

    /** Writes the file on the message thread once the changes that asked for it are over. Made on the first
        request, so that a manager only ever asked for devices has nothing pending to release. */
    class VSaveRequest : public juce::AsyncUpdater
    {
    public:
        explicit VSaveRequest(VPhysicalDeviceManager& owner) : manager(owner) {}
        void handleAsyncUpdate() override { manager.vupdateDeviceListXML(); }

    private:
        VPhysicalDeviceManager& manager;
    };
    VSaveRequest& vsaveRequest();
    /** Creates the physical device for a device proxy and pairs it (steps of the added handler); null when the
        proxy gets none. */
    std::unique_ptr<VPhysicalDevice> vcreateDeviceFor(VDeviceProxy& proxy);
    void vaddDanteProxy(VDanteDeviceProxy& proxy);
    void vforgetDanteProxy(VDanteDeviceProxy& proxy);
    static juce::String vpendingKey(const juce::String& macText);
    bool vwriteDevices(juce::OutputStream& stream) const;
    void vkeepAside(const juce::File& file, const juce::String& reason);

    mutable juce::CriticalSection managerLock;
    VSharedListenerList<VPhysicalDeviceListener> addedListeners;
    VSharedListenerList<VPhysicalDeviceListener> removedListeners;
    std::map<int64_t, std::unique_ptr<VPhysicalDevice>> devices;
    std::map<juce::String, VDanteDeviceProxy*> pendingDante; // not owned; keyed by the lower-case MAC text
    std::map<int64_t, std::unique_ptr<juce::XmlElement>> unknownModelRecords; // as read, by id; written back
    std::atomic<int32_t> saveCount { 0 };
    std::atomic<bool> loading { false };            // the start-up load runs: no save is asked for
    std::atomic<bool> unreadableFileKept { false }; // an unreadable file could not be moved aside
    juce::CriticalSection saveRequestLock;
    std::unique_ptr<VSaveRequest> saveRequest;

    JUCE_DECLARE_NON_COPYABLE(VPhysicalDeviceManager)
};
