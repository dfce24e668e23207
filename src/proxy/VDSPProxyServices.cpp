#include "proxy/VDSPProxyServices.h"

#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/log/VDebugLog.h"
#include "identities/VDSP3rdPartyParameterID.h"
#include "identities/VDSPGenericParameterID.h"
#include "net/V3rdPartyService.h"
#include "net/VCastorinService.h"
#include "net/VGenericDSPService.h"
#include "net/VGenericProtocolDefinition.h"
#include "proxy/VDSPProxyManager.h"
#include "proxy/VProxyProcessorPool.h"

#include <atomic>
#include <limits>

namespace
{
std::atomic<VCastorinDeviceDirectory*> castorinDirectory { nullptr };

/** The message of a bound protocol with that id; null for 0, without a definition, or when the protocol has no
    such message. */
const VGenericMessage* vmessageOf(const VGenericProtocolBinding& binding, int32_t messageID)
{
    if (binding.definition == nullptr || messageID <= 0)
        return nullptr;
    return binding.definition->VgetMessage(messageID);
}

/** The id when the protocol has a message of it, else 0. */
int32_t vboundMessageID(const VGenericProtocolDefinition& definition, uint32_t messageID)
{
    if (messageID == 0 || messageID > static_cast<uint32_t>(std::numeric_limits<int32_t>::max()))
        return 0;
    const auto id = static_cast<int32_t>(messageID);
    return definition.VgetMessage(id) != nullptr ? id : 0;
}

/** The console's services: the worker pool, the processor-family service, the 3rd-party service and the
    generic-protocol service with the protocol definitions of the definition library. */
class VNetworkDSPProxyServices final : public VDSPProxyServices
{
public:
    bool VpostProxyCommand(VBaseProxy& proxy, int32_t command) override
    {
        return VProxyProcessorPool::VgetInstance().VpostCommand(&proxy, command, {}, 0);
    }
    void VholdProxyCommand(VBaseProxy&) override { VProxyProcessorPool::VholdCommand(); }
    bool VresumeProxyCommand(VBaseProxy& proxy, int32_t command) override
    {
        return VProxyProcessorPool::VgetInstance().VresumeCommand(&proxy, command, {}, 0);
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
        // The 3rd-party service hands each read's value back to its caller: it keeps no listener list.
        VCastorinService::VgetInstance().VaddDSPListener(&manager);
        VGenericDSPService::VgetInstance().VaddListener(&manager);
    }

    void VunregisterDSPListeners(VDSPProxyManager& manager) override
    {
        VCastorinService::VgetInstance().VremoveDSPListener(&manager);
        VGenericDSPService::VgetInstance().VremoveListener(&manager);
    }

    bool VsendThirdPartyDSPWrite(const VDSP3rdPartyParameterID& parameter, const juce::MemoryBlock& bytes) override
    {
        return V3rdPartyService::VgetInstance().VsendDSPWriteCommand(parameter, bytes);
    }
    bool VsendThirdPartyDSPRead(const VDSP3rdPartyParameterID& parameter, const juce::MemoryBlock& request,
                                int32_t& value) override
    {
        return V3rdPartyService::VgetInstance().VsendDSPReadCommand(parameter, request, value);
    }
    bool VtestThirdPartyDSPRead(VDSP3rdPartyParameterID& parameter, const juce::MemoryBlock& request) override
    {
        int32_t value = 0; // the test screen shows the bytes the identity keeps, not the value
        return V3rdPartyService::VgetInstance().VtestDSPReadCommand(parameter, request, value);
    }
    bool VtestThirdPartyDSPWrite(VDSP3rdPartyParameterID& parameter, const juce::MemoryBlock& bytes) override
    {
        return V3rdPartyService::VgetInstance().VtestDSPWriteCommand(parameter, bytes);
    }
    bool VtestThirdPartyConnection(VDSP3rdPartyParameterID& parameter) override
    {
        return V3rdPartyService::VgetInstance().VtestConnection(parameter);
    }

    bool VbindGenericProtocol(const VDSPGenericParameterID& parameter, VGenericProtocolBinding& binding) override
    {
        if (parameter.VgetProtocol() == 0
            || parameter.VgetProtocol() > static_cast<uint32_t>(std::numeric_limits<int32_t>::max()))
            return false;
        const auto* definition = dynamic_cast<const VGenericProtocolDefinition*>(
            VDefinitionLibraryManager::VgetInstance().VgetDefinition(static_cast<int32_t>(parameter.VgetProtocol())));
        if (definition == nullptr)
            return false;
        binding = {};
        binding.definition = definition;
        binding.transport = definition->VgetTransport();
        binding.writeMessageID = vboundMessageID(*definition, parameter.VgetWriteMsgID());
        binding.writeReplyID = vboundMessageID(*definition, parameter.VgetWriteReplyID());
        binding.readMessageID = vboundMessageID(*definition, parameter.VgetReadMsgID());
        binding.readReplyID = vboundMessageID(*definition, parameter.VgetReadReplyID());
        if (const auto* writeMessage = vmessageOf(binding, binding.writeMessageID))
            binding.writeArguments = writeMessage->VgetArguments();
        return true;
    }

    bool VsendGenericDSPTCPCommand(const VGenericProtocolBinding& binding, int32_t messageID, int32_t replyID,
                                   const VDSPGenericParameterID& parameter,
                                   const juce::Array<juce::var>& argumentValues, const juce::var& value) override
    {
        if (binding.definition == nullptr)
            return vnoProtocol("VsendGenericDSPTCPCommand", parameter);
        return VGenericDSPService::VgetInstance().VsendDSPTCPCommand(
            binding.definition->VgetTransportDescriptor(), vmessageOf(binding, messageID), vmessageOf(binding, replyID),
            parameter, argumentValues, value);
    }
    bool VsendGenericDSPUDPCommand(const VGenericProtocolBinding& binding, int32_t messageID,
                                   const VDSPGenericParameterID& parameter,
                                   const juce::Array<juce::var>& argumentValues, const juce::var& value) override
    {
        if (binding.definition == nullptr)
            return vnoProtocol("VsendGenericDSPUDPCommand", parameter);
        return VGenericDSPService::VgetInstance().VsendDSPUDPCommand(binding.definition->VgetTransportDescriptor(),
                                                                     vmessageOf(binding, messageID), parameter,
                                                                     argumentValues, value);
    }

private:
    static bool vnoProtocol(const char* operation, const VDSPGenericParameterID& parameter)
    {
        VDEBUG_LOG(error, juce::String("VDSPProxyServices::") + operation + ": No protocol definition "
                              + juce::String(parameter.VgetProtocol()));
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
