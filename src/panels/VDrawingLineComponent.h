#pragma once

#include "panels/VDrawingComponent.h"

/** The line of a panel page or the system view (definition 112103, system view 70016): LINE_TYPE gives its
    direction and arrow heads (1-4 horizontal, 2 and 4 with a left head, 3 and 4 with a right head; 5-8
    vertical; 9-12 upward from the lower left corner; 13-16 downward from the upper left), LINE_THICKNESS its
    thickness. The model stores any type; only the views and the DXF export read it. Default size 60 x 20.

    Created by the factory, owned by its page or system view; message thread only. */
class VDrawingLineComponent : public VDrawingComponent
{
public:
    VDrawingLineComponent();
    ~VDrawingLineComponent() override;

    /** Type 1, thickness 1; the base initialisation; 60 x 20. */
    void VobjectInitialize() override;

    /** The base copy; type and thickness only into another line. */
    void VobjectClone(VBaseObject* target, bool deep) const override;

    /** The base attributes, then LINE_THICKNESS and LINE_TYPE (absent: 1); false only when the base fails. */
    bool VloadXMLAttribute(const juce::XmlElement* element) override;

    /** The base attributes, then LINE_THICKNESS and LINE_TYPE, both always. */
    bool VwriteXMLAttribute(juce::OutputStream& stream, int32_t a, int32_t b) const override;

    /** The inherited rows, then 59 (thickness) and 75 (type). */
    bool VfillPropertySet(VPropertySet* set, bool editingAllowed, bool displayEditable) const override;

    /** The inherited rows, then 59 and 75, each marking the line modified (also when unchanged). */
    bool VsetPropertyValue(int32_t propertyID, const juce::var& value) override;

    /** In DXF, in the border colour: the arrow heads of types 2 to 4 (left before right), then the LINE; the
        vertical and diagonal types without heads; an unknown type a LINE of no length at (0, 0). */
    bool VwriteDXFEntities(VDXFDrawing& drawing, juce::Point<int> origin, juce::Point<int> extent,
                           int32_t* handle) const override;

    int32_t VgetLineType() const noexcept { return lineType; }
    int32_t VgetLineThickness() const noexcept { return lineThickness; }

private:
    int32_t lineType = 1;      // LINE_TYPE
    int32_t lineThickness = 1; // LINE_THICKNESS

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDrawingLineComponent)
};
