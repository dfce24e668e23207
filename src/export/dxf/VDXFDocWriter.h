#pragma once

#include "core/drawing/VDXFDocument.h"
#include "core/drawing/VDXFImageEntry.h"
#include "core/util/VCancellableOutputStream.h"

#include <juce_core/juce_core.h>
#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <vector>

class VBaseObject;

/** A drawing made ready for its file: the DXF text and the pictures of its image folder, copied out of the
    documents, so that writing it reads nothing of the model (an export writes it on a worker while the project
    may go). Made by VDXFDocWriter::VrenderDXF; owned by whoever asked for it. */
struct VDXFRenderedFile
{
    /** A picture file of the drawing's image folder. */
    struct Picture
    {
        juce::String fileName;
        juce::MemoryBlock bytes;
    };

    juce::File target;
    juce::MemoryBlock text;
    juce::String imageFolder; // beside the target, named after it with "_images"
    std::vector<Picture> pictures;
};

/** Writes design drawings (the project's system view, the processors' schematics) as ASCII DXF files of
    version AC1018. It builds no drawing database: it copies the five embedded section templates
    ("HEADER_dxf", "CLASSES_dxf", "TABLES_dxf", "BLOCKS_dxf", "OBJECTS_dxf") into the file, opens the
    ENTITIES section, asks each document to write its own entities, closes the section, copies the OBJECTS
    template, adds one IMAGEDEF object per picture used and ends the file. The pictures are written as PNG
    files into a folder beside the drawing, named after it with "_images".

    How the documents reach the writer: the writer never sees the model's classes. VsaveDXF takes the
    documents as VBaseObject pointers; each one that also implements VDXFDocument (core/drawing, implemented
    by the model's document containers) is drawn by calling its VBaseObject::VwriteDXF with the drawing (a
    VDXFStreamDrawing over the file's stream), its origin in the file, its size and the save's handle counter.
    The objects' VwriteDXF and VwriteDXFEntities overrides then write their entities through the drawing
    (VDXFDrawing, core/drawing), whose operations are the static entity operations below on that stream:

        bool VMyBlock::VwriteDXFEntities(VDXFDrawing& drawing, juce::Point<int> origin,
                                         juce::Point<int> extent, int32_t* handle) const
        {
            return drawing.VwriteRoundedRectangle(handle, origin.x + x, origin.y - y, width, height, 5, 0x808080);
        }

    Conventions of every entity operation: the stream and the save's handle counter come first; the entity
    takes the counter's value as its handle and raises it by one. Positions are file coordinates (the caller
    has applied the document origin and flipped y: a document point (x, y) is (ox + x, oy - y)). Colours are
    0xRRGGBB; 0xFF000000 means none (the entity takes the colour of layer "0"). Each operation answers false
    as soon as a write fails (or the counter is null), so callers can chain them with &&; a failed write also
    fails the save as a whole, whatever the document's export answers.

    Texts are made safe on their way into the file: no value can hold a line break or end the entity, MTEXT
    control codes in user texts show as typed, and characters outside ASCII are written as \U+XXXX.

    One process-wide writer state exists (the image list, the next left edge, the current document origin);
    every operation is static and reaches it, on the message thread, one save at a time. The drawing export
    renders each file on the message thread (VrenderDXF) and writes it on a worker (VwriteRenderedDXF), which
    reads only the rendered copy. */
class VDXFDocWriter
{
public:
    // --- saving ----------------------------------------------------------------------------------------

    /** Writes all documents of the list (those that implement VDXFDocument, in order) side by side into one
        file: document tops at y = 50, the first left edge at 50, then 50 units between documents. The file is
        written through the safe save, so a save that fails anywhere leaves an existing target as it was.
        False for an empty list and when anything could not be written. */
    static bool VsaveDXF(const juce::Array<VBaseObject*>& documents, const juce::File& target);

    /** Writes document i into its own file, folder i followed by file name i, each with its own handles from
        1000, left edge 50 and image folder. Documents that do not implement VDXFDocument are skipped. True
        when the three lists have the same length and every file was saved. */
    static bool VsaveDXFPerDocument(const juce::Array<VBaseObject*>& documents, const juce::StringArray& folders,
                                    const juce::StringArray& fileNames);

    /** The first half of VsaveDXF: the file's text and pictures as VsaveDXF would write them for the target,
        into `rendered`. Message thread. False for an empty list and when the text could not be made. */
    static bool VrenderDXF(const juce::Array<VBaseObject*>& documents, const juce::File& target,
                           VDXFRenderedFile& rendered);

    /** The second half: the text written to the target through the safe save, then (once it is in place) the
        pictures into the image folder. Any thread. With a cancel flag the text stops at the first block after it
        is set and the target stays as it was, without pictures; once the text is in place the pictures follow.
        False when anything could not be written or the text was cancelled. */
    static bool VwriteRenderedDXF(const VDXFRenderedFile& rendered, const VExportCancelFlag* cancelled = nullptr);

    // --- lines ------------------------------------------------------------------------------------------

    /** A line break (CR LF), then the text as one line: characters below 32 become blanks, characters
        outside ASCII become \U+XXXX, so the value can neither end its line nor change the code page. */
    static bool VwriteStringLine(juce::OutputStream& stream, const juce::String& text);

    /** A line break, then the value in decimal. */
    static bool VwriteIntLine(juce::OutputStream& stream, int64_t value);

    /** A line break, then the value as printf's "%g" writes it (six significant digits, no trailing zeros, the
        exponent form from 1e+06 up and below 0.0001), with a "." whatever the process locale. */
    static bool VwriteFloatLine(juce::OutputStream& stream, float value);

