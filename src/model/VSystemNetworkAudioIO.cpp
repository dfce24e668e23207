#include "model/VSystemNetworkAudioIO.h"
#include "model/VAttributeReader.h"

#include "core/util/VXmlAttributes.h"
#include "model/VDanteChannelSource.h"
#include "model/VSystemNetworkAudioLink.h"

namespace
{
const juce::Identifier vattributeDanteIndex { "DANTE_IDX" };
} // namespace

VSystemNetworkAudioIO::VSystemNetworkAudioIO() : VSystemIO(VSystemIO::VgetKind(2)) {}

VSystemNetworkAudioIO::~VSystemNetworkAudioIO() = default;

void VSystemNetworkAudioIO::VobjectInitialize()
{
    danteIndex = 0;
    VSystemIO::VobjectInitialize();
}

bool VSystemNetworkAudioIO::VloadXMLAttribute(const juce::XmlElement* element)
{
    if (element == nullptr)
        return false;
    const VAttributeReader attributes(*element);
    if (! VSystemIO::VloadXMLAttribute(element))
        return false;
    danteIndex = attributes.VreadInt(vattributeDanteIndex, 0);
    return true;
}

bool VSystemNetworkAudioIO::VwriteXMLAttribute(juce::OutputStream& stream, int32_t a, int32_t b) const
{
    if (! VSystemIO::VwriteXMLAttribute(stream, a, b))
        return false;
    return danteIndex == 0 || vwriteAttribute(stream, "DANTE_IDX", danteIndex);
}

void VSystemNetworkAudioIO::VgetConnectedTransmitter(juce::String& deviceName, juce::String& channelLabel) const
{
    deviceName.clear();
    channelLabel.clear();
    if (VgetDirection() != input)
        return;
    if (auto* cable = dynamic_cast<const VSystemNetworkAudioLink*>(VgetInputLink()))
        cable->VgetTransmitterInfo(deviceName, channelLabel);
}

void VSystemNetworkAudioIO::VgetTransmitterInfo(juce::String& deviceName, juce::String& channelLabel) const
{
    deviceName.clear();
    channelLabel.clear();
    auto* device = dynamic_cast<const VDanteChannelSource*>(VgetOwner());
    if (device == nullptr)
        return;
    deviceName = device->VgetDanteDeviceName();
    channelLabel = VgetLabel();
}
