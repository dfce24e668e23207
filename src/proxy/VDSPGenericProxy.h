#pragma once

#include "identities/VDSPGenericParameterID.h"
#include "proxy/VDSPProxy.h"

#include <vector>

/** The proxy of one parameter of a device driven by an XML-described generic protocol. Bound to the protocol
    its identity names (transport and messages); a write message with arguments gets one derived identity per
    argument, whose proxies' current values each write carries. A generic proxy counts as initialised from its
    binding; its reads apply no value themselves: the protocol service reports the reply's values to the
    manager. Threads as VDSPProxy; gathering the arguments takes the manager's lock and then each other
    proxy's state lock, one at a time, and none of its own. */
class VDSPGenericProxy : public VDSPProxy
{
public:
    VDSPGenericProxy() = default;

    void VinitializeDSPProxyObject(const VDSPParameterID& identity) override;
    /** Generic devices have no identity record: false. */
    bool VobtainDeviceID(VCastorinDeviceID& record) override;

    const VGenericProtocolBinding& VgetProtocolBinding() const noexcept { return binding; }
    int32_t VgetArgumentCount() const noexcept { return static_cast<int32_t>(argumentIdentities.size()); }
    const VDSPGenericParameterID* VgetArgumentIdentity(int32_t index) const;

protected:
    bool vcheckWritePreconditions() override;
    void vprepareSend() override;
    bool vsendValue(const juce::var& value) override;
    bool vDSPRead() override;

private:
    const VDSPGenericParameterID* vgeneric() const;

    VGenericProtocolBinding binding;
    bool bound = false;
    std::vector<std::unique_ptr<VDSPGenericParameterID>> argumentIdentities;
    juce::Array<juce::var> argumentValues; // the send lock guards them

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDSPGenericProxy)
};
