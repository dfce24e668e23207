#include "VDanteProxyConnection.h"

#include "VDanteBase.h"
#include "proxy/VDanteCommandTarget.h"
#include "proxy/VDanteDeviceProxyManager.h"

#include "core/lifetime/VSingletonHolder.h"

#include <memory>

namespace
{
VSingletonHolder<VDanteProxyConnection>& vholder()
{
    static VSingletonHolder<VDanteProxyConnection> holder("VDanteProxyConnection", VShutdownRank::danteProxyConnection);
    return holder;
}
} // namespace

void VDanteProxyConnection::VregisterWithDanteBase()
{
    vholder().VgetOrCreate([] { return std::unique_ptr<VDanteProxyConnection>(new VDanteProxyConnection()); });
}

void VDanteProxyConnection::VunregisterFromDanteBase()
{
    // The connection leaves the facade first, so that no Dante thread reaches the manager while it is deleted.
    vholder().VdeleteInstance();
    VDanteDeviceProxyManager::VdeleteInstance();
}

VDanteProxyConnection* VDanteProxyConnection::VgetRegistered() noexcept { return vholder().VgetWithoutCreating(); }

VDanteProxyConnection::VDanteProxyConnection()
{
    VDanteDeviceProxyManager::VgetInstance()->VopenAnnouncements();
    auto* base = VDanteBase::getInstance();
    VDanteCommandTarget::VsetRegistered(base);
    base->VaddDanteNetworkListener(this);
}

VDanteProxyConnection::~VDanteProxyConnection()
{
    // A Dante thread may be inside the facade's walk, its report waiting for the message thread to announce a
    // proxy, while this (message) thread's removal waits for that walk: the announcement gives up first.
    if (auto* manager = VDanteDeviceProxyManager::VgetInstanceWithoutCreating())
        manager->VcloseAnnouncements();
    if (auto* base = VDanteBase::getInstanceWithoutCreating())
    {
        base->VremoveDanteNetworkListener(this);
        VDanteCommandTarget::VclearRegistered(base);
    }
}

template <typename Call>
void VDanteProxyConnection::vforward(Call&& call)
{
    if (auto* manager = VDanteDeviceProxyManager::VgetInstanceWithoutCreating())
        call(*manager);
}

void VDanteProxyConnection::VdeviceOnlineStatusChangedHandler(const juce::String& name, bool online)
{
    vforward([&](VDanteDeviceProxyManager& manager) {
        manager.VdeviceOnlineStatusChangedHandler(name, online);
    });
}

void VDanteProxyConnection::VdeviceManufacturerVersionsUpdateHandler(const juce::String& name, const juce::String& vendorName,
                                                                     uint64_t manufacturerId, const juce::String& modelName,
                                                                     uint64_t modelId, const juce::String& productVersion)
{
    vforward([&](VDanteDeviceProxyManager& manager) {
        manager.VdeviceManufacturerVersionsUpdateHandler(name, vendorName, manufacturerId, modelName, modelId, productVersion);
    });
}

void VDanteProxyConnection::VdeviceInterfaceUpdateHandler(const juce::String& name, uint64_t deviceId,
                                                          uint32_t numberOfInterfaces, int interfaceIndex, const uint8_t* mac6,
                                                          uint32_t address)
{
    vforward([&](VDanteDeviceProxyManager& manager) {
        manager.VdeviceInterfaceUpdateHandler(name, deviceId, numberOfInterfaces, interfaceIndex, mac6, address);
    });
}

void VDanteProxyConnection::VdeviceInterfaceOnlineStatusUpdateHandler(const juce::String& name, uint64_t deviceId,
                                                                      int interfaceIndex, bool linkUp, uint32_t linkSpeed)
{
    vforward([&](VDanteDeviceProxyManager& manager) {
        manager.VdeviceInterfaceOnlineStatusUpdateHandler(name, deviceId, interfaceIndex, linkUp, linkSpeed);
    });
}

void VDanteProxyConnection::VdeviceInterfaceDetailUpdateHandler(const juce::String& name, int interfaceIndex, uint32_t subnet,
                                                                uint32_t gateway, uint32_t dns, bool dhcp)
{
    vforward([&](VDanteDeviceProxyManager& manager) {
        manager.VdeviceInterfaceDetailUpdateHandler(name, interfaceIndex, subnet, gateway, dns, dhcp);
    });
}

void VDanteProxyConnection::VdeviceVersionsUpdateHandler(const juce::String& name, const juce::String& model,
                                                         const juce::String& software, const juce::String& firmware,
                                                         uint32_t capabilityFlags)
{
    vforward([&](VDanteDeviceProxyManager& manager) {
        manager.VdeviceVersionsUpdateHandler(name, model, software, firmware, capabilityFlags);
    });
}

