#include "compiler/VDSPIO.h"

#include "core/object/VObjectTypeIDs.h"
#include "core/util/VXmlEnvelope.h"
#include "model/VLink.h"

VDSPIO::VDSPIO() = default;

VDSPIO::VDSPIO(int32_t kindType) : kindPointType(kindType) {}

VDSPIO::~VDSPIO() = default;

void VDSPIO::VobjectInitialize()
{
    VIO::VobjectInitialize();
    if (kindPointType >= 0)
        VsetPointType(kindPointType);
}

juce::String VDSPIO::VgetElementName() const
{
    const juce::String tag = vioPointTypeTags[static_cast<size_t>(juce::jlimit(0, vioPointTypeCount - 1, VgetPointType()))];
    switch (VgetDirection())
    {
        case input: return tag + "_IN";
        case output: return tag + "_OUT";
        default: return tag + "_INOUT";
    }
}

bool VDSPIO::VloadXML(const juce::XmlElement* element)
{
    if (! VIO::VloadXML(element))
        return false;
    // The generic point of older documents carries its point type in PT.
    const int32_t wireType = kindPointType >= 0 ? kindPointType : VgetPointType();
    if (! VisDSPPointType(wireType) || (VgetDirection() != output && VgetDirection() != inOut))
        return true; // an input's wires are stored inside their source points

    const auto wireTag = juce::String(vioPointTypeTags[static_cast<size_t>(wireType)]) + "_LNK";
    for (auto* wireElement : element->getChildWithTagNameIterator(wireTag))
    {
        const int32_t typeID = VBaseObject::VreadDefinitionID(wireElement);
        if (typeID == vnoDefinitionID)
            continue;
        auto wire = vcreateObjectAs<VLink>(typeID, this);
        if (wire == nullptr || ! wire->VloadXML(wireElement) || ! VaddReadLink(wire.get()))
            return false;
        wire.release(); // the point's now
    }
    return true;
}

bool VDSPIO::VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const
{
    if (kindPointType < 0 && ! VisDSPPointType(VgetPointType()))
        return VIO::VwriteXML(stream, full, a, b);
    const auto elementName = VgetElementName();
    return vwriteToStream(stream, "\n<" + elementName) && VIO::VwriteXML(stream, full, a, b)
           && vwriteToStream(stream, "</" + elementName + ">");
}

int32_t VDSPIO::VgetNewLinkDefID() const
{
    return kindPointType >= 0 ? VTypeID::linkKind(kindPointType) : VTypeID::dspLink;
}
