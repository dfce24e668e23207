#pragma once

#include "core/util/VSharedListenerList.h"
#include "net/VCastorinDSPServiceListener.h"
#include "net/VCastorinDeviceServiceListener.h"
#include "net/VCastorinFrame.h"
#include "net/VClock.h"
#include "net/VTCPClient.h"
#include "net/VUDPClient.h"
#include "net/VUDPServer.h"

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <deque>
#include <map>
#include <memory>
#include <set>

class VCastorinDeviceID;
class VDSPParameterID;

/** The ports and limits of a VCastorinService. The defaults are the device protocol's; tests and benchmarks that
    run the console and simulated devices on one host move the console's ports. */
struct VCastorinServiceSettings
{
    int tcpPort = 10001;
    int devicePort = 10002;
    int infoPort = 10002;
    int heartbeatPort = 10003;
    int reportPort = 10006;
    juce::String broadcastAddress = "255.255.255.255";
    int replyTimeoutMs = 3000;
    /** Devices heard of (heartbeat, report) before their device information: at most this many are remembered. */
    int maxUnknownDevices = 256;
    /** A device heard of but unknown is asked for its device information at most once in this time... */
    int rediscoveryIntervalMs = 5000;
    /** ...and no more than this many such requests go out in one second. */
    int maxRediscoveriesPerSecond = 10;
    /** Devices that confirmed their device information: at most this many are remembered. */
    int maxKnownDevices = 4096;
    /** Device information stands unconfirmed until the device speaks from the address it gave (a heartbeat, a
        report or a notice with its id; an answer that came from that address is asked for a heartbeat at once),
        or answers from there a request sent because it spoke: anyone can send an answer in any id's name. At
        most this many unconfirmed answers are held, the oldest giving way to a newer one... */
    int maxUnconfirmedDevices = 256;
    /** ...and each for at most this long. A device heard of but unknown is remembered as long after it was last
        heard, when the table of such devices is full. */
    int confirmTimeoutMs = 10000;
};

/** The processor-family device service: discovery, heartbeats, parameter reports, every command of the device
    protocol (docs/device-protocol.md) and the bulk transfers of designs, presets, panel configurations and
    firmware. A process-wide thread object (VgetInstance) with a TCP client, a UDP client, three UDP servers
    (device information, heartbeats and UDP test answers, parameter reports through the message filter) and
    two listener lists.

    The operations run on the caller's thread and block until the device answered or the reply time-out passed;
    one request at a time per device, from any thread. Reports and heartbeats reach the listeners on the
    servers' threads. The service's own thread sends the rate-limited device-information requests to devices
    heard of but not yet known. Device information reaches the listeners once the device confirmed it (see
    VCastorinServiceSettings::maxUnconfirmedDevices), so that forged answers neither fill the service's table nor
    reach the proxies. Shared maps and lists each have a lock of their own. */
class VCastorinService : private juce::Thread, private VUDPServerListener
{
public:
    static constexpr int stopTimeoutMs = 10000;

    /** The rediscovery's rate, the confirmation's time-out, the broadcasts' spacing and the clients' back-off and
        idle time run on the clock. */
    explicit VCastorinService(const VCastorinServiceSettings& settings = {}, VClock& clock = VClock::VgetSystemClock());
    ~VCastorinService() override;

    static VCastorinService& VgetInstance();
    static VCastorinService* VgetInstanceWithoutCreating() noexcept;
    static void VdeleteInstance();

    const VCastorinServiceSettings& VgetSettings() const noexcept { return settings; }

    // --- start and stop ----------------------------------------------------------------------------------
    /** Creates the TCP and UDP clients (replacing earlier ones) and registers both with the network timer. */
    bool VinitClients();
    /** Closes and deletes both clients. */
    void VdeleteClients();
    /** Keeps the console's identity and binds the UDP servers (device information, reports with the message
        filter, heartbeats); the ports that failed are added to failedPorts and the service goes on without
        them. True when all are bound. */
    bool VstartServers(const VCastorinDeviceID& consoleIdentity, juce::Array<int>& failedPorts);
    void VstopServers();
    void VstartServiceThread();
    /** Sets the stop flag and stops the thread (10000 ms at most). */
    void VstopServiceThread();
    /** The service's whole start, shared by the console and the test sites: the clients, the servers and the
        thread, in that order. The thread starts even when a port is taken (the service goes on without it, as
        VstartServers does); listeners that must hear the thread's first reports are added before. True when
        the clients were made and every server bound. */
    bool VstartService(const VCastorinDeviceID& consoleIdentity, juce::Array<int>& failedPorts);

