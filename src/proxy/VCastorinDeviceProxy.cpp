#include "proxy/VCastorinDeviceProxy.h"

#include "core/definitions/VDeviceModelDefinition.h"
#include "core/definitions/VTenoroDeviceDefinition.h"
#include "core/log/VDebugLog.h"
#include "core/text/VLocalisedText.h"
#include "core/util/VTextHelpers.h"
#include "identities/VCastorinDeviceID.h"
#include "model/VDSPDownloadImages.h"
#include "model/VProjectPassword.h"
#include "net/VCastorinMessages.h"
#include "net/VCastorinService.h"
#include "proxy/VDeviceActionCodes.h"

#include <optional>
#include <vector>

VCastorinDeviceProxy::VCastorinDeviceProxy(std::unique_ptr<VDeviceID> record)
    : VDeviceProxy(std::move(record))
{
}

VCastorinDeviceProxy::~VCastorinDeviceProxy() = default;

VCastorinService& VCastorinDeviceProxy::vservice() const
{
    auto* service = serviceOverride.load();
    return service != nullptr ? *service : VCastorinService::VgetInstance();
}

VCastorinDeviceProxy::VProgressScope::VProgressScope(VCastorinDeviceProxy& owner, int32_t total) : proxy(owner)
{
    proxy.stepTotal.store(total);
    proxy.stepsDone.store(0);
    proxy.VsetOperationInProgress(true);
}

VCastorinDeviceProxy::VProgressScope::~VProgressScope()
{
    proxy.VsetOperationInProgress(false);
    proxy.stepTotal.store(0);
    proxy.stepsDone.store(0);
}

void VCastorinDeviceProxy::VobjectInitialize()
{
    firmwareState.store(0);
    tcpTestState.store(testIdle);
    udpTestState.store(testIdle);
    udpTestTicks.store(-1);
    VDeviceProxy::VobjectInitialize();
}

std::unique_ptr<VCastorinDeviceID> VCastorinDeviceProxy::VcopyDeviceRecord() const
{
    const juce::ScopedLock lock(VgetRecordLock());
    const auto* record = dynamic_cast<const VCastorinDeviceID*>(VgetDeviceIdentity());
    if (record == nullptr)
        return nullptr;
    auto copy = std::make_unique<VCastorinDeviceID>();
    copy->VcopyFrom(*record, false);
    return copy;
}

// --- remote commands -------------------------------------------------------------------------------------------

bool VCastorinDeviceProxy::VperformRemoteCommand(int32_t command, juce::var a1)
{
    switch (command)
    {
        case renameCommand: return VrequestNameChange(a1.toString());
        case flashCommand: return VflashFrontPanel(static_cast<bool>(a1));
        case muteCommand: return VsetMute(static_cast<bool>(a1));
        case passwordCommand: return VrequestPasswordChange(a1.toString());
        case networkSetupCommand: {
            auto* config = dynamic_cast<VCastorinNetworkConfig*>(a1.getObject());
            return config != nullptr && VsetNetworkConfiguration(*config);
        }
        case firmwareCommand: {
            // An argument that holds no firmware record starts nothing and is no failure.
            auto* firmware = dynamic_cast<VCastorinFirmware*>(a1.getObject());
            if (firmware == nullptr)
                return true;
            const auto* data = static_cast<const uint8_t*>(firmware->VgetData().getData());
            const auto length = static_cast<int32_t>(firmware->VgetLength());
            if (firmware->VgetType() == firmwareAndroidPackage)
                return vloadAndroidDeviceFirmware(firmware->VgetType(), data, length);
            return vloadDeviceFirmware(firmware->VgetType(), data, length);
        }
        case onlineCommand:
            VsetDeviceReady(true);
            return true;
        default: break;
    }
    return VDeviceProxy::VperformRemoteCommand(command, a1);
}

bool VCastorinDeviceProxy::VperformRemoteCommand(int32_t command)
{
    switch (command)
    {
        case remoteResetCommand: return VremoteReset();
        case tcpTestCommand: return vrunTCPTest();
        case udpTestCommand: return vrunUDPTest();
        case clearUserDataCommand: {
            const auto record = VcopyDeviceRecord();
            if (record == nullptr)
                return false;
            const bool sent = vservice().vtcpSendSimpleCPUCommandMessage(*record);
            if (sent)
                VsetDeviceReady(false);
            return sent;
        }
        default: break;
    }
    return VDeviceProxy::VperformRemoteCommand(command);
}

