#include "proxy/VCastorinDSPDeviceProxy.h"

#include <juce_cryptography/juce_cryptography.h>
#include "core/log/VDebugLog.h"
#include "core/settings/VSystemSettings.h"
#include "core/util/VConversions.h"
#include "identities/VCastorinDeviceID.h"
#include "identities/VDSPCastorinParameterID.h"
#include "net/VCastorinService.h"
#include "proxy/VDSPProxy.h"
#include "proxy/VDSPProxyManager.h"
#include "proxy/VDeviceActionCodes.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

namespace
{
/** A copy of a preset image, its slots and hashes, for a check to change while readers keep the old one. */
VDSPCastorinPreset::Ptr vcopyPresets(const VDSPCastorinPreset& presets)
{
    VDSPCastorinPreset::Ptr copy(new VDSPCastorinPreset());
    const auto bytes = presets.VgetCacheBytes();
    copy->VsetFromCacheBytes(bytes.getData(), bytes.getSize());
    copy->VsetDeviceID(presets.VgetDeviceID());
    return copy;
}

/** The content hashes of a preset image's slots as the image computes them, without changing it (it is shared). */
juce::StringArray vslotContentHashes(const VDSPCastorinPreset& presets)
{
    juce::StringArray hashes;
    for (int32_t id = 0; id < VDSPCastorinPreset::slotCount; ++id)
        hashes.add(presets.VhasPreset(id) ? VDSPCastorinPreset::VcomputeSlotHash(presets.VgetPresetData(id))
                                          : juce::String());
    return hashes;
}

/** The image hash a device reports for a slot it holds: the MD5 of the whole slot as it was sent, its own hash field
    (the content hash) filled in (docs/device-protocol.md). The empty text for an absent slot. */
juce::String vslotImageHash(const VDSPCastorinPreset& presets, int32_t id)
{
    if (! presets.VhasPreset(id))
        return {};
    return juce::MD5(presets.VgetPresetData(id), VDSPCastorinPreset::slotSize).toHexString();
}

/** Clears the flags a download holds on every way out. */
struct VDownloadScope
{
    std::function<void()> release;
    ~VDownloadScope() { release(); }
};
} // namespace

VCastorinDSPDeviceProxy::VCastorinDSPDeviceProxy(std::unique_ptr<VDeviceID> record)
    : VCastorinDeviceProxy(std::move(record)),
      cachedNetlist(new VDSPCastorinNetlist()),
      cachedSchematic(new VDSPCastorinSchematic()),
      cached3rdParty(new VDSPCastorin3rdPartyControlConfig()),
      cachedPresets(new VDSPCastorinPreset())
{
    const int32_t period = VSystemSettings::getInstance().VgetDSPPeriodicRead();
    syncPhase.store(period >= 1 ? vfreshPhase(period) : 0);

    const auto own = VcopyDeviceRecord();
    if (own == nullptr)
        return;
    const int64_t deviceID = own->VgetID();
    cachedNetlist->VsetDeviceID(deviceID);
    cachedSchematic->VsetDeviceID(deviceID);
    cached3rdParty->VsetDeviceID(deviceID);
    cachedPresets->VsetDeviceID(deviceID);
    // A missing or malformed file leaves that cache empty.
    if (cachedNetlist->VloadFromCacheFile())
        cachedNetlist->VgenerateHash();
    cachedSchematic->VloadFromCacheFile(); // hashed as it is read
    if (cachedPresets->VloadFromCacheFile())
        cachedPresets->VgenerateAllHashes();
}

VCastorinDSPDeviceProxy::~VCastorinDSPDeviceProxy()
{
    vreleaseParameterProxies();
}

int32_t VCastorinDSPDeviceProxy::vfreshPhase(int32_t period) const
{
    const auto random = static_cast<int32_t>(static_cast<uint32_t>(vrandomID64()));
    return -(std::abs(random % period));
}