    // --- listeners and the message filter ----------------------------------------------------------------
    void VaddDeviceListener(VCastorinDeviceServiceListener* listener);
    void VremoveDeviceListener(VCastorinDeviceServiceListener* listener);
    void VaddDSPListener(VCastorinDSPServiceListener* listener);
    void VremoveDSPListener(VCastorinDSPServiceListener* listener);
    void VaddMessageFilterDevice(int64_t deviceKey);
    void VremoveMessageFilterDevice(int64_t deviceKey);
    bool VisInMessageFilter(int64_t deviceKey) const;

    // --- discovery, heartbeat and tests ------------------------------------------------------------------
    /** Broadcasts the device information request (0x000E) to the broadcast address, device port. */
    bool VsendDeviceInfoRequest();
    /** The same broadcast, unless one went out less than intervalMs ago: every device answers each broadcast, so
        on a large site requests made by many devices' reports at once would each bring all answers again. True
        when sent, or when the recent one stands for it. */
    bool VsendDeviceInfoRequestUnlessRecent(int intervalMs);
    /** The heartbeat request (0x0000) by UDP; the device answers on the heartbeat port. */
    bool VsendHeartbeatRequest(const VCastorinDeviceID& record);
    bool VperformTcpTest(const VCastorinDeviceID& record);
    /** The UDP test (0x0037); true when sent. The answer comes later as listener slot 8. */
    bool VperformUdpTest(const VCastorinDeviceID& record);

    // --- commands ----------------------------------------------------------------------------------------
    /** A password of more than 8 bytes is refused, not cut; the empty text removes the password. */
    bool VsendDevicePasswordChangeRequest(const VCastorinDeviceID& record, const juce::String& password);
    /** A name of more than 32 bytes (or none) is refused, not cut. */
    bool VsendDeviceNameChangeRequest(const VCastorinDeviceID& record, const juce::String& name);
    bool VsendDeviceEthernetSetupRequest(const VCastorinDeviceID& record, const uint8_t* address, const uint8_t* gateway,
                                         const uint8_t* mask, bool dhcp, const uint8_t* dante1Address,
                                         const uint8_t* dante1Gateway, const uint8_t* dante1Mask, bool dante1DHCP,
                                         const uint8_t* dante2Address, const uint8_t* dante2Gateway,
                                         const uint8_t* dante2Mask, bool dante2DHCP);
    bool VsendDeviceNetlistRunRequest(const VCastorinDeviceID& record);
    bool VsendDeviceFirmwareUpgradeRunRequest(const VCastorinDeviceID& record);
    /** Preset numbers 0 to 69; any other is refused. */
    bool VsendDevicePresetRecallRequest(const VCastorinDeviceID& record, int32_t presetNumber);
    /** 0x0001 by TCP, and by UDP as well when alsoUDP; true only when every attempted send succeeded. */
    bool VsendRemoteResetRequest(const VCastorinDeviceID& record, int32_t ignored, bool alsoUDP);
    /** The command with a one-byte on/off payload (13 flash, 42 mute, 80 initialise after a download). */
    bool vtcpSendSimpleCPUActionCommandMessage(const VCastorinDeviceID& record, uint16_t command, bool on);
    /** 0x0049: clear all user data. */
    bool vtcpSendSimpleCPUCommandMessage(const VCastorinDeviceID& record);

    bool VsendNetlistInfoRequest(const VCastorinDeviceID& record, uint32_t& size, juce::String& name);
    bool VsendSchematicInfoRequest(const VCastorinDeviceID& record, uint32_t& size, juce::String& name);
    bool VloadNetlistInfoToDevice(const VCastorinDeviceID& record, uint32_t size, const juce::String& name);
    bool VloadSchematicInfoToDevice(const VCastorinDeviceID& record, uint32_t size, const juce::String& name);
    /** Fills the 70 flags (0xFF: slot not used), names and hash texts; nothing is changed on failure. */
    bool VsendPresetInfoRequest(const VCastorinDeviceID& record, uint8_t* flags, juce::StringArray& names,
                                juce::StringArray& hashes);
    bool VloadPresetMaskToDevice(const VCastorinDeviceID& record, const uint8_t* mask);

