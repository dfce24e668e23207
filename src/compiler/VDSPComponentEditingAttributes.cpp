#include "compiler/VDSPComponentEditingAttributes.h"

#include "core/util/VNumberText.h"
#include "core/util/VXmlAttributes.h"

#include <charconv>

namespace
{
juce::String vformatDouble(double value)
{
    char digits[32];
    const auto result = std::to_chars(digits, digits + sizeof(digits), value, std::chars_format::general, 10);
    return juce::String(digits, static_cast<size_t>(result.ptr - digits));
}

double vreadDouble(const juce::XmlElement& element, const char* name, double absent)
{
    return element.hasAttribute(name) ? vparseDouble(vreadTextAttribute(element, name)) : absent;
}
} // namespace

VDSPComponentEditingAttributes::VDSPComponentEditingAttributes() = default;
VDSPComponentEditingAttributes::~VDSPComponentEditingAttributes() = default;

void VDSPComponentEditingAttributes::VobjectClone(VBaseObject* target, bool deep) const
{
    VComponentEditingAttributes::VobjectClone(target, deep);
    if (auto* attributes = dynamic_cast<VDSPComponentEditingAttributes*>(target))
    {
        attributes->VsetEditPosition(VgetEditX(), VgetEditY());
        attributes->VsetEditSize(VgetEditWidth(), VgetEditHeight());
        attributes->VsetEditScale(VgetEditScale());
        attributes->graphMax = graphMax;
        attributes->graphMin = graphMin;
        attributes->graphShowMagnitude = graphShowMagnitude;
        attributes->graphShowPhase = graphShowPhase;
    }
}

bool VDSPComponentEditingAttributes::VloadXMLAttribute(const juce::XmlElement* element)
{
    if (! VComponentEditingAttributes::VloadXMLAttribute(element))
        return false;
    graphMax = vreadDouble(*element, "GRAPH_MAX", 40.0);
    graphMin = vreadDouble(*element, "GARPH_MIN", -40.0);
    graphShowMagnitude = vreadIntAttribute(*element, "GRAPH_SHOW_MAG", 0);
    graphShowPhase = vreadIntAttribute(*element, "GRAPH_SHOW_PHASE", 0);
    return true;
}

bool VDSPComponentEditingAttributes::VwriteXMLAttribute(juce::OutputStream& stream, int32_t a, int32_t b) const
{
    if (! VComponentEditingAttributes::VwriteXMLAttribute(stream, a, b))
        return false;
    if (graphMax != 40.0 && ! vwriteAttribute(stream, "GRAPH_MAX", vformatDouble(graphMax)))
        return false;
    if (graphMin != -40.0 && ! vwriteAttribute(stream, "GARPH_MIN", vformatDouble(graphMin)))
        return false;
    if (graphShowMagnitude != 0 && ! vwriteAttribute(stream, "GRAPH_SHOW_MAG", graphShowMagnitude))
        return false;
    return graphShowPhase == 0 || vwriteAttribute(stream, "GRAPH_SHOW_PHASE", graphShowPhase);
}
