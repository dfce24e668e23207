#include "devices/VGraphControlDescriptor.h"

#include "core/util/VXmlAttributes.h"
#include "identities/VIdentityText.h"

namespace
{
constexpr std::array<const char*, VGraphControlDescriptor::quantityCount> vparameterAttributes {
    "GRAPH_GAIN_PARAM_ID",  "GRAPH_FREQ_PARAM_ID",   "GRAPH_BAND_PARAM_ID", "GRAPH_SLOPE_PARAM_ID",
    "GRAPH_ANGLE_PARAM_ID", "GRAPH_BYPASS_PARAM_ID", "GRAPH_TYPE_PARAM_ID"
};

uint16_t vreadParameterID(const juce::XmlElement& element, const char* name)
{
    return static_cast<uint16_t>(vreadIntAttribute(element, name, VGraphControlDescriptor::noParameter));
}

// The older loudspeaker form: the high-pass and low-pass ids under prefixed names.
void vreadPassBand(VGraphControlDescriptor& descriptor, const juce::XmlElement& element, const juce::String& prefix)
{
    using Q = VGraphControlDescriptor::Quantity;
    descriptor.parameterIDs[Q::frequency] = vreadParameterID(element, (prefix + "FREQ_PARAM_ID").toRawUTF8());
    descriptor.parameterIDs[Q::slope] = vreadParameterID(element, (prefix + "SLOPE_PARAM_ID").toRawUTF8());
    descriptor.parameterIDs[Q::bypass] = vreadParameterID(element, (prefix + "BYPASS_PARAM_ID").toRawUTF8());
    descriptor.parameterIDs[Q::filterType] = vreadParameterID(element, (prefix + "TYPE_PARAM_ID").toRawUTF8());
    descriptor.bandCount = 1;
}
} // namespace

const std::array<std::array<bool, VGraphControlDescriptor::quantityCount>, VGraphControlDescriptor::graphTypeCount>
    VGraphControlDescriptor::graphParameterTable { {
        // gain   freq   band   slope  angle  bypass type
        { true, true, true, false, false, true, false },   // 0 parametric equaliser
        { true, true, true, false, false, true, false },   // 1 high shelf
        { true, true, true, false, false, true, false },   // 2 low shelf
        { false, true, false, false, true, true, false },  // 3 first-order all-pass
        { false, true, true, false, false, true, false },  // 4 second-order all-pass
        { false, true, false, true, false, true, true },   // 5 high-pass
        { false, true, false, true, false, true, true },   // 6 low-pass
        { true, false, false, false, false, true, false }, // 7 graphic equaliser
    } };

bool VGraphControlDescriptor::VloadXML(const juce::XmlElement& element)
{
    const auto typeRead = vreadIntAttribute(element, "GRAPH_TYPE", 0);
    moduleID = static_cast<uint16_t>(vreadIntAttribute(element, "GRAPH_MODULE_ID", 0));
    moduleDefinitionName = vreadTextAttribute(element, "GRAPH_MODULE_DEF_NAME");

    if (typeRead >= 0 && typeRead < graphTypeCount)
    {
        graphType = typeRead;
        const auto& flags = graphParameterTable[static_cast<size_t>(graphType)];
        for (size_t quantity = 0; quantity < flags.size(); ++quantity)
            if (flags[quantity])
                parameterIDs[quantity] = vreadParameterID(element, vparameterAttributes[quantity]);
        bandCount = (graphType == 5 || graphType == 6)
                        ? uint8_t { 1 }
                        : static_cast<uint8_t>(vreadIntAttribute(element, "GRAPH_NUM_BAND", 0));
        return true;
    }

    // The older form: the type preset by the graph control decides which ids this descriptor takes.
    switch (graphType)
    {
        case 0:
            for (const auto quantity : { gain, frequency, bandwidth, bypass })
                parameterIDs[static_cast<size_t>(quantity)] = vreadParameterID(element, vparameterAttributes[static_cast<size_t>(quantity)]);
            bandCount = 8;
            break;
        case 5: vreadPassBand(*this, element, "GRAPH_HP_"); break;
        case 6: vreadPassBand(*this, element, "GRAPH_LP_"); break;
        default: break;
    }
    return true;
}

bool VGraphControlDescriptor::VwriteXML(juce::OutputStream& stream) const
{
    return vwriteIdentityElement(stream, elementName, [this, &stream] { return VwriteXMLAttribute(stream); });
}

bool VGraphControlDescriptor::VwriteXMLAttribute(juce::OutputStream& stream) const
{
    if (! (vwriteAttribute(stream, "GRAPH_TYPE", graphType) && vwriteAttribute(stream, "GRAPH_MODULE_ID", moduleID)
           && vwriteAttribute(stream, "GRAPH_MODULE_DEF_NAME", moduleDefinitionName)))
        return false;
    for (size_t quantity = 0; quantity < parameterIDs.size(); ++quantity)
    {
        // Ids from 0 to 32767 are written, whatever the type; "none" and ids above it are not.
        const auto signedID = static_cast<int16_t>(parameterIDs[quantity]);
        if (signedID >= 0 && ! vwriteAttribute(stream, vparameterAttributes[quantity], signedID))
            return false;
    }
    return bandCount == 0 || vwriteAttribute(stream, "GRAPH_NUM_BAND", bandCount);
}

void VGraphControlDescriptor::VcopyFrom(const VGraphControlDescriptor* other)
{
    if (other == nullptr || other == this)
        return;
    graphType = other->graphType;
    moduleID = other->moduleID;
    moduleDefinitionName = other->moduleDefinitionName;
    parameterIDs = other->parameterIDs;
    bandCount = other->bandCount;
}
