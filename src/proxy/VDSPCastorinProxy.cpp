#include "proxy/VDSPCastorinProxy.h"

#include "identities/VCastorinDeviceID.h"
#include "identities/VDSPCastorinParameterID.h"

void VDSPCastorinProxy::VinitializeDSPProxyObject(const VDSPParameterID& identity)
{
    VDSPProxy::VinitializeDSPProxyObject(identity);
    if (dynamic_cast<const VDSPCastorinParameterID*>(&identity) != nullptr)
        vsetParameterID(vduplicateParameterID(identity));
}

bool VDSPCastorinProxy::VobtainDeviceID(VCastorinDeviceID& record)
{
    const auto* identity = dynamic_cast<const VDSPCastorinParameterID*>(VgetParameterID());
    return identity != nullptr && vservices().VcopyCastorinDeviceRecord(identity->VgetDevicePhysicalID(), record);
}

void VDSPCastorinProxy::VobtainDSPWriteCommandString(const juce::var& value, juce::String& text)
{
    text = {};
    VCastorinDeviceID record;
    if (VgetParameterID() != nullptr && VobtainDeviceID(record))
        vservices().VobtainCastorinDSPWriteText(record, *VgetParameterID(), static_cast<uint32_t>(static_cast<int>(value)),
                                                text);
}

void VDSPCastorinProxy::VobtainDSPReadCommandString(juce::String& text)
{
    text = {};
    VCastorinDeviceID record;
    if (VgetParameterID() != nullptr && VobtainDeviceID(record))
        vservices().VobtainCastorinDSPReadText(record, *VgetParameterID(), text);
}

bool VDSPCastorinProxy::vcheckWritePreconditions()
{
    VCastorinDeviceID record;
    return VobtainDeviceID(record);
}

bool VDSPCastorinProxy::vsendValue(const juce::var& value)
{
    VCastorinDeviceID record;
    if (!VobtainDeviceID(record))
        return false;
    return vservices().VsendCastorinDSPWrite(record, *VgetParameterID(), static_cast<uint32_t>(static_cast<int>(value)));
}

bool VDSPCastorinProxy::vDSPRead()
{
    uint32_t read = 0;
    {
        const juce::ScopedLock lock(sendLock);
        VCastorinDeviceID record;
        if (!VobtainDeviceID(record) || !vservices().VsendCastorinDSPRead(record, *VgetParameterID(), read))
            return false;
    }
    VvalueFromDevice(juce::var(static_cast<int>(read)));
    VsetValueInitialised();
    VfinishWrite();
    return true;
}
