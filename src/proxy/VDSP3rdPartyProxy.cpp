#include "proxy/VDSP3rdPartyProxy.h"

#include "core/log/VDebugLog.h"
#include "identities/VDSP3rdPartyParameterID.h"

namespace
{
const VDSP3rdPartyParameterID* vthirdParty(const VDSPParameterID* identity)
{
    return dynamic_cast<const VDSP3rdPartyParameterID*>(identity);
}
} // namespace

void VDSP3rdPartyProxy::VinitializeDSPProxyObject(const VDSPParameterID& identity)
{
    VDSPProxy::VinitializeDSPProxyObject(identity);
    if (vthirdParty(&identity) != nullptr)
        vsetParameterID(vduplicateParameterID(identity));
    const auto* own = vthirdParty(VgetParameterID());
    if (own != nullptr && !own->VisReadEnabled())
        VsetValueInitialised(); // there is nothing to wait for
}

bool VDSP3rdPartyProxy::VobtainDeviceID(VCastorinDeviceID&)
{
    return false;
}

bool VDSP3rdPartyProxy::vcheckWritePreconditions()
{
    return vthirdParty(VgetParameterID()) != nullptr;
}

bool VDSP3rdPartyProxy::vsendValue(const juce::var& value)
{
    const auto* identity = vthirdParty(VgetParameterID());
    if (identity == nullptr)
        return false;
    juce::MemoryBlock command;
    juce::String fault;
    if (!identity->VbuildWriteCommand(command, static_cast<int>(value), fault))
    {
        // Nothing goes out: a value cut to fit would reach the device as another value.
        VDEBUG_LOG(error, "VDSP3rdPartyProxy->vsendValue: Write refused for " + identity->VgetIP() + ":"
                              + juce::String(identity->VgetPort()) + ", " + fault);
        vrefuseValue();
        return false;
    }
    return vservices().VsendThirdPartyDSPWrite(*identity, command);
}

bool VDSP3rdPartyProxy::vDSPRead()
{
    const auto* identity = vthirdParty(VgetParameterID());
    if (identity == nullptr)
        return false;
    if (!identity->VisReadEnabled())
    {
        VsetValueInitialised();
        return true;
    }
    int32_t read = 0;
    {
        const juce::ScopedLock lock(sendLock);
        juce::MemoryBlock request;
        juce::String fault;
        if (!identity->VgetReadCommand(request, fault))
        {
            VDEBUG_LOG(error, "VDSP3rdPartyProxy->vDSPRead: Read refused for " + identity->VgetIP() + ":"
                                  + juce::String(identity->VgetPort()) + ", " + fault);
            return false;
        }
        if (!vservices().VsendThirdPartyDSPRead(*identity, request, read))
            return false;
    }
    VvalueFromDevice(juce::var(static_cast<int>(read)));
    VsetValueInitialised();
    VfinishWrite();
    return true;
}
