#pragma once

#include "proxy/VDSPProxy.h"

/** The proxy of one value of a 3rd-party device driven by raw command bytes: a write places the value into the
    identity's write command; a read asks with the identity's read request when READ_ENABLE is set. A proxy
    whose identity cannot be read counts as initialised from its binding. Threads as VDSPProxy. */
class VDSP3rdPartyProxy : public VDSPProxy
{
public:
    VDSP3rdPartyProxy() = default;

    void VinitializeDSPProxyObject(const VDSPParameterID& identity) override;
    /** 3rd-party devices have no identity record: false. */
    bool VobtainDeviceID(VCastorinDeviceID& record) override;

protected:
    bool vcheckWritePreconditions() override;
    bool vsendValue(const juce::var& value) override;
    bool vDSPRead() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDSP3rdPartyProxy)
};
