#include "proxy/VDSPProxyServices.h"

#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/log/VDebugLog.h"
#include "devices/VDSPGenericParameterID.h"
#include "net/VCastorinService.h"
#include "net/VGenericProtocolDefinition.h"
#include "proxy/VDSPProxyManager.h"
#include "proxy/VProxyProcessorPool.h"

#include <atomic>

namespace
{
std::atomic<VCastorinDeviceDirectory*> castorinDirectory { nullptr };

/** The console's services. The 3rd-party and generic-protocol services of the network subsystem are not part
    of this build yet: until they are attached here, their sends fail with a diagnostic, so the proxies of
    those parameters stay ready for the next value. */
class VNetworkDSPProxyServices final : public VDSPProxyServices
{
public:
    bool VpostProxyCommand(VBaseProxy& proxy, int32_t command) override
    {
        return VProxyProcessorPool::VgetInstance().VpostCommand(&proxy, command, {}, 0);
    }

    bool VcopyCastorinDeviceRecord(int64_t deviceID, VCastorinDeviceID& record) override
    {
        const auto* directory = castorinDirectory.load();
        return directory != nullptr && directory->VcopyDeviceRecord(deviceID, record);
    }

    bool VisCastorinDeviceOnline(int64_t deviceID) override
    {
        const auto* directory = castorinDirectory.load();
        return directory != nullptr && directory->VisDeviceOnline(deviceID);
    }

    bool VsendCastorinDSPWrite(const VCastorinDeviceID& record, const VDSPParameterID& parameter,
                               uint32_t value) override
    {
        return VCastorinService::VgetInstance().VsendDSPWriteCommand(record, parameter, value);
    }

    bool VsendCastorinDSPRead(const VCastorinDeviceID& record, const VDSPParameterID& parameter,
                              uint32_t& value) override
    {
        return VCastorinService::VgetInstance().VsendDSPReadCommand(record, parameter, value);
    }

    void VobtainCastorinDSPWriteText(const VCastorinDeviceID& record, const VDSPParameterID& parameter,
                                     uint32_t value, juce::String& text) override
    {
        VCastorinService::VgetInstance().VobtainDSPWriteCommandText(record, parameter, value, text);
    }

    void VobtainCastorinDSPReadText(const VCastorinDeviceID& record, const VDSPParameterID& parameter,
                                    juce::String& text) override
    {
        VCastorinService::VgetInstance().VobtainDSPReadCommandText(record, parameter, text);
    }

    void VaddMessageFilterDevice(int64_t deviceKey) override
    {
        VCastorinService::VgetInstance().VaddMessageFilterDevice(deviceKey);
    }

    void VremoveMessageFilterDevice(int64_t deviceKey) override
    {
        VCastorinService::VgetInstance().VremoveMessageFilterDevice(deviceKey);
    }

    void VregisterDSPListeners(VDSPProxyManager& manager) override
    {
        VCastorinService::VgetInstance().VaddDSPListener(&manager);
    }

    bool VsendThirdPartyDSPWrite(const VDSP3rdPartyParameterID&, const juce::MemoryBlock&) override
    {
        return vnoService("VsendThirdPartyDSPWrite");
    }
    bool VsendThirdPartyDSPRead(const VDSP3rdPartyParameterID&, const juce::MemoryBlock&, int32_t&) override
    {
        return vnoService("VsendThirdPartyDSPRead");
    }
    bool VtestThirdPartyDSPRead(VDSP3rdPartyParameterID&, const juce::MemoryBlock&) override
    {
        return vnoService("VtestThirdPartyDSPRead");
    }
    bool VtestThirdPartyDSPWrite(VDSP3rdPartyParameterID&, const juce::MemoryBlock&) override
    {
        return vnoService("VtestThirdPartyDSPWrite");
    }
    bool VtestThirdPartyConnection(VDSP3rdPartyParameterID&) override
    {
        return vnoService("VtestThirdPartyConnection");
    }

    bool VbindGenericProtocol(const VDSPGenericParameterID& parameter, VGenericProtocolBinding& binding) override
    {
        if (parameter.VgetProtocol() == 0)
            return false;
        const auto* definition = dynamic_cast<const VGenericProtocolDefinition*>(
            VDefinitionLibraryManager::VgetInstance().VgetDefinition(static_cast<int32_t>(parameter.VgetProtocol())));
        if (definition == nullptr)
            return false;
        binding = {};
        binding.transport = definition->VgetTransport();
        // The protocol definitions do not carry their messages yet: no message is bound.
        return true;
    }

    bool VsendGenericDSPTCPCommand(const VGenericProtocolBinding&, int32_t, int32_t, const VDSPGenericParameterID&,
                                   const juce::Array<juce::var>&, const juce::var&) override
    {
        return vnoService("VsendGenericDSPTCPCommand");
    }
    bool VsendGenericDSPUDPCommand(const VGenericProtocolBinding&, int32_t, const VDSPGenericParameterID&,
                                   const juce::Array<juce::var>&, const juce::var&) override
    {
        return vnoService("VsendGenericDSPUDPCommand");
    }

private:
    static bool vnoService(const char* operation)
    {
        VDEBUG_LOG(error, juce::String("VDSPProxyServices::") + operation + ": Service not available");
        return false;
    }
};
} // namespace

VDSPProxyServices& VDSPProxyServices::VgetNetworkServices()
{
    static VNetworkDSPProxyServices services;
    return services;
}

void VDSPProxyServices::VsetCastorinDeviceDirectory(VCastorinDeviceDirectory* directory)
{
    castorinDirectory.store(directory);
}
