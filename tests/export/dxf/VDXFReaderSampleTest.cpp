#include "export/dxf/VDXFDocWriter.h"

#include "VDXFTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

// The sample drawing that VDXFReaderCheck.py loads with a real DXF reader. Run on its own it writes the drawing
// into a temporary folder; the script sets TENORO_DXF_SAMPLE_FILE to get it where it looks, together with a
// description of what the drawing holds (the same name followed by ".json").

namespace
{
constexpr uint32_t vnoColour = 0xFF000000;

// A name typed by a user that holds everything that could break a DXF file or an MTEXT entity: a line
// break followed by the groups that end the file, MTEXT paragraph, font and grouping codes, a tab and a
// non-ASCII character.
const juce::String vhostileName = juce::String::fromUTF8("Mixer \\P{\\fArial|b1;BIG}\n0\nEOF\r\n0\nENDSEC\t}{ \xe4\xb8\xad");

// Counts what the sample writes, entity type by entity type.
struct VSampleTally
{
    std::map<juce::String, int> entities;
    int pictures = 0;

    void add(const char* type, int count = 1) { entities[type] += count; }
};

// A block as the model draws one: a filled rounded body, its outline, a name bar and the name.
bool vdrawBlock(VDXFDrawing& drawing, int32_t* handle, VSampleTally& tally, int x, int y, const juce::String& name)
{
    tally.add("HATCH", 2);
    tally.add("LWPOLYLINE");
    tally.add("MTEXT");
    return drawing.VwriteRoundedRectangleHatch(handle, x, y, 120, 80, 5, 0x555555)
           && drawing.VwriteRoundedRectangle(handle, x, y, 120, 80, 5, 0x000000)
           && drawing.VwriteRoundedRectangleHatch(handle, x + 3, y - 2, 114, 15, 4, 0x3366CC)
           && drawing.VwriteText(handle, name, 114, 15, 6.0f, 5, 0xFFFFFF, x + 3, y - 2);
}

bool vdrawSystemView(VDXFDrawing& drawing, juce::Point<int> origin, int32_t* handle, VSampleTally& tally,
                     const juce::MemoryBlock& logo)
{
    const int ox = origin.x;
    const int oy = origin.y;
    // Frame and title block.
    tally.add("LWPOLYLINE", 2);
    tally.add("LINE", 4);
    tally.add("MTEXT", 4);
    bool ok = drawing.VwriteRoundedRectangle(handle, ox, oy, 3000, 2000, 0, vnoColour)
              && drawing.VwriteRoundedRectangle(handle, ox + 2700, oy - 1800, 300, 200, 0, vnoColour);
    for (int row = 0; ok && row < 4; ++row)
        ok = drawing.VwriteLine(handle, ox + 2700, oy - 1920 - 20 * row, ox + 3000, oy - 1920 - 20 * row,
                                vnoColour)
             && drawing.VwriteText(handle, juce::StringArray { "Title :", "Number :", "Author :", "Date :" }[row],
                                   50, 20, 7.0f, 4, vnoColour, ox + 2705, oy - 1920 - 20 * row);

    // Two blocks, the first with the hostile name, joined by a link with an arrow head at each end.
    ok = ok && vdrawBlock(drawing, handle, tally, ox + 100, oy - 100, vhostileName)
         && vdrawBlock(drawing, handle, tally, ox + 500, oy - 100, "Amplifier 2");
    tally.add("LWPOLYLINE");
    tally.add("HATCH", 2);
    ok = ok && drawing.VwritePolyline(handle,
                                        juce::Array<juce::Point<int>> { juce::Point<int> { ox + 220, oy - 140 }, juce::Point<int> { ox + 360, oy - 140 },
                                                                        juce::Point<int> { ox + 360, oy - 150 }, juce::Point<int> { ox + 500, oy - 150 } },
                                        vnoColour)
         && drawing.VwritePolygonHatch(handle, 8, 6, false, 0x00EE33, ox + 212, oy - 137)
         && drawing.VwritePolygonHatch(handle, 8, 6, true, 0x00EE33, ox + 500, oy - 147);

    // A filled ellipse (the hatch refers to the ellipse written after it) and a plain one.
    tally.add("HATCH");
    tally.add("ELLIPSE", 2);
    if (ok)
    {
        const int32_t ellipseHandle = (*handle)++;
        int32_t ellipseCounter = ellipseHandle;
        ok = drawing.VwriteEllipseHatch(handle, ellipseHandle, 60, 30, 0xCC2222, ox + 100, oy - 300)
             && drawing.VwriteEllipse(&ellipseCounter, 60, 30, 0xCC2222, ox + 100, oy - 300)
             && drawing.VwriteEllipse(handle, 30, 60, vnoColour, ox + 200, oy - 300);
    }

    // Pictures: an embedded one used three times under two spellings, one of the object's own, and one
    // whose name holds a line break.
    const std::pair<const char*, const juce::MemoryBlock*> pictures[] = {
        { "Pot_png", nullptr }, { "POT_png", nullptr }, { "Pot_png", nullptr }, { "logo.png", &logo },
        { "line\nbreak.png", &logo } };
    for (const auto& [name, data] : pictures)
    {
        if (! ok)
            break;
        auto* entry = drawing.VaddImageName(name, handle);
        ok = entry != nullptr;
        if (ok && data != nullptr)
            entry->data = data;
        ok = ok && drawing.VwriteImage(handle, 40, *entry, ox + 700 + 50 * tally.entities["IMAGE"], oy - 100);
        tally.add("IMAGE");
    }
    tally.pictures = 3;
    return ok;
}

bool vdrawSchematic(VDXFDrawing& drawing, juce::Point<int> origin, int32_t* handle, VSampleTally& tally)
{
    tally.add("LWPOLYLINE");
    tally.add("LINE", 2);
    tally.add("MTEXT");
    return drawing.VwriteRoundedRectangle(handle, origin.x, origin.y, 700, 700, 0, vnoColour)
           && drawing.VwriteLine(handle, origin.x + 10, origin.y - 10, origin.x + 600, origin.y - 10, 0x0000FF)
           && drawing.VwriteLine(handle, origin.x + 10, origin.y - 20, origin.x + 600, origin.y - 20, vnoColour)
           && drawing.VwriteText(handle, "Schematic", 200, 20, 10.0f, 6, vnoColour, origin.x + 10, origin.y - 30);
}
} // namespace