    // --- DSP parameters ----------------------------------------------------------------------------------
    bool VsendDSPWriteCommand(const VCastorinDeviceID& record, const VDSPParameterID& parameter, uint32_t value);
    bool VsendDSPReadCommand(const VCastorinDeviceID& record, const VDSPParameterID& parameter, uint32_t& value);
    void VobtainDSPWriteCommandText(const VCastorinDeviceID& record, const VDSPParameterID& parameter, uint32_t value,
                                    juce::String& text);
    void VobtainDSPReadCommandText(const VCastorinDeviceID& record, const VDSPParameterID& parameter, juce::String& text);

    // --- bulk transfers (each reports progress to listener slot 2) --------------------------------------------
    bool VloadNetlistToDevice(const VCastorinDeviceID& record, const uint8_t* image, int32_t length);
    bool VreadNetlistFromDevice(const VCastorinDeviceID& record, uint8_t* buffer, int32_t length);
    bool VloadSchematicToDevice(const VCastorinDeviceID& record, const uint8_t* bytes, int32_t length);
    bool VreadSchematicFromDevice(const VCastorinDeviceID& record, uint8_t* bytes, int32_t length);
    bool VloadPresetToDevice(const VCastorinDeviceID& record, int32_t presetID, const uint8_t* slot, int32_t length);
    bool VreadPresetFromDevice(const VCastorinDeviceID& record, int32_t presetID, uint8_t* buffer, int32_t length);
    /** Preset slot 70, the device's current values (20992 bytes). */
    bool VreadCurrentValuesFromDevice(const VCastorinDeviceID& record, uint8_t* buffer);
    bool VloadPanelMiniToDevice(const VCastorinDeviceID& record, const uint8_t* image, int32_t length);
    bool VreadPanelMiniFromDevice(const VCastorinDeviceID& record, uint8_t* image, int32_t length);
    bool Vload3rdPartyConfigToDevice(const VCastorinDeviceID& record, const uint8_t* image, int32_t length);
    bool Vread3rdPartyConfigFromDevice(const VCastorinDeviceID& record, uint8_t* image, int32_t length);
    /** Segment size 512 or 4096. */
    bool VloadFirmwareToDevice(const VCastorinDeviceID& record, const uint8_t* data, int32_t length, int32_t segmentSize);
    bool VreadFirmwareFromDevice(const VCastorinDeviceID& record, uint8_t* buffer, int32_t length, int32_t segmentSize);

    // --- files in extended frames ------------------------------------------------------------------------------
    bool VloadPCPanelConfigToDevice(const VCastorinDeviceID& record, const juce::String& fileName, const uint8_t* data,
                                    int32_t length);
    bool VloadPCImageFileToDevice(const VCastorinDeviceID& record, const juce::String& fileName, const uint8_t* data,
                                  int32_t length);
    bool VloadAndroidFirmwareToDevice(const VCastorinDeviceID& record, const juce::String& fileName, const uint8_t* data,
                                      int32_t length);

    /** The address the service holds for a confirmed device from its last device information; empty when unknown. */
    juce::String VgetKnownAddress(int64_t deviceID) const;
    /** How many device-information answers wait for their device to confirm them (bounded by
        maxUnconfirmedDevices). */
    int VgetUnconfirmedDeviceCount() const;
    /** How many devices were heard of without device information (bounded by maxUnknownDevices). */
    int VgetUnknownDeviceCount() const;
    /** How many device-information requests went to devices heard of but unknown. */
    int VgetRediscoveryCount() const noexcept { return rediscoveryCount.load(); }

    /** Handles one datagram as the server of that port would (the servers call it; so may a benchmark). */
    void VdatagramReceived(int serverPort, const uint8_t* data, size_t size, const juce::String& senderAddress,
                           int senderPort) override;

private:
    void run() override;

    uint16_t vnextSequence() noexcept;
    VCastorinFrame vmakeRequest(uint16_t cpuCode, const juce::MemoryBlock& payload, bool extended = false);
    /** Sends a request by TCP; true when the reply came with status 0, its data after the status in replyData. */
    bool vrequest(const VCastorinDeviceID& record, uint16_t cpuCode, const juce::MemoryBlock& payload,
                  juce::MemoryBlock* replyData = nullptr, bool extended = false);
    bool vsendUDP(const juce::String& address, int port, const VCastorinFrame& frame);
    bool vinfoRequest(const VCastorinDeviceID& record, uint16_t cpuCode, uint32_t& size, juce::String& name);
    bool vloadInfo(const VCastorinDeviceID& record, uint16_t cpuCode, uint32_t size, const juce::String& name);
    bool vbulkLoad(const VCastorinDeviceID& record, uint8_t kind, uint8_t slot, const uint8_t* data, int32_t length,
                   int32_t segmentSize);
    bool vbulkRead(const VCastorinDeviceID& record, uint8_t kind, uint8_t slot, uint8_t* buffer, int32_t length,
                   int32_t segmentSize);
    bool vloadFile(const VCastorinDeviceID& record, uint16_t cpuCode, const juce::String& fileName, const uint8_t* data,
                   int32_t length);
    void vreportProgress(int64_t deviceID, int32_t flag, bool stepDone, const juce::String& text, double fraction);

