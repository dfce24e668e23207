#include "VDanteProxyConnection.h"

#include "VDanteBase.h"
#include "proxy/VDanteCommandTarget.h"
#include "proxy/VDanteDeviceProxyManager.h"

#include <memory>

namespace
{
std::unique_ptr<VDanteProxyConnection> connection;
}

void VDanteProxyConnection::VregisterWithDanteBase()
{
    if (connection != nullptr)
        return;
    auto* base = VDanteBase::getInstance();
    connection = std::make_unique<VDanteProxyConnection>(*VDanteDeviceProxyManager::VgetInstance());
    VDanteCommandTarget::VsetRegistered(base);
    base->VaddDanteNetworkListener(connection.get());
}

void VDanteProxyConnection::VunregisterFromDanteBase()
{
    // The connection leaves the facade first, so that no Dante thread reaches the manager while it is deleted.
    connection.reset();
    VDanteDeviceProxyManager::VdeleteInstance();
}

VDanteProxyConnection::~VDanteProxyConnection()
{
    if (auto* base = VDanteBase::getInstanceWithoutCreating())
    {
        base->VremoveDanteNetworkListener(this);
        VDanteCommandTarget::VclearRegistered(base);
    }
}

VDanteProxyConnection* VDanteProxyConnection::VgetRegistered() noexcept { return connection.get(); }

void VDanteProxyConnection::VdeviceOnlineStatusChangedHandler(const juce::String& name, bool online)
{
    manager.VdeviceOnlineStatusChangedHandler(name, online);
}

void VDanteProxyConnection::VdeviceManufacturerVersionsUpdateHandler(const juce::String& name, const juce::String& vendorName,
                                                                     uint64_t manufacturerId, const juce::String& modelName,
                                                                     uint64_t modelId, const juce::String& productVersion)
{
    manager.VdeviceManufacturerVersionsUpdateHandler(name, vendorName, manufacturerId, modelName, modelId, productVersion);
}

void VDanteProxyConnection::VdeviceInterfaceUpdateHandler(const juce::String& name, uint64_t deviceId,
                                                          uint32_t numberOfInterfaces, int interfaceIndex, const uint8_t* mac6,
                                                          uint32_t address)
{
    manager.VdeviceInterfaceUpdateHandler(name, deviceId, numberOfInterfaces, interfaceIndex, mac6, address);
}

void VDanteProxyConnection::VdeviceInterfaceOnlineStatusUpdateHandler(const juce::String& name, uint64_t deviceId,
                                                                      int interfaceIndex, bool linkUp, uint32_t linkSpeed)
{
    manager.VdeviceInterfaceOnlineStatusUpdateHandler(name, deviceId, interfaceIndex, linkUp, linkSpeed);
}

void VDanteProxyConnection::VdeviceInterfaceDetailUpdateHandler(const juce::String& name, int interfaceIndex, uint32_t subnet,
                                                                uint32_t gateway, uint32_t dns, bool dhcp)
{
    manager.VdeviceInterfaceDetailUpdateHandler(name, interfaceIndex, subnet, gateway, dns, dhcp);
}

void VDanteProxyConnection::VdeviceVersionsUpdateHandler(const juce::String& name, const juce::String& model,
                                                         const juce::String& software, const juce::String& firmware,
                                                         uint32_t capabilityFlags)
{
    manager.VdeviceVersionsUpdateHandler(name, model, software, firmware, capabilityFlags);
}

void VDanteProxyConnection::VdeviceSampleRateUpdateHandler(const juce::String& name, uint64_t rate,
                                                           const juce::Array<uint64_t>& available)
{
    manager.VdeviceSampleRateUpdateHandler(name, rate, available);
}

void VDanteProxyConnection::VdeviceEncodingUpdateHandler(const juce::String& name, uint64_t encoding,
                                                         const juce::Array<uint64_t>& available)
{
    manager.VdeviceEncodingUpdateHandler(name, encoding, available);
}

void VDanteProxyConnection::VdeviceClockingUpdateHandler(const juce::String& name, uint32_t servoState, bool preferredMaster,
                                                         uint32_t value3, uint32_t value4, uint16_t word)
{
    manager.VdeviceClockingUpdateHandler(name, servoState, preferredMaster, value3, value4, word);
}

void VDanteProxyConnection::VdeviceClockingStateUpdateHandler(const juce::String& name, int interfaceIndex, uint32_t portState)
{
    manager.VdeviceClockingStateUpdateHandler(name, interfaceIndex, portState);
}

void VDanteProxyConnection::VdeviceIfstatUpdateHandler(const juce::String& name, int interfaceIndex, uint32_t txErrors,
                                                       uint32_t txUtilisation, uint32_t rxErrors, uint32_t rxUtilisation,
                                                       uint16_t flags)
{
    manager.VdeviceIfstatUpdateHandler(name, interfaceIndex, txErrors, txUtilisation, rxErrors, rxUtilisation, flags);
}

void VDanteProxyConnection::VdeviceUnicastPerformanceUpdateHandler(const juce::String& name, uint64_t txLatency,
                                                                   uint64_t txFramesPerPacket, uint64_t rxLatency)
{
    manager.VdeviceUnicastPerformanceUpdateHandler(name, txLatency, txFramesPerPacket, rxLatency);
}

void VDanteProxyConnection::VdeviceNumberOfDanteIOUpdateHandler(const juce::String& name, int rxCount, int txCount)
{
    manager.VdeviceNumberOfDanteIOUpdateHandler(name, rxCount, txCount);
}

void VDanteProxyConnection::VdeviceDanteTransmitChannelNameChangedHandler(const juce::String& name, int channel,
                                                                          const juce::String& channelName,
                                                                          const juce::String& label)
{
    manager.VdeviceDanteTransmitChannelNameChangedHandler(name, channel, channelName, label);
}

void VDanteProxyConnection::VdeviceDanteTransmitChannelInfoChangedHandler(const juce::String& name, int channel,
                                                                          uint32_t sampleRate, bool enabled, bool muted)
{
    manager.VdeviceDanteTransmitChannelInfoChangedHandler(name, channel, sampleRate, enabled, muted);
}

void VDanteProxyConnection::VdeviceDanteReceiveChannelNameChangedHandler(const juce::String& name, int channel,
                                                                         const juce::String& channelName)
{
    manager.VdeviceDanteReceiveChannelNameChangedHandler(name, channel, channelName);
}

void VDanteProxyConnection::VdeviceDanteReceiveChannelConnectionChangedHandler(const juce::String& name, int channel,
                                                                               const juce::String& subscription)
{
    manager.VdeviceDanteReceiveChannelConnectionChangedHandler(name, channel, subscription);
}

void VDanteProxyConnection::VdeviceDanteReceiveChannelInfoChangedHandler(const juce::String& name, int channel,
                                                                         uint32_t sampleRate, bool muted)
{
    manager.VdeviceDanteReceiveChannelInfoChangedHandler(name, channel, sampleRate, muted);
}
