#include "net/VCastorinService.h"

#include "core/lifetime/VSingletonHolder.h"
#include "core/log/VDebugLog.h"
#include "core/util/VConversions.h"
#include "identities/VCastorinDeviceID.h"
#include "identities/VDSPCastorinParameterID.h"
#include "net/VCastorinMessages.h"

#include <juce_cryptography/juce_cryptography.h>

namespace P = VCastorinProtocol;

namespace
{
VSingletonHolder<VCastorinService>& vholder()
{
    static VSingletonHolder<VCastorinService> holder("VCastorinService", VShutdownRank::deviceServices);
    return holder;
}

constexpr int32_t fileTransferFlag = 7;

juce::String vkindText(uint8_t kind)
{
    switch (kind)
    {
        case P::kindNetlist: return "Netlist";
        case P::kindSchematic: return "Schematic";
        case P::kindPreset: return "Preset";
        case P::kindMiniPanel: return "Mini Panel";
        case P::kindFirmware: return "Firmware";
        case P::kind3rdPartyConfig: return "3rd Party Config";
        default: return "Data";
    }
}

juce::MemoryBlock vmd5Of(const void* data, size_t size)
{
    return juce::MD5(data, size).getRawChecksumData();
}

void vwriteParameter(P::VPayloadWriter& writer, const VDSPParameterID& parameter)
{
    writer.u16(parameter.VgetModuleID()).u32(parameter.VgetKey32());
}
} // namespace

VCastorinService::VCastorinService(const VCastorinServiceSettings& serviceSettings, VClock& timeSource)
    : juce::Thread("Castorin Net"), settings(serviceSettings), clock(timeSource)
{
}

VCastorinService::~VCastorinService()
{
    VstopServiceThread();
    VstopServers();
    VdeleteClients();
}

VCastorinService& VCastorinService::VgetInstance()
{
    return vholder().VgetOrCreate([] { return std::make_unique<VCastorinService>(); });
}

VCastorinService* VCastorinService::VgetInstanceWithoutCreating() noexcept { return vholder().VgetWithoutCreating(); }

void VCastorinService::VdeleteInstance() { vholder().VdeleteInstance(); }

// --- start and stop ------------------------------------------------------------------------------------------

bool VCastorinService::VinitClients()
{
    auto newTCP = std::make_unique<VTCPClient>(VTCPClient::defaultIdleConnectionMs, clock);
    auto newUDP = std::make_unique<VUDPClient>();
    newTCP->VregisterWithNetworkTimer();
    newUDP->VregisterWithNetworkTimer();
    const juce::ScopedLock lock(clientLock);
    tcpClient = std::move(newTCP);
    udpClient = std::move(newUDP);
    return true;
}

void VCastorinService::VdeleteClients()
{
    const juce::ScopedLock lock(clientLock);
    if (tcpClient != nullptr)
        tcpClient->VcloseAll();
    if (udpClient != nullptr)
        udpClient->VcloseAll();
    tcpClient.reset();
    udpClient.reset();
}

bool VCastorinService::VstartServers(const VCastorinDeviceID& consoleIdentity, juce::Array<int>& failedPorts)
{
    VstopServers();
    {
        const juce::ScopedLock lock(consoleLock);
        std::memcpy(consoleMAC.data(), consoleIdentity.VgetMAC(), consoleMAC.size());
        std::memcpy(consoleAddress.data(), consoleIdentity.VgetIP(), consoleAddress.size());
        consoleAddressText = vipToText(consoleAddress.data());
    }

    bool allBound = true;
    auto start = [&](std::unique_ptr<VUDPServer>& server, int port) {
        server = std::make_unique<VUDPServer>(port, static_cast<VUDPServerListener&>(*this));
        if (! server->VstartServer())
        {
            server.reset();
            failedPorts.add(port);
            allBound = false;
        }
    };
    start(infoServer, settings.infoPort);
    start(reportServer, settings.reportPort);
    start(heartbeatServer, settings.heartbeatPort);
    return allBound;
}

bool VCastorinService::VstartService(const VCastorinDeviceID& consoleIdentity, juce::Array<int>& failedPorts)
{
    const bool clientsMade = VinitClients();
    const bool allBound = VstartServers(consoleIdentity, failedPorts);
    VstartServiceThread();
    return clientsMade && allBound;
}

void VCastorinService::VstopServers()
{
    for (auto* server : { &infoServer, &reportServer, &heartbeatServer })
    {
        if (*server != nullptr)
            (*server)->VstopServer();
        server->reset();
    }
}

void VCastorinService::VstartServiceThread()
{
    startThread();
}

void VCastorinService::VstopServiceThread()
{
    signalThreadShouldExit();
    notify();
    stopThread(stopTimeoutMs);
}

void VCastorinService::run()
{
    // Sends the device-information requests to devices heard of but unknown, no more than the allowed number
    // in any one-second window (a notify only wakes the thread early; it does not open a new window).
    auto windowStart = clock.VnowMs();
    int sentInWindow = 0;
    while (! threadShouldExit())
    {
        const auto now = clock.VnowMs();
        {
            const juce::ScopedLock lock(knownLock);
            vdropExpiredUnconfirmed(now);
        }
        if (now - windowStart >= 1000)
        {
            windowStart = now;
            sentInWindow = 0;
        }
        if (sentInWindow >= settings.maxRediscoveriesPerSecond)
        {
            clock.VwaitOn(*this, windowStart + 1000);
            continue;
        }

        juce::String address;
        {
            const juce::ScopedLock lock(unknownLock);
            while (! rediscoveryQueue.empty() && address.isEmpty())
            {
                const auto found = unknownDevices.find(rediscoveryQueue.front());
                rediscoveryQueue.pop_front();
                if (found != unknownDevices.end())
                    address = found->second.address;
            }
        }
        if (address.isEmpty())
        {
            clock.VwaitOn(*this, now + 100);
            continue;
        }

        juce::MemoryBlock payload;
        {
            const juce::ScopedLock lock(consoleLock);
            payload.append(consoleMAC.data(), consoleMAC.size());
            payload.append(consoleAddress.data(), consoleAddress.size());
        }
        vsendUDP(address, settings.devicePort, vmakeRequest(P::cpuDeviceInfo, payload));
        ++rediscoveryCount;
        ++sentInWindow;
    }
}

