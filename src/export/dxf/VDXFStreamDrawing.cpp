#include "export/dxf/VDXFStreamDrawing.h"

#include "export/dxf/VDXFDocWriter.h"

void VDXFStreamDrawing::VsetDocumentOrigin(juce::Point<int> origin)
{
    VDXFDocWriter::VsetDocumentOrigin(origin);
}

juce::Point<int> VDXFStreamDrawing::VgetDocumentOrigin() const
{
    return VDXFDocWriter::VgetDocumentOrigin();
}

VDXFImageEntry* VDXFStreamDrawing::VaddImageName(const juce::String& name, int32_t* handle)
{
    return VDXFDocWriter::VaddImageName(name, handle);
}

bool VDXFStreamDrawing::VwriteLine(int32_t* handle, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour)
{
    return VDXFDocWriter::VwriteLine(stream, handle, x1, y1, x2, y2, colour);
}

bool VDXFStreamDrawing::VwritePolyline(int32_t* handle, juce::Array<juce::Point<int>> points, uint32_t colour)
{
    return VDXFDocWriter::VwritePolyline(stream, handle, std::move(points), colour);
}

bool VDXFStreamDrawing::VwriteRoundedRectangle(int32_t* handle, int32_t x, int32_t y, int32_t width, int32_t height,
                                               uint16_t cornerRadius, uint32_t colour)
{
    return VDXFDocWriter::VwriteRoundedRectangle(stream, handle, x, y, width, height, cornerRadius, colour);
}

bool VDXFStreamDrawing::VwriteEllipse(int32_t* handle, int32_t width, int32_t height, uint32_t colour, int32_t x,
                                      int32_t y)
{
    return VDXFDocWriter::VwriteEllipse(stream, handle, width, height, colour, x, y);
}

bool VDXFStreamDrawing::VwriteText(int32_t* handle, const juce::String& text, int32_t boxWidth, int32_t boxHeight,
                                   float textHeight, int32_t attachment, uint32_t colour, int32_t x, int32_t y)
{
    return VDXFDocWriter::VwriteText(stream, handle, text, boxWidth, boxHeight, textHeight, attachment, colour, x, y);
}

bool VDXFStreamDrawing::VwritePolygonHatch(int32_t* handle, int32_t width, int32_t height, bool pointsLeft,
                                           uint32_t colour, int32_t x, int32_t y)
{
    return VDXFDocWriter::VwritePolygonHatch(stream, handle, width, height, pointsLeft, colour, x, y);
}

bool VDXFStreamDrawing::VwriteRoundedRectangleHatch(int32_t* handle, int32_t x, int32_t y, int32_t width,
                                                    int32_t height, uint16_t cornerRadius, uint32_t colour)
{
    return VDXFDocWriter::VwriteRoundedRectangleHatch(stream, handle, x, y, width, height, cornerRadius, colour);
}

bool VDXFStreamDrawing::VwriteEllipseHatch(int32_t* handle, int32_t ellipseHandle, int32_t width, int32_t height,
                                           uint32_t colour, int32_t x, int32_t y)
{
    return VDXFDocWriter::VwriteEllipseHatch(stream, handle, ellipseHandle, width, height, colour, x, y);
}

bool VDXFStreamDrawing::VwriteImage(int32_t* handle, int32_t boxWidth, const VDXFImageEntry& entry, int32_t x,
                                    int32_t y)
{
    return VDXFDocWriter::VwriteImage(stream, handle, boxWidth, entry, x, y);
}
