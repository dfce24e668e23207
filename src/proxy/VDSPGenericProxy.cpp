#include "proxy/VDSPGenericProxy.h"

#include "core/log/VDebugLog.h"
#include "net/VGenericMessageCodec.h"
#include "proxy/VDSPProxyManager.h"

void VDSPGenericProxy::VinitializeDSPProxyObject(const VDSPParameterID& identity)
{
    VDSPProxy::VinitializeDSPProxyObject(identity);
    if (dynamic_cast<const VDSPGenericParameterID*>(&identity) == nullptr)
        return;
    vsetParameterID(vduplicateParameterID(identity));
    const auto& own = *vgeneric();

    binding = {};
    bound = own.VgetProtocol() > 0 && vservices().VbindGenericProtocol(own, binding);
    if (bound && binding.writeMessageID > 0 && !binding.writeArguments.empty())
    {
        argumentIdentities.clear();
        argumentValues.clear();
        for (const auto& overrides : binding.writeArguments)
        {
            std::unique_ptr<VDSPGenericParameterID> argument(
                static_cast<VDSPGenericParameterID*>(vduplicateParameterID(own).release()));
            for (const auto& entry : overrides)
                argument->VsetKeyAttr(entry.dataType, static_cast<uint32_t>(entry.keyIndex), entry.valueBytes.getData(),
                                      static_cast<uint32_t>(entry.valueBytes.getSize()));
            argument->VcomputeKey64();
            argumentIdentities.push_back(std::move(argument));
            argumentValues.add(juce::var());
        }
    }
    VsetValueInitialised(); // a generic proxy counts as initialised from the moment it is bound
}

bool VDSPGenericProxy::VobtainDeviceID(VCastorinDeviceID&)
{
    return false;
}

const VDSPGenericParameterID* VDSPGenericProxy::VgetArgumentIdentity(int32_t index) const
{
    if (index < 0 || index >= VgetArgumentCount())
        return nullptr;
    return argumentIdentities[static_cast<size_t>(index)].get();
}

const VDSPGenericParameterID* VDSPGenericProxy::vgeneric() const
{
    return dynamic_cast<const VDSPGenericParameterID*>(VgetParameterID());
}

bool VDSPGenericProxy::vcheckWritePreconditions()
{
    return vgeneric() != nullptr && bound && binding.transport >= 0 && binding.writeMessageID > 0;
}

void VDSPGenericProxy::vprepareSend()
{
    if (argumentIdentities.empty())
        return;
    auto* manager = vmanager() != nullptr ? vmanager() : &VDSPProxyManager::VgetInstance();
    const int64_t deviceKey = vgeneric()->VgetDevicePhysicalID();
    juce::Array<juce::var> gathered;
    {
        const juce::ScopedLock lock(sendLock);
        gathered = argumentValues;
    }
    for (size_t index = 0; index < argumentIdentities.size(); ++index)
    {
        const auto& argument = *argumentIdentities[index];
        juce::var argumentValue;
        if (manager->VgetDSPProxyValue(deviceKey, argument, argumentValue))
            gathered.set(static_cast<int>(index), argumentValue);
        else
            VDEBUG_LOG(warning, "VDSPGenericProxy->vDSPWrite: No argument proxy. " + argument.VgetKeyDiagnostic());
    }
    const juce::ScopedLock lock(sendLock);
    argumentValues = gathered;
}

bool VDSPGenericProxy::vsendValue(const juce::var& value)
{
    const auto& identity = *vgeneric();
    juce::String fault;
    const auto* message = binding.definition != nullptr ? binding.definition->VgetMessage(binding.writeMessageID) : nullptr;
    if (message != nullptr && !VGenericMessageCodec::VcheckValue(*message, value, fault))
    {
        // Nothing goes out: the service would refuse to build the message as well, and the device keeps its value.
        VDEBUG_LOG(error, "VDSPGenericProxy->vsendValue: Write refused for " + identity.VgetIP() + " protocol "
                              + juce::String(binding.definition->VgetID()) + ", " + fault);
        vrefuseValue();
        return false;
    }
    if (binding.transport == 0)
        return vservices().VsendGenericDSPTCPCommand(binding, binding.writeMessageID, binding.writeReplyID, identity,
                                                     argumentValues, value);
    if (binding.transport == 1)
        return vservices().VsendGenericDSPUDPCommand(binding, binding.writeMessageID, identity, argumentValues, value);
    return false; // a transport of no known kind sends nothing
}

bool VDSPGenericProxy::vDSPRead()
{
    if (!bound || binding.readMessageID <= 0)
        return true;
    const auto* identity = vgeneric();
    if (identity == nullptr || binding.transport < 0)
        return false;
    const juce::ScopedLock lock(sendLock);
    if (binding.transport == 0)
        return vservices().VsendGenericDSPTCPCommand(binding, binding.readMessageID, binding.readReplyID, *identity,
                                                     argumentValues, juce::var());
    if (binding.transport == 1)
        return vservices().VsendGenericDSPUDPCommand(binding, binding.readMessageID, *identity, argumentValues,
                                                     juce::var());
    return true;
}
