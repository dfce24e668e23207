#include "proxy/VPhysicalDeviceManager.h"

#include "core/lifetime/VSingletonHolder.h"
#include "core/log/VDebugLog.h"
#include "core/object/VBaseObject.h"
#include "core/object/VObjectTypeIDs.h"
#include "core/settings/VSystemSettings.h"
#include "core/util/VConversions.h"
#include "core/util/VDocumentTextParser.h"
#include "core/util/VSafeFileSave.h"
#include "core/util/VXmlEnvelope.h"
#include "identities/VCastorinDeviceID.h"
#include "identities/VDanteDeviceID.h"
#include "net/VIP232DeviceID.h"
#include "proxy/VCastorinDSPDeviceProxy.h"
#include "proxy/VCastorinDSPPhysicalDevice.h"
#include "proxy/VCastorinDeviceProxy.h"
#include "proxy/VCastorinDeviceProxyManager.h"
#include "proxy/VCastorinMiniDeviceProxy.h"
#include "proxy/VCastorinPanelDeviceProxy.h"
#include "proxy/VDanteDeviceProxy.h"
#include "proxy/VDanteDeviceProxyManager.h"
#include "proxy/VDantePhysicalDevice.h"
#include "proxy/VDeviceActionCodes.h"
#include "proxy/VIP232DeviceProxy.h"
#include "proxy/VIP232DeviceProxyManager.h"
#include "proxy/VPhysicalDeviceRecords.h"
#include "proxy/VTenoroDSPDeviceProxy.h"

namespace
{
VSingletonHolder<VPhysicalDeviceManager>& vholder()
{
    // The shutdown calls the class's own delete, which has steps of its own first.
    // The shutdown calls the class's own delete: it has steps of its own before the object goes.
    static VSingletonHolder<VPhysicalDeviceManager> holder("VPhysicalDeviceManager",
                                                           VShutdownRank::physicalDeviceManager,
                                                           &VPhysicalDeviceManager::VdeleteInstance);
    return holder;
}

juce::String vmacTextOf(const VDeviceProxy* proxy)
{
    const auto* mac = proxy != nullptr ? proxy->VgetDeviceMAC() : nullptr;
    return mac != nullptr ? vmacToText(mac) : juce::String();
}

/** The family's physical device for a proxy with its definition, by the proxy's kind; 0 for none. */
int32_t vfamilyDeviceID(const VDeviceProxy& proxy)
{
    const auto* castorin = dynamic_cast<const VCastorinDeviceProxy*>(&proxy);
    if (castorin == nullptr || castorin->VgetDeviceDefinition() == nullptr)
        return 0;
    if (dynamic_cast<const VCastorinDSPDeviceProxy*>(castorin) != nullptr)
        return VTypeID::castorinDSPPhysicalDevice;
    if (dynamic_cast<const VCastorinMiniDeviceProxy*>(castorin) != nullptr)
        return VTypeID::castorinMiniPhysicalDevice;
    if (const auto* panel = dynamic_cast<const VCastorinPanelDeviceProxy*>(castorin))
        return panel->VgetPanelKind().physicalDeviceTypeID;
    return 0;
}

std::unique_ptr<VPhysicalDevice> vcreatePhysical(int32_t typeID, VDeviceProxy& proxy)
{
    auto device = vcreateObjectAs<VPhysicalDevice>(typeID, &proxy, &proxy);
    if (device == nullptr)
        VDEBUG_LOG(error, "VPhysicalDeviceManager::VproxyAddedHandler: no physical device made for type "
                              + juce::String(typeID) + ". Abort Adding Device!");
    return device;
}

} // namespace

// --- the singleton -------------------------------------------------------------------------------------------------

VPhysicalDeviceManager& VPhysicalDeviceManager::VgetInstance()
{
    return vholder().VgetOrCreate([] { return std::unique_ptr<VPhysicalDeviceManager>(new VPhysicalDeviceManager()); });
}

VPhysicalDeviceManager* VPhysicalDeviceManager::VgetInstanceWithoutCreating() noexcept
{
    return vholder().VgetWithoutCreating();
}

