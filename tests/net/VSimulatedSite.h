#pragma once

#include "support/VTestNetworkNamespace.h"

#include "identities/VCastorinDeviceID.h"
#include "net/VCastorinService.h"

#include <juce_core/juce_core.h>

#include <map>
#include <memory>
#include <set>
#include <vector>

/** Starts tools/devsim with the command line and waits for its READY line (a Debug build of the simulator prints
    JUCE's version first: the lines before READY are passed over); false, with a test failure naming what it
    printed, when READY does not come. */
bool vstartDevsim(juce::ChildProcess& simulator, const juce::StringArray& command);

/** A device listener that records what the service told it, for tests to wait on. */
class VRecordingDeviceListener : public VCastorinDeviceServiceListener
{
public:
    struct Progress
    {
        int64_t deviceID;
        int32_t flag;
        bool stepDone;
        double fraction;
    };

    void VheartbeatReceived(int64_t deviceID, uint16_t statusMask) override;
    void VbulkTransferProgress(int64_t deviceID, int32_t flag, bool stepDone, const juce::String& text,
                               double fraction) override;
    void VdeviceInfoReceived(int64_t deviceID, const VCastorinDeviceID& record, bool online) override;
    void VdspReportReceived(int64_t deviceID) override;
    void VnoticeReceived(int64_t deviceID) override;
    void VudpTestAnswered(int64_t deviceID) override;

    /** Waits until the predicate over this listener holds (checked at every event), at most timeoutMs. */
    bool waitFor(const std::function<bool()>& predicate, int timeoutMs = 5000);

    /** A copy of the identity last reported by a device. */
    std::unique_ptr<VCastorinDeviceID> identityOf(int64_t deviceID);

    juce::CriticalSection lock;
    std::map<int64_t, std::unique_ptr<VCastorinDeviceID>> identities;
    std::map<int64_t, uint16_t> heartbeats;
    std::vector<Progress> progress;
    std::map<int64_t, int> reports, notices, udpAnswers;

private:
    juce::WaitableEvent changed;
};

/** A DSP listener that follows the devices it is told to and records every value. */
class VRecordingDSPListener : public VCastorinDSPServiceListener
{
public:
    void VDSPDataUpdated(int64_t deviceKey, const VDSPParameterID& parameter, uint32_t value) override;
    void VisDSPDeviceSubscribed(int64_t deviceKey, bool& subscribed) override;

    juce::CriticalSection lock;
    std::set<int64_t> followed;
    std::map<std::pair<int64_t, uint32_t>, uint32_t> values;   // (device, key32) -> value
    int valueCount = 0;
};

/** The console (host 0) and simulated devices (hosts 1 to n, one tools/devsim process playing all of them) on
    one test network. The test thread stays in the console's namespace while the site lives, so the service's
    sockets open there. */
class VSimulatedSite
{
public:
    /** deviceFields: extra devsim fields per device ("kind=touch", "fail=silent"), one per simulated device;
        devsimOptions: more of devsim's options ("--state-dir", a folder). */
    explicit VSimulatedSite(const juce::StringArray& deviceFields, int replyTimeoutMs = 2000,
                            const juce::StringArray& devsimOptions = {});
    ~VSimulatedSite();

    bool isReady() const noexcept { return ready; }
    VCastorinService& getService() { return *service; }
    /** The device id of simulated device i (from 0). */
    static int64_t deviceIDOf(int index);
    static juce::String deviceAddressOf(int index) { return VTestNetwork::getHostAddress(index + 1); }
    /** A record of device i as discovery would fill it (address and id). */
    static std::unique_ptr<VCastorinDeviceID> recordOf(int index);
    /** Runs discovery and waits until every simulated device answered. */
    bool discoverAll(int timeoutMs = 5000);
    /** Switches the simulated devices off (the simulator killed), and on again with the same command line. */
    bool stopDevices();
    bool restartDevices();

    VRecordingDeviceListener deviceListener;
    VRecordingDSPListener dspListener;

private:
    VTestNetwork network;
    std::unique_ptr<VScopedNetworkNamespaceEntry> entry;
    juce::ChildProcess simulator;
    juce::StringArray simulatorCommand;
    std::unique_ptr<VCastorinService> service;
    int deviceCount = 0;
    bool ready = false;
};