// --- listeners and the message filter ------------------------------------------------------------------------

void VCastorinService::VaddDeviceListener(VCastorinDeviceServiceListener* listener)
{
    if (listener != nullptr)
        deviceListeners.add(listener);
}

void VCastorinService::VremoveDeviceListener(VCastorinDeviceServiceListener* listener)
{
    if (listener != nullptr)
        deviceListeners.remove(listener);
}

void VCastorinService::VaddDSPListener(VCastorinDSPServiceListener* listener)
{
    if (listener != nullptr)
        dspListeners.add(listener);
}

void VCastorinService::VremoveDSPListener(VCastorinDSPServiceListener* listener)
{
    if (listener != nullptr)
        dspListeners.remove(listener);
}

void VCastorinService::VaddMessageFilterDevice(int64_t deviceKey)
{
    const juce::ScopedLock lock(filterLock);
    messageFilter.insert(deviceKey);
}

void VCastorinService::VremoveMessageFilterDevice(int64_t deviceKey)
{
    const juce::ScopedLock lock(filterLock);
    messageFilter.erase(deviceKey);
}

bool VCastorinService::VisInMessageFilter(int64_t deviceKey) const
{
    const juce::ScopedLock lock(filterLock);
    return messageFilter.count(deviceKey) != 0;
}

juce::String VCastorinService::VgetKnownAddress(int64_t deviceID) const
{
    const juce::ScopedLock lock(knownLock);
    const auto found = knownAddresses.find(deviceID);
    return found != knownAddresses.end() ? found->second : juce::String();
}

int VCastorinService::VgetUnconfirmedDeviceCount() const
{
    const juce::ScopedLock lock(knownLock);
    return static_cast<int>(unconfirmedDevices.size());
}

int VCastorinService::VgetUnknownDeviceCount() const
{
    const juce::ScopedLock lock(unknownLock);
    return static_cast<int>(unknownDevices.size());
}

// --- requests ------------------------------------------------------------------------------------------------

uint16_t VCastorinService::vnextSequence() noexcept
{
    return static_cast<uint16_t>(++sequence);
}

VCastorinFrame VCastorinService::vmakeRequest(uint16_t cpuCode, const juce::MemoryBlock& payload, bool extended)
{
    VCastorinFrame frame;
    frame.cpuCode = cpuCode;
    frame.sequence = vnextSequence();
    frame.payload = payload;
    frame.extended = extended;
    return frame;
}

bool VCastorinService::vsendUDP(const juce::String& address, int port, const VCastorinFrame& frame)
{
    const auto bytes = frame.VencodeFrame();
    const juce::ScopedLock lock(clientLock);
    if (udpClient == nullptr)
    {
        VDEBUG_LOG(error, "VCastorinService::vsendUDP: No UDP client. CPU:" + juce::String(frame.cpuCode));
        return false;
    }
    return udpClient->VsendTo(address, port, bytes.getData(), bytes.getSize());
}

bool VCastorinService::vrequest(const VCastorinDeviceID& record, uint16_t cpuCode, const juce::MemoryBlock& payload,
                                juce::MemoryBlock* replyData, bool extended)
{
    VTCPClient* client = nullptr;
    {
        const juce::ScopedLock lock(clientLock);
        client = tcpClient.get();
    }
    if (client == nullptr)
    {
        VDEBUG_LOG(error, "VCastorinService::vrequest: No TCP client. CPU:" + juce::String(cpuCode));
        return false;
    }

    const auto request = vmakeRequest(cpuCode, payload, extended);
    VCastorinFrame reply;
    if (! client->VexchangeFrames(record.VgetIPText(), settings.tcpPort, request, reply, settings.replyTimeoutMs))
        return false;

    P::VPayloadReader reader(reply.payload);
    const auto status = reader.u8();
    if (! reader.ok() || status != P::statusDone)
    {
        VDEBUG_LOG(warning, "VCastorinService::vrequest: Device refused CPU:" + juce::String(cpuCode) + " status "
                                + juce::String(status) + " from " + record.VgetIPText());
        return false;
    }
    if (replyData != nullptr)
        replyData->replaceAll(static_cast<const uint8_t*>(reply.payload.getData()) + 1, reply.payload.getSize() - 1);
    return true;
}

// --- discovery, heartbeat and tests --------------------------------------------------------------------------

bool VCastorinService::VsendDeviceInfoRequest()
{
    juce::MemoryBlock payload;
    {
        const juce::ScopedLock lock(consoleLock);
        payload.append(consoleMAC.data(), consoleMAC.size());
        payload.append(consoleAddress.data(), consoleAddress.size());
    }
    const auto now = clock.VnowMs();
    // Only a broadcast that went out stands for later ones: after a failed one the next is sent again.
    if (! vsendUDP(settings.broadcastAddress, settings.devicePort, vmakeRequest(P::cpuDeviceInfo, payload)))
        return false;
    lastInfoBroadcastMs.store(now);
    infoBroadcastSent.store(true);
    return true;
}

