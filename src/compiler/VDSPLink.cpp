#include "compiler/VDSPLink.h"

#include "core/util/VXmlEnvelope.h"

VDSPLink::VDSPLink() = default;

VDSPLink::VDSPLink(const char* kindElementName) : elementName(kindElementName) {}

VDSPLink::~VDSPLink() = default;

bool VDSPLink::VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const
{
    if (elementName == nullptr)
        return VLink::VwriteXML(stream, full, a, b);
    return vwriteToStream(stream, "\n<" + juce::String(elementName)) && VwriteXMLAttribute(stream, a, b)
           && vwriteToStream(stream, "/>");
}
