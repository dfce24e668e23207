#pragma once

#include "panels/VDrawingComponent.h"
#include "panels/VDrawingOutline.h"

/** The ellipse of a panel page or the system view (definition 112104, system view 70017): an outline of
    LINE_THICKNESS, filled with the object colour when FILL_AREA is set. Default size 60 x 40.

    Created by the factory, owned by its page or system view; message thread only. */
class VDrawingEllipseComponent : public VDrawingComponent
{
public:
    VDrawingEllipseComponent();
    ~VDrawingEllipseComponent() override;

    /** Thickness 1, not filled; the base initialisation; 60 x 40. */
    void VobjectInitialize() override;

    /** The base copy; thickness and fill only into another ellipse. */
    void VobjectClone(VBaseObject* target, bool deep) const override;

    /** The base attributes, then LINE_THICKNESS (absent: 1) and FILL_AREA; false only when the base fails. */
    bool VloadXMLAttribute(const juce::XmlElement* element) override;

    /** The base attributes, LINE_THICKNESS, then FILL_AREA="TRUE" when filling. */
    bool VwriteXMLAttribute(juce::OutputStream& stream, int32_t a, int32_t b) const override;

    /** The inherited rows, then 59 and 60. */
    bool VfillPropertySet(VPropertySet* set, bool editingAllowed, bool displayEditable) const override;

    /** The inherited rows, then 59 and 60, each marking the drawing modified (also when unchanged). */
    bool VsetPropertyValue(int32_t propertyID, const juce::var& value) override;

    /** In DXF: takes one entity handle; a filled ellipse hatch under it when filling, then the ELLIPSE (the border colour). */
    bool VwriteDXFEntities(VDXFDrawing& drawing, juce::Point<int> origin, juce::Point<int> extent,
                           int32_t* handle) const override;

    int32_t VgetLineThickness() const noexcept { return outline.lineThickness; }
    bool VisFillArea() const noexcept { return outline.fillArea; }

private:
    VDrawingOutline outline;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDrawingEllipseComponent)
};