bool VCastorinService::VsendDeviceInfoRequestUnlessRecent(int intervalMs)
{
    const auto elapsed = clock.VnowMs() - lastInfoBroadcastMs.load();
    if (infoBroadcastSent.load() && elapsed < juce::jmax(0, intervalMs))
        return true;
    return VsendDeviceInfoRequest();
}

bool VCastorinService::VsendHeartbeatRequest(const VCastorinDeviceID& record)
{
    return vsendUDP(record.VgetIPText(), settings.devicePort, vmakeRequest(P::cpuHeartbeatRequest, {}));
}

bool VCastorinService::VperformTcpTest(const VCastorinDeviceID& record)
{
    return vrequest(record, P::cpuTCPTest, {});
}

bool VCastorinService::VperformUdpTest(const VCastorinDeviceID& record)
{
    return vsendUDP(record.VgetIPText(), settings.devicePort, vmakeRequest(P::cpuUDPTest, {}));
}

// --- commands ------------------------------------------------------------------------------------------------

bool VCastorinService::VsendDevicePasswordChangeRequest(const VCastorinDeviceID& record, const juce::String& password)
{
    P::VPayloadWriter writer;
    if (! writer.text(password, P::passwordFieldSize))
    {
        VDEBUG_LOG(warning, "VCastorinService::VsendDevicePasswordChangeRequest: Password longer than "
                                + juce::String(P::passwordFieldSize) + " bytes refused");
        return false;
    }
    return vrequest(record, P::cpuPasswordChange, writer.block);
}

bool VCastorinService::VsendDeviceNameChangeRequest(const VCastorinDeviceID& record, const juce::String& name)
{
    P::VPayloadWriter writer;
    if (name.isEmpty() || ! writer.text(name, P::nameFieldSize))
    {
        VDEBUG_LOG(warning, "VCastorinService::VsendDeviceNameChangeRequest: Name empty or longer than "
                                + juce::String(P::nameFieldSize) + " bytes refused: " + name);
        return false;
    }
    return vrequest(record, P::cpuNameChange, writer.block);
}

bool VCastorinService::VsendDeviceEthernetSetupRequest(const VCastorinDeviceID& record, const uint8_t* address,
                                                       const uint8_t* gateway, const uint8_t* mask, bool dhcp,
                                                       const uint8_t* dante1Address, const uint8_t* dante1Gateway,
                                                       const uint8_t* dante1Mask, bool dante1DHCP,
                                                       const uint8_t* dante2Address, const uint8_t* dante2Gateway,
                                                       const uint8_t* dante2Mask, bool dante2DHCP)
{
    for (const auto* field : { address, gateway, mask, dante1Address, dante1Gateway, dante1Mask, dante2Address,
                               dante2Gateway, dante2Mask })
        if (field == nullptr)
            return false;

    P::VPayloadWriter writer;
    writer.bytes(address, 4).bytes(mask, 4).bytes(gateway, 4).u8(dhcp ? 1 : 0);
    writer.bytes(dante1Address, 4).bytes(dante2Address, 4);
    writer.bytes(dante1Mask, 4).bytes(dante2Mask, 4);
    writer.bytes(dante1Gateway, 4).bytes(dante2Gateway, 4);
    writer.u8(dante1DHCP ? 1 : 0).u8(dante2DHCP ? 1 : 0);
    jassert(writer.block.getSize() == static_cast<size_t>(P::ethernetInfoSize));
    return vrequest(record, P::cpuEthernetSetup, writer.block);
}

bool VCastorinService::VsendDeviceNetlistRunRequest(const VCastorinDeviceID& record)
{
    return vrequest(record, P::cpuNetlistRun, {});
}

bool VCastorinService::VsendDeviceFirmwareUpgradeRunRequest(const VCastorinDeviceID& record)
{
    return vrequest(record, P::cpuFirmwareRun, {});
}

bool VCastorinService::VsendDevicePresetRecallRequest(const VCastorinDeviceID& record, int32_t presetNumber)
{
    if (presetNumber < 0 || presetNumber >= P::presetCount)
        return false;
    P::VPayloadWriter writer;
    writer.u8(static_cast<uint8_t>(presetNumber));
    return vrequest(record, P::cpuPresetRecall, writer.block);
}

bool VCastorinService::VsendRemoteResetRequest(const VCastorinDeviceID& record, int32_t, bool alsoUDP)
{
    bool allSent = vrequest(record, P::cpuRemoteReset, {});
    if (alsoUDP)
        allSent = vsendUDP(record.VgetIPText(), settings.devicePort, vmakeRequest(P::cpuRemoteReset, {})) && allSent;
    return allSent;
}

bool VCastorinService::vtcpSendSimpleCPUActionCommandMessage(const VCastorinDeviceID& record, uint16_t command, bool on)
{
    P::VPayloadWriter writer;
    writer.u8(on ? 1 : 0);
    return vrequest(record, command, writer.block);
}

bool VCastorinService::vtcpSendSimpleCPUCommandMessage(const VCastorinDeviceID& record)
{
    return vrequest(record, P::cpuClearUserData, {});
}

bool VCastorinService::vinfoRequest(const VCastorinDeviceID& record, uint16_t cpuCode, uint32_t& size, juce::String& name)
{
    juce::MemoryBlock data;
    if (! vrequest(record, cpuCode, {}, &data))
        return false;
    P::VPayloadReader reader(data);
    const auto reportedSize = reader.u32();
    const auto reportedName = reader.text(P::nameFieldSize);
    if (! reader.atEnd())
        return false;
    size = reportedSize;
    name = reportedName;
    return true;
}

