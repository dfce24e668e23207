#include "panels/VDrawingLineComponent.h"

#include "core/drawing/VDXFDrawing.h"
#include "core/util/VXmlAttributes.h"
#include "model/VPropertySet.h"
#include "panels/VDrawingOutline.h"

namespace
{
constexpr int32_t varrowLength = 15;
} // namespace

VDrawingLineComponent::VDrawingLineComponent() = default;

VDrawingLineComponent::~VDrawingLineComponent() = default;

void VDrawingLineComponent::VobjectInitialize()
{
    lineType = 1;
    lineThickness = 1;
    VinitializeWithSize(60, 20);
}

void VDrawingLineComponent::VobjectClone(VBaseObject* target, bool deep) const
{
    VDrawingComponent::VobjectClone(target, deep);
    if (auto* line = dynamic_cast<VDrawingLineComponent*>(target))
    {
        line->lineType = lineType;
        line->lineThickness = lineThickness;
    }
}

bool VDrawingLineComponent::VloadXMLAttribute(const juce::XmlElement* element)
{
    if (! VDrawingComponent::VloadXMLAttribute(element))
        return false;
    lineThickness = vreadLineThickness(*element);
    lineType = vreadIntAttribute(*element, "LINE_TYPE", 1);
    return true;
}

bool VDrawingLineComponent::VwriteXMLAttribute(juce::OutputStream& stream, int32_t a, int32_t b) const
{
    return VDrawingComponent::VwriteXMLAttribute(stream, a, b)
           && vwriteAttribute(stream, "LINE_THICKNESS", lineThickness) && vwriteAttribute(stream, "LINE_TYPE", lineType);
}

bool VDrawingLineComponent::VfillPropertySet(VPropertySet* set, bool editingAllowed, bool displayEditable) const
{
    if (! VDrawingComponent::VfillPropertySet(set, editingAllowed, displayEditable))
        return false;
    if (set == nullptr)
        return true;
    const bool readOnly = VisRowReadOnly(editingAllowed, displayEditable);
    set->VaddValue(vpropertyLineThickness, readOnly, lineThickness);
    set->VaddValue(vpropertyLineType, readOnly, lineType);
    return true;
}

bool VDrawingLineComponent::VsetPropertyValue(int32_t propertyID, const juce::var& value)
{
    if (VDrawingComponent::VsetPropertyValue(propertyID, value))
        return true;
    switch (propertyID)
    {
        case vpropertyLineThickness: lineThickness = static_cast<int>(value); return VapplyRow();
        case vpropertyLineType: lineType = static_cast<int>(value); return VapplyRow();
        default: return false;
    }
}

bool VDrawingLineComponent::VwriteDXFEntities(VDXFDrawing& drawing, juce::Point<int> origin, juce::Point<int> extent,
                                              int32_t* handle) const
{
    juce::ignoreUnused(extent);
    juce::String fill, border, text;
    VgetColours(fill, border, text);
    const auto colour = VgetDXFColour(border);
    const auto corner = VgetDXFCorner(origin);
    const int32_t left = corner.x, top = corner.y, right = corner.x + VgetWidth(), bottom = corner.y - VgetHeight();

    if (lineType >= 1 && lineType <= 4)
    {
        const int32_t middle = top - VgetHeight() / 2;
        const int32_t headWidth = lineThickness + 10;
        const int32_t headTop = middle + headWidth / 2;
        if ((lineType == 2 || lineType == 4)
            && ! drawing.VwritePolygonHatch(handle, varrowLength, headWidth, true, colour, left, headTop))
            return false;
        if ((lineType == 3 || lineType == 4)
            && ! drawing.VwritePolygonHatch(handle, varrowLength, headWidth, false, colour, right - varrowLength,
                                            headTop))
            return false;
        return drawing.VwriteLine(handle, left, middle, right, middle, colour);
    }
    if (lineType >= 5 && lineType <= 8)
    {
        const int32_t centre = left + VgetWidth() / 2;
        return drawing.VwriteLine(handle, centre, top, centre, bottom, colour);
    }
    if (lineType >= 9 && lineType <= 12)
        return drawing.VwriteLine(handle, left, bottom, right, top, colour);
    if (lineType >= 13 && lineType <= 16)
        return drawing.VwriteLine(handle, left, top, right, bottom, colour);
    return drawing.VwriteLine(handle, 0, 0, 0, 0, colour);
}
