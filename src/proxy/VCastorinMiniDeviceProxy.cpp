#include "proxy/VCastorinMiniDeviceProxy.h"

#include "core/log/VDebugLog.h"
#include "identities/VCastorinDeviceID.h"
#include "model/VDSPImageCache.h"
#include "net/VCastorinService.h"
#include "proxy/VDeviceActionCodes.h"

VCastorinMiniDeviceProxy::VCastorinMiniDeviceProxy(std::unique_ptr<VDeviceID> record)
    : VCastorinDeviceProxy(std::move(record)),
      cachedConfig(new VCastorinMiniPanelConfig()),
      cachedSchematic(new VDSPCastorinSchematic())
{
    const auto own = VcopyDeviceRecord();
    if (own == nullptr)
        return;
    cachedConfig->VsetDeviceID(own->VgetID());
    cachedSchematic->VsetDeviceID(own->VgetID());
    const bool loaded = cachedConfig->VloadFromCacheFile();
    const auto hash = cachedConfig->VgenerateHash();
    if (! loaded || hash != own->VgetNetlistHash())
        VDEBUG_LOG(debug, "VCastorinMiniDeviceProxy::VCastorinMiniDeviceProxy: Cache File Hash:" + hash
                              + " DeviceID Hash:" + own->VgetNetlistHash());
}

bool VCastorinMiniDeviceProxy::VperformRemoteCommand(int32_t command)
{
    if (command == onlineCommand || command == offlineCommand)
        return vrunOnlineAction(command);
    return VCastorinDeviceProxy::VperformRemoteCommand(command);
}

bool VCastorinMiniDeviceProxy::VperformRemoteCommand(int32_t command, juce::var a1, juce::var a2, juce::var a3,
                                                     juce::var a4)
{
    if (command != miniPanelDownloadCommand)
        return VCastorinDeviceProxy::VperformRemoteCommand(command, a1, a2, a3, a4);
    auto* config = dynamic_cast<VCastorinMiniPanelConfig*>(a1.getObject());
    auto* schematic = dynamic_cast<VDSPCastorinSchematic*>(a2.getObject());
    if (config == nullptr || schematic == nullptr)
        return false;
    VclearDownloadFailed();
    return vnoteDownloadResult(vloadDeviceMiniPanelConfig(config, schematic, a3.toString(), static_cast<bool>(a4)));
}

VCastorinMiniPanelConfig::Ptr VCastorinMiniDeviceProxy::VgetCachedMiniPanelConfig() const
{
    const juce::ScopedLock lock(cacheLock);
    return cachedConfig;
}

VDSPCastorinSchematic::Ptr VCastorinMiniDeviceProxy::VgetCachedSchematic() const
{
    const juce::ScopedLock lock(cacheLock);
    return cachedSchematic;
}

bool VCastorinMiniDeviceProxy::vloadDeviceMiniPanelConfig(VCastorinMiniPanelConfig* config,
                                                          VDSPCastorinSchematic* schematic, const juce::String& name,
                                                          bool force)
{
    const auto record = VcopyDeviceRecord();
    if (config == nullptr || schematic == nullptr || record == nullptr)
        return false;
    auto& service = vservice();
    const int32_t length = config->VgetTransferLength();
    // The hashes of the shared images are taken as the images compute them, without changing the images.
    const auto configHash = config->VcomputeHash();
    const auto schematicLength = static_cast<uint32_t>(schematic->VgetLength());
    const auto schematicHash = VDSPImageCache::VhashText(schematic->VgetData(), schematic->VgetLength());

    // The verification is a check of its own: the download waits for a check that runs already (whose answer
    // would describe the device before this download), and no check starts until the verification is done.
    if (! vwaitForOnlineCheck())
    {
        VDEBUG_LOG(error, "VCastorinMiniDeviceProxy::vloadDeviceMiniPanelConfig: a check did not end. ID:"
                              + juce::String(record->VgetID()));
        return false;
    }
    bool alreadyHeld = false;
    const bool loaded = [&] {
        if (! force)
        {
            // The device keeps the mini-panel configuration in its netlist slot.
            VDesignInfo info;
            if (! vrequestDesignInfo(*record, info))
                return false;
            alreadyHeld = info.netlistSize == static_cast<uint32_t>(length)
                          && info.Vholds(configHash, schematicLength, schematicHash);
            if (alreadyHeld)
                return true;
        }
        const VProgressScope progress(*this, 4);
        const auto sendConfig = [&] { return service.VloadPanelMiniToDevice(*record, config->VgetData(), length); };
        return vsendDesign(*record, sendConfig, static_cast<uint32_t>(length), configHash, schematic->VgetData(),
                           schematicLength, schematicHash)
               && vreadDeviceConfiguration() && VgetCachedMiniPanelConfig()->VgetHash() == configHash
               && VgetCachedSchematic()->VgetHash() == schematicHash;
    }();
    VDeviceProxy::VendOnlineCheck();
    if (alreadyHeld)
        return true;
    if (! loaded)
    {
        VDEBUG_LOG(error, "VCastorinMiniDeviceProxy::vloadDeviceMiniPanelConfig: the download failed. ID:"
                              + juce::String(record->VgetID()));
        return false;
    }
    const auto cachedConfigNow = VgetCachedMiniPanelConfig();
    const auto cachedSchematicNow = VgetCachedSchematic();
    if (! cachedConfigNow->VwriteToCacheFile() || ! cachedSchematicNow->VwriteToCacheFile())
        return false;
    vsetRecordDesign(configHash, static_cast<uint32_t>(length), cachedSchematicNow->VgetHash(),
                     static_cast<uint32_t>(cachedSchematicNow->VgetLength()), true, true);
    VsendActionCode(VDeviceActionCode::downloadChecked);
    return service.VsendDeviceNameChangeRequest(*record, name) && service.VsendRemoteResetRequest(*record, 0, false);
}

bool VCastorinMiniDeviceProxy::vcheckMiniDeviceOnlineAction()
{
    return vrunExclusiveCheck([this] { return vreadDeviceConfiguration(); });
}

bool VCastorinMiniDeviceProxy::vreadDeviceConfiguration()
{
    const auto record = VcopyDeviceRecord();
    if (record == nullptr)
        return false;
    VDesignInfo info;
    if (! vrequestHeldDesignInfo(*record, info))
        return false;
    const juce::String caller = "VCastorinMiniDeviceProxy::vcheckMiniDeviceOnlineAction";
    if (info.netlistSize > VCastorinMiniPanelConfig::imageSize)
    {
        VDEBUG_LOG(error, caller + ": the device reports a configuration size too large to read: "
                              + juce::String(info.netlistSize) + " ID:" + juce::String(record->VgetID()));
        return false;
    }
    VCastorinMiniPanelConfig::Ptr config(new VCastorinMiniPanelConfig());
    config->VsetDeviceID(record->VgetID());
    if (! vservice().VreadPanelMiniFromDevice(*record, config->VgetData(), static_cast<int32_t>(info.netlistSize)))
        return false;
    config->usedLength = static_cast<int32_t>(info.netlistSize);
    config->secondCounter = static_cast<int32_t>(info.netlistSize);
    config->VgenerateHash();
    const auto schematic = vreadDeviceSchematic(*record, info.schematicSize, caller);
    if (schematic == nullptr)
        return false;
    const juce::ScopedLock lock(cacheLock);
    cachedConfig = config;
    cachedSchematic = schematic;
    return true;
}