bool VCastorinService::VsendNetlistInfoRequest(const VCastorinDeviceID& record, uint32_t& size, juce::String& name)
{
    return vinfoRequest(record, P::cpuNetlistInfo, size, name);
}

bool VCastorinService::VsendSchematicInfoRequest(const VCastorinDeviceID& record, uint32_t& size, juce::String& name)
{
    return vinfoRequest(record, P::cpuSchematicInfo, size, name);
}

bool VCastorinService::vloadInfo(const VCastorinDeviceID& record, uint16_t cpuCode, uint32_t size, const juce::String& name)
{
    P::VPayloadWriter writer;
    writer.u32(size);
    if (! writer.text(name, P::nameFieldSize))
    {
        VDEBUG_LOG(warning, "VCastorinService::vloadInfo: Name longer than 32 bytes refused: " + name);
        return false;
    }
    return vrequest(record, cpuCode, writer.block);
}

bool VCastorinService::VloadNetlistInfoToDevice(const VCastorinDeviceID& record, uint32_t size, const juce::String& name)
{
    return vloadInfo(record, P::cpuLoadNetlistInfo, size, name);
}

bool VCastorinService::VloadSchematicInfoToDevice(const VCastorinDeviceID& record, uint32_t size, const juce::String& name)
{
    return vloadInfo(record, P::cpuLoadSchematicInfo, size, name);
}

bool VCastorinService::VsendPresetInfoRequest(const VCastorinDeviceID& record, uint8_t* flags, juce::StringArray& names,
                                              juce::StringArray& hashes)
{
    if (flags == nullptr)
        return false;
    juce::MemoryBlock data;
    if (! vrequest(record, P::cpuPresetInfo, {}, &data))
        return false;

    P::VPayloadReader reader(data);
    const auto* reportedFlags = reader.take(P::presetCount);
    if (reportedFlags == nullptr)
        return false;
    juce::StringArray newNames, newHashes;
    for (int slot = 0; slot < P::presetCount; ++slot)
    {
        if (reportedFlags[slot] == 0xFF)
        {
            newNames.add({});
            newHashes.add({});
            continue;
        }
        newNames.add(reader.text(P::presetNameFieldSize));
        newHashes.add(reader.text(P::hashTextSize));
    }
    if (! reader.atEnd())
        return false;
    std::memcpy(flags, reportedFlags, P::presetCount);
    names = newNames;
    hashes = newHashes;
    return true;
}

bool VCastorinService::VloadPresetMaskToDevice(const VCastorinDeviceID& record, const uint8_t* mask)
{
    if (mask == nullptr)
        return false;
    P::VPayloadWriter writer;
    writer.bytes(mask, P::presetCount);
    return vrequest(record, P::cpuPresetMask, writer.block);
}

// --- DSP parameters ------------------------------------------------------------------------------------------

bool VCastorinService::VsendDSPWriteCommand(const VCastorinDeviceID& record, const VDSPParameterID& parameter, uint32_t value)
{
    P::VPayloadWriter writer;
    vwriteParameter(writer, parameter);
    writer.u32(value);
    return vrequest(record, P::cpuDSPWrite, writer.block);
}

bool VCastorinService::VsendDSPReadCommand(const VCastorinDeviceID& record, const VDSPParameterID& parameter, uint32_t& value)
{
    P::VPayloadWriter writer;
    vwriteParameter(writer, parameter);
    juce::MemoryBlock data;
    if (! vrequest(record, P::cpuDSPRead, writer.block, &data))
        return false;
    P::VPayloadReader reader(data);
    const auto moduleID = reader.u16();
    const auto key32 = reader.u32();
    const auto readValue = reader.u32();
    if (! reader.atEnd() || moduleID != parameter.VgetModuleID() || key32 != parameter.VgetKey32())
        return false;
    value = readValue;
    return true;
}

void VCastorinService::VobtainDSPWriteCommandText(const VCastorinDeviceID&, const VDSPParameterID& parameter,
                                                  uint32_t value, juce::String& text)
{
    P::VPayloadWriter writer;
    vwriteParameter(writer, parameter);
    writer.u32(value);
    VCastorinFrame frame;
    frame.cpuCode = P::cpuDSPWrite;
    frame.sequence = static_cast<uint16_t>(sequence.load() + 1);
    frame.payload = writer.block;
    const auto bytes = frame.VencodeFrame();
    text = VCastorinFrame::VbytesToHexText(bytes.getData(), bytes.getSize());
}

void VCastorinService::VobtainDSPReadCommandText(const VCastorinDeviceID&, const VDSPParameterID& parameter,
                                                 juce::String& text)
{
    P::VPayloadWriter writer;
    vwriteParameter(writer, parameter);
    VCastorinFrame frame;
    frame.cpuCode = P::cpuDSPRead;
    frame.sequence = static_cast<uint16_t>(sequence.load() + 1);
    frame.payload = writer.block;
    const auto bytes = frame.VencodeFrame();
    text = VCastorinFrame::VbytesToHexText(bytes.getData(), bytes.getSize());
}

// --- bulk transfers ------------------------------------------------------------------------------------------

void VCastorinService::vreportProgress(int64_t deviceID, int32_t flag, bool stepDone, const juce::String& text,
                                       double fraction)
{
    deviceListeners.call([&](VCastorinDeviceServiceListener& listener) {
        listener.VbulkTransferProgress(deviceID, flag, stepDone, text, fraction);
    });
}