VDSPProxyManager& VCastorinDSPDeviceProxy::vmanager() const
{
    auto* manager = managerOverride.load();
    return manager != nullptr ? *manager : VDSPProxyManager::VgetInstance();
}

// --- commands ------------------------------------------------------------------------------------------------------

bool VCastorinDSPDeviceProxy::VperformRemoteCommand(int32_t command, juce::var a1, juce::var a2, juce::var a3,
                                                    juce::var a4, juce::var a5)
{
    if (command != downloadCommand && command != forcedDownloadCommand)
        return VCastorinDeviceProxy::VperformRemoteCommand(command, a1, a2, a3, a4, a5);
    auto* netlist = dynamic_cast<VDSPCastorinNetlist*>(a1.getObject());
    auto* schematic = dynamic_cast<VDSPCastorinSchematic*>(a2.getObject());
    auto* preset = dynamic_cast<VDSPCastorinPreset*>(a3.getObject());
    auto* config = dynamic_cast<VDSPCastorin3rdPartyControlConfig*>(a4.getObject());
    VclearDownloadFailed();
    return vnoteDownloadResult(netlist != nullptr && schematic != nullptr && preset != nullptr && config != nullptr
                               && vloadDeviceNetlistPresetSchematic(netlist, preset, schematic, config, a5.toString(),
                                                                    command == forcedDownloadCommand));
}

bool VCastorinDSPDeviceProxy::VperformRemoteCommand(int32_t command, juce::var a1)
{
    if (command != presetRecallCommand)
        return VCastorinDeviceProxy::VperformRemoteCommand(command, a1);
    const auto record = VcopyDeviceRecord();
    return record != nullptr && vservice().VsendDevicePresetRecallRequest(*record, static_cast<int>(a1));
}

bool VCastorinDSPDeviceProxy::VperformRemoteCommand(int32_t command)
{
    switch (command)
    {
        case onlineCommand:
            vmanager().VsetDeviceProxiesOnline(VgetDeviceID(), true);
            if (! vcheckDSPDeviceOnlineAction(false, true, true))
                return false;
            VsetDeviceReady(true);
            return true;
        case offlineCommand:
            vmanager().VsetDeviceProxiesOnline(VgetDeviceID(), false);
            return true;
        case recheckCommand:
            if (! vcheckDSPDeviceOnlineAction(false, true, true))
                return false;
            VsetDeviceReady(true);
            return true;
        case syncCommand:
            reportReadPosted.store(false);
            // A download reads the current values itself once it is done; a read beside it would only
            // compete with its transfers.
            if (downloadRunning.load())
            {
                VDEBUG_LOG(debug, "VCastorinDSPDeviceProxy::VperformRemoteCommand: current-value read skipped while "
                                  "a download runs. ID:" + juce::String(VgetDeviceID()));
                return true;
            }
            return vsyncDSPData();
        default: break;
    }
    return VCastorinDeviceProxy::VperformRemoteCommand(command);
}

// --- the design check ----------------------------------------------------------------------------------------------

bool VCastorinDSPDeviceProxy::vcheckDSPDeviceOnlineAction(bool forceRead, bool applyValues, bool updateRecord)
{
    return vrunExclusiveCheck([=, this] { return vcheckDesign(forceRead, applyValues, updateRecord); });
}

