#include "model/VSystemIO.h"

#include "core/drawing/VDXFDrawing.h"
#include "core/object/VObjectTypeIDs.h"
#include "core/util/VXmlEnvelope.h"
#include "model/VLink.h"

#include <array>
#include <memory>

namespace
{
using Symbol = VSystemIOKind::Symbol;

// Indexed by point type; types 0, 1 and 6 belong to the DSP schematic and have no system kind.
const VSystemIOKind vsystemKinds[vioPointTypeCount] = {
    {},
    {},
    { 2, "NA", true, Symbol::rectangle, "", 0x202020u, 0x787878u },
    { 3, "NL", true, Symbol::labelOnly },
    { 4, "SA", false, Symbol::rectangle },
    { 5, "SL", false, Symbol::arrowHead },
    {},
    { 7, "NC", true, Symbol::labelOnly },
    { 8, "SC", false, Symbol::controlMark },
    { 9, "SE", false, Symbol::image, "NetworkInterface_png" },
    { 10, "S232", false, Symbol::image, "RS232_png" },
    { 11, "S485", false, Symbol::image, "RS485_png" },
    { 12, "SPOT", false, Symbol::image, "Pot_png" },
    { 13, "DD", false, Symbol::labelOnly },
};
} // namespace

VSystemIO::VSystemIO() = default;

VSystemIO::VSystemIO(const VSystemIOKind* pointKind) : kind(pointKind) {}

VSystemIO::~VSystemIO() = default;

const VSystemIOKind* VSystemIO::VgetKind(int32_t pointType) noexcept
{
    if (pointType < 0 || pointType >= vioPointTypeCount || vsystemKinds[pointType].tag[0] == '\0')
        return nullptr;
    return &vsystemKinds[pointType];
}

void VSystemIO::VobjectInitialize()
{
    VIO::VobjectInitialize();
    if (kind != nullptr)
        VsetPointType(kind->pointType);
}

juce::String VSystemIO::VgetElementName() const
{
    const juce::String tag = kind != nullptr ? kind->tag : "";
    switch (VgetDirection())
    {
        case input: return tag + "_IN";
        case output: return tag + "_OUT";
        default: return tag + "_INOUT";
    }
}

bool VSystemIO::VloadXML(const juce::XmlElement* element)
{
    if (! VIO::VloadXML(element))
        return false;
    if (kind == nullptr || (VgetDirection() != output && VgetDirection() != inOut))
        return true; // an input's cables are stored inside their source points

    // The cable tags, one per kind, made once: element tags are pooled, so a cable's tag is found by its address
    // (a tag in other letter case, which the tree's own lookup also takes, by its text).
    static const auto cableTags = [] {
        std::array<juce::Identifier, vioPointTypeCount> tags;
        for (int32_t kindIndex = 0; kindIndex < vioPointTypeCount; ++kindIndex)
            if (vsystemKinds[kindIndex].tag[0] != '\0')
                tags[static_cast<size_t>(kindIndex)] = juce::String(vsystemKinds[kindIndex].tag) + "_LNK";
        return tags;
    }();
    const auto& cableTag = cableTags[static_cast<size_t>(kind->pointType)];
    for (auto* cableElement : element->getChildIterator())
    {
        const auto& tag = cableElement->getTagName();
        if (tag.getCharPointer() != cableTag.getCharPointer() && ! tag.equalsIgnoreCase(cableTag.toString()))
            continue;
        const int32_t typeID = VBaseObject::VreadDefinitionID(cableElement);
        if (typeID == vnoDefinitionID)
            continue;
        auto cable = vcreateObjectAs<VLink>(typeID, this);
        if (cable == nullptr || ! cable->VloadXML(cableElement))
            return false;
        if (! VaddReadLink(cable.get()))
            return false;
        cable.release(); // the point's now
    }
    return true;
}

bool VSystemIO::VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const
{
    if (kind == nullptr)
        return VIO::VwriteXML(stream, full, a, b);

    const auto elementName = VgetElementName();
    return vwriteToStream(stream, "\n<" + elementName) && VIO::VwriteXML(stream, full, a, b)
           && vwriteToStream(stream, (kind->closingTagOnNewLine ? "\n</" : "</") + elementName + ">");
}

bool VSystemIO::VwriteDXFEntities(VDXFDrawing& drawing, juce::Point<int> origin, juce::Point<int> extent,
                                  int32_t* handle) const
{
    if (! VIO::VwriteDXFEntities(drawing, origin, extent, handle))
        return false;
    if (kind == nullptr)
        return true;

    const uint32_t colour = VisConnected() ? kind->connectedColour : kind->unconnectedColour;
    const int32_t x = origin.x;
    const int32_t y = origin.y;
    switch (kind->symbol)
    {
        case Symbol::labelOnly:
            return true;
        case Symbol::rectangle:
            return drawing.VwriteRoundedRectangleHatch(handle, x, y, 13, 6, 0, colour);
        case Symbol::arrowHead:
            if (VgetDirection() != input && VgetDirection() != output)
                return true;
            // Direction flag 1 (an output) is the writer's left-pointing head.
            return drawing.VwritePolygonHatch(handle, 13, 6, VgetDirection() == output, colour, x, y);
        case Symbol::controlMark:
            if (VgetDirection() == input)
                return drawing.VwriteRoundedRectangleHatch(handle, x, y, 9, 6, 0, colour)
                       && drawing.VwritePolygonHatch(handle, 4, 6, false, colour, x + 9, y);
            if (VgetDirection() == output)
                return drawing.VwritePolygonHatch(handle, 4, 6, true, colour, x, y)
                       && drawing.VwriteRoundedRectangleHatch(handle, x + 4, y, 9, 6, 0, colour);
            return true;
        case Symbol::image:
        {
            const auto* image = drawing.VaddImageName(kind->imageName, handle);
            return image != nullptr && drawing.VwriteImage(handle, 13, *image, x, y);
        }
    }
    return true;
}

int32_t VSystemIO::VgetNewLinkDefID() const
{
    return kind != nullptr ? VTypeID::linkKind(kind->pointType) : VTypeID::systemLink;
}
