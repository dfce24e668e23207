#pragma once

#include "net/VGenericProtocolDefinition.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

class VBaseProxy;
class VCastorinDeviceID;
class VDSP3rdPartyParameterID;
class VDSPGenericParameterID;
class VDSPParameterID;
class VDSPProxyManager;

/** Who answers for the console's processor-family devices by id: the family's device proxy manager. The
    record is copied under the answerer's lock, so that no caller keeps a pointer into a device proxy that may
    be deleted (an offline device removed from the console). */
class VCastorinDeviceDirectory
{
public:
    virtual ~VCastorinDeviceDirectory() = default;
    /** Copies the identity record of the device proxy with that id; false when there is none. */
    virtual bool VcopyDeviceRecord(int64_t deviceID, VCastorinDeviceID& record) const = 0;
    virtual bool VisDeviceOnline(int64_t deviceID) const = 0;
};

/** What a generic parameter proxy knows of its protocol: the definition (null when services of their own bind
    without one; the definition library keeps it until shutdown), the transport (the first value of the transport
    descriptor: 0 TCP, 1 UDP; -1 without a descriptor), the messages of the identity that the protocol has (0
    for none) and, per argument of the write message, its overrides (the protocol's own argument records). */
struct VGenericProtocolBinding
{
    const VGenericProtocolDefinition* definition = nullptr;
    int32_t transport = -1;
    int32_t writeMessageID = 0;
    int32_t writeReplyID = 0;
    int32_t readMessageID = 0;
    int32_t readReplyID = 0;
    std::vector<std::vector<VGenericArgumentOverride>> writeArguments;
};

/** Everything the DSP parameter proxies and their manager reach outside themselves: the worker pool, the
    device services of the three families and the processor-family device records. The network services
    (VgetNetworkServices) are the console's; tests and benchmarks give the manager services of their own.
    Called from any thread; an implementation guards its own state. */
class VDSPProxyServices
{
public:
    virtual ~VDSPProxyServices() = default;

    /** Runs the proxy's command (no arguments) on a pooled worker; false when no worker took it. */
    virtual bool VpostProxyCommand(VBaseProxy& proxy, int32_t command) = 0;
    /** A command gives its worker back to wait (a write for its throttle or its ignore window) and will come
        again through VresumeProxyCommand: the pool's shutdown waits for it meanwhile. */
    virtual void VholdProxyCommand(VBaseProxy& proxy) = 0;
    /** The held command's next step, run like any posted command, in the proxy's turn. */
    virtual bool VresumeProxyCommand(VBaseProxy& proxy, int32_t command) = 0;

    // --- processor family ----------------------------------------------------------------------------------
    virtual bool VcopyCastorinDeviceRecord(int64_t deviceID, VCastorinDeviceID& record) = 0;
    virtual bool VisCastorinDeviceOnline(int64_t deviceID) = 0;
    virtual bool VsendCastorinDSPWrite(const VCastorinDeviceID& record, const VDSPParameterID& parameter,
                                       uint32_t value) = 0;
    virtual bool VsendCastorinDSPRead(const VCastorinDeviceID& record, const VDSPParameterID& parameter,
                                      uint32_t& value) = 0;
    virtual void VobtainCastorinDSPWriteText(const VCastorinDeviceID& record, const VDSPParameterID& parameter,
                                             uint32_t value, juce::String& text) = 0;
    virtual void VobtainCastorinDSPReadText(const VCastorinDeviceID& record, const VDSPParameterID& parameter,
                                            juce::String& text) = 0;
    /** The set of devices whose parameter reports the processor-family service accepts. */
    virtual void VaddMessageFilterDevice(int64_t deviceKey) = 0;
    virtual void VremoveMessageFilterDevice(int64_t deviceKey) = 0;
    /** Adds the manager to the DSP listener lists of the processor-family and generic services. */
    virtual void VregisterDSPListeners(VDSPProxyManager& manager) = 0;
    /** Takes the manager out of those lists again (a manager that goes before the services); services that
        keep no list need not. */
    virtual void VunregisterDSPListeners(VDSPProxyManager&) {}

    // --- 3rd-party devices -----------------------------------------------------------------------------------
    virtual bool VsendThirdPartyDSPWrite(const VDSP3rdPartyParameterID& parameter, const juce::MemoryBlock& bytes) = 0;
    virtual bool VsendThirdPartyDSPRead(const VDSP3rdPartyParameterID& parameter, const juce::MemoryBlock& request,
                                        int32_t& value) = 0;
    /** The 3rd-party test screen's read, write and connection tests. */
    virtual bool VtestThirdPartyDSPRead(VDSP3rdPartyParameterID& parameter, const juce::MemoryBlock& request) = 0;
    virtual bool VtestThirdPartyDSPWrite(VDSP3rdPartyParameterID& parameter, const juce::MemoryBlock& bytes) = 0;
    virtual bool VtestThirdPartyConnection(VDSP3rdPartyParameterID& parameter) = 0;

    // --- generic protocols -------------------------------------------------------------------------------------
    /** Fills the binding of the identity's PROTOCOL; false when the protocol is unknown. */
    virtual bool VbindGenericProtocol(const VDSPGenericParameterID& parameter, VGenericProtocolBinding& binding) = 0;
    /** The message (and, with a reply id above 0, its reply) on the device's TCP connection; a void value for a
        read. */
    virtual bool VsendGenericDSPTCPCommand(const VGenericProtocolBinding& binding, int32_t messageID,
                                           int32_t replyID, const VDSPGenericParameterID& parameter,
                                           const juce::Array<juce::var>& argumentValues, const juce::var& value) = 0;
    virtual bool VsendGenericDSPUDPCommand(const VGenericProtocolBinding& binding, int32_t messageID,
                                           const VDSPGenericParameterID& parameter,
                                           const juce::Array<juce::var>& argumentValues, const juce::var& value) = 0;

    /** The console's services: the worker pool, VCastorinService, V3rdPartyService, VGenericDSPService with the
        generic protocol library, and the processor-family directory once one is attached. */
    static VDSPProxyServices& VgetNetworkServices();

    /** Attaches (or, with null, detaches) the processor-family device directory of the network services. */
    static void VsetCastorinDeviceDirectory(VCastorinDeviceDirectory* directory);
};