bool VCastorinDeviceProxy::vrunOnlineAction(int32_t command)
{
    if (command == onlineCommand)
        VsetDeviceReady(true);
    return true;
}

bool VCastorinDeviceProxy::vrunPanelDownload(const juce::String& fileName, const juce::var& config,
                                             const juce::var* images, const juce::var& name)
{
    auto* panel = dynamic_cast<VCastorinPanelConfig*>(config.getObject());
    auto* imageList = images != nullptr ? dynamic_cast<VCastorinPanelImageConfig*>(images->getObject()) : nullptr;
    if (panel == nullptr || (images != nullptr && imageList == nullptr))
        return false;
    VclearDownloadFailed();
    const bool loaded = vnoteDownloadResult(vloadPanelFiles(fileName, panel, imageList, name.toString()));
    VsetDeviceReady(loaded);
    return loaded;
}

bool VCastorinDeviceProxy::vloadPanelFiles(const juce::String& fileName, VCastorinPanelConfig* config,
                                           VCastorinPanelImageConfig* images, const juce::String& name)
{
    const auto record = VcopyDeviceRecord();
    if (config == nullptr || record == nullptr)
        return false;
    auto& service = vservice();
    std::optional<VProgressScope> progress;
    if (images != nullptr)
        progress.emplace(*this, images->VgetImageCount() + 1);
    bool loaded = service.VloadPCPanelConfigToDevice(*record, fileName, config->VgetData(),
                                                     static_cast<int32_t>(config->VgetLength()))
                  && config->VwriteToCacheFile();
    for (int32_t index = 0; loaded && images != nullptr && index < images->VgetImageCount(); ++index)
    {
        const auto* image = images->VgetImage(index);
        if (image == nullptr || image->getSize() == 0)
            continue;
        loaded = service.VloadPCImageFileToDevice(*record, "PanelImage_" + juce::String(index + 1),
                                                  static_cast<const uint8_t*>(image->getData()),
                                                  static_cast<int32_t>(image->getSize()));
    }
    progress.reset();
    if (! loaded)
    {
        VDEBUG_LOG(error, "VCastorinDeviceProxy::vloadPanelFiles: the panel download failed. ID:"
                              + juce::String(record->VgetID()) + " file:" + fileName);
        return false;
    }
    return service.VsendDeviceNameChangeRequest(*record, name) && service.VsendRemoteResetRequest(*record, 0, false);
}

// --- designs of processors and mini panels ---------------------------------------------------------------------

bool VCastorinDeviceProxy::vrequestDesignInfo(const VCastorinDeviceID& record, VDesignInfo& info)
{
    auto& service = vservice();
    return service.VsendNetlistInfoRequest(record, info.netlistSize, info.netlistName)
           && service.VsendSchematicInfoRequest(record, info.schematicSize, info.schematicName);
}

bool VCastorinDeviceProxy::vrequestHeldDesignInfo(const VCastorinDeviceID& record, VDesignInfo& info)
{
    if (! vrequestDesignInfo(record, info))
        return false;
    if (info.netlistSize == VCastorinProtocol::noDesignSize || info.schematicSize == VCastorinProtocol::noDesignSize)
    {
        // It holds none (any more): the console's note of a design on it goes too.
        vsetRecordDesign({}, info.netlistSize, {}, info.schematicSize, true, true);
        VsetDeviceReady(false);
        return false;
    }
    return true;
}

bool VCastorinDeviceProxy::vsendDesign(const VCastorinDeviceID& record, const std::function<bool()>& sendNetlist,
                                       uint32_t netlistInfoSize, const juce::String& netlistHash,
                                       const uint8_t* schematicData, uint32_t schematicLength,
                                       const juce::String& schematicHash)
{
    auto& service = vservice();
    return service.VloadNetlistInfoToDevice(record, 0, {}) && service.VloadSchematicInfoToDevice(record, 0, {})
           && sendNetlist()
           && service.VloadSchematicToDevice(record, schematicData, static_cast<int32_t>(schematicLength))
           && service.VloadNetlistInfoToDevice(record, netlistInfoSize, netlistHash)
           && service.VloadSchematicInfoToDevice(record, schematicLength, schematicHash);
}