void VPhysicalDeviceManager::VdeleteInstance()
{
    // A save still pending is written first, and the proxy managers stop calling the manager before it goes.
    if (auto* manager = vholder().VgetWithoutCreating())
        manager->VunregisterFromProxyManagers();
    vholder().VdeleteInstance();
}

VPhysicalDeviceManager::VPhysicalDeviceManager()
{
    vregisterDiscoveredDeviceDirectory(this);
}

VPhysicalDeviceManager::~VPhysicalDeviceManager()
{
    vunregisterDiscoveredDeviceDirectory(this);
    {
        const juce::ScopedLock lock(saveRequestLock);
        saveRequest.reset(); // a pending request is dropped: the devices go now, and with them what it would write
    }
    const juce::ScopedLock lock(managerLock);
    for (auto& [id, device] : devices)
        if (auto* proxy = device->VgetPrimaryProxy())
            proxy->removeActionListener(this);
    devices.clear();
    pendingDante.clear();
}

// --- the proxy managers --------------------------------------------------------------------------------------------

void VPhysicalDeviceManager::VregisterWithProxyManagers()
{
    auto* dante = VDanteDeviceProxyManager::VgetInstance();
    dante->VaddProxyAddedListener(this);
    dante->VaddProxyRemovedListener(this);
    auto& castorin = VCastorinDeviceProxyManager::VgetInstance();
    castorin.VaddAddedListener(this);
    castorin.VaddRemovedListener(this);
    auto& bridges = VIP232DeviceProxyManager::VgetInstance();
    bridges.VaddAddedListener(this);
    bridges.VaddRemovedListener(this);
    VloadDeviceListXML();
}

void VPhysicalDeviceManager::VunregisterFromProxyManagers()
{
    VflushDeviceList();
    if (auto* dante = VDanteDeviceProxyManager::VgetInstanceWithoutCreating())
    {
        dante->VremoveProxyAddedListener(this);
        dante->VremoveProxyRemovedListener(this);
    }
    if (auto* castorin = VCastorinDeviceProxyManager::VgetInstanceWithoutCreating())
    {
        castorin->VremoveAddedListener(this);
        castorin->VremoveRemovedListener(this);
    }
    if (auto* bridges = VIP232DeviceProxyManager::VgetInstanceWithoutCreating())
    {
        bridges->VremoveAddedListener(this);
        bridges->VremoveRemovedListener(this);
    }
}

juce::String VPhysicalDeviceManager::vpendingKey(const juce::String& macText)
{
    // MAC texts are compared without regard to letter case: a module that names itself in capitals pairs too.
    // The text itself is the key, so that two MAC texts never share an entry.
    return macText.toLowerCase();
}

void VPhysicalDeviceManager::VproxyAddedHandler(VBaseProxy* baseProxy)
{
    auto* proxy = dynamic_cast<VDeviceProxy*>(baseProxy);
    if (proxy == nullptr)
        return;

    // A Dante module is paired with its host or waits for it; the file holds no module, so nothing is written.
    if (auto* dante = dynamic_cast<VDanteDeviceProxy*>(proxy); dante != nullptr && visMacText(dante->VgetDeviceName()))
    {
        vaddDanteProxy(*dante);
        return;
    }

    const int64_t deviceID = proxy->VgetDeviceID();
    auto device = vcreateDeviceFor(*proxy);
    if (device == nullptr)
        return;
    // Only the family's proxies send the codes the manager acts on ("i", "j").
    auto* castorin = dynamic_cast<VCastorinDeviceProxy*>(proxy);
    {
        const juce::ScopedLock lock(managerLock);
        // A Dante module that announced itself before its host waits for it; it is attached before the device
        // is shown, and leaves the waiting list only once the device is stored.
        const auto key = castorin != nullptr ? vpendingKey(vmacTextOf(proxy)) : juce::String();
        const auto pending = castorin != nullptr ? pendingDante.find(key) : pendingDante.end();
        const bool paired = pending != pendingDante.end();
        if (paired)
            device->VsetDanteProxy(pending->second);
        if (! VaddDevice(deviceID, std::move(device)))
            return; // an id held already: the device made for it is gone, its module still waits
        if (paired)
            pendingDante.erase(key); // by key: the added listeners may have changed the map
        if (castorin != nullptr)
            castorin->addActionListener(this);
    }
    VsaveDeviceList();
}