bool VCastorinService::vbulkLoad(const VCastorinDeviceID& record, uint8_t kind, uint8_t slot, const uint8_t* data,
                                 int32_t length, int32_t segmentSize)
{
    const auto deviceID = record.VgetID();
    const auto text = "Loading " + vkindText(kind);
    if (data == nullptr || length <= 0 || segmentSize <= 0 || segmentSize > 4096)
    {
        vreportProgress(deviceID, kind, true, text, 0.0);
        return false;
    }

    const auto total = static_cast<uint32_t>(length);
    for (uint32_t offset = 0; offset < total;)
    {
        const auto size = static_cast<uint16_t>(juce::jmin<uint32_t>(static_cast<uint32_t>(segmentSize), total - offset));
        P::VPayloadWriter writer;
        writer.u8(kind).u8(slot).u32(total).u32(offset).u16(size).bytes(data + offset, size);
        juce::MemoryBlock reply;
        if (! vrequest(record, P::cpuBulkWrite, writer.block, &reply))
        {
            VDEBUG_LOG(error, "VCastorinService::vbulkLoad: Segment failed at " + juce::String(offset) + " of "
                                  + juce::String(total) + " " + vkindText(kind));
            vreportProgress(deviceID, kind, true, text, 0.0);
            return false;
        }
        P::VPayloadReader reader(reply);
        const auto staged = reader.u32();
        offset += size;
        if (! reader.atEnd() || staged != offset)
        {
            VDEBUG_LOG(error, "VCastorinService::vbulkLoad: Device staged " + juce::String(staged) + " of "
                                  + juce::String(offset));
            vreportProgress(deviceID, kind, true, text, 0.0);
            return false;
        }
        vreportProgress(deviceID, kind, false, text, static_cast<double>(offset) / static_cast<double>(total));
    }

    P::VPayloadWriter commit;
    commit.u8(kind).u8(slot).u32(total);
    const auto hash = vmd5Of(data, total);
    commit.bytes(hash.getData(), hash.getSize());
    const bool committed = vrequest(record, P::cpuBulkCommit, commit.block);
    if (! committed)
        VDEBUG_LOG(error, "VCastorinService::vbulkLoad: Verification failed " + vkindText(kind));
    vreportProgress(deviceID, kind, true, text, committed ? 1.0 : 0.0);
    return committed;
}

bool VCastorinService::vbulkRead(const VCastorinDeviceID& record, uint8_t kind, uint8_t slot, uint8_t* buffer,
                                 int32_t length, int32_t segmentSize)
{
    const auto deviceID = record.VgetID();
    const auto text = "Reading " + vkindText(kind);
    auto fail = [&] {
        vreportProgress(deviceID, kind, true, text, 0.0);
        return false;
    };
    if (buffer == nullptr || length <= 0 || segmentSize <= 0 || segmentSize > 4096)
        return fail();

    P::VPayloadWriter hashRequest;
    hashRequest.u8(kind).u8(slot);
    juce::MemoryBlock hashReply;
    if (! vrequest(record, P::cpuBulkHash, hashRequest.block, &hashReply))
        return fail();
    P::VPayloadReader hashReader(hashReply);
    const auto size = hashReader.u32();
    const auto* hash = hashReader.take(16);
    if (! hashReader.atEnd() || size == P::noDesignSize || size == 0 || size > static_cast<uint32_t>(length))
    {
        VDEBUG_LOG(warning, "VCastorinService::vbulkRead: Nothing to read or too large " + juce::String(size));
        return fail();
    }

    // Read into a buffer of our own: the caller's is filled only with a whole, verified image.
    juce::HeapBlock<uint8_t> image(size);
    for (uint32_t offset = 0; offset < size;)
    {
        const auto count = static_cast<uint16_t>(juce::jmin<uint32_t>(static_cast<uint32_t>(segmentSize), size - offset));
        P::VPayloadWriter writer;
        writer.u8(kind).u8(slot).u32(offset).u16(count);
        juce::MemoryBlock reply;
        if (! vrequest(record, P::cpuBulkRead, writer.block, &reply))
            return fail();
        P::VPayloadReader reader(reply);
        const auto replyOffset = reader.u32();
        const auto replyCount = reader.u16();
        const auto* bytes = reader.take(replyCount);
        if (! reader.atEnd() || replyOffset != offset || replyCount != count)
            return fail();
        std::memcpy(image.get() + offset, bytes, count);
        offset += count;
        vreportProgress(deviceID, kind, false, text, static_cast<double>(offset) / static_cast<double>(size));
    }

    if (vmd5Of(image.get(), size) != juce::MemoryBlock(hash, 16))
    {
        VDEBUG_LOG(error, "VCastorinService::vbulkRead: Hash mismatch " + vkindText(kind));
        return fail();
    }
    std::memcpy(buffer, image.get(), size);
    vreportProgress(deviceID, kind, true, text, 1.0);
    return true;
}

bool VCastorinService::VloadNetlistToDevice(const VCastorinDeviceID& record, const uint8_t* image, int32_t length)
{
    return vbulkLoad(record, P::kindNetlist, 0, image, length, 1024);
}

bool VCastorinService::VreadNetlistFromDevice(const VCastorinDeviceID& record, uint8_t* buffer, int32_t length)
{
    return vbulkRead(record, P::kindNetlist, 0, buffer, length, 1024);
}

bool VCastorinService::VloadSchematicToDevice(const VCastorinDeviceID& record, const uint8_t* bytes, int32_t length)
{
    return vbulkLoad(record, P::kindSchematic, 0, bytes, length, 512);
}

bool VCastorinService::VreadSchematicFromDevice(const VCastorinDeviceID& record, uint8_t* bytes, int32_t length)
{
    return vbulkRead(record, P::kindSchematic, 0, bytes, length, 512);
}