bool VCastorinDSPDeviceProxy::vcheckDesign(bool forceRead, bool applyValues, bool updateRecord)
{
    const auto record = VcopyDeviceRecord();
    if (record == nullptr)
        return false;
    auto& service = vservice();
    const int64_t deviceID = record->VgetID();

    VDesignInfo info;
    if (! vrequestHeldDesignInfo(*record, info))
        return false;
    const auto& netlistName = info.netlistName;
    const auto& schematicName = info.schematicName;
    const uint32_t schematicSize = info.schematicSize;

    bool recordChanged = false;
    // The device names its design by the hashes the console stored with its last download. Beside the record,
    // the caches are compared too: a record that matches the device while its cache file was lost would
    // otherwise never be read again, and every download after it would fail its verification.
    const auto netlistSnapshot = VgetCachedNetlist();
    if (forceRead || netlistName != record->VgetNetlistHash() || netlistName != netlistSnapshot->VgetHash())
    {
        VDSPCastorinNetlist::Ptr netlist(new VDSPCastorinNetlist());
        netlist->VsetDeviceID(deviceID);
        if (! service.VreadNetlistFromDevice(*record, netlist->VgetData(), static_cast<int32_t>(netlist->VgetSize())))
            return false;
        netlist->VrebuildParameterIndex();
        netlist->VgenerateHash();
        {
            const juce::ScopedLock lock(cacheLock);
            cachedNetlist = netlist;
        }
        if (updateRecord)
        {
            vsetRecordDesign(netlist->VgetHash(), netlistBlockSize, {}, 0, true, false);
            recordChanged = true;
            netlist->VwriteToCacheFile();
        }
    }

    const auto schematicSnapshot = VgetCachedSchematic();
    if (forceRead || schematicSize != record->VgetSchematicSize() || schematicName != record->VgetSchematicHash()
        || schematicName != schematicSnapshot->VgetHash())
    {
        const auto schematic = vreadDeviceSchematic(*record, schematicSize,
                                                    "VCastorinDSPDeviceProxy::vcheckDSPDeviceOnlineAction");
        if (schematic == nullptr)
            return false;
        {
            const juce::ScopedLock lock(cacheLock);
            cachedSchematic = schematic;
        }
        if (updateRecord)
        {
            if (! schematic->VwriteToCacheFile())
                return false;
            vsetRecordDesign({}, 0, schematic->VgetHash(), schematicSize, false, true);
            recordChanged = true;
        }
    }

    std::array<uint8_t, VDSPCastorinPreset::slotCount> flags {};
    juce::StringArray names, hashes;
    if (! service.VsendPresetInfoRequest(*record, flags.data(), names, hashes))
        return false;
    auto presets = vcopyPresets(*VgetCachedPresets());
    bool presetsChanged = false;
    for (int32_t id = 0; id < VDSPCastorinPreset::slotCount; ++id)
    {
        // Like is compared with like: the device's image hash of the slot with the cached slot's image hash.
        const auto& deviceHash = hashes[id];
        const auto cachedHash = vslotImageHash(*presets, id);
        if (flags[static_cast<size_t>(id)] == presetUnused)
        {
            if (presets->VhasPreset(id))
            {
                presets->VclearPreset(id);
                presetsChanged = true;
            }
        }
        else if (cachedHash != deviceHash && deviceHash.isNotEmpty())
        {
            size_t length = 0;
            auto* slot = presets->VgetPresetBuffer(id, length);
            if (slot == nullptr || ! service.VreadPresetFromDevice(*record, id, slot, static_cast<int32_t>(length)))
                return false;
            presets->VgenerateHash(id);
            presetsChanged = true;
        }
        else if (cachedHash != deviceHash && cachedHash.isNotEmpty())
        {
            presets->VclearPreset(id);
            presetsChanged = true;
        }
    }
    if (presetsChanged)
    {
        {
            const juce::ScopedLock lock(cacheLock);
            cachedPresets = presets;
        }
        if (updateRecord)
            presets->VwriteToCacheFile();
    }

    if (applyValues && ! vsyncDSPData())
        return false;
    if (recordChanged)
        VsendActionCode(VDeviceActionCode::downloadChecked);
    return true;
}

// --- the download ----------------------------------------------------------------------------------------------------