VDSPCastorinSchematic::Ptr VCastorinDeviceProxy::vreadDeviceSchematic(const VCastorinDeviceID& record, uint32_t size,
                                                                      const juce::String& caller)
{
    if (size > maxSchematicSize)
    {
        VDEBUG_LOG(error, caller + ": the device reports a schematic size too large to read: " + juce::String(size)
                              + " ID:" + juce::String(record.VgetID()));
        return nullptr;
    }
    VDSPCastorinSchematic::Ptr schematic(new VDSPCastorinSchematic());
    schematic->VsetDeviceID(record.VgetID());
    auto* buffer = schematic->VallocateBuffer(size);
    if (! vservice().VreadSchematicFromDevice(record, buffer, static_cast<int32_t>(size)))
        return nullptr;
    schematic->VgenerateHash();
    return schematic;
}

bool VCastorinDeviceProxy::vrunExclusiveCheck(const std::function<bool()>& check)
{
    if (! VbeginOnlineCheck())
        return true; // another check is running
    const bool checked = check();
    VDeviceProxy::VendOnlineCheck();
    return checked;
}

bool VCastorinDeviceProxy::vwaitForOnlineCheck()
{
    const auto end = juce::Time::getMillisecondCounter() + checkWaitLimitMs;
    while (! VbeginOnlineCheck())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;
        juce::Thread::sleep(5);
    }
    return true;
}

void VCastorinDeviceProxy::vsetRecordDesign(const juce::String& netlistHash, uint32_t netlistSize,
                                            const juce::String& schematicHash, uint32_t schematicSize, bool netlist,
                                            bool schematic)
{
    const juce::ScopedLock lock(VgetRecordLock());
    auto* record = dynamic_cast<VCastorinDeviceID*>(VgetMutableDeviceIdentity());
    if (record == nullptr)
        return;
    if (netlist)
    {
        record->VsetNetlistHash(netlistHash);
        record->VsetNetlistSize(netlistSize);
    }
    if (schematic)
    {
        record->VsetSchematicHash(schematicHash);
        record->VsetSchematicSize(schematicSize);
    }
}

bool VCastorinDeviceProxy::VremoteReset()
{
    const auto record = VcopyDeviceRecord();
    return record != nullptr && vservice().VsendRemoteResetRequest(*record, 0, true);
}

bool VCastorinDeviceProxy::VrequestNameChange(const juce::String& name)
{
    const auto record = VcopyDeviceRecord();
    const bool sent = record != nullptr && vservice().VsendDeviceNameChangeRequest(*record, name);
    renameState.store(sent ? testPassed : testFailed);
    // A device that does not take the name keeps the old one: whoever asked is told at once.
    if (! sent)
        VsendActionCode(VDeviceActionCode::nameChanged);
    return sent;
}

bool VCastorinDeviceProxy::VflashFrontPanel(bool on)
{
    const auto record = VcopyDeviceRecord();
    return record != nullptr && vservice().vtcpSendSimpleCPUActionCommandMessage(*record, flashCPUCommand, on);
}

bool VCastorinDeviceProxy::VsetMute(bool on)
{
    const auto record = VcopyDeviceRecord();
    return record != nullptr && vservice().vtcpSendSimpleCPUActionCommandMessage(*record, muteCPUCommand, on);
}

bool VCastorinDeviceProxy::VrequestPasswordChange(const juce::String& password)
{
    const auto record = VcopyDeviceRecord();
    return record != nullptr && vservice().VsendDevicePasswordChangeRequest(*record, password);
}

bool VCastorinDeviceProxy::vrunTCPTest()
{
    tcpTestState.store(testRunning);
    const auto record = VcopyDeviceRecord();
    const bool passed = record != nullptr && vservice().VperformTcpTest(*record);
    tcpTestState.store(passed ? testPassed : testFailed);
    VsendActionCode(VDeviceActionCode::tcpTestChanged);
    return passed;
}

