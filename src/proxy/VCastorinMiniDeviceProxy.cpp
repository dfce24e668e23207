#include "proxy/VCastorinMiniDeviceProxy.h"

#include "compiler/VDSPImageCache.h"
#include "core/log/VDebugLog.h"
#include "devices/VCastorinDeviceID.h"
#include "net/VCastorinService.h"
#include "proxy/VDeviceActionCodes.h"

namespace
{
constexpr uint32_t noDesignSize = 0xFFFFFFFF;
}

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

int32_t VCastorinMiniDeviceProxy::VgetTransferLength(int32_t usedLength)
{
    return (usedLength + transferUnit - 1) / transferUnit * transferUnit;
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
    return vloadDeviceMiniPanelConfig(config, schematic, a3.toString(), static_cast<bool>(a4));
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
    const int32_t length = juce::jmin(VgetTransferLength(config->usedLength),
                                      static_cast<int32_t>(VCastorinMiniPanelConfig::imageSize));
    // The hash of the shared image is taken as the image computes it, without changing the image.
    const auto configHash = VDSPImageCache::VhashText(config->VgetData(), static_cast<size_t>(length));
    const auto schematicLength = static_cast<uint32_t>(schematic->VgetLength());
    const auto schematicHash = VDSPImageCache::VhashText(schematic->VgetData(), schematic->VgetLength());

    if (! force)
    {
        // The device keeps the mini-panel configuration in its netlist slot.
        uint32_t netlistSize = 0, schematicSize = 0;
        juce::String netlistName, schematicName;
        if (! service.VsendNetlistInfoRequest(*record, netlistSize, netlistName)
            || ! service.VsendSchematicInfoRequest(*record, schematicSize, schematicName))
            return false;
        if (netlistSize == static_cast<uint32_t>(length) && netlistName == configHash && schematicSize == schematicLength
            && schematicName == schematicHash)
            return true;
    }

    stepTotal.store(4);
    stepsDone.store(0);
    VsetOperationInProgress(true);
    bool loaded = service.VloadNetlistInfoToDevice(*record, 0, {}) && service.VloadSchematicInfoToDevice(*record, 0, {})
                  && service.VloadPanelMiniToDevice(*record, config->VgetData(), length)
                  && service.VloadSchematicToDevice(*record, schematic->VgetData(), static_cast<int32_t>(schematicLength))
                  && service.VloadNetlistInfoToDevice(*record, static_cast<uint32_t>(length), configHash)
                  && service.VloadSchematicInfoToDevice(*record, schematicLength, schematicHash);
    if (loaded)
    {
        // The verification is a check of its own: it must not be answered by one that is running already.
        const auto end = juce::Time::getMillisecondCounter() + checkWaitLimitMs;
        bool checking = VbeginOnlineCheck();
        while (! checking && juce::Time::getMillisecondCounter() < end)
        {
            juce::Thread::sleep(5);
            checking = VbeginOnlineCheck();
        }
        loaded = checking && vreadDeviceConfiguration() && VgetCachedMiniPanelConfig()->VgetHash() == configHash
                 && VgetCachedSchematic()->VgetHash() == schematicHash;
        if (checking)
            VDeviceProxy::VendOnlineCheck();
    }
    VsetOperationInProgress(false);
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
    {
        const juce::ScopedLock lock(VgetRecordLock());
        if (auto* own = dynamic_cast<VCastorinDeviceID*>(VgetMutableDeviceIdentity()))
        {
            own->VsetNetlistHash(configHash);
            own->VsetNetlistSize(static_cast<uint32_t>(length));
            own->VsetSchematicHash(cachedSchematicNow->VgetHash());
            own->VsetSchematicSize(static_cast<uint32_t>(cachedSchematicNow->VgetLength()));
        }
    }
    VsendActionCode(VDeviceActionCode::downloadChecked);
    return service.VsendDeviceNameChangeRequest(*record, name) && service.VsendRemoteResetRequest(*record, 0, false);
}

bool VCastorinMiniDeviceProxy::vcheckMiniDeviceOnlineAction()
{
    if (! VbeginOnlineCheck())
        return true; // another check is running
    const bool read = vreadDeviceConfiguration();
    VDeviceProxy::VendOnlineCheck();
    return read;
}

bool VCastorinMiniDeviceProxy::vreadDeviceConfiguration()
{
    const auto record = VcopyDeviceRecord();
    if (record == nullptr)
        return false;
    auto& service = vservice();
    uint32_t netlistSize = 0, schematicSize = 0;
    juce::String netlistName, schematicName;
    if (! service.VsendNetlistInfoRequest(*record, netlistSize, netlistName)
        || ! service.VsendSchematicInfoRequest(*record, schematicSize, schematicName))
        return false;
    if (netlistSize == noDesignSize || schematicSize == noDesignSize)
    {
        VsetDeviceReady(false);
        return false;
    }
    if (netlistSize > VCastorinMiniPanelConfig::imageSize || schematicSize > maxSchematicSize)
    {
        VDEBUG_LOG(error, "VCastorinMiniDeviceProxy::vcheckMiniDeviceOnlineAction: the device reports sizes too large "
                          "to read: " + juce::String(netlistSize) + " " + juce::String(schematicSize) + " ID:"
                              + juce::String(record->VgetID()));
        return false;
    }
    VCastorinMiniPanelConfig::Ptr config(new VCastorinMiniPanelConfig());
    config->VsetDeviceID(record->VgetID());
    if (! service.VreadPanelMiniFromDevice(*record, config->VgetData(), static_cast<int32_t>(netlistSize)))
        return false;
    config->usedLength = static_cast<int32_t>(netlistSize);
    config->secondCounter = static_cast<int32_t>(netlistSize);
    config->VgenerateHash();
    VDSPCastorinSchematic::Ptr schematic(new VDSPCastorinSchematic());
    schematic->VsetDeviceID(record->VgetID());
    auto* buffer = schematic->VallocateBuffer(schematicSize);
    if (! service.VreadSchematicFromDevice(*record, buffer, static_cast<int32_t>(schematicSize)))
        return false;
    schematic->VgenerateHash();
    const juce::ScopedLock lock(cacheLock);
    cachedConfig = config;
    cachedSchematic = schematic;
    return true;
}
