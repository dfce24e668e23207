#pragma once

#include <juce_graphics/juce_graphics.h>

/** What the DXF writer needs to know of a document beyond the object base: its size. The document
    containers of the project document model (the project's system view, the processors' schematics)
    implement it beside their VBaseObject side; VDXFDocWriter::VsaveDXF draws every object of its list that
    implements it, through VBaseObject::VwriteDXF, and skips the others.

    The interface lives in the core beside the drawing (VDXFDrawing), so that the model and the writer of the
    export library meet only there. Message thread only. */
class VDXFDocument
{
public:
    virtual ~VDXFDocument() = default;

    /** The document's width and height in pixels; one pixel is one drawing unit. */
    virtual juce::Point<int> VgetDXFDocumentSize() const = 0;
};
