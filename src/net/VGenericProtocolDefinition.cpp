#include "net/VGenericProtocolDefinition.h"

#include "core/util/VXmlAttributes.h"

int32_t VGenericProtocolDefinition::VloadXML(const juce::XmlElement* element)
{
    const auto result = VObjectDefinition::VloadXML(element);
    if (result == 0)
        return 0;

    remotePort = vreadIntAttribute(*element, "REMOTE_PORT");
    localUDPPort = vreadIntAttribute(*element, "LOCAL_UDP_PORT");
    udpServerPort = vreadIntAttribute(*element, "UDP_SERVER_PORT");
    transport = vreadIntAttribute(*element, "TRANSPORT");
    needUDPServer = vreadFlagAttribute(*element, "NEED_UDP_SERVER");
    tcpKeep = vreadFlagAttribute(*element, "TCP_KEEP");
    frameType = vreadIntAttribute(*element, "FRAME_TYPE");
    return result;
}
