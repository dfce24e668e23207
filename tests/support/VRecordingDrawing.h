#pragma once

#include "core/drawing/VDXFDrawing.h"

#include <juce_core/juce_core.h>

// A drawing for the tests of the objects' drawing code below the DXF writer.

/** A drawing that writes nothing: it lists the pictures asked for and records each entity as a line of text
    ("image <entry name> <box width> <x> <y>", "text <text>", or the entity's kind), and the geometry of the
    lines and arrow heads. Like the writer, it refuses
    every entity without a handle counter and raises the counter for each one. */
class VRecordingDrawing final : public VDXFDrawing
{
public:
    void VsetDocumentOrigin(juce::Point<int> newOrigin) override { origin = newOrigin; }
    juce::Point<int> VgetDocumentOrigin() const override { return origin; }

    VDXFImageEntry* VaddImageName(const juce::String& name, int32_t* handle) override
    {
        if (handle == nullptr)
            return nullptr;
        auto* entry = images.add(new VDXFImageEntry());
        entry->name = name;
        entry->handle = (*handle)++;
        return entry;
    }

    bool VwriteLine(int32_t* handle, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour) override
    {
        lines.add(juce::String(x1) + " " + juce::String(y1) + " " + juce::String(x2) + " " + juce::String(y2) + " "
                  + juce::String::toHexString(static_cast<int>(colour)));
        return vrecord(handle, "line");
    }
    bool VwritePolyline(int32_t* handle, juce::Array<juce::Point<int>>, uint32_t) override { return vrecord(handle, "polyline"); }
    bool VwriteRoundedRectangle(int32_t* handle, int32_t, int32_t, int32_t, int32_t, uint16_t, uint32_t) override
    {
        return vrecord(handle, "rectangle");
    }
    bool VwriteEllipse(int32_t* handle, int32_t, int32_t, uint32_t, int32_t, int32_t) override { return vrecord(handle, "ellipse"); }
    bool VwriteText(int32_t* handle, const juce::String& text, int32_t, int32_t, float, int32_t, uint32_t, int32_t,
                    int32_t) override
    {
        return vrecord(handle, "text " + text);
    }
    bool VwritePolygonHatch(int32_t* handle, int32_t width, int32_t height, bool pointsLeft, uint32_t, int32_t x,
                            int32_t y) override
    {
        arrowHeads.add(juce::String(width) + " " + juce::String(height) + (pointsLeft ? " left " : " right ")
                       + juce::String(x) + " " + juce::String(y));
        return vrecord(handle, "hatch");
    }
    bool VwriteRoundedRectangleHatch(int32_t* handle, int32_t, int32_t, int32_t, int32_t, uint16_t, uint32_t) override
    {
        return vrecord(handle, "hatch");
    }
    bool VwriteEllipseHatch(int32_t* handle, int32_t, int32_t, int32_t, uint32_t, int32_t, int32_t) override
    {
        return vrecord(handle, "hatch");
    }
    bool VwriteImage(int32_t* handle, int32_t boxWidth, const VDXFImageEntry& entry, int32_t x, int32_t y) override
    {
        return vrecord(handle, "image " + entry.name + " " + juce::String(boxWidth) + " " + juce::String(x) + " "
                                   + juce::String(y));
    }

    juce::StringArray entities;
    juce::OwnedArray<VDXFImageEntry> images;
    juce::StringArray lines;      // "x1 y1 x2 y2 colour" of every LINE
    juce::StringArray arrowHeads; // "width height left|right x y" of every triangular hatch

private:
    bool vrecord(int32_t* handle, const juce::String& entity)
    {
        if (handle == nullptr)
            return false;
        ++*handle;
        entities.add(entity);
        return true;
    }

    juce::Point<int> origin;
};