bool VCastorinService::VloadPresetToDevice(const VCastorinDeviceID& record, int32_t presetID, const uint8_t* slot,
                                           int32_t length)
{
    if (presetID < 0 || presetID >= P::presetCount)
        return false;
    return vbulkLoad(record, P::kindPreset, static_cast<uint8_t>(presetID), slot, length, 512);
}

bool VCastorinService::VreadPresetFromDevice(const VCastorinDeviceID& record, int32_t presetID, uint8_t* buffer,
                                             int32_t length)
{
    if (presetID < 0 || presetID > P::currentValuesSlot)
        return false;
    return vbulkRead(record, P::kindPreset, static_cast<uint8_t>(presetID), buffer, length, 512);
}

bool VCastorinService::VreadCurrentValuesFromDevice(const VCastorinDeviceID& record, uint8_t* buffer)
{
    return vbulkRead(record, P::kindPreset, P::currentValuesSlot, buffer, static_cast<int32_t>(P::presetSlotSize), 512);
}

bool VCastorinService::VloadPanelMiniToDevice(const VCastorinDeviceID& record, const uint8_t* image, int32_t length)
{
    return vbulkLoad(record, P::kindMiniPanel, 0, image, length, 1024);
}

bool VCastorinService::VreadPanelMiniFromDevice(const VCastorinDeviceID& record, uint8_t* image, int32_t length)
{
    return vbulkRead(record, P::kindMiniPanel, 0, image, length, 1024);
}

bool VCastorinService::Vload3rdPartyConfigToDevice(const VCastorinDeviceID& record, const uint8_t* image, int32_t length)
{
    return vbulkLoad(record, P::kind3rdPartyConfig, 0, image, length, 1024);
}

bool VCastorinService::Vread3rdPartyConfigFromDevice(const VCastorinDeviceID& record, uint8_t* image, int32_t length)
{
    return vbulkRead(record, P::kind3rdPartyConfig, 0, image, length, 1024);
}

bool VCastorinService::VloadFirmwareToDevice(const VCastorinDeviceID& record, const uint8_t* data, int32_t length,
                                             int32_t segmentSize)
{
    if (segmentSize != 512 && segmentSize != 4096)
        return false;
    return vbulkLoad(record, P::kindFirmware, 0, data, length, segmentSize);
}

bool VCastorinService::VreadFirmwareFromDevice(const VCastorinDeviceID& record, uint8_t* buffer, int32_t length,
                                               int32_t segmentSize)
{
    if (segmentSize != 512 && segmentSize != 4096)
        return false;
    return vbulkRead(record, P::kindFirmware, 0, buffer, length, segmentSize);
}

// --- files ---------------------------------------------------------------------------------------------------

bool VCastorinService::vloadFile(const VCastorinDeviceID& record, uint16_t cpuCode, const juce::String& fileName,
                                 const uint8_t* data, int32_t length)
{
    const auto nameSize = fileName.getNumBytesAsUTF8();
    const auto text = "Loading " + fileName;
    if (nameSize == 0 || nameSize > P::maxFileNameSize || (data == nullptr && length > 0) || length < 0
        || static_cast<size_t>(length) + 1 + nameSize > VCastorinFrame::maxExtendedPayload)
    {
        VDEBUG_LOG(warning, "VCastorinService::vloadFile: File name or size refused: " + fileName);
        vreportProgress(record.VgetID(), fileTransferFlag, true, text, 0.0);
        return false;
    }
    P::VPayloadWriter writer;
    writer.u8(static_cast<uint8_t>(nameSize)).bytes(fileName.toRawUTF8(), nameSize);
    if (length > 0)
        writer.bytes(data, static_cast<size_t>(length));
    const bool loaded = vrequest(record, cpuCode, writer.block, nullptr, true);
    vreportProgress(record.VgetID(), fileTransferFlag, true, text, loaded ? 1.0 : 0.0);
    return loaded;
}

bool VCastorinService::VloadPCPanelConfigToDevice(const VCastorinDeviceID& record, const juce::String& fileName,
                                                  const uint8_t* data, int32_t length)
{
    return vloadFile(record, P::cpuPCPanelFile, fileName, data, length);
}

bool VCastorinService::VloadPCImageFileToDevice(const VCastorinDeviceID& record, const juce::String& fileName,
                                                const uint8_t* data, int32_t length)
{
    return vloadFile(record, P::cpuPanelImageFile, fileName, data, length);
}

bool VCastorinService::VloadAndroidFirmwareToDevice(const VCastorinDeviceID& record, const juce::String& fileName,
                                                    const uint8_t* data, int32_t length)
{
    return vloadFile(record, P::cpuAndroidPackage, fileName, data, length);
}

// --- what the servers hear -----------------------------------------------------------------------------------

void VCastorinService::VdatagramReceived(int serverPort, const uint8_t* data, size_t size,
                                         const juce::String& senderAddress, int)
{
    VCastorinFrame frame;
    if (VCastorinFrame::VdecodeDatagram(data, size, frame) != VCastorinFrame::Result::complete)
    {
        VDEBUG_LOG(debug, "VCastorinService::VdatagramReceived: Damaged datagram dropped from " + senderAddress);
        return;
    }
    {
        const juce::ScopedLock lock(consoleLock);
        if (senderAddress == consoleAddressText && (frame.cpuCode & P::replyBit) == 0)
            return;   // our own broadcast
    }

    if (serverPort == settings.infoPort && frame.cpuCode == P::cpuDeviceInfoReply)
        vhandleDeviceInfo(frame, senderAddress);
    if (serverPort == settings.heartbeatPort)
        vhandleHeartbeatPort(frame, senderAddress);
    if (serverPort == settings.reportPort)
        vhandleReport(frame, senderAddress);
}

