#pragma once

#include "panels/VDrawingComponent.h"
#include "panels/VDrawingOutline.h"

/** The rectangle of a panel page or the system view (definition 112102, system view 70011): an outline of
    LINE_THICKNESS, filled with the object colour when FILL_AREA is set. Default size 60 x 60.

    Created by the factory, owned by its page or system view; message thread only. */
class VDrawingRectangleComponent : public VDrawingComponent
{
public:
    VDrawingRectangleComponent();
    ~VDrawingRectangleComponent() override;

    /** Thickness 1, not filled; the base initialisation; 60 x 60. */
    void VobjectInitialize() override;

    /** The base copy; thickness and fill only into another rectangle. */
    void VobjectClone(VBaseObject* target, bool deep) const override;

    /** The base attributes, then LINE_THICKNESS (absent: 1) and FILL_AREA; false only when the base fails. */
    bool VloadXMLAttribute(const juce::XmlElement* element) override;

    /** The base attributes, LINE_THICKNESS, then FILL_AREA="TRUE" when filling. */
    bool VwriteXMLAttribute(juce::OutputStream& stream, int32_t a, int32_t b) const override;

    /** The inherited rows, then 59 and 60. */
    bool VfillPropertySet(VPropertySet* set, bool editingAllowed, bool displayEditable) const override;

    /** The inherited rows, then 59 and 60, each marking the drawing modified (also when unchanged). */
    bool VsetPropertyValue(int32_t propertyID, const juce::var& value) override;

    /** In DXF: a filled rectangle hatch when filling, then the outline (corner radius 0, the border colour). */
    bool VwriteDXFEntities(VDXFDrawing& drawing, juce::Point<int> origin, juce::Point<int> extent,
                           int32_t* handle) const override;

    int32_t VgetLineThickness() const noexcept { return outline.lineThickness; }
    bool VisFillArea() const noexcept { return outline.fillArea; }

private:
    VDrawingOutline outline;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDrawingRectangleComponent)
};
