#pragma once

#include "model/VDragableComponent.h"
#include "model/VPropertyID.h"

#include <juce_core/juce_core.h>

#include <cstdint>

/** The base of the passive items of a panel page and of the system view: labels, images, page buttons,
    rectangles, ellipses, lines and web browsers. A drawing binds to no parameter; it carries geometry, colours,
    texts and a few settings, writes itself as a COMPONENT element without children and draws its own DXF
    entities (none here).

    Created by the factory, owned by its page or system view; message thread only. */
class VDrawingComponent : public VDragableComponent
{
public:
    ~VDrawingComponent() override;

    /** "\n<COMPONENT", the attributes (DEF_ID first), ">", "\n</COMPONENT>"; false at the first failed write. */
    bool VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const override;

    /** Nothing: a drawing that draws itself says so in its own override. True. */
    bool VwriteDXFEntities(VDXFDrawing& drawing, juce::Point<int> origin, juce::Point<int> extent,
                           int32_t* handle) const override;

protected:
    VDrawingComponent();

    /** The expandable initialisation, then the drawing's default size (the base initialisation resets it). */
    void VinitializeWithSize(int32_t width, int32_t height);

    /** Whether the drawing's own rows are offered read-only: unless editing is allowed, the display is
        editable and NON_EDITABLE is false. */
    bool VisRowReadOnly(bool editingAllowed, bool displayEditable) const noexcept;

    /** An own row applied: the drawing marked modified; true. */
    bool VapplyRow();

    /** The upper left corner in DXF coordinates (X = ox + x, T = oy - y). */
    juce::Point<int32_t> VgetDXFCorner(juce::Point<int> origin) const noexcept;

    /** The RGB part of a colour name (white for a name outside the console's colours). */
    static uint32_t VgetDXFColour(const juce::String& colourName);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDrawingComponent)
};