void VCastorinService::vhandleDeviceInfo(const VCastorinFrame& frame, const juce::String& senderAddress)
{
    VCastorinDeviceID record;
    if (! P::vdecodeDeviceInfo(frame.payload, record))
    {
        VDEBUG_LOG(debug, "VCastorinService::vhandleDeviceInfo: Wrong size " + juce::String(frame.payload.getSize()));
        return;
    }
    const auto deviceID = record.VgetID();
    const auto address = record.VgetIPText();
    // Heard from that address before its answer (a heartbeat or report brought the request this answers): the
    // device spoke from where it says it is, which confirms it.
    bool heardThere = false;
    {
        const juce::ScopedLock lock(unknownLock);
        const auto found = unknownDevices.find(deviceID);
        heardThere = found != unknownDevices.end() && found->second.address == address;
    }
    bool held = false, askForHeartbeat = false;
    {
        const auto now = clock.VnowMs();
        const juce::ScopedLock lock(knownLock);
        const bool known = knownAddresses.count(deviceID) != 0;
        if (! known && ! heardThere)
        {
            // Only an answer from the address it names is asked at once: asking an address named by anyone
            // (a broadcast address among them) would make the console send for them.
            held = true;
            askForHeartbeat = vholdUnconfirmed(deviceID, address, frame.payload, now) && address == senderAddress;
        }
        else if (! known && static_cast<int>(knownAddresses.size()) >= settings.maxKnownDevices)
        {
            VDEBUG_LOG(warning, "VCastorinService::vhandleDeviceInfo: Too many devices, ignored " + address);
            return;
        }
        else
        {
            if (heardThere)
                vtakeAddress(deviceID, address);
            else
                knownAddresses[deviceID] = address;
            unconfirmedDevices.erase(deviceID);
        }
    }
    if (held)
    {
        if (askForHeartbeat)
            vsendUDP(address, settings.devicePort, vmakeRequest(P::cpuHeartbeatRequest, {}));
        return;
    }
    {
        const juce::ScopedLock lock(unknownLock);
        unknownDevices.erase(deviceID);
    }
    vannounceDeviceInfo(deviceID, record);
}

void VCastorinService::vannounceDeviceInfo(int64_t deviceID, const VCastorinDeviceID& record)
{
    deviceListeners.call([&](VCastorinDeviceServiceListener& listener) {
        listener.VdeviceInfoReceived(deviceID, record, true);
    });
}

bool VCastorinService::vholdUnconfirmed(int64_t deviceID, const juce::String& address, const juce::MemoryBlock& payload,
                                        int64_t now)
{
    if (const auto found = unconfirmedDevices.find(deviceID); found != unconfirmedDevices.end())
    {
        // A repeated answer keeps its first time, so that an entry that never confirms ages out however often
        // it is sent.
        const bool moved = found->second.address != address;
        found->second.address = address;
        found->second.payload = payload;
        return moved;
    }
    if (settings.maxUnconfirmedDevices <= 0)
        return false;
    // The service's thread drops the expired ones as time passes; a full share first drops them here.
    if (static_cast<int>(unconfirmedDevices.size()) >= settings.maxUnconfirmedDevices)
        vdropExpiredUnconfirmed(now);
    if (static_cast<int>(unconfirmedDevices.size()) >= settings.maxUnconfirmedDevices)
    {
        auto oldest = unconfirmedDevices.begin();
        for (auto entry = unconfirmedDevices.begin(); entry != unconfirmedDevices.end(); ++entry)
            if (now - entry->second.firstHeard > now - oldest->second.firstHeard)
                oldest = entry;
        VDEBUG_LOG(debug, "VCastorinService::vholdUnconfirmed: Too many unconfirmed devices, dropped "
                              + oldest->second.address);
        unconfirmedDevices.erase(oldest);
    }
    unconfirmedDevices.emplace(deviceID, VUnconfirmedDevice { address, now, payload });
    return true;
}

void VCastorinService::vtakeAddress(int64_t deviceID, const juce::String& address)
{
    if (const auto holder = confirmedAt.find(address); holder != confirmedAt.end() && holder->second != deviceID)
        if (const auto other = knownAddresses.find(holder->second); other != knownAddresses.end() && other->second == address)
        {
            VDEBUG_LOG(debug, "VCastorinService::vtakeAddress: Another device confirmed at the address, the earlier one "
                              "forgotten. " + address);
            knownAddresses.erase(other);
        }
    confirmedAt[address] = deviceID;
    knownAddresses[deviceID] = address;
    if (confirmedAt.size() > 2 * static_cast<size_t>(juce::jmax(1, settings.maxKnownDevices)))
        for (auto entry = confirmedAt.begin(); entry != confirmedAt.end();)
        {
            const auto known = knownAddresses.find(entry->second);
            entry = known == knownAddresses.end() || known->second != entry->first ? confirmedAt.erase(entry) : std::next(entry);
        }
}

void VCastorinService::vdropExpiredUnconfirmed(int64_t now)
{
    for (auto entry = unconfirmedDevices.begin(); entry != unconfirmedDevices.end();)
    {
        if (! vconfirmTimePassed(entry->second.firstHeard, now))
        {
            ++entry;
            continue;
        }
        VDEBUG_LOG(debug, "VCastorinService::vdropExpiredUnconfirmed: Device never confirmed, dropped "
                              + entry->second.address);
        entry = unconfirmedDevices.erase(entry);
    }
}

