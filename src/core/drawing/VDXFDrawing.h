#pragma once

#include "core/drawing/VDXFImageEntry.h"

#include <juce_core/juce_core.h>
#include <juce_graphics/juce_graphics.h>

#include <cstdint>

/** The drawing an object writes its entities into (VBaseObject::VwriteDXF and VwriteDXFEntities): the DXF
    writer of the export library implements it over the file being saved, so that the objects' drawing code
    needs nothing above the core. The drawing is handed to every object of one save and lives as long as the
    save; the objects only observe it.

    Conventions of every entity operation: the save's handle counter comes first; the entity takes the
    counter's value as its handle and raises it by one. Positions are file coordinates (the caller has applied
    the document origin and flipped y: a document point (x, y) is (ox + x, oy - y)). Colours are 0xRRGGBB;
    0xFF000000 means none (the entity takes the colour of layer "0"). Each operation answers false as soon as
    a write fails (or the counter is null), so callers can chain them with &&.

    Message thread only, like the writer behind it. */
class VDXFDrawing
{
public:
    virtual ~VDXFDrawing() = default;

    // --- the document being drawn -------------------------------------------------------------------------

    /** The origin of the document whose objects are being drawn: (0, 0) when a save starts, then set by each
        document before its children draw; the links read it. */
    virtual void VsetDocumentOrigin(juce::Point<int> origin) = 0;
    virtual juce::Point<int> VgetDocumentOrigin() const = 0;

    // --- pictures ---------------------------------------------------------------------------------------

    /** The drawing's entry for this picture name: the one already listed under the name (letter case
        ignored; the counter is not touched), else a new entry with the counter's value as its IMAGEDEF handle
        (the counter is raised) and no data block. The drawing owns the entry until the save ends; the caller
        may set its data block before writing the IMAGE entity. Null when the counter is null. */
    virtual VDXFImageEntry* VaddImageName(const juce::String& name, int32_t* handle) = 0;

    // --- entities -----------------------------------------------------------------------------------------

    /** A LINE from (x1, y1) to (x2, y2). */
    virtual bool VwriteLine(int32_t* handle, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour) = 0;

    /** An open LWPOLYLINE through the points, in order. */
    virtual bool VwritePolyline(int32_t* handle, juce::Array<juce::Point<int>> points, uint32_t colour) = 0;

    /** A closed LWPOLYLINE around the rectangle whose top-left corner is (x, y): four vertices for a radius of
        0, else eight with a clockwise quarter arc at each corner. */
    virtual bool VwriteRoundedRectangle(int32_t* handle, int32_t x, int32_t y, int32_t width, int32_t height,
                                        uint16_t cornerRadius, uint32_t colour) = 0;

    /** An ELLIPSE filling the box of the given size whose top-left corner is (x, y). */
    virtual bool VwriteEllipse(int32_t* handle, int32_t width, int32_t height, uint32_t colour, int32_t x,
                               int32_t y) = 0;

    /** An MTEXT of the text in the box whose top-left corner is (x, y), vertically centred; attachment 4
        aligns it middle left, 5 middle centre, 6 middle right (any other value is taken as 4). */
    virtual bool VwriteText(int32_t* handle, const juce::String& text, int32_t boxWidth, int32_t boxHeight,
                            float textHeight, int32_t attachment, uint32_t colour, int32_t x, int32_t y) = 0;

    /** A solid triangular HATCH in the box of the given size at the reference point (x, y) (its top-left
        corner): the arrow head of a point, pointing left when pointsLeft is set, else right. */
    virtual bool VwritePolygonHatch(int32_t* handle, int32_t width, int32_t height, bool pointsLeft, uint32_t colour,
                                    int32_t x, int32_t y) = 0;

    /** A solid HATCH filling the rounded rectangle whose top-left corner is (x, y); a radius of 0 still
        writes the eight edges. */
    virtual bool VwriteRoundedRectangleHatch(int32_t* handle, int32_t x, int32_t y, int32_t width, int32_t height,
                                             uint16_t cornerRadius, uint32_t colour) = 0;

    /** A solid HATCH filling the ellipse of the box (as VwriteEllipse), tied to the ELLIPSE entity of the given
        handle. A filled ellipse is written as: e = (*handle)++; VwriteEllipseHatch with e; then VwriteEllipse
        with a counter of its own that holds e. */
    virtual bool VwriteEllipseHatch(int32_t* handle, int32_t ellipseHandle, int32_t width, int32_t height,
                                    uint32_t colour, int32_t x, int32_t y) = 0;

    /** An IMAGE of the entry's picture (VaddImageName), scaled down to the box width (never enlarged), centred
        in the box and with its top edge on y. */
    virtual bool VwriteImage(int32_t* handle, int32_t boxWidth, const VDXFImageEntry& entry, int32_t x,
                             int32_t y) = 0;
};