void VDanteProxyConnection::VdeviceSampleRateUpdateHandler(const juce::String& name, uint64_t rate,
                                                           const juce::Array<uint64_t>& available)
{
    vforward([&](VDanteDeviceProxyManager& manager) {
        manager.VdeviceSampleRateUpdateHandler(name, rate, available);
    });
}

void VDanteProxyConnection::VdeviceEncodingUpdateHandler(const juce::String& name, uint64_t encoding,
                                                         const juce::Array<uint64_t>& available)
{
    vforward([&](VDanteDeviceProxyManager& manager) {
        manager.VdeviceEncodingUpdateHandler(name, encoding, available);
    });
}

void VDanteProxyConnection::VdeviceClockingUpdateHandler(const juce::String& name, uint32_t servoState, bool preferredMaster,
                                                         uint32_t value3, uint32_t value4, uint16_t word)
{
    vforward([&](VDanteDeviceProxyManager& manager) {
        manager.VdeviceClockingUpdateHandler(name, servoState, preferredMaster, value3, value4, word);
    });
}

void VDanteProxyConnection::VdeviceClockingStateUpdateHandler(const juce::String& name, int interfaceIndex, uint32_t portState)
{
    vforward([&](VDanteDeviceProxyManager& manager) {
        manager.VdeviceClockingStateUpdateHandler(name, interfaceIndex, portState);
    });
}

void VDanteProxyConnection::VdeviceIfstatUpdateHandler(const juce::String& name, int interfaceIndex, uint32_t txErrors,
                                                       uint32_t txUtilisation, uint32_t rxErrors, uint32_t rxUtilisation,
                                                       uint16_t flags)
{
    vforward([&](VDanteDeviceProxyManager& manager) {
        manager.VdeviceIfstatUpdateHandler(name, interfaceIndex, txErrors, txUtilisation, rxErrors, rxUtilisation, flags);
    });
}

void VDanteProxyConnection::VdeviceUnicastPerformanceUpdateHandler(const juce::String& name, uint64_t txLatency,
                                                                   uint64_t txFramesPerPacket, uint64_t rxLatency)
{
    vforward([&](VDanteDeviceProxyManager& manager) {
        manager.VdeviceUnicastPerformanceUpdateHandler(name, txLatency, txFramesPerPacket, rxLatency);
    });
}

void VDanteProxyConnection::VdeviceNumberOfDanteIOUpdateHandler(const juce::String& name, int rxCount, int txCount)
{
    vforward([&](VDanteDeviceProxyManager& manager) {
        manager.VdeviceNumberOfDanteIOUpdateHandler(name, rxCount, txCount);
    });
}

void VDanteProxyConnection::VdeviceDanteTransmitChannelNameChangedHandler(const juce::String& name, int channel,
                                                                          const juce::String& channelName,
                                                                          const juce::String& label)
{
    vforward([&](VDanteDeviceProxyManager& manager) {
        manager.VdeviceDanteTransmitChannelNameChangedHandler(name, channel, channelName, label);
    });
}

void VDanteProxyConnection::VdeviceDanteTransmitChannelInfoChangedHandler(const juce::String& name, int channel,
                                                                          uint32_t sampleRate, bool enabled, bool muted)
{
    vforward([&](VDanteDeviceProxyManager& manager) {
        manager.VdeviceDanteTransmitChannelInfoChangedHandler(name, channel, sampleRate, enabled, muted);
    });
}

void VDanteProxyConnection::VdeviceDanteReceiveChannelNameChangedHandler(const juce::String& name, int channel,
                                                                         const juce::String& channelName)
{
    vforward([&](VDanteDeviceProxyManager& manager) {
        manager.VdeviceDanteReceiveChannelNameChangedHandler(name, channel, channelName);
    });
}

void VDanteProxyConnection::VdeviceDanteReceiveChannelConnectionChangedHandler(const juce::String& name, int channel,
                                                                               const juce::String& subscription)
{
    vforward([&](VDanteDeviceProxyManager& manager) {
        manager.VdeviceDanteReceiveChannelConnectionChangedHandler(name, channel, subscription);
    });
}

void VDanteProxyConnection::VdeviceDanteReceiveChannelInfoChangedHandler(const juce::String& name, int channel,
                                                                         uint32_t sampleRate, bool muted)
{
    vforward([&](VDanteDeviceProxyManager& manager) {
        manager.VdeviceDanteReceiveChannelInfoChangedHandler(name, channel, sampleRate, muted);
    });
}