bool VCastorinDeviceProxy::vrunUDPTest()
{
    udpTestState.store(testRunning);
    const auto record = VcopyDeviceRecord();
    if (record == nullptr || ! vservice().VperformUdpTest(*record))
    {
        udpTestTicks.store(-1);
        udpTestState.store(testFailed);
        VsendActionCode(VDeviceActionCode::udpTestChanged);
        return false;
    }
    udpTestTicks.store(0);
    VsendActionCode(VDeviceActionCode::udpTestChanged);
    return true;
}

void VCastorinDeviceProxy::VsetUDPTestPassed()
{
    udpTestState.store(testPassed);
    udpTestTicks.store(-1);
    VsendActionCode(VDeviceActionCode::udpTestChanged);
}

int32_t VCastorinDeviceProxy::VgetTestGlyph(int32_t state)
{
    switch (state)
    {
        case testRunning: return 0x3C;
        case testPassed: return 0x39;
        case testFailed: return 0x3A;
        default: return 0x38;
    }
}

void VCastorinDeviceProxy::VtickTimer()
{
    VtickOnlineCountDown();
    if (udpTestState.load() != testRunning || udpTestTicks.load() < 0)
        return;
    if (udpTestTicks.fetch_add(1) + 1 >= udpTestTickLimit)
    {
        udpTestTicks.store(-1);
        udpTestState.store(testFailed);
        VsendActionCode(VDeviceActionCode::udpTestChanged);
    }
}

// --- network settings and firmware ----------------------------------------------------------------------------------

bool VCastorinDeviceProxy::VsetNetworkConfiguration(const VCastorinNetworkConfig& config)
{
    const auto record = VcopyDeviceRecord();
    if (record == nullptr)
        return false;
    const auto& control = config.control;
    const auto& dante1 = config.dante[0];
    const auto& dante2 = config.dante[1];
    return vservice().VsendDeviceEthernetSetupRequest(
        *record, control.address.data(), control.gateway.data(), control.mask.data(), control.dhcp,
        dante1.address.data(), dante1.gateway.data(), dante1.mask.data(), dante1.dhcp, dante2.address.data(),
        dante2.gateway.data(), dante2.mask.data(), dante2.dhcp);
}

bool VCastorinDeviceProxy::VloadFirmware(VCastorinFirmware* firmware, juce::String& message)
{
    // A file that was missing or a folder leaves the record without data: refused here, before a worker is
    // taken, in place of an upgrade that would fail unseen on the worker.
    if (firmware == nullptr || firmware->VgetLength() == 0)
    {
        message = vgetMessage(211);
        return false;
    }
    if (! VprocessRemoteCommand(pooledMode, firmwareCommand, juce::var(firmware)))
    {
        message = vgetMessage(214);
        return false;
    }
    return true;
}

// --- firmware ----------------------------------------------------------------------------------------------------

bool VCastorinDeviceProxy::vloadDeviceFirmware(int32_t type, const uint8_t* data, int32_t length)
{
    if (type != firmwareImage512 && type != firmwareImage4096)
        return false;
    const int32_t segmentSize = type == firmwareImage512 ? 512 : 4096;
    const auto record = VcopyDeviceRecord();
    if (record == nullptr || data == nullptr || length <= 0)
        return false;

    std::vector<uint8_t> readBack(static_cast<size_t>(length));
    bool accepted = false;
    {
        const VProgressScope progress(*this, 2);
        auto& service = vservice();
        accepted = service.VloadFirmwareToDevice(*record, data, length, segmentSize)
                   && service.VreadFirmwareFromDevice(*record, readBack.data(), length, segmentSize);
        for (int32_t position = 0; accepted && position < length; ++position)
        {
            if (readBack[static_cast<size_t>(position)] != data[position])
            {
                VDEBUG_LOG(error, "VCastorinDeviceProxy::vloadDeviceFirmware: Validation error at positoin :"
                                      + juce::String(position) + " value:" + juce::String(data[position])
                                      + " device value:" + juce::String(readBack[static_cast<size_t>(position)]));
                accepted = false;
            }
        }
        accepted = accepted && service.VsendDeviceFirmwareUpgradeRunRequest(*record);
        if (accepted)
        {
            const juce::ScopedLock lock(VgetRecordLock());
            if (auto* own = dynamic_cast<VCastorinDeviceID*>(VgetMutableDeviceIdentity()))
                own->VsetUpgrading();
        }
    }
    if (accepted)
        VsendActionCode(VDeviceActionCode::firmwareUpgradeStarted);
    return accepted;
}