std::unique_ptr<VPhysicalDevice> VPhysicalDeviceManager::vcreateDeviceFor(VDeviceProxy& proxy)
{
    if (dynamic_cast<VDanteDeviceProxy*>(&proxy) != nullptr)
        return vcreatePhysical(VTypeID::dantePhysicalDevice, proxy);
    if (dynamic_cast<VIP232DeviceProxy*>(&proxy) != nullptr)
        return vcreatePhysical(VTypeID::ip232PhysicalDevice, proxy);
    if (dynamic_cast<VTenoroDSPDeviceProxy*>(&proxy) != nullptr)
        return nullptr;
    if (auto* castorin = dynamic_cast<VCastorinDeviceProxy*>(&proxy); castorin != nullptr)
    {
        const int32_t typeID = vfamilyDeviceID(proxy);
        if (typeID == 0)
        {
            if (castorin->VgetDeviceDefinition() != nullptr)
                VDEBUG_LOG(error, "VPhysicalDeviceManager::VproxyAddedHandler: Unexpected Proxy Type \""
                                      + juce::String(proxy.VgetDefinitionID()) + "\". Abort Adding Device!");
            return nullptr;
        }
        return vcreatePhysical(typeID, proxy);
    }
    VDEBUG_LOG(error, "VPhysicalDeviceManager::VproxyAddedHandler: Unexpected Proxy Type \""
                          + juce::String(proxy.VgetDefinitionID()) + "\". Abort Adding Device!");
    return nullptr;
}

void VPhysicalDeviceManager::vaddDanteProxy(VDanteDeviceProxy& dante)
{
    const auto name = dante.VgetDeviceName();
    VPhysicalDevice* host = nullptr;
    {
        const juce::ScopedLock lock(managerLock);
        for (auto& [id, device] : devices)
            if (dynamic_cast<VDantePhysicalDevice*>(device.get()) == nullptr
                && vmacTextOf(device->VgetPrimaryProxy()).equalsIgnoreCase(name))
            {
                host = device.get();
                break;
            }
        if (host != nullptr)
            host->VsetDanteProxy(&dante);
        pendingDante.emplace(vpendingKey(name), &dante); // no entry replaced
    }
    if (host != nullptr)
        addedListeners.call([host](VPhysicalDeviceListener& l) { l.VphysicalDeviceChanged(host); });
}

void VPhysicalDeviceManager::vforgetDanteProxy(VDanteDeviceProxy& dante)
{
    // A Dante proxy about to be deleted: neither a pending entry nor a host may keep it.
    juce::Array<VPhysicalDevice*> hosts;
    {
        const juce::ScopedLock lock(managerLock);
        for (auto entry = pendingDante.begin(); entry != pendingDante.end();)
            entry = entry->second == &dante ? pendingDante.erase(entry) : std::next(entry);
        for (auto& [id, device] : devices)
            if (device->VgetDanteProxy() == &dante)
            {
                device->VsetDanteProxy(nullptr);
                hosts.add(device.get());
            }
    }
    for (auto* host : hosts)
        addedListeners.call([host](VPhysicalDeviceListener& l) { l.VphysicalDeviceChanged(host); });
}

void VPhysicalDeviceManager::VproxyRemovedHandler(VBaseProxy* baseProxy)
{
    auto* proxy = dynamic_cast<VDeviceProxy*>(baseProxy);
    if (proxy == nullptr)
        return;
    bool removed = false;
    {
        const juce::ScopedLock lock(managerLock);
        const int64_t deviceID = proxy->VgetDeviceID();
        const auto found = devices.find(deviceID);
        if (found != devices.end() && found->second->VgetPrimaryProxy() == proxy)
            removed = VremoveDevice(deviceID);
        else
        {
            // The device may have been stored under an id its proxy no longer carries.
            for (auto& [id, device] : devices)
                if (device->VgetPrimaryProxy() == proxy)
                {
                    removed = VremoveDevice(id);
                    break;
                }
        }
        if (auto* dante = dynamic_cast<VDanteDeviceProxy*>(proxy))
            vforgetDanteProxy(*dante);
        proxy->removeActionListener(this);
    }
    if (removed)
        VsaveDeviceList();
}

