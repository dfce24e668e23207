#pragma once

#include "model/VComponent.h"

#include <juce_graphics/juce_graphics.h>

/** A component with a rectangle, three colour names and a font size: every block of a schematic or of the
    system view, every panel item, every project device and every document. Edits through the property rows
    snap to the 10-pixel grid and are kept inside the container's drawing area; the plain setters store
    without any check.

    Owned like every component by its container; message thread only. */
class VSizableComponent;

/** Told by a sizable child when its position or size changes; the container that holds the child keeps the
    extent of its children with it. */
class VChildBoundsTracker
{
public:
    virtual ~VChildBoundsTracker() = default;
    virtual void VchildBoundsChanged(const VSizableComponent& child, juce::Rectangle<int32_t> previous) = 0;
};

class VSizableComponent : public VComponent
{
public:
    VSizableComponent();
    ~VSizableComponent() override;

    /** X 0, Y 0, WIDTH 10, HEIGHT 10, F_SIZE 15, colours "black", "darkslategrey" and "white"; then the
        component's initialisation. */
    void VobjectInitialize() override;

    /** What the component copies; for a VSizableComponent target also the rectangle, the colours and F_SIZE. */
    void VobjectClone(VBaseObject* target, bool deep) const override;

    /** The attributes and, for a container, its children; undo recording is off meanwhile for an undoable
        container. */
    bool VloadXML(const juce::XmlElement* element) override;

    /** The component attributes, then X, Y, WIDTH, HEIGHT (absent: 0), COMP_COLOR, BORDER_COLOR, TEXT_COLOR
        (absent: the defaults; present but empty: empty), F_SIZE (absent: 15) and, for a container,
        CONTAINER_WIDTH and CONTAINER_HEIGHT (absent: 0). */
    bool VloadXMLAttribute(const juce::XmlElement* element) override;

    /** The attributes, ">" and, for a container, its children and editing attributes. */
    bool VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const override;

    /** The component attributes, then X, Y, WIDTH, HEIGHT (always), the three colours (escaped, unless empty),
        F_SIZE (unless 15) and, for a container, CONTAINER_WIDTH and CONTAINER_HEIGHT. */
    bool VwriteXMLAttribute(juce::OutputStream& stream, int32_t a, int32_t b) const override;

    /** The component rows, then 3 X, 4 Y, 5 WIDTH, 6 HEIGHT, 9 TEXT_COLOR, 8 BORDER_COLOR, 7 COMP_COLOR and
        22 F_SIZE; read-only unless editing is allowed, the display is editable and NON_EDITABLE is false. */
    bool VfillPropertySet(VPropertySet* set, bool editingAllowed, bool displayEditable) const override;

    /** The component rows first; then position and size edits kept inside the container (refused outside it or
        without a container), the colours and the font size. */
    bool VsetPropertyValue(int32_t propertyID, const juce::var& value) override;

    /** The entities, then, for a container that draws its children, the children's drawings. */
    bool VwriteDXF(VDXFDrawing& drawing, juce::Point<int> origin, juce::Point<int> extent,
                   int32_t* handle) const override;

    /** A filled rounded rectangle and its outline in BORDER_COLOR; nothing for a container that draws its
        children. */
    bool VwriteDXFEntities(VDXFDrawing& drawing, juce::Point<int> origin, juce::Point<int> extent,
                           int32_t* handle) const override;

    /** Posts a change message to this object's own listeners. */
    void VsendChangeNotification() override;

    /** The parent when it is a component. */
    VComponent* VgetContainingComponent() const override;

    /** The fill colour (0xRRGGBB) of the object's block in a drawing: 0xC0C0C0 for a container, 0x808080 for
        anything else; DSP modules answer by their validity. */
    virtual uint32_t VgetDrawingFillColour() const;

    int32_t VgetX() const noexcept { return compX; }
    int32_t VgetY() const noexcept { return compY; }
    int32_t VgetWidth() const noexcept { return compWidth; }
    int32_t VgetHeight() const noexcept { return compHeight; }
    int32_t VgetFontSize() const noexcept { return fontSize; }
    juce::Rectangle<int32_t> VgetBounds() const noexcept { return { compX, compY, compWidth, compHeight }; }
    void VsetPosition(int32_t newX, int32_t newY) noexcept;
    void VsetSize(int32_t newWidth, int32_t newHeight) noexcept;
    void VsetBounds(int32_t newX, int32_t newY, int32_t newWidth, int32_t newHeight) noexcept;

    /** The container that holds the component sets itself here while it does, to hear of every change of its
        position or size (from the setters, the property rows, reading and copying); null otherwise. */
    void VsetBoundsTracker(VChildBoundsTracker* tracker) noexcept { boundsTracker = tracker; }

    /** COMP_COLOR, BORDER_COLOR and TEXT_COLOR. */
    void VgetColours(juce::String& compColour, juce::String& borderColour, juce::String& textColour) const;

private:
    /** Runs the change of the bounds and tells the tracker when they changed. */
    template <typename Change>
    void vchangeBounds(Change&& change)
    {
        const auto previous = VgetBounds();
        change();
        if (boundsTracker != nullptr && previous != VgetBounds())
            boundsTracker->VchildBoundsChanged(*this, previous);
    }

    VChildBoundsTracker* boundsTracker = nullptr;
    /** Snaps an edited coordinate and checks it against the container's width (horizontal) or height: false
        without a container or outside 0 to the limit. */
    bool vsnapInsideContainer(bool horizontal, int32_t& value, int32_t& limit) const;
    bool vsetPositionRow(bool horizontal, int32_t value);
    bool vsetSizeRow(bool horizontal, int32_t value);

    int32_t compX = 0;
    int32_t compY = 0;
    int32_t compWidth = 10;
    int32_t compHeight = 10;
    juce::String compColourName;   // COMP_COLOR
    juce::String borderColourName; // BORDER_COLOR
    juce::String textColourName;   // TEXT_COLOR
    int32_t fontSize = 15;     // F_SIZE

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VSizableComponent)
};
