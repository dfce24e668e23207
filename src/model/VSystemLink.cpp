#include "model/VSystemLink.h"
#include "model/VAttributeReader.h"

#include "core/drawing/VDXFDrawing.h"
#include "core/util/VXmlAttributes.h"
#include "model/VConnectivityPropertyIDs.h"
#include "model/VPropertySet.h"

namespace
{
const juce::Identifier vattributeCable { "CABLE" };
const juce::Identifier vattributeCableType { "CABLE_TYPE" };
const juce::Identifier vattributeCableLength { "CABLE_LENGTH" };
const juce::Identifier vattributeCableDescription { "CABLE_DESC" };
constexpr uint32_t vlabelBoxColour = 0xFFFF00u;
constexpr uint32_t vlabelTextColour = 0x000000u;
} // namespace

VSystemLink::VSystemLink() = default;

VSystemLink::VSystemLink(const char* kindElementName) : elementName(kindElementName) {}

VSystemLink::~VSystemLink() = default;

void VSystemLink::VobjectInitialize()
{
    cable.clear();
    cableType.clear();
    cableLength.clear();
    cableDescription.clear();
    VLink::VobjectInitialize();
}

void VSystemLink::VobjectClone(VBaseObject* target, bool deep) const
{
    VLink::VobjectClone(target, deep);
    if (auto* systemLink = dynamic_cast<VSystemLink*>(target))
    {
        systemLink->cable = cable;
        systemLink->cableType = cableType;
        systemLink->cableLength = cableLength;
        systemLink->cableDescription = cableDescription;
    }
}

bool VSystemLink::VloadXMLAttribute(const juce::XmlElement* element)
{
    if (element == nullptr)
        return false;
    const VAttributeReader attributes(*element);
    if (! VLink::VloadXMLAttribute(element))
        return false;
    cable = attributes.VreadText(vattributeCable);
    cableType = attributes.VreadText(vattributeCableType);
    cableLength = attributes.VreadText(vattributeCableLength);
    cableDescription = attributes.VreadText(vattributeCableDescription);
    return true;
}

bool VSystemLink::VwriteXMLAttribute(juce::OutputStream& stream, int32_t a, int32_t b) const
{
    if (! VLink::VwriteXMLAttribute(stream, a, b))
        return false;
    const std::pair<const char*, const juce::String*> texts[] = {
        { "CABLE", &cable }, { "CABLE_TYPE", &cableType }, { "CABLE_LENGTH", &cableLength }, { "CABLE_DESC", &cableDescription }
    };
    for (const auto& [name, text] : texts)
        if (text->isNotEmpty() && ! vwriteAttribute(stream, name, *text))
            return false;
    return true;
}

bool VSystemLink::VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const
{
    if (elementName == nullptr)
        return VLink::VwriteXML(stream, full, a, b);
    const juce::String name(elementName);
    return vwriteToStream(stream, "\n<" + name) && VwriteXMLAttribute(stream, a, b) && vwriteToStream(stream, ">")
           && vwriteToStream(stream, "\n</" + name + ">");
}

bool VSystemLink::VfillPropertySet(VPropertySet* set, bool editingAllowed, bool displayEditable) const
{
    if (! VLink::VfillPropertySet(set, editingAllowed, displayEditable))
        return false;
    if (set == nullptr)
        return true;
    set->VaddValue(vpropertyCableID, ! editingAllowed, cable);
    set->VaddValue(vpropertyCableType, ! editingAllowed, cableType);
    set->VaddValue(vpropertyCableLength, ! editingAllowed, cableLength);
    set->VaddValue(vpropertyCableDescription, ! editingAllowed, cableDescription);
    return true;
}

bool VSystemLink::VsetPropertyValue(int32_t propertyID, const juce::var& value)
{
    if (VLink::VsetPropertyValue(propertyID, value))
        return true;

    juce::String* text = nullptr;
    switch (propertyID)
    {
        case vpropertyCableID: text = &cable; break;
        case vpropertyCableType: text = &cableType; break;
        case vpropertyCableLength: text = &cableLength; break;
        case vpropertyCableDescription: text = &cableDescription; break;
        default: return false;
    }
    *text = value.toString();
    VsetModified(true);
    return true;
}

juce::String VSystemLink::VgetDrawingLabel() const
{
    juce::String label = cableType;
    if (cable.isNotEmpty())
    {
        if (label.isNotEmpty())
            label << " ";
        label << "ID:" << cable;
    }
    return label;
}

bool VSystemLink::VwriteDXFEntities(VDXFDrawing& drawing, juce::Point<int> origin, juce::Point<int> extent,
                                    int32_t* handle) const
{
    if (! VLink::VwriteDXFEntities(drawing, origin, extent, handle))
        return false;
    const auto label = VgetDrawingLabel();
    if (label.isEmpty())
        return true;

    // 4.7 units a character and one more, truncated.
    const auto width = static_cast<int32_t>(static_cast<double>(label.length()) * 4.7 + 1.0);
    const auto documentOrigin = drawing.VgetDocumentOrigin();
    const auto startPoint = VgetStart();
    const int32_t x = startPoint.x < VgetEnd().x ? startPoint.x + documentOrigin.x + 2
                                                  : startPoint.x - width + documentOrigin.x - 2;
    const int32_t y = documentOrigin.y - startPoint.y - 1;
    return drawing.VwriteRoundedRectangleHatch(handle, x, y, width, 6, 0, vlabelBoxColour)
           && drawing.VwriteText(handle, label, width, 6, 5.0f, 4, vlabelTextColour, x + 1, y);
}

void VSystemLink::VfillBOMList(VBOMData* record, bool include, bool& added, VBOMList& list, bool primary,
                               int32_t& itemCounter, int32_t& cableCounter)
{
    if (record == nullptr)
        return;
    record->wireType = &cableType;
    record->cableID = &cable;
    record->cableLength = &cableLength;
    record->description = &cableDescription;
    VComponent::VfillBOMList(record, include, added, list, primary, itemCounter, cableCounter);
    added = true;
}