void VPhysicalDeviceManager::actionListenerCallback(const juce::String& message)
{
    if (message == vgetActionCodeText(VDeviceActionCode::downloadChecked)
        || message == vgetActionCodeText(VDeviceActionCode::firmwareUpgradeStarted))
        VsaveDeviceList();
}

// --- the device map ------------------------------------------------------------------------------------------------

bool VPhysicalDeviceManager::VaddDevice(int64_t deviceID, std::unique_ptr<VPhysicalDevice> device)
{
    if (device == nullptr)
        return false;
    const juce::ScopedLock lock(managerLock);
    if (devices.count(deviceID) != 0)
        return false; // the device made for it is deleted here
    auto* stored = device.get();
    devices.emplace(deviceID, std::move(device));
    addedListeners.call([stored](VPhysicalDeviceListener& l) { l.VphysicalDeviceAdded(stored); });
    return true;
}

void VPhysicalDeviceManager::vremoveDevice(int64_t deviceID)
{
    VremoveDevice(deviceID);
}

bool VPhysicalDeviceManager::VremoveDevice(int64_t deviceID)
{
    const juce::ScopedLock lock(managerLock);
    const auto found = devices.find(deviceID);
    if (found == devices.end())
        return false;
    std::unique_ptr<VPhysicalDevice> device = std::move(found->second);
    devices.erase(found);
    auto* removed = device.get();
    removedListeners.call([removed](VPhysicalDeviceListener& l) { l.VphysicalDeviceRemoved(removed); });
    if (auto* proxy = device->VgetPrimaryProxy())
        proxy->removeActionListener(this);
    // A host's module waits for the host again, whichever of the two came first: a host that comes back (a
    // device re-created under a new proxy) gets it again.
    if (auto* module = device->VgetDanteProxy(); module != nullptr && dynamic_cast<VDantePhysicalDevice*>(removed) == nullptr)
        pendingDante.emplace(vpendingKey(module->VgetDeviceName()), module);
    return true; // the device is deleted here, telling its status listeners
}

VPhysicalDevice* VPhysicalDeviceManager::VgetDevice(int64_t deviceID) const
{
    const juce::ScopedLock lock(managerLock);
    const auto found = devices.find(deviceID);
    return found != devices.end() ? found->second.get() : nullptr;
}

int32_t VPhysicalDeviceManager::VgetDeviceCount() const
{
    const juce::ScopedLock lock(managerLock);
    return static_cast<int32_t>(devices.size());
}

void VPhysicalDeviceManager::VaddPhysicalDeviceListener(VPhysicalDeviceListener* listener)
{
    if (listener != nullptr)
        addedListeners.add(listener);
}
void VPhysicalDeviceManager::VaddPhysicalDeviceRemovedListener(VPhysicalDeviceListener* listener)
{
    if (listener != nullptr)
        removedListeners.add(listener);
}
void VPhysicalDeviceManager::VremovePhysicalDeviceListener(VPhysicalDeviceListener* listener)
{
    if (listener != nullptr)
        addedListeners.remove(listener);
}
void VPhysicalDeviceManager::VremovePhysicalDeviceRemovedListener(VPhysicalDeviceListener* listener)
{
    if (listener != nullptr)
        removedListeners.remove(listener);
}

bool VPhysicalDeviceManager::VfindDanteDevicesByChannelCount(int32_t receiveCount, int32_t transmitCount,
                                                             juce::Array<int64_t>& ids) const
{
    bool found = false;
    const juce::ScopedLock lock(managerLock);
    for (const auto& [id, device] : devices)
        if (dynamic_cast<const VDantePhysicalDevice*>(device.get()) != nullptr
            && device->VgetDanteNumberOfReceiveChannels() == receiveCount
            && device->VgetDanteNumberOfTransmitChannels() == transmitCount)
        {
            ids.add(id);
            found = true;
        }
    return found;
}

bool VPhysicalDeviceManager::VfindDevicesByModelName(const juce::String& modelName, juce::Array<int64_t>& ids) const
{
    bool found = false;
    const juce::ScopedLock lock(managerLock);
    for (const auto& [id, device] : devices)
        if (device->VgetDeviceIDRecord() != nullptr && device->VgetIdentityModelName() == modelName)
        {
            ids.add(id);
            found = true;
        }
    return found;
}

