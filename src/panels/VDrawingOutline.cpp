#include "panels/VDrawingOutline.h"

#include "core/util/VXmlAttributes.h"
#include "model/VPropertySet.h"
#include "panels/VDrawingComponent.h"

int32_t vreadLineThickness(const juce::XmlElement& element)
{
    // A file may hold any number: a huge one overflows the hit tests, a negative one reaches the drawing.
    return juce::jlimit(vminimumLineThickness, vmaximumLineThickness, vreadIntAttribute(element, "LINE_THICKNESS", 1));
}

void VDrawingOutline::VloadXMLAttribute(const juce::XmlElement& element)
{
    lineThickness = vreadLineThickness(element);
    fillArea = vreadFlagAttribute(element, "FILL_AREA");
}

bool VDrawingOutline::VwriteXMLAttribute(juce::OutputStream& stream) const
{
    return vwriteAttribute(stream, "LINE_THICKNESS", lineThickness)
           && (! fillArea || vwriteFlagAttribute(stream, "FILL_AREA", true));
}

void VDrawingOutline::VfillPropertySet(VPropertySet& set, bool readOnly) const
{
    set.VaddValue(vpropertyLineThickness, readOnly, lineThickness);
    set.VaddValue(vpropertyFillArea, readOnly, fillArea);
}

bool VDrawingOutline::VsetPropertyValue(int32_t propertyID, const juce::var& value)
{
    switch (propertyID)
    {
        case vpropertyLineThickness: lineThickness = static_cast<int>(value); return true;
        case vpropertyFillArea: fillArea = static_cast<bool>(value); return true;
        default: return false;
    }
}