bool VCastorinDSPDeviceProxy::vloadDeviceNetlistPresetSchematic(VDSPCastorinNetlist* netlist, VDSPCastorinPreset* preset,
                                                                VDSPCastorinSchematic* schematic,
                                                                VDSPCastorin3rdPartyControlConfig* config,
                                                                const juce::String& name, bool force)
{
    const auto record = VcopyDeviceRecord();
    if (netlist == nullptr || preset == nullptr || schematic == nullptr || config == nullptr || record == nullptr)
        return false;
    const juce::String deviceText = " ID:" + juce::String(record->VgetID());

    // The download's verification is a design check of its own: it waits for one that runs already (whose
    // answer would describe the device before this download), and no other check starts until it is done.
    if (! vwaitForOnlineCheck())
    {
        VDEBUG_LOG(error, "VCastorinDSPDeviceProxy->vloadDeviceNetlistPresetSchematic: a design check did not end."
                              + deviceText);
        return false;
    }
    downloadRunning.store(true);
    VDownloadScope scope { [this] {
        downloadRunning.store(false);
        VDeviceProxy::VendOnlineCheck();
    } };
    // Declared after the scope, so that the progress ends first.
    std::optional<VProgressScope> progress;

    auto& service = vservice();
    const juce::String netlistHash = netlist->VgetHash();
    const juce::String schematicHash = schematic->VgetHash();
    const auto schematicLength = static_cast<uint32_t>(schematic->VgetLength());

    bool designChanged = force;
    if (! force)
    {
        VDesignInfo info;
        if (! vrequestDesignInfo(*record, info))
        {
            VDEBUG_LOG(error, "VCastorinDSPDeviceProxy->vloadDeviceNetlistPresetSchematic: design information not read."
                                  + deviceText);
            return false;
        }
        // The netlist size is not compared: the netlist image is always sent whole.
        designChanged = ! info.Vholds(netlistHash, schematicLength, schematicHash);
    }

    const auto newHashes = vslotContentHashes(*preset);
    const auto cachedHashes = vslotContentHashes(*VgetCachedPresets());
    std::array<uint8_t, VDSPCastorinPreset::slotCount> mask {};
    int32_t changedPresets = 0;
    for (int32_t id = 0; id < VDSPCastorinPreset::slotCount; ++id)
    {
        mask[static_cast<size_t>(id)] = preset->VhasPreset(id) ? 0 : presetUnused;
        if (preset->VhasPreset(id) && newHashes[id] != cachedHashes[id])
            ++changedPresets;
    }
    const bool thirdParty = config->VgetCount() != 0;

    if (designChanged || changedPresets > 0 || thirdParty)
    {
        progress.emplace(*this, 1 + (designChanged ? 4 : 0) + (thirdParty ? 2 : 0) + 2 * changedPresets);
        if (! vtransferDesign(*record, *netlist, *preset, *schematic, *config, designChanged, thirdParty, newHashes,
                              cachedHashes, mask.data()))
        {
            VDEBUG_LOG(error, "VCastorinDSPDeviceProxy->vloadDeviceNetlistPresetSchematic: the transfer failed."
                                  + deviceText);
            return false;
        }
        if (! vverifyDesign(*record, *netlist, *schematic, *config, designChanged, thirdParty, newHashes))
            return false;
        VsendActionCode(VDeviceActionCode::downloadChecked);
    }

    if (! service.VsendDeviceNameChangeRequest(*record, name)
        || ! service.vtcpSendSimpleCPUActionCommandMessage(*record, initialiseCPUCommand, true)
        || (designChanged && ! service.VsendDeviceNetlistRunRequest(*record)))
    {
        VDEBUG_LOG(error, "VCastorinDSPDeviceProxy->vloadDeviceNetlistPresetSchematic: the device did not take its "
                          "name or start." + deviceText);
        return false;
    }
    if (! vsyncDSPData())
    {
        VDEBUG_LOG(error, "VCastorinDSPDeviceProxy->vloadDeviceNetlistPresetSchematic: current values not read."
                              + deviceText);
        return false;
    }
    VsetDeviceReady(true);
    return true;
}

