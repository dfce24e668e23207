#pragma once

#include "core/drawing/VDXFDrawing.h"

/** The drawing that VDXFDocWriter hands each document of a save: its entity operations, picture list and
    document origin, written to the save's stream. Tests make one over a memory stream to draw single objects.
    Made on the stack for one save (or one test), observing the stream; message thread only. */
class VDXFStreamDrawing final : public VDXFDrawing
{
public:
    explicit VDXFStreamDrawing(juce::OutputStream& destination) noexcept : stream(destination) {}

    void VsetDocumentOrigin(juce::Point<int> origin) override;
    juce::Point<int> VgetDocumentOrigin() const override;

    VDXFImageEntry* VaddImageName(const juce::String& name, int32_t* handle) override;

    bool VwriteLine(int32_t* handle, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour) override;
    bool VwritePolyline(int32_t* handle, juce::Array<juce::Point<int>> points, uint32_t colour) override;
    bool VwriteRoundedRectangle(int32_t* handle, int32_t x, int32_t y, int32_t width, int32_t height,
                                uint16_t cornerRadius, uint32_t colour) override;
    bool VwriteEllipse(int32_t* handle, int32_t width, int32_t height, uint32_t colour, int32_t x, int32_t y) override;
    bool VwriteText(int32_t* handle, const juce::String& text, int32_t boxWidth, int32_t boxHeight, float textHeight,
                    int32_t attachment, uint32_t colour, int32_t x, int32_t y) override;
    bool VwritePolygonHatch(int32_t* handle, int32_t width, int32_t height, bool pointsLeft, uint32_t colour,
                            int32_t x, int32_t y) override;
    bool VwriteRoundedRectangleHatch(int32_t* handle, int32_t x, int32_t y, int32_t width, int32_t height,
                                     uint16_t cornerRadius, uint32_t colour) override;
    bool VwriteEllipseHatch(int32_t* handle, int32_t ellipseHandle, int32_t width, int32_t height, uint32_t colour,
                            int32_t x, int32_t y) override;
    bool VwriteImage(int32_t* handle, int32_t boxWidth, const VDXFImageEntry& entry, int32_t x, int32_t y) override;

private:
    juce::OutputStream& stream;

    JUCE_DECLARE_NON_COPYABLE(VDXFStreamDrawing)
};