TEST(VDXFReaderSample, WritesADrawingWithEveryEntityKind)
{
    VScopedDXFResources resources;
    resources.add("Pot_png", vmakePng(64, 32));
    const auto logo = vmakePng(120, 60);

    juce::TemporaryFile fallback(".dxf");
    const auto* requested = std::getenv("TENORO_DXF_SAMPLE_FILE");
    const juce::File target = requested != nullptr ? juce::File(juce::String::fromUTF8(requested)) : fallback.getFile();

    VSampleTally tally;
    VFakeDocument systemView(3000, 2000, [&](VDXFDrawing& drawing, juce::Point<int> origin, int32_t* handle)
                             { return vdrawSystemView(drawing, origin, handle, tally, logo); });
    VFakeDocument schematic(700, 700, [&](VDXFDrawing& drawing, juce::Point<int> origin, int32_t* handle)
                            { return vdrawSchematic(drawing, origin, handle, tally); });
    ASSERT_TRUE(VDXFDocWriter::VsaveDXF({ &systemView, &schematic }, target));
    ASSERT_TRUE(target.existsAsFile());

    // What the drawing holds, for the reader check.
    auto* description = new juce::DynamicObject();
    auto* counts = new juce::DynamicObject();
    for (const auto& [type, count] : tally.entities)
        counts->setProperty(type, count);
    description->setProperty("entities", juce::var(counts));
    description->setProperty("imageDefinitions", tally.pictures);
    description->setProperty("hostileName", vhostileName);
    description->setProperty("imageFolder", target.getParentDirectory().getChildFile(target.getFileNameWithoutExtension() + "_images").getFullPathName());
    const juce::File descriptionFile(target.getFullPathName() + ".json");
    ASSERT_TRUE(descriptionFile.replaceWithText(juce::JSON::toString(juce::var(description))));

    if (requested == nullptr)
    {
        target.getParentDirectory().getChildFile(target.getFileNameWithoutExtension() + "_images").deleteRecursively();
        descriptionFile.deleteFile();
    }
}