bool VCastorinDSPDeviceProxy::vtransferDesign(const VCastorinDeviceID& record, VDSPCastorinNetlist& netlist,
                                              VDSPCastorinPreset& preset, VDSPCastorinSchematic& schematic,
                                              VDSPCastorin3rdPartyControlConfig& config, bool designChanged,
                                              bool thirdParty, const juce::StringArray& newHashes,
                                              const juce::StringArray& cachedHashes, const uint8_t* mask)
{
    auto& service = vservice();
    if (designChanged)
    {
        const auto sendNetlist = [&] {
            return service.VloadNetlistToDevice(record, netlist.VgetData(), static_cast<int32_t>(netlist.VgetSize()));
        };
        if (! vsendDesign(record, sendNetlist, netlistBlockSize, netlist.VgetHash(), schematic.VgetData(),
                          static_cast<uint32_t>(schematic.VgetLength()), schematic.VgetHash()))
            return false;
    }
    bool presetChanged = false;
    for (int32_t id = 0; id < VDSPCastorinPreset::slotCount; ++id)
    {
        if (mask[id] != 0 || newHashes[id] == cachedHashes[id])
            continue;
        presetChanged = true;
        if (! service.VloadPresetToDevice(record, id, preset.VgetPresetData(id),
                                          static_cast<int32_t>(VDSPCastorinPreset::slotSize)))
        {
            VDEBUG_LOG(error, "VCastorinDSPDeviceProxy->vloadDeviceNetlistPresetSchematic: error loading preset data "
                              "for Preset ID:" + juce::String(id));
            return false;
        }
    }
    if (presetChanged && ! service.VloadPresetMaskToDevice(record, mask))
        return false;
    if (thirdParty && ! service.Vload3rdPartyConfigToDevice(record, config.VgetData(),
                                                            static_cast<int32_t>(VDSPCastorin3rdPartyControlConfig::imageSize)))
        return false;
    return true;
}

bool VCastorinDSPDeviceProxy::vverifyDesign(const VCastorinDeviceID& record, const VDSPCastorinNetlist& netlist,
                                            const VDSPCastorinSchematic& schematic,
                                            const VDSPCastorin3rdPartyControlConfig& config, bool designChanged,
                                            bool thirdParty, const juce::StringArray& newHashes)
{
    const juce::String deviceText = " ID:" + juce::String(record.VgetID());
    if (! vcheckDesign(designChanged, false, false) || VgetCachedNetlist()->VgetHash() != netlist.VgetHash()
        || VgetCachedSchematic()->VgetHash() != schematic.VgetHash())
    {
        VDEBUG_LOG(error, "VCastorinDSPDeviceProxy->vloadDeviceNetlistPresetSchematic: design verification error!"
                              + deviceText);
        return false;
    }
    const auto presets = VgetCachedPresets();
    for (int32_t id = 0; id < VDSPCastorinPreset::slotCount; ++id)
    {
        if (newHashes[id].isNotEmpty() && presets->VgetHash(id) != newHashes[id])
        {
            VDEBUG_LOG(error, "VCastorinDSPDeviceProxy->vloadDeviceNetlistPresetSchematic: Preset:" + juce::String(id)
                                  + " verification error!");
            return false;
        }
    }
    VDSPCastorin3rdPartyControlConfig::Ptr readConfig(new VDSPCastorin3rdPartyControlConfig());
    readConfig->VsetDeviceID(record.VgetID());
    if (thirdParty)
    {
        const auto size = VDSPCastorin3rdPartyControlConfig::imageSize;
        if (! vservice().Vread3rdPartyConfigFromDevice(record, readConfig->VgetData(), static_cast<int32_t>(size))
            || std::memcmp(readConfig->VgetData(), config.VgetData(), size) != 0)
        {
            VDEBUG_LOG(error, "VCastorinDSPDeviceProxy->vloadDeviceNetlistPresetSchematic: 3rd party config "
                              "verification error!");
            return false;
        }
        readConfig->VgenerateHash();
        const juce::ScopedLock lock(cacheLock);
        cached3rdParty = readConfig;
    }

    const auto netlistCache = VgetCachedNetlist();
    const auto schematicCache = VgetCachedSchematic();
    if (! netlistCache->VwriteToCacheFile() || ! schematicCache->VwriteToCacheFile() || ! presets->VwriteToCacheFile()
        || ! VgetCached3rdPartyConfig()->VwriteToCacheFile())
    {
        VDEBUG_LOG(error, "VCastorinDSPDeviceProxy->vloadDeviceNetlistPresetSchematic: the cache files were not "
                          "written." + deviceText);
        return false;
    }
    vsetRecordDesign(netlistCache->VgetHash(), netlistBlockSize, schematicCache->VgetHash(),
                     static_cast<uint32_t>(schematicCache->VgetLength()), true, true);
    return true;
}

