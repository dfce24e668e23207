#include "net/VGenericProtocolDefinition.h"

#include "core/util/VAttributeIndex.h"

namespace
{
const juce::Identifier remotePortName { "REMOTE_PORT" };
const juce::Identifier localUDPPortName { "LOCAL_UDP_PORT" };
const juce::Identifier udpServerPortName { "UDP_SERVER_PORT" };
const juce::Identifier transportName { "TRANSPORT" };
const juce::Identifier needUDPServerName { "NEED_UDP_SERVER" };
const juce::Identifier tcpKeepName { "TCP_KEEP" };
const juce::Identifier frameTypeName { "FRAME_TYPE" };
} // namespace

int32_t VGenericProtocolDefinition::vloadDefinition(const juce::XmlElement& element, const VAttributeIndex& attributes)
{
    const auto result = VObjectDefinition::vloadDefinition(element, attributes);
    if (result == 0)
        return 0;

    remotePort = attributes.VgetInteger(remotePortName);
    localUDPPort = attributes.VgetInteger(localUDPPortName);
    udpServerPort = attributes.VgetInteger(udpServerPortName);
    transport = attributes.VgetInteger(transportName);
    needUDPServer = attributes.VisTrue(needUDPServerName);
    tcpKeep = attributes.VisTrue(tcpKeepName);
    frameType = attributes.VgetInteger(frameTypeName);
    return result;
}
