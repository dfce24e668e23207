#include "panels/VDrawingRectangleComponent.h"

#include "core/drawing/VDXFDrawing.h"
#include "model/VPropertySet.h"

VDrawingRectangleComponent::VDrawingRectangleComponent() = default;

VDrawingRectangleComponent::~VDrawingRectangleComponent() = default;

void VDrawingRectangleComponent::VobjectInitialize()
{
    outline = {};
    VinitializeWithSize(60, 60);
}

void VDrawingRectangleComponent::VobjectClone(VBaseObject* target, bool deep) const
{
    VDrawingComponent::VobjectClone(target, deep);
    if (auto* shape = dynamic_cast<VDrawingRectangleComponent*>(target))
        shape->outline = outline;
}

bool VDrawingRectangleComponent::VloadXMLAttribute(const juce::XmlElement* element)
{
    if (! VDrawingComponent::VloadXMLAttribute(element))
        return false;
    outline.VloadXMLAttribute(*element);
    return true;
}

bool VDrawingRectangleComponent::VwriteXMLAttribute(juce::OutputStream& stream, int32_t a, int32_t b) const
{
    return VDrawingComponent::VwriteXMLAttribute(stream, a, b) && outline.VwriteXMLAttribute(stream);
}

bool VDrawingRectangleComponent::VfillPropertySet(VPropertySet* set, bool editingAllowed, bool displayEditable) const
{
    if (! VDrawingComponent::VfillPropertySet(set, editingAllowed, displayEditable))
        return false;
    if (set != nullptr)
        outline.VfillPropertySet(*set, VisRowReadOnly(editingAllowed, displayEditable));
    return true;
}

bool VDrawingRectangleComponent::VsetPropertyValue(int32_t propertyID, const juce::var& value)
{
    if (VDrawingComponent::VsetPropertyValue(propertyID, value))
        return true;
    return outline.VsetPropertyValue(propertyID, value) && VapplyRow();
}

bool VDrawingRectangleComponent::VwriteDXFEntities(VDXFDrawing& drawing, juce::Point<int> origin,
                                                   juce::Point<int> extent, int32_t* handle) const
{
    juce::ignoreUnused(extent);
    juce::String fill, border, text;
    VgetColours(fill, border, text);
    const auto corner = VgetDXFCorner(origin);
    if (outline.fillArea
        && ! drawing.VwriteRoundedRectangleHatch(handle, corner.x, corner.y, VgetWidth(), VgetHeight(), 0,
                                                 VgetDXFColour(fill)))
        return false;
    return drawing.VwriteRoundedRectangle(handle, corner.x, corner.y, VgetWidth(), VgetHeight(), 0,
                                          VgetDXFColour(border));
}