    void vhandleDeviceInfo(const VCastorinFrame& frame, const juce::String& senderAddress);
    void vhandleHeartbeatPort(const VCastorinFrame& frame, const juce::String& senderAddress);
    void vhandleReport(const VCastorinFrame& frame, const juce::String& senderAddress);
    /** Notes a device heard of at an address the service does not know it at, to be asked for its device
        information there (bounded, rate-limited). */
    void vnoteUnknownDevice(int64_t deviceID, const juce::String& senderAddress);
    /** The device spoke from senderAddress: an unconfirmed answer naming that address becomes the device's record
        and reaches the listeners. True when the device is known at that address (now or before). */
    bool vconfirmAt(int64_t deviceID, const juce::String& senderAddress);
    /** Holds an unconfirmed answer (knownLock held); true when it is new or names a new address. */
    bool vholdUnconfirmed(int64_t deviceID, const juce::String& address, const juce::MemoryBlock& payload,
                          int64_t now);
    /** Records a device at the address it spoke from (knownLock held). An address names one device: another one
        recorded as confirmed there is forgotten, so that one sender cannot confirm ids without end. */
    void vtakeAddress(int64_t deviceID, const juce::String& address);
    /** Forgets the unconfirmed answers older than the confirmation time (knownLock held). */
    void vdropExpiredUnconfirmed(int64_t now);
    /** Whether something first heard at `since` is past the confirmation time at `now`. */
    bool vconfirmTimePassed(int64_t since, int64_t now) const noexcept
    {
        return now - since >= juce::jmax(0, settings.confirmTimeoutMs);
    }
    void vannounceDeviceInfo(int64_t deviceID, const VCastorinDeviceID& record);

    const VCastorinServiceSettings settings;
    VClock& clock;

    juce::CriticalSection clientLock;
    std::unique_ptr<VTCPClient> tcpClient;
    std::unique_ptr<VUDPClient> udpClient;

    std::unique_ptr<VUDPServer> infoServer;
    std::unique_ptr<VUDPServer> heartbeatServer;
    std::unique_ptr<VUDPServer> reportServer;

    juce::CriticalSection consoleLock;
    std::array<uint8_t, 6> consoleMAC {};
    std::array<uint8_t, 4> consoleAddress {};
    juce::String consoleAddressText;

    VSharedListenerList<VCastorinDeviceServiceListener> deviceListeners;
    VSharedListenerList<VCastorinDSPServiceListener> dspListeners;

    mutable juce::CriticalSection filterLock;
    std::set<int64_t> messageFilter;

    /** A device-information answer waiting for its device to confirm it: the address it names, when it first
        came (on the service's clock) and its payload, decoded again for the listeners at the confirmation. */
    struct VUnconfirmedDevice
    {
        juce::String address;
        int64_t firstHeard = 0;
        juce::MemoryBlock payload;
    };
    mutable juce::CriticalSection knownLock;
    std::map<int64_t, juce::String> knownAddresses;
    std::map<int64_t, VUnconfirmedDevice> unconfirmedDevices;
    /** The device last confirmed at each address (entries whose device moved on are purged when it grows). */
    std::map<juce::String, int64_t> confirmedAt;

    struct VUnknownDevice
    {
        juce::String address;
        int64_t lastHeard = 0;
        int64_t lastRequest = 0;
        bool requested = false;
    };
    mutable juce::CriticalSection unknownLock;
    std::map<int64_t, VUnknownDevice> unknownDevices;
    std::deque<int64_t> rediscoveryQueue;
    std::atomic<int> rediscoveryCount { 0 };

    std::atomic<uint16_t> sequence { 0 };
    /** When the last device-information broadcast went out (on the service's clock), and whether one did. */
    std::atomic<int64_t> lastInfoBroadcastMs { 0 };
    std::atomic<bool> infoBroadcastSent { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VCastorinService)
};