bool VCastorinDeviceProxy::vloadAndroidDeviceFirmware(int32_t type, const uint8_t* data, int32_t length)
{
    const auto record = VcopyDeviceRecord();
    if (type != firmwareAndroidPackage || record == nullptr || data == nullptr || length <= 0)
        return false;
    if (! vservice().VloadAndroidFirmwareToDevice(*record, "AndroidApp.zip", data, length))
        return false;
    const juce::ScopedLock lock(VgetRecordLock());
    if (auto* own = dynamic_cast<VCastorinDeviceID*>(VgetMutableDeviceIdentity()))
        own->VsetUpgrading();
    return true;
}

// --- online state and identity ------------------------------------------------------------------------------------

bool VCastorinDeviceProxy::VsetProxyOnline(bool online)
{
    if (! VBaseProxy::VsetProxyOnline(online))
        return false;
    VsendActionCode(VDeviceActionCode::onlineChanged);
    return true;
}

void VCastorinDeviceProxy::VsetDeviceOnlineStatus(bool online)
{
    const bool wasOnline = VisProxyOnline();
    VDeviceProxy::VsetDeviceOnlineStatus(online);
    if (wasOnline == VisProxyOnline())
        return;
    // A device that went away may come back blank (switched off and on): what the console noted of its design
    // no longer holds until its check on coming back has read it again. Otherwise a project would take a blank
    // device as holding its design and leave it unloaded.
    if (! online)
        vsetRecordDesign({}, VCastorinProtocol::noDesignSize, {}, VCastorinProtocol::noDesignSize, true, true);
    VprocessRemoteCommand(pooledMode, online ? onlineCommand : offlineCommand);
}

bool VCastorinDeviceProxy::VupdateDeviceID(const VDeviceID& record)
{
    if (! VDeviceProxy::VupdateDeviceID(record))
        return false;
    VupdateFirmwareState();
    return true;
}

void VCastorinDeviceProxy::VrefreshDeviceID(const VDeviceID& record)
{
    const juce::ScopedLock lock(VgetRecordLock());
    vcopyReportedRecord(record);
}

void VCastorinDeviceProxy::vcopyReportedRecord(const VDeviceID& record)
{
    auto* own = VgetMutableDeviceIdentity();
    if (own == nullptr)
        return;
    // The design hashes are the console's own note of what it stored on the device; a device's report carries
    // none. Copied over, they would be lost with every report, and each design check would read everything again.
    auto* family = dynamic_cast<VCastorinDeviceID*>(own);
    const auto* reported = dynamic_cast<const VCastorinDeviceID*>(&record);
    const juce::String netlistHash = family != nullptr ? family->VgetNetlistHash() : juce::String();
    const juce::String schematicHash = family != nullptr ? family->VgetSchematicHash() : juce::String();
    own->VcopyFrom(record, true);
    if (family != nullptr && reported != nullptr)
    {
        if (reported->VgetNetlistHash().isEmpty())
            family->VsetNetlistHash(netlistHash);
        if (reported->VgetSchematicHash().isEmpty())
            family->VsetSchematicHash(schematicHash);
    }
}

// --- login ---------------------------------------------------------------------------------------------------------

bool VCastorinDeviceProxy::VloginDevice(const juce::String& password, bool force, bool superUser)
{
    const juce::ScopedLock lock(VgetRecordLock());
    auto* record = dynamic_cast<VCastorinDeviceID*>(VgetMutableDeviceIdentity());
    if (record == nullptr)
        return false;
    bool matches = record->VgetDevicePassword().isEmpty();
    if (! matches)
    {
        VProjectPassword entered;
        entered.VsetPassword(password);
        matches = entered.VmatchesPassword(record->VgetDevicePassword());
    }
    if (matches)
    {
        record->VsetLocalPassword(password);
        forcedLogin.store(false);
        return true;
    }
    // A wrong text is never kept: a super-user's forced login lasts for this session only.
    const bool forced = force && superUser;
    if (force && ! superUser)
        VDEBUG_LOG(warning, "VCastorinDeviceProxy::VloginDevice: forced login refused without super-user rights. ID:"
                                + juce::String(record->VgetID()));
    forcedLogin.store(forced);
    return forced;
}

