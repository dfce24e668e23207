#pragma once

#include "core/definitions/VObjectDefinition.h"

#include <cstdint>

/** The definition of one XML-described 3rd-party protocol, one per DEFINITION of the generic protocol library
    (library 15), which creates it through the creator that vregisterNetClasses installs.

    For now it holds the base fields and the protocol's transport attributes as plain values. Its messages,
    key and device parameters, value tables and framing are read by the generic protocol service, which a
    later stage of the network subsystem builds; until then those children are ignored. Read-only after
    loading; any thread may read it. */
class VGenericProtocolDefinition : public VObjectDefinition
{
public:
    /** Values of TRANSPORT. */
    enum Transport : int32_t
    {
        tcpTransport = 0,
        udpTransport = 1
    };

    VGenericProtocolDefinition() = default;

    int32_t VgetRemotePort() const noexcept { return remotePort; }
    int32_t VgetLocalUDPPort() const noexcept { return localUDPPort; }
    int32_t VgetUDPServerPort() const noexcept { return udpServerPort; }
    int32_t VgetTransport() const noexcept { return transport; }
    bool VisNeedUDPServer() const noexcept { return needUDPServer; }
    bool VisTCPKeep() const noexcept { return tcpKeep; }
    int32_t VgetFrameType() const noexcept { return frameType; }

protected:
    /** Runs the base reader and, when it accepted the element, reads the transport attributes; the base
        reader's result, the definition's ID (0 when the element was not read). */
    int32_t vloadDefinition(const juce::XmlElement& element, const VAttributeIndex& attributes) override;

private:
    int32_t remotePort = 0;
    int32_t localUDPPort = 0;
    int32_t udpServerPort = 0;
    int32_t transport = tcpTransport;
    bool needUDPServer = false;
    bool tcpKeep = false;
    int32_t frameType = 0;

    JUCE_DECLARE_NON_COPYABLE(VGenericProtocolDefinition)
};
