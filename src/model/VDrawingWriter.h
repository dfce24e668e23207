#pragma once

#include <juce_core/juce_core.h>
#include <juce_graphics/juce_graphics.h>

#include <cstdint>

/** The drawing entities that model objects add to a DXF export. The DXF document writer implements it and is
    installed (vsetDrawingWriter) while the console exports drawings; a test installs a recording writer.

    Coordinates are drawing units with the y axis pointing up: a model object at (x, y) of its document is
    drawn at (ox + x, oy - y) for the drawing origin (ox, oy). Colours are 0xRRGGBB. Every operation writes one
    entity to the drawing stream, takes the next entity handle from the counter (raising it), and answers false
    when the write failed.

    Message thread only, like the export itself. */
class VDrawingWriter
{
public:
    virtual ~VDrawingWriter() = default;

    /** A filled rounded rectangle whose top-left corner is (x, y); a corner radius of 0 gives a plain one. */
    virtual bool VwriteRoundedRectangleHatch(juce::OutputStream& drawing, int32_t& handle, int32_t x, int32_t y,
                                             int32_t width, int32_t height, int32_t cornerRadius,
                                             uint32_t colour) = 0;

    /** The outline of the same rectangle as a closed polyline. */
    virtual bool VwriteRoundedRectangle(juce::OutputStream& drawing, int32_t& handle, int32_t x, int32_t y,
                                        int32_t width, int32_t height, int32_t cornerRadius, uint32_t colour) = 0;

    /** A text in a box whose top-left corner is (x, y); attachment 4 aligns it middle left, 5 middle centre and
        6 middle right. */
    virtual bool VwriteText(juce::OutputStream& drawing, int32_t& handle, const juce::String& text,
                            int32_t boxWidth, int32_t boxHeight, float textHeight, int32_t attachment,
                            uint32_t colour, int32_t x, int32_t y) = 0;

    /** A straight line. */
    virtual bool VwriteLine(juce::OutputStream& drawing, int32_t& handle, juce::Point<int32_t> start,
                            juce::Point<int32_t> end, uint32_t colour) = 0;

    /** The origin of the document being drawn: set to (0, 0) when a drawing starts and by a container before
        its children draw; the links read it. */
    void VsetDrawingOrigin(juce::Point<int32_t> origin) noexcept { drawingOrigin = origin; }
    juce::Point<int32_t> VgetDrawingOrigin() const noexcept { return drawingOrigin; }

private:
    juce::Point<int32_t> drawingOrigin;
};

/** Installs the writer that model objects draw through (null removes it) and returns the one installed before.
    The model observes the writer and never owns it. Without a writer every drawing operation that has
    something to draw answers false. */
VDrawingWriter* vsetDrawingWriter(VDrawingWriter* writer) noexcept;

/** The installed writer, or null. */
VDrawingWriter* vgetDrawingWriter() noexcept;