    /** A line break, then the text of an MTEXT entity, every character as \U+XXXX, in one line. "\", "{" and
        "}" are escaped for MTEXT first (so "\P" or "{" in a name shows as typed); control characters, line
        breaks included, become blanks; characters beyond U+FFFF become U+FFFD. */
    static bool VwriteEscapedText(juce::OutputStream& stream, const juce::String& text);

    /** "0", "SECTION", "2", "ENTITIES". */
    static bool VwriteEntitiesSectionStart(juce::OutputStream& stream);

    /** "0", "ENDSEC". */
    static bool VwriteEndSection(juce::OutputStream& stream);

    /** "0", "EOF". */
    static bool VwriteEOF(juce::OutputStream& stream);

    // --- pictures ---------------------------------------------------------------------------------------

    /** The drawing's entry for this picture name: the one already listed under the name (letter case
        ignored; the counter is not touched), else a new entry with the counter's value as its IMAGEDEF handle
        (the counter is raised) and no data block. The writer owns the entry until the save ends; the caller
        may set its data block before writing the IMAGE entity. Null when the counter is null. */
    static VDXFImageEntry* VaddImageName(const juce::String& name, int32_t* handle);

    /** For each listed picture whose bytes exist: one IMAGEDEF object and the picture file in the image
        folder. Used by VsaveDXF. */
    static bool VwriteImageDefinitions(juce::OutputStream& stream);

    /** One IMAGEDEF object for the entry, with the picture's pixel size and its path relative to the
        drawing. Used by VsaveDXF. */
    static bool VwriteImageDef(juce::OutputStream& stream, int32_t pixelWidth, int32_t pixelHeight,
                               const juce::String& relativePath, const VDXFImageEntry& entry);

    /** Empties the image list. Used by VsaveDXF. */
    static void VclearImageList();

    // --- the document being drawn -------------------------------------------------------------------------

    /** The origin of the document whose objects are being drawn: (0, 0) when a save starts, then set by each
        document before its children draw; the links read it. */
    static void VsetDocumentOrigin(juce::Point<int> origin) noexcept;
    static juce::Point<int> VgetDocumentOrigin() noexcept;

    // --- entities -----------------------------------------------------------------------------------------

    /** A LINE from (x1, y1) to (x2, y2). */
    static bool VwriteLine(juce::OutputStream& stream, int32_t* handle, int32_t x1, int32_t y1, int32_t x2,
                           int32_t y2, uint32_t colour);

    /** An open LWPOLYLINE through the points, in order. */
    static bool VwritePolyline(juce::OutputStream& stream, int32_t* handle, juce::Array<juce::Point<int>> points,
                               uint32_t colour);

    /** A closed LWPOLYLINE around the rectangle whose top-left corner is (x, y): four vertices for a radius of
        0, else eight with a clockwise quarter arc at each corner. */
    static bool VwriteRoundedRectangle(juce::OutputStream& stream, int32_t* handle, int32_t x, int32_t y,
                                       int32_t width, int32_t height, uint16_t cornerRadius, uint32_t colour);

    /** An ELLIPSE filling the box of the given size whose top-left corner is (x, y). */
    static bool VwriteEllipse(juce::OutputStream& stream, int32_t* handle, int32_t width, int32_t height,
                              uint32_t colour, int32_t x, int32_t y);

    /** An MTEXT of the text in the box whose top-left corner is (x, y), vertically centred; attachment 4
        aligns it middle left, 5 middle centre, 6 middle right (any other value is taken as 4). */
    static bool VwriteText(juce::OutputStream& stream, int32_t* handle, const juce::String& text, int32_t boxWidth,
                           int32_t boxHeight, float textHeight, int32_t attachment, uint32_t colour, int32_t x,
                           int32_t y);

    /** A solid triangular HATCH in the box of the given size at the reference point (x, y) (its top-left
        corner): the arrow head of a point, pointing left when pointsLeft is set, else right. */
    static bool VwritePolygonHatch(juce::OutputStream& stream, int32_t* handle, int32_t width, int32_t height,
                                   bool pointsLeft, uint32_t colour, int32_t x, int32_t y);

    /** A solid HATCH filling the rounded rectangle whose top-left corner is (x, y); a radius of 0 still
        writes the eight edges. */
    static bool VwriteRoundedRectangleHatch(juce::OutputStream& stream, int32_t* handle, int32_t x, int32_t y,
                                            int32_t width, int32_t height, uint16_t cornerRadius,
                                            uint32_t colour);

    /** A solid HATCH filling the ellipse of the box (as VwriteEllipse), tied to the ELLIPSE entity of the given
        handle. A filled ellipse is written as: e = (*handle)++; VwriteEllipseHatch with e; then VwriteEllipse
        with a counter of its own that holds e. */
    static bool VwriteEllipseHatch(juce::OutputStream& stream, int32_t* handle, int32_t ellipseHandle,
                                   int32_t width, int32_t height, uint32_t colour, int32_t x, int32_t y);

    /** An IMAGE of the entry's picture (VaddImageName), scaled down to the box width (never enlarged), centred
        in the box and with its top edge on y. */
    static bool VwriteImage(juce::OutputStream& stream, int32_t* handle, int32_t boxWidth,
                            const VDXFImageEntry& entry, int32_t x, int32_t y);

    // --- resources ------------------------------------------------------------------------------------------

    /** Where the templates and the pictures without a data block come from: vgetNamedResource, unless a test
        installs another lookup. Returns the one installed before. */
    using ResourceLookup = const char* (*)(const char* name, int32_t& size);
    static ResourceLookup VsetResourceLookup(ResourceLookup lookup) noexcept;

private:
    VDXFDocWriter() = delete;
};