// --- current values --------------------------------------------------------------------------------------------------

bool VCastorinDSPDeviceProxy::vsyncDSPData()
{
    const auto record = VcopyDeviceRecord();
    if (record == nullptr)
        return false;
    // Only a read on its own shows progress; within a download the download's steps stay.
    const bool ownProgress = ! VisOperationInProgress() && ! downloadRunning.load();
    if (ownProgress)
    {
        stepTotal.store(1);
        stepsDone.store(0);
    }
    std::vector<uint8_t> image(currentValueImageSize);
    const bool synced = vservice().VreadCurrentValuesFromDevice(*record, image.data())
                        && vapplyDeviceCurrentValueToDSPProxy(image.data(), image.size());
    if (synced)
    {
        // Kept for the project's copy-back when it goes OFFLINE, with the netlist that gives its indexes meaning.
        const auto netlist = VgetCachedNetlist();
        const juce::ScopedLock lock(cacheLock);
        lastCurrentValues = std::move(image);
        lastCurrentValuesNetlist = netlist;
    }
    if (ownProgress)
    {
        stepTotal.store(0);
        stepsDone.store(0);
    }
    return synced;
}

bool VCastorinDSPDeviceProxy::VpostCurrentValueRead()
{
    if (reportReadPosted.exchange(true))
        return true;
    if (VprocessRemoteCommand(pooledMode, syncCommand))
        return true;
    reportReadPosted.store(false);
    return false;
}

bool VCastorinDSPDeviceProxy::vapplyDeviceCurrentValueToDSPProxy(const uint8_t* image, size_t size)
{
    const auto netlist = VgetCachedNetlist();
    VCurrentValueImage::VEntries values;
    if (netlist == nullptr || ! VCurrentValueImage::Vdecode(image, size, *netlist, values))
        return false;
    const int64_t deviceID = VgetDeviceID();
    for (auto& entry : values)
    {
        entry.parameter.VsetDevicePhysicalID(deviceID);
        entry.parameter.VcomputeKey64();
    }
    const bool fromSingleton = managerOverride.load() == nullptr;
    juce::Array<VDSPProxy*> made;
    vmanager().VapplyDeviceValues(deviceID, values, made);
    if (made.isEmpty())
        return true;
    // The manager gave each proxy it made one user reference: ours, held until this proxy goes.
    const juce::ScopedLock lock(parameterListLock);
    for (auto* proxy : made)
    {
        if (heldProxies.contains(proxy))
        {
            proxy->VremoveProxyUser();
            continue;
        }
        heldProxies.add(proxy);
        heldFromSingleton.store(fromSingleton);
    }
    return true;
}