void VCastorinDeviceProxy::VlogoutDevice()
{
    const juce::ScopedLock lock(VgetRecordLock());
    if (auto* record = dynamic_cast<VCastorinDeviceID*>(VgetMutableDeviceIdentity()))
        record->VsetLocalPassword({});
    forcedLogin.store(false);
}

bool VCastorinDeviceProxy::VisLoggedIn() const
{
    const juce::ScopedLock lock(VgetRecordLock());
    const auto* record = dynamic_cast<const VCastorinDeviceID*>(VgetDeviceIdentity());
    return record != nullptr && (forcedLogin.load() || record->VisLoggedIn());
}

bool VCastorinDeviceProxy::VisPasswordProtected() const
{
    const juce::ScopedLock lock(VgetRecordLock());
    const auto* record = dynamic_cast<const VCastorinDeviceID*>(VgetDeviceIdentity());
    return record != nullptr && record->VgetDevicePassword().isNotEmpty();
}

// --- definition ------------------------------------------------------------------------------------------------------

void VCastorinDeviceProxy::VsetDeviceDefinition(const VTenoroDeviceDefinition* newDefinition)
{
    definition.store(newDefinition);
    VupdateFirmwareState();
}

void VCastorinDeviceProxy::VupdateFirmwareState()
{
    const auto* model = definition.load();
    if (model == nullptr)
        return;
    juce::String actual;
    {
        const juce::ScopedLock lock(VgetRecordLock());
        const auto* record = VgetDeviceIdentity();
        if (record == nullptr)
            return;
        actual = record->VgetVersion();
    }
    const auto& expected = model->VgetCPUFirmwareVersion();
    // "expected is not newer than actual" is "actual is at least expected".
    if (visVersionNotNewer(expected, actual))
        firmwareState.store(2);
    else if (visMajorVersionNotNewer(expected, actual))
        firmwareState.store(1);
    else
        firmwareState.store(0);
}

juce::String VCastorinDeviceProxy::VgetDeviceModelName() const
{
    if (const auto* model = definition.load())
        return model->VgetDesc();
    const juce::ScopedLock lock(VgetRecordLock());
    return VDeviceProxy::VgetDeviceModelName();
}

int32_t VCastorinDeviceProxy::VgetNetworkViewCardID() const
{
    const auto* model = definition.load();
    if (model == nullptr || model->VgetDeviceModelDefinition() == nullptr)
        return genericNetworkViewCardID;
    return model->VgetDeviceModelDefinition()->VgetNetworkViewGUIObjectID();
}

juce::String VCastorinDeviceProxy::VgetDeviceIconName() const
{
    const auto* model = definition.load();
    return model != nullptr ? model->VgetImage() : juce::String("device_default_png");
}

juce::String VCastorinDeviceProxy::VgetDeviceDescription() const
{
    const juce::ScopedLock lock(VgetRecordLock());
    const auto* record = dynamic_cast<const VCastorinDeviceID*>(VgetDeviceIdentity());
    if (record == nullptr)
        return {};
    const auto& analog = record->VgetAnalogBoard();
    const auto& panel = record->VgetPanelBoard();
    return "Digital(" + record->VgetVersion() + ") Analog(" + juce::String(analog[0]) + ":" + juce::String(analog[1])
           + ") Panel(" + juce::String(panel[0]) + ":" + juce::String(panel[1]) + ")";
}

// The definition's answers; neutral without a definition.
int32_t VCastorinDeviceProxy::VgetNumberOfInputs() const
{
    const auto* model = definition.load();
    return model != nullptr ? static_cast<int32_t>(model->VgetNumIn()) : 0;
}

int32_t VCastorinDeviceProxy::VgetNumberOfOutputs() const
{
    const auto* model = definition.load();
    return model != nullptr ? static_cast<int32_t>(model->VgetNumOut()) : 0;
}

