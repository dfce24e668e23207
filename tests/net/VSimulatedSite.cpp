#include "net/VSimulatedSite.h"

#include "core/util/VConversions.h"
#include "identities/VDSPParameterID.h"
#include "support/VTestConsoleIdentity.h"
#include "support/VTestDevsim.h"
#include "support/VTestWait.h"

#include <gtest/gtest.h>

void VRecordingDeviceListener::VheartbeatReceived(int64_t deviceID, uint16_t statusMask)
{
    {
        const juce::ScopedLock scoped(lock);
        heartbeats[deviceID] = statusMask;
    }
    changed.signal();
}

void VRecordingDeviceListener::VbulkTransferProgress(int64_t deviceID, int32_t flag, bool stepDone,
                                                     const juce::String&, double fraction)
{
    {
        const juce::ScopedLock scoped(lock);
        progress.push_back({ deviceID, flag, stepDone, fraction });
    }
    changed.signal();
}

void VRecordingDeviceListener::VdeviceInfoReceived(int64_t deviceID, const VCastorinDeviceID& record, bool online)
{
    EXPECT_TRUE(online);
    auto copy = std::make_unique<VCastorinDeviceID>();
    copy->VcopyFrom(record, false);
    {
        const juce::ScopedLock scoped(lock);
        identities[deviceID] = std::move(copy);
    }
    changed.signal();
}

void VRecordingDeviceListener::VdspReportReceived(int64_t deviceID)
{
    {
        const juce::ScopedLock scoped(lock);
        ++reports[deviceID];
    }
    changed.signal();
}

void VRecordingDeviceListener::VnoticeReceived(int64_t deviceID)
{
    {
        const juce::ScopedLock scoped(lock);
        ++notices[deviceID];
    }
    changed.signal();
}

void VRecordingDeviceListener::VudpTestAnswered(int64_t deviceID)
{
    {
        const juce::ScopedLock scoped(lock);
        ++udpAnswers[deviceID];
    }
    changed.signal();
}

bool VRecordingDeviceListener::waitFor(const std::function<bool()>& predicate, int timeoutMs)
{
    return vwaitUntil([&] {
        const juce::ScopedLock scoped(lock);
        return predicate();
    }, changed, timeoutMs);
}

std::unique_ptr<VCastorinDeviceID> VRecordingDeviceListener::identityOf(int64_t deviceID)
{
    const juce::ScopedLock scoped(lock);
    const auto found = identities.find(deviceID);
    if (found == identities.end())
        return nullptr;
    auto copy = std::make_unique<VCastorinDeviceID>();
    copy->VcopyFrom(*found->second, false);
    return copy;
}

void VRecordingDSPListener::VDSPDataUpdated(int64_t deviceKey, const VDSPParameterID& parameter, uint32_t value)
{
    const juce::ScopedLock scoped(lock);
    values[{ deviceKey, parameter.VgetKey32() }] = value;
    ++valueCount;
}

void VRecordingDSPListener::VisDSPDeviceSubscribed(int64_t deviceKey, bool& subscribed)
{
    const juce::ScopedLock scoped(lock);
    subscribed = followed.count(deviceKey) != 0;
}

bool vstartDevsim(juce::ChildProcess& simulator, const juce::StringArray& command)
{
    const auto failure = vstartDevsimProcess(simulator, command);
    if (failure.isNotEmpty())
        ADD_FAILURE() << failure;
    return failure.isEmpty();
}

int64_t VSimulatedSite::deviceIDOf(int index)
{
    // devsim's MACs: 02-00-5e-00 and the last two bytes of the address.
    return 0x02005e000000LL | (2 << 8) | (11 + index);
}

std::unique_ptr<VCastorinDeviceID> VSimulatedSite::recordOf(int index)
{
    auto record = std::make_unique<VCastorinDeviceID>();
    uint8_t address[4];
    vtextToIP(deviceAddressOf(index), address);
    record->VsetIP(address);
    record->VsetID(deviceIDOf(index));
    return record;
}

VSimulatedSite::VSimulatedSite(const juce::StringArray& deviceFields, int replyTimeoutMs,
                               const juce::StringArray& devsimOptions)
    : network(deviceFields.size() + 1, "site"), deviceCount(deviceFields.size())
{
    if (! network.isValid())
        return;

    simulatorCommand = { TENORO_DEVSIM_PATH, "--lifetime", "120" };
    simulatorCommand.addArray(devsimOptions);
    for (int index = 0; index < deviceFields.size(); ++index)
    {
        juce::String fields = "ip=" + deviceAddressOf(index) + ",netns=" + network.getHost(index + 1).getName();
        if (deviceFields[index].isNotEmpty())
            fields += "," + deviceFields[index];
        simulatorCommand.addArray({ "--device", fields });
    }
    if (! vstartDevsim(simulator, simulatorCommand))
        return;

    entry = std::make_unique<VScopedNetworkNamespaceEntry>(network.getHost(0));
    if (! entry->isEntered())
        return;

    VCastorinServiceSettings settings;
    settings.broadcastAddress = VTestNetwork::getBroadcastAddress();
    settings.replyTimeoutMs = replyTimeoutMs;
    service = std::make_unique<VCastorinService>(settings);
    service->VaddDeviceListener(&deviceListener);
    service->VaddDSPListener(&dspListener);
    VCastorinDeviceID console;
    vsetTestConsoleIdentity(console, VTestNetwork::getHostAddress(0));
    juce::Array<int> failedPorts;
    ready = service->VstartService(console, failedPorts);
}

VSimulatedSite::~VSimulatedSite()
{
    if (service != nullptr)
    {
        service->VremoveDeviceListener(&deviceListener);
        service->VremoveDSPListener(&dspListener);
        service.reset();
    }
    entry.reset();
    if (simulator.isRunning())
        simulator.kill();
}

bool VSimulatedSite::stopDevices()
{
    // Its sockets are closed once it is gone.
    return ! simulator.isRunning() || (simulator.kill() && simulator.waitForProcessToFinish(10000));
}

bool VSimulatedSite::restartDevices()
{
    return stopDevices() && vstartDevsim(simulator, simulatorCommand);
}

bool VSimulatedSite::discoverAll(int timeoutMs)
{
    if (! service->VsendDeviceInfoRequest())
        return false;
    return deviceListener.waitFor([this] { return static_cast<int>(deviceListener.identities.size()) >= deviceCount; },
                                  timeoutMs);
}