void VCastorinDSPDeviceProxy::vreleaseParameterProxies()
{
    const juce::ScopedLock lock(parameterListLock);
    // At shutdown the console's manager may have deleted its proxies already.
    const bool managerGone = heldFromSingleton.load() && ! VDSPProxyManager::VhasInstance();
    if (! managerGone)
        for (auto* proxy : heldProxies)
            proxy->VremoveProxyUser();
    heldProxies.clear();
}

int32_t VCastorinDSPDeviceProxy::VgetHeldParameterCount() const
{
    const juce::ScopedLock lock(parameterListLock);
    return heldProxies.size();
}

// --- the timer ---------------------------------------------------------------------------------------------------------

void VCastorinDSPDeviceProxy::VtickTimer()
{
    const int32_t period = VSystemSettings::getInstance().VgetDSPPeriodicRead();
    VCastorinDeviceProxy::VtickTimer();
    if (period >= 1 && VgetOfflineCountDown() > 0)
    {
        if (syncPhase.fetch_add(1) > period)
        {
            syncPhase.store(0);
            if (downloadRunning.load())
                VDEBUG_LOG(debug, "VCastorinDSPDeviceProxy::VtickTimer: periodic read skipped while a download runs. "
                                  "ID:" + juce::String(VgetDeviceID()));
            else
            {
                VDEBUG_LOG(debug, "VCastorinDSPDeviceProxy::VtickTimer: periodic read posted. ID:"
                                      + juce::String(VgetDeviceID()));
                VprocessRemoteCommand(pooledMode, syncCommand);
            }
        }
    }
    else if (syncPhase.load() > 0)
    {
        syncPhase.store(vfreshPhase(period >= 1 ? period : 60));
    }
}

// --- accessors ---------------------------------------------------------------------------------------------------------

bool VCastorinDSPDeviceProxy::VcopyCurrentValues(std::vector<VCurrentValue>& values) const
{
    VCurrentValueImage::VEntries entries;
    {
        const juce::ScopedLock lock(cacheLock);
        if (lastCurrentValuesNetlist == nullptr || lastCurrentValuesNetlist != cachedNetlist
            || ! VCurrentValueImage::Vdecode(lastCurrentValues.data(), lastCurrentValues.size(),
                                             *lastCurrentValuesNetlist, entries))
            return false;
    }
    for (const auto& entry : entries)
        values.push_back({ entry.parameter.VgetModuleID(), entry.parameter.VgetKey32(), entry.value });
    return true;
}

VDSPCastorinNetlist::Ptr VCastorinDSPDeviceProxy::VgetCachedNetlist() const
{
    const juce::ScopedLock lock(cacheLock);
    return cachedNetlist;
}

VDSPCastorinSchematic::Ptr VCastorinDSPDeviceProxy::VgetCachedSchematic() const
{
    const juce::ScopedLock lock(cacheLock);
    return cachedSchematic;
}

VDSPCastorinPreset::Ptr VCastorinDSPDeviceProxy::VgetCachedPresets() const
{
    const juce::ScopedLock lock(cacheLock);
    return cachedPresets;
}

VDSPCastorin3rdPartyControlConfig::Ptr VCastorinDSPDeviceProxy::VgetCached3rdPartyConfig() const
{
    const juce::ScopedLock lock(cacheLock);
    return cached3rdParty;
}

bool VCastorinDSPDeviceProxy::VgetCachedSchematicData(juce::MemoryBlock& data) const
{
    const auto schematic = VgetCachedSchematic();
    if (schematic->VgetLength() == 0)
        return false;
    data.replaceAll(schematic->VgetData(), schematic->VgetLength());
    return true;
}

juce::String VCastorinDSPDeviceProxy::VgetNetlistHash() const
{
    const auto record = VcopyDeviceRecord();
    return record != nullptr ? record->VgetNetlistHash() : juce::String();
}

juce::String VCastorinDSPDeviceProxy::VgetSchematicHash() const
{
    const auto record = VcopyDeviceRecord();
    return record != nullptr ? record->VgetSchematicHash() : juce::String();
}
