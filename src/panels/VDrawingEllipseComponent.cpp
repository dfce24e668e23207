#include "panels/VDrawingEllipseComponent.h"

#include "core/drawing/VDXFDrawing.h"
#include "model/VPropertySet.h"

VDrawingEllipseComponent::VDrawingEllipseComponent() = default;

VDrawingEllipseComponent::~VDrawingEllipseComponent() = default;

void VDrawingEllipseComponent::VobjectInitialize()
{
    outline = {};
    VinitializeWithSize(60, 40);
}

void VDrawingEllipseComponent::VobjectClone(VBaseObject* target, bool deep) const
{
    VDrawingComponent::VobjectClone(target, deep);
    if (auto* shape = dynamic_cast<VDrawingEllipseComponent*>(target))
        shape->outline = outline;
}

bool VDrawingEllipseComponent::VloadXMLAttribute(const juce::XmlElement* element)
{
    if (! VDrawingComponent::VloadXMLAttribute(element))
        return false;
    outline.VloadXMLAttribute(*element);
    return true;
}

bool VDrawingEllipseComponent::VwriteXMLAttribute(juce::OutputStream& stream, int32_t a, int32_t b) const
{
    return VDrawingComponent::VwriteXMLAttribute(stream, a, b) && outline.VwriteXMLAttribute(stream);
}

bool VDrawingEllipseComponent::VfillPropertySet(VPropertySet* set, bool editingAllowed, bool displayEditable) const
{
    if (! VDrawingComponent::VfillPropertySet(set, editingAllowed, displayEditable))
        return false;
    if (set != nullptr)
        outline.VfillPropertySet(*set, VisRowReadOnly(editingAllowed, displayEditable));
    return true;
}

bool VDrawingEllipseComponent::VsetPropertyValue(int32_t propertyID, const juce::var& value)
{
    if (VDrawingComponent::VsetPropertyValue(propertyID, value))
        return true;
    return outline.VsetPropertyValue(propertyID, value) && VapplyRow();
}

bool VDrawingEllipseComponent::VwriteDXFEntities(VDXFDrawing& drawing, juce::Point<int> origin,
                                                 juce::Point<int> extent, int32_t* handle) const
{
    juce::ignoreUnused(extent);
    if (handle == nullptr)
        return false;
    juce::String fill, border, text;
    VgetColours(fill, border, text);
    const auto corner = VgetDXFCorner(origin);
    // The ELLIPSE takes the handle drawn here, so that the hatch written before it can name it.
    int32_t ellipseHandle = (*handle)++;
    if (outline.fillArea
        && ! drawing.VwriteEllipseHatch(handle, ellipseHandle, VgetWidth(), VgetHeight(), VgetDXFColour(fill),
                                        corner.x, corner.y))
        return false;
    return drawing.VwriteEllipse(&ellipseHandle, VgetWidth(), VgetHeight(), VgetDXFColour(border), corner.x,
                                 corner.y);
}
