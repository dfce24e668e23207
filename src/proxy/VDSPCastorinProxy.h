#pragma once

#include "proxy/VDSPProxy.h"

/** The proxy of one parameter of a processor-family device's schematic. It reaches its device through the
    device's identity record, which it copies from the family's device directory by the parameter's device
    id at every write and read: it keeps no pointer into a device proxy, which may be deleted while the
    parameter is still shown. Threads as VDSPProxy. */
class VDSPCastorinProxy : public VDSPProxy
{
public:
    VDSPCastorinProxy() = default;

    /** User count 0; a processor-family identity replaces the own one (another kind changes nothing else). */
    void VinitializeDSPProxyObject(const VDSPParameterID& identity) override;
    bool VobtainDeviceID(VCastorinDeviceID& record) override;
    void VobtainDSPWriteCommandString(const juce::var& value, juce::String& text) override;
    void VobtainDSPReadCommandString(juce::String& text) override;

protected:
    bool vcheckWritePreconditions() override;
    bool vsendValue(const juce::var& value) override;
    bool vDSPRead() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDSPCastorinProxy)
};