int32_t VCastorinDeviceProxy::VgetNumberOfNetworkInputs() const
{
    const auto* model = definition.load();
    return model != nullptr ? static_cast<int32_t>(model->VgetNumNetIn()) : 0;
}

int32_t VCastorinDeviceProxy::VgetNumberOfNetworkOutputs() const
{
    const auto* model = definition.load();
    return model != nullptr ? static_cast<int32_t>(model->VgetNumNetOut()) : 0;
}

int32_t VCastorinDeviceProxy::VgetNumberOfLogicInputs() const
{
    const auto* model = definition.load();
    return model != nullptr ? static_cast<int32_t>(model->VgetNumLogIn()) : 0;
}

int32_t VCastorinDeviceProxy::VgetNumberOfLogicOutputs() const
{
    const auto* model = definition.load();
    return model != nullptr ? static_cast<int32_t>(model->VgetNumLogOut()) : 0;
}

bool VCastorinDeviceProxy::VsupportRemoteReset() const
{
    const auto* model = definition.load();
    return model != nullptr ? model->VisSupportRemoteReset() : false;
}

bool VCastorinDeviceProxy::VsupportPassword() const
{
    const auto* model = definition.load();
    return model != nullptr ? model->VisSupportPassword() : false;
}

bool VCastorinDeviceProxy::VsupportNetworkTest() const
{
    const auto* model = definition.load();
    return model != nullptr ? model->VisSupportNetworkTest() : false;
}

bool VCastorinDeviceProxy::VsupportFirmwareUpgrade() const
{
    const auto* model = definition.load();
    return model != nullptr ? model->VisSupportFWUpgrade() : false;
}

bool VCastorinDeviceProxy::VsupportMute() const
{
    const auto* model = definition.load();
    return model != nullptr ? model->VisSupportMute() : false;
}

bool VCastorinDeviceProxy::VsupportFlash() const
{
    const auto* model = definition.load();
    return model != nullptr ? model->VisSupportFlash() : false;
}

bool VCastorinDeviceProxy::VsupportClearAllUserData() const
{
    const auto* model = definition.load();
    return model != nullptr ? model->VisSupportClearAllUserData() : false;
}

bool VCastorinDeviceProxy::VisDanteSupported() const
{
    const auto* model = definition.load();
    return model != nullptr ? model->VisDante() : false;
}

int32_t VCastorinDeviceProxy::VgetFirmwareType() const
{
    const auto* model = definition.load();
    return model != nullptr ? static_cast<int32_t>(model->VgetSupportFWType()) : 0;
}

bool VCastorinDeviceProxy::VisUpgrading() const
{
    const juce::ScopedLock lock(VgetRecordLock());
    const auto* record = dynamic_cast<const VCastorinDeviceID*>(VgetDeviceIdentity());
    return record != nullptr && record->VisUpgrading();
}

// --- heartbeats and progress -------------------------------------------------------------------------------------------

bool VCastorinDeviceProxy::VsetStatusFlags(uint16_t mask)
{
    {
        const juce::ScopedLock lock(VgetRecordLock());
        auto* record = VgetMutableDeviceIdentity();
        if (record == nullptr || record->VgetStatusFlags() == mask)
            return false;
        record->VsetStatusFlags(mask);
    }
    VsendActionCode(VDeviceActionCode::statusFlagsChanged);
    return true;
}

void VCastorinDeviceProxy::VupdateTransferProgress(bool ignored, bool stepDone, const juce::String& text,
                                                   double fraction)
{
    juce::ignoreUnused(ignored);
    {
        const juce::ScopedLock lock(VgetRecordLock());
        auto* record = VgetMutableDeviceIdentity();
        if (record == nullptr)
            return;
        const int32_t total = stepTotal.load();
        if (stepDone)
        {
            const int32_t done = total > 0 ? stepsDone.fetch_add(1) + 1 : 0;
            if (total > 0 && done < total)
                record->VsetProgress(text, static_cast<double>(done) / total);
            else
                record->VclearProgress();
        }
        else
        {
            record->VsetProgress(text, total > 0 ? (stepsDone.load() + fraction) / total : fraction);
        }
    }
    VsendActionCode(VDeviceActionCode::progressReported);
}