bool VPhysicalDeviceManager::VisDeviceNameFree(const juce::String& name) const
{
    const juce::ScopedLock lock(managerLock);
    for (const auto& [id, device] : devices)
        if (device->VgetDeviceIDRecord() != nullptr && device->VgetDeviceName() == name)
            return false;
    return true;
}

bool VPhysicalDeviceManager::VremoveOfflineDevice(int64_t deviceID)
{
    if (VCastorinDeviceProxyManager::VgetInstance().VremoveOfflineProxy(deviceID))
        return true;
    if (auto* dante = VDanteDeviceProxyManager::VgetInstanceWithoutCreating(); dante != nullptr && dante->VremoveOfflineProxy(deviceID))
        return true;
    return VIP232DeviceProxyManager::VgetInstance().VremoveOfflineProxy(deviceID);
}

VDanteDeviceProxy* VPhysicalDeviceManager::VgetPendingDanteProxy(const juce::String& macText) const
{
    const juce::ScopedLock lock(managerLock);
    const auto found = pendingDante.find(vpendingKey(macText));
    return found != pendingDante.end() ? found->second : nullptr;
}

int32_t VPhysicalDeviceManager::VgetPendingDanteCount() const
{
    const juce::ScopedLock lock(managerLock);
    return static_cast<int32_t>(pendingDante.size());
}

// --- the known-devices file ----------------------------------------------------------------------------------------

juce::File VPhysicalDeviceManager::VgetKnownDevicesFile() const
{
    return VSystemSettings::getInstance().VgetDataFile(knownDevicesFileName);
}

VPhysicalDeviceManager::VSaveRequest& VPhysicalDeviceManager::vsaveRequest()
{
    const juce::ScopedLock lock(saveRequestLock);
    if (saveRequest == nullptr)
        saveRequest = std::make_unique<VSaveRequest>(*this);
    return *saveRequest;
}

void VPhysicalDeviceManager::VsaveDeviceList()
{
    if (loading.load())
        return; // the records being read are what the file holds already
    vsaveRequest().triggerAsyncUpdate();
}

void VPhysicalDeviceManager::VflushDeviceList()
{
    VSaveRequest* request = nullptr;
    {
        const juce::ScopedLock lock(saveRequestLock);
        request = saveRequest.get(); // released only by the destructor
    }
    if (request != nullptr)
        request->handleUpdateNowIfNeeded();
}

bool VPhysicalDeviceManager::vwriteDevices(juce::OutputStream& stream) const
{
    if (! vwriteToStream(stream, "\n<DEVICES>"))
        return false;
    const juce::ScopedLock lock(managerLock);
    for (const auto& [id, device] : devices)
    {
        auto* proxy = device->VgetPrimaryProxy();
        if (proxy == nullptr || proxy->VgetDeviceIdentity() == nullptr)
            continue;
        // The family's record is replaced on the service's threads: written from a copy taken under its lock.
        if (auto* castorin = dynamic_cast<VCastorinDeviceProxy*>(proxy))
        {
            const auto record = castorin->VcopyDeviceRecord();
            if (record != nullptr && ! record->VwriteXML(stream))
                return false;
        }
        else
        {
            // other records (the serial bridges) are rewritten under the record lock by their service's thread
            const juce::ScopedLock recordLock(proxy->VgetRecordLock());
            if (! proxy->VgetDeviceIdentity()->VwriteXML(stream))
                return false;
        }
    }
    for (const auto& [id, record] : unknownModelRecords)
    {
        if (devices.count(id) != 0)
            continue; // a device of that id has come since: its record is the one written
        const auto format = juce::XmlElement::TextFormat().singleLine().withoutHeader();
        if (! vwriteToStream(stream, "\n" + record->toString(format)))
            return false;
    }
    return vwriteToStream(stream, "\n</DEVICES>");
}