bool VCastorinService::vconfirmAt(int64_t deviceID, const juce::String& senderAddress)
{
    juce::MemoryBlock payload;
    {
        const juce::ScopedLock lock(knownLock);
        if (const auto known = knownAddresses.find(deviceID); known != knownAddresses.end())
            return known->second == senderAddress;
        const auto found = unconfirmedDevices.find(deviceID);
        if (found == unconfirmedDevices.end() || found->second.address != senderAddress)
            return false;
        const auto now = clock.VnowMs();
        if (vconfirmTimePassed(found->second.firstHeard, now))
        {
            unconfirmedDevices.erase(found);
            return false;
        }
        if (static_cast<int>(knownAddresses.size()) >= settings.maxKnownDevices)
        {
            VDEBUG_LOG(warning, "VCastorinService::vconfirmAt: Too many devices, ignored " + senderAddress);
            unconfirmedDevices.erase(found);
            return false;
        }
        payload = std::move(found->second.payload);
        unconfirmedDevices.erase(found);
        vtakeAddress(deviceID, senderAddress);
    }
    {
        const juce::ScopedLock lock(unknownLock);
        unknownDevices.erase(deviceID);
    }
    VCastorinDeviceID record;
    if (P::vdecodeDeviceInfo(payload, record))
        vannounceDeviceInfo(deviceID, record);
    return true;
}

void VCastorinService::vnoteUnknownDevice(int64_t deviceID, const juce::String& senderAddress)
{
    const auto now = clock.VnowMs();
    const juce::ScopedLock lock(unknownLock);
    auto found = unknownDevices.find(deviceID);
    if (found == unknownDevices.end())
    {
        if (static_cast<int>(unknownDevices.size()) >= settings.maxUnknownDevices)
        {
            // Room is made only from devices not heard for a while, so that ids sent once each cannot keep
            // out a device heard afterwards.
            for (auto entry = unknownDevices.begin(); entry != unknownDevices.end();)
                entry = vconfirmTimePassed(entry->second.lastHeard, now) ? unknownDevices.erase(entry) : std::next(entry);
            if (static_cast<int>(unknownDevices.size()) >= settings.maxUnknownDevices)
                return;
        }
        found = unknownDevices.emplace(deviceID, VUnknownDevice {}).first;
    }
    auto& device = found->second;
    device.address = senderAddress;
    device.lastHeard = now;
    if (device.requested && now - device.lastRequest < settings.rediscoveryIntervalMs)
        return;
    if (rediscoveryQueue.size() >= static_cast<size_t>(settings.maxUnknownDevices))
        return;   // the thread is behind (or not running): the device is asked at a later heartbeat
    device.requested = true;
    device.lastRequest = now;
    rediscoveryQueue.push_back(deviceID);
    notify();
}

void VCastorinService::vhandleHeartbeatPort(const VCastorinFrame& frame, const juce::String& senderAddress)
{
    int64_t deviceID = 0;
    if (frame.cpuCode == P::cpuHeartbeat && frame.payload.getSize() == 8 && P::vdecodeDeviceMAC(frame.payload, deviceID))
    {
        P::VPayloadReader reader(frame.payload);
        reader.take(6);
        const auto mask = static_cast<uint16_t>(reader.u16() & 0x3F);
        if (! vconfirmAt(deviceID, senderAddress))
            vnoteUnknownDevice(deviceID, senderAddress);
        deviceListeners.call([&](VCastorinDeviceServiceListener& listener) { listener.VheartbeatReceived(deviceID, mask); });
    }
    else if (frame.cpuCode == P::cpuUDPTestAnswer && frame.payload.getSize() == 6 && P::vdecodeDeviceMAC(frame.payload, deviceID))
    {
        deviceListeners.call([&](VCastorinDeviceServiceListener& listener) { listener.VudpTestAnswered(deviceID); });
    }
}

void VCastorinService::vhandleReport(const VCastorinFrame& frame, const juce::String& senderAddress)
{
    int64_t deviceID = 0;
    if (frame.cpuCode == P::cpuNotice)
    {
        if (frame.payload.getSize() == 6 && P::vdecodeDeviceMAC(frame.payload, deviceID) && vconfirmAt(deviceID, senderAddress))
            deviceListeners.call([&](VCastorinDeviceServiceListener& listener) { listener.VnoticeReceived(deviceID); });
        return;
    }
    if (frame.cpuCode != P::cpuDSPReport)
        return;

    std::vector<P::VParameterValue> values;
    if (! P::vdecodeParameterReport(frame.payload, deviceID, values))
        return;
    if (! vconfirmAt(deviceID, senderAddress))
    {
        // Not from the address the device's record holds: a device that moved is asked again who it is,
        // anything else is dropped.
        vnoteUnknownDevice(deviceID, senderAddress);
        return;
    }
    if (! VisInMessageFilter(deviceID))
        return;

    deviceListeners.call([&](VCastorinDeviceServiceListener& listener) { listener.VdspReportReceived(deviceID); });

    dspListeners.call([&](VCastorinDSPServiceListener& listener) {
        bool subscribed = false;
        listener.VisDSPDeviceSubscribed(deviceID, subscribed);
        if (! subscribed)
            return;
        for (const auto& entry : values)
        {
            VDSPCastorinParameterID parameter;
            parameter.VsetDevicePhysicalID(deviceID);
            parameter.VsetModuleID(entry.moduleID);
            parameter.VsetModuleType(static_cast<uint8_t>(entry.key32 >> 24));
            parameter.VsetChannel(static_cast<uint8_t>(entry.key32 >> 16));
            parameter.VsetAux(static_cast<uint8_t>(entry.key32 >> 8));
            parameter.VsetParam(static_cast<uint8_t>(entry.key32));
            parameter.VcomputeKey32();
            parameter.VcomputeKey64();
            listener.VDSPDataUpdated(deviceID, parameter, entry.value);
        }
    });
}