bool VPhysicalDeviceManager::vupdateDeviceListXML()
{
    const auto target = VgetKnownDevicesFile();
    if (target == juce::File())
        return false;
    if (unreadableFileKept.load())
    {
        VDEBUG_LOG(error, "VPhysicalDeviceManager::vupdateDeviceListXML: not written over the unreadable "
                          + target.getFullPathName() + ", which could not be kept aside");
        return false;
    }
    // The records hold the entered passwords (as salted hashes): the file is its owner's alone.
    const bool saved = vsaveXmlDocument(
        target, knownDevicesFileName, vxmlTypeProject, [this](juce::OutputStream& stream) { return vwriteDevices(stream); },
        VBackups::none, VFileAccess::ownerOnly);
    if (saved)
        ++saveCount;
    else
        VDEBUG_LOG(error, "VPhysicalDeviceManager::vupdateDeviceListXML: cannot write " + target.getFullPathName());
    return saved;
}

void VPhysicalDeviceManager::vkeepAside(const juce::File& file, const juce::String& reason)
{
    const auto kept = file.getParentDirectory().getNonexistentChildFile(unreadableFileName, {}, false);
    if (file.moveFileTo(kept))
    {
        VDEBUG_LOG(error, "VPhysicalDeviceManager::VloadDeviceListXML: unreadable known-devices file kept as "
                              + kept.getFileName() + ": " + reason);
        return;
    }
    // It stays where it is, and no save of this run may replace it.
    unreadableFileKept.store(true);
    VDEBUG_LOG(error, "VPhysicalDeviceManager::VloadDeviceListXML: unreadable known-devices file cannot be kept as "
                          + kept.getFileName() + ", left in place and not written this run: " + reason);
}

namespace
{
/** Hands each record to its proxy manager, which re-creates the device as an offline proxy; collects the
    family's records that got none (a model this console does not know), to be written back as they were. */
struct VOfflineDeviceRecords
{
    void operator()(const VCastorinDeviceID& record, const juce::XmlElement& element) const
    {
        auto& proxies = VCastorinDeviceProxyManager::VgetInstance();
        proxies.VaddOfflineDevice(record.VgetID(), record);
        if (proxies.VgetDeviceProxy(record.VgetID()) != nullptr || unknownModelRecords.count(record.VgetID()) != 0)
            return;
        if (! visOlderKnownDeviceRecord(element))
        {
            unknownModelRecords[record.VgetID()] = std::make_unique<juce::XmlElement>(element);
            return;
        }
        // No password stays in the clear, in a kept record either: the record is kept as its own writer writes it.
        juce::MemoryOutputStream written;
        if (record.VwriteXML(written))
            if (auto rewritten = vparseDocumentText(written.toUTF8()))
                unknownModelRecords[record.VgetID()] = std::move(rewritten);
    }
    void operator()(const VDanteDeviceID& record) const
    {
        VDanteDeviceProxyManager::VgetInstance()->VaddOfflineDeviceProxy(record.VgetID(), record);
    }
    void operator()(const VIP232DeviceID& record) const
    {
        VIP232DeviceProxyManager::VgetInstance().VaddOfflineDevice(record.VgetID(), record);
    }

    std::map<int64_t, std::unique_ptr<juce::XmlElement>>& unknownModelRecords;
};
} // namespace

bool VPhysicalDeviceManager::VloadDeviceListXML()
{
    const auto file = VgetKnownDevicesFile();
    if (file == juce::File() || ! file.existsAsFile())
        return true;

    // The map is not touched here: the proxy managers' added reports reach VproxyAddedHandler, which locks.
    juce::String reason;
    const auto document = vreadDocumentFile(file, &reason);
    if (document == nullptr)
    {
        vkeepAside(file, reason);
        return false;
    }
    if (! visKnownDevicesDocument(*document))
    {
        vkeepAside(file, "not a known-devices document (root " + document->getTagName() + ")");
        return false;
    }

    // The devices coming back are what the file holds: none of them asks for it to be written.
    loading.store(true);
    std::map<int64_t, std::unique_ptr<juce::XmlElement>> unknownModels;
    const auto read = vforEachKnownDevice(*document, VOfflineDeviceRecords { unknownModels });
    {
        const juce::ScopedLock lock(managerLock);
        unknownModelRecords = std::move(unknownModels);
    }
    loading.store(false);
    if (read.olderForm)
        VsaveDeviceList(); // once, so that no password stays in the clear
    return true;
}
