#include "export/dxf/VDXFDocWriter.h"

#include "export/dxf/VDXFStreamDrawing.h"

#include "core/log/VDebugLog.h"
#include "core/object/VBaseObject.h"
#include "core/resources/VNamedResource.h"
#include "core/util/VFileHelpers.h"
#include "core/util/VSafeFileSave.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <cmath>
#include <string>
#include <vector>

namespace
{
constexpr uint32_t vnoColour = 0xFF000000;
constexpr int32_t vfirstHandle = 1000;
constexpr int32_t vfirstLeftEdge = 50;
constexpr int32_t vdocumentTop = 50;
constexpr int32_t vdocumentGap = 50;

// The bulge of a clockwise quarter arc, -tan(22.5 degrees).
constexpr const char* vquarterArcBulge = "-0.4142135623730951";
// The end parameter of a full ellipse, 2 pi.
constexpr const char* vfullTurn = "6.283185307179586";

constexpr std::array<const char*, 4> vleadingTemplates { "HEADER_dxf", "CLASSES_dxf", "TABLES_dxf", "BLOCKS_dxf" };
constexpr const char* vobjectsTemplate = "OBJECTS_dxf";

// A picture file that is written once the drawing itself has been saved.
struct VPendingPicture
{
    const void* bytes = nullptr;
    size_t size = 0;
    juce::String fileName;
};

// The one writer state of the process. Between saves the image list is empty and the next left edge is 50.
struct VWriterState
{
    juce::String outputFolder; // folder part of the target, separator included
    juce::String baseName;     // target file name without its extension, made safe for a folder name
    int32_t nextLeftEdge = vfirstLeftEdge;
    juce::Point<int> documentOrigin;
    juce::OwnedArray<VDXFImageEntry> images;
    std::vector<VPendingPicture> pendingPictures;
    VDXFDocWriter::ResourceLookup lookup = &vgetNamedResource;
};

VWriterState& vwriterState()
{
    static VWriterState state;
    return state;
}

// Passes every write on to the file's stream and remembers the first one that failed; after it, every write
// is refused. The save asks it after each document, whose own answer does not tell a failed write from a
// document that chose to stop.
class VCheckedStream final : public juce::OutputStream
{
public:
    explicit VCheckedStream(juce::OutputStream& destinationStream) : destination(destinationStream) {}

    bool write(const void* data, size_t numBytes) override
    {
        if (! failed && ! destination.write(data, numBytes))
            failed = true;
        return ! failed;
    }

    void flush() override { destination.flush(); }
    juce::int64 getPosition() override { return destination.getPosition(); }
    bool setPosition(juce::int64) override { return false; }

    bool hasFailed() const noexcept { return failed; }

private:
    juce::OutputStream& destination;
    bool failed = false;
};

// --- text forms -------------------------------------------------------------------------------------------

void vappendUnicodeEscape(std::string& out, juce::juce_wchar character)
{
    const auto code = static_cast<uint32_t>(character) > 0xFFFF ? 0xFFFDu : static_cast<uint32_t>(character);
    char digits[8];
    std::snprintf(digits, sizeof(digits), "%04X", code);
    out += "\\U+";
    out += digits;
}

bool visControlCharacter(juce::juce_wchar character) noexcept
{
    return character < 0x20 || character == 0x7F;
}

// The text of a plain value line: ASCII only, one line. A backslash that would start a \U+ escape is
// itself written as an escape, so a reader gives back exactly the text.
std::string vplainLineText(const juce::String& text)
{
    std::string out;
    out.reserve(static_cast<size_t>(text.length()));
    for (auto pointer = text.getCharPointer(); ! pointer.isEmpty();)
    {
        const auto character = pointer.getAndAdvance();
        if (visControlCharacter(character))
            out += ' ';
        else if (character >= 0x80)
            vappendUnicodeEscape(out, character);
        else if (character == '\\' && juce::CharacterFunctions::toUpperCase(pointer[0]) == 'U' && pointer[1] == '+')
            vappendUnicodeEscape(out, character);
        else
            out += static_cast<char>(character);
    }
    return out;
}

std::string vformatGeneral(double value)
{
    if (! std::isfinite(value))
        return "0";
    std::array<char, 64> buffer {};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::general, 6);
    return std::string(buffer.data(), result.ptr);
}

bool vwriteLine(juce::OutputStream& stream, const std::string& text)
{
    std::string line;
    line.reserve(text.size() + 2);
    line += "\r\n";
    line += text;
    return stream.write(line.data(), line.size());
}

// --- groups -------------------------------------------------------------------------------------------------

bool vgroup(juce::OutputStream& stream, int32_t code, const char* literal)
{
    return VDXFDocWriter::VwriteIntLine(stream, code) && vwriteLine(stream, literal);
}

bool vgroupInt(juce::OutputStream& stream, int32_t code, int64_t value)
{
    return VDXFDocWriter::VwriteIntLine(stream, code) && VDXFDocWriter::VwriteIntLine(stream, value);
}

bool vgroupFloat(juce::OutputStream& stream, int32_t code, float value)
{
    return VDXFDocWriter::VwriteIntLine(stream, code) && VDXFDocWriter::VwriteFloatLine(stream, value);
}

// 0 type, 5 handle, 100 AcDbEntity, 420 colour unless none, 100 marker. The entity takes the counter's value.
bool vwriteEntityHead(juce::OutputStream& stream, int32_t* handle, const char* type, const char* marker,
                      uint32_t colour)
{
    if (handle == nullptr)
        return false;
    const auto entityHandle = (*handle)++;
    return vgroup(stream, 0, type) && vgroupInt(stream, 5, entityHandle) && vgroup(stream, 100, "AcDbEntity")
           && (colour == vnoColour || vgroupInt(stream, 420, colour & 0xFFFFFFu)) && vgroup(stream, 100, marker);
}

bool vwriteHatchHead(juce::OutputStream& stream, int32_t* handle, uint32_t colour, int32_t edgeCount)
{
    return vwriteEntityHead(stream, handle, "HATCH", "AcDbHatch", colour) && vgroup(stream, 10, "0.0")
           && vgroup(stream, 20, "0.0") && vgroup(stream, 30, "0.0") && vgroup(stream, 210, "0.0")
           && vgroup(stream, 220, "0.0") && vgroup(stream, 230, "1.0") && vgroup(stream, 2, "SOLID")
           && vgroup(stream, 70, "1") && vgroup(stream, 71, "1") && vgroup(stream, 91, "1")
           && vgroup(stream, 92, "1") && vgroupInt(stream, 93, edgeCount);
}

// The solid fill and the constant gradient groups that close every hatch.
bool vwriteHatchTail(juce::OutputStream& stream, const char* style, const char* group452)
{
    return vgroup(stream, 75, style) && vgroup(stream, 76, "1") && vgroup(stream, 98, "1")
           && vgroup(stream, 10, "0.0") && vgroup(stream, 20, "0.0") && vgroup(stream, 450, "0")
           && vgroup(stream, 451, "0") && vgroup(stream, 460, "0.0") && vgroup(stream, 461, "0.0")
           && vgroup(stream, 452, group452) && vgroup(stream, 462, "1.0") && vgroup(stream, 453, "2")
           && vgroup(stream, 463, "0.0") && vgroup(stream, 463, "1.0") && vgroup(stream, 470, "LINEAR");
}

bool vwriteLineEdge(juce::OutputStream& stream, juce::Point<float> start, juce::Point<float> end)
{
    return vgroup(stream, 72, "1") && vgroupFloat(stream, 10, start.x) && vgroupFloat(stream, 20, start.y)
           && vgroupFloat(stream, 11, end.x) && vgroupFloat(stream, 21, end.y);
}

// Centre, major axis end point (relative to the centre) and axis ratio of the ellipse filling a box, as the
// ELLIPSE entity and the elliptic hatch edge both write them.
struct VEllipseGeometry
{
    float centreX = 0.0f;
    float centreY = 0.0f;
    bool majorAlongX = false;
    float majorLength = 0.0f;
    float ratio = 0.0f;
};

VEllipseGeometry vellipseGeometry(int32_t width, int32_t height, int32_t x, int32_t y)
{
    VEllipseGeometry geometry;
    geometry.centreX = static_cast<float>(x + width * 0.5);
    geometry.centreY = static_cast<float>(y - height * 0.5);
    geometry.majorAlongX = width > height;
    if (geometry.majorAlongX)
    {
        geometry.majorLength = geometry.centreX - static_cast<float>(x);
        geometry.ratio = static_cast<float>(height) / static_cast<float>(width);
    }
    else
    {
        geometry.majorLength = static_cast<float>(y) - geometry.centreY;
        geometry.ratio = static_cast<float>(width) / static_cast<float>(height);
    }
    return geometry;
}

bool vwriteMajorAxisAndRatio(juce::OutputStream& stream, const VEllipseGeometry& geometry)
{
    if (geometry.majorAlongX)
        return vgroupFloat(stream, 11, geometry.majorLength) && vgroup(stream, 21, "0.0")
               && vgroupFloat(stream, 40, geometry.ratio);
    return vgroup(stream, 11, "0.0") && vgroupFloat(stream, 21, geometry.majorLength)
           && vgroupFloat(stream, 40, geometry.ratio);
}

// --- resources and pictures ---------------------------------------------------------------------------------

bool vcopyTemplate(juce::OutputStream& stream, const char* name)
{
    int32_t size = 0;
    const char* bytes = vwriterState().lookup(name, size);
    if (bytes == nullptr || size <= 0)
        return true; // a missing template writes nothing for its section
    return stream.write(bytes, static_cast<size_t>(size));
}

struct VPictureBytes
{
    const void* bytes = nullptr;
    size_t size = 0;
    bool fromResource = false;
};

VPictureBytes vpictureBytes(const VDXFImageEntry& entry)
{
    if (entry.data != nullptr)
        return { entry.data->getData(), entry.data->getSize(), false };
    int32_t size = 0;
    const char* bytes = entry.name.isEmpty() ? nullptr : vwriterState().lookup(entry.name.toRawUTF8(), size);
    if (bytes == nullptr || size <= 0)
        return {};
    return { bytes, static_cast<size_t>(size), true };
}

// The pixel size of the picture, 0 x 0 when it has no bytes or they are no PNG, JPEG or GIF image. Embedded
// resources never move, so they are decoded through the image cache; a data block is decoded directly,
// because the cache knows images by their address alone and a block freed and allocated again for another
// picture would get the old picture's size.
juce::Point<int> vpictureSize(const VPictureBytes& picture)
{
    if (picture.bytes == nullptr || picture.size == 0)
        return {};
    const auto image = picture.fromResource
                           ? juce::ImageCache::getFromMemory(picture.bytes, static_cast<int>(picture.size))
                           : juce::ImageFileFormat::loadFrom(picture.bytes, picture.size);
    if (! image.isValid())
        return {};
    return { image.getWidth(), image.getHeight() };
}

// A name made fit to be part of a file name: no folder separators, no characters that a file system refuses,
// no control characters. Picture names come from resources and from the user's picture files; the base name
// from the target the user chose.
juce::String vsafeFileNamePart(const juce::String& name)
{
    juce::String safe;
    safe.preallocateBytes(name.getNumBytesAsUTF8());
    for (auto pointer = name.getCharPointer(); ! pointer.isEmpty();)
    {
        const auto character = pointer.getAndAdvance();
        if (visControlCharacter(character) || juce::CharPointer_ASCII("<>:\"/\\|?*").indexOf(character) >= 0)
            safe += '_';
        else
            safe += character;
    }
    return safe;
}

void vresetBetweenSaves()
{
    auto& state = vwriterState();
    VDXFDocWriter::VclearImageList();
    state.pendingPictures.clear();
    state.nextLeftEdge = vfirstLeftEdge;
}

bool vwriteDrawing(juce::OutputStream& fileStream, const juce::Array<VBaseObject*>& documents)
{
    auto& state = vwriterState();
    VCheckedStream stream(fileStream);
    VDXFStreamDrawing drawing(stream);

    for (const auto* name : vleadingTemplates)
        if (! vcopyTemplate(stream, name))
            return false;

    if (! VDXFDocWriter::VwriteEntitiesSectionStart(stream))
        return false;

    int32_t handle = vfirstHandle;
    for (auto* object : documents)
    {
        const auto* document = dynamic_cast<const VDXFDocument*>(object);
        if (document == nullptr)
            continue;
        const auto size = document->VgetDXFDocumentSize();
        const juce::Point<int> origin { state.nextLeftEdge, vdocumentTop };
        // A document that answers false has stopped its own drawing; the others still follow. A write that
        // failed on the way ends the save.
        object->VwriteDXF(drawing, origin, size, &handle);
        if (stream.hasFailed())
            return false;
        state.nextLeftEdge = origin.x + vdocumentGap + size.x;
    }

    return VDXFDocWriter::VwriteEndSection(stream) && vcopyTemplate(stream, vobjectsTemplate)
           && VDXFDocWriter::VwriteImageDefinitions(stream) && VDXFDocWriter::VwriteEndSection(stream)
           && VDXFDocWriter::VwriteEOF(stream) && ! stream.hasFailed();
}
} // namespace

// --- saving ---------------------------------------------------------------------------------------------------

bool VDXFDocWriter::VsaveDXF(const juce::Array<VBaseObject*>& documents, const juce::File& target)
{
    VDXFRenderedFile rendered;
    return VrenderDXF(documents, target, rendered) && VwriteRenderedDXF(rendered);
}

bool VDXFDocWriter::VrenderDXF(const juce::Array<VBaseObject*>& documents, const juce::File& target,
                               VDXFRenderedFile& rendered)
{
    rendered = {};
    if (documents.isEmpty())
        return false;

    auto& state = vwriterState();
    vresetBetweenSaves(); // whatever an earlier save left behind
    const auto targetPath = target.getFullPathName();
    state.outputFolder = vgetFolderPart(targetPath);
    state.baseName = vsafeFileNamePart(vgetFileBaseName(targetPath));
    state.documentOrigin = {};

    juce::MemoryOutputStream text;
    const bool drawn = vwriteDrawing(text, documents);
    if (drawn)
    {
        rendered.target = target;
        rendered.text = text.getMemoryBlock();
        rendered.imageFolder = state.outputFolder + state.baseName + "_images";
        // Copied: a picture's own bytes belong to the object that drew it.
        for (const auto& picture : state.pendingPictures)
            rendered.pictures.push_back({ picture.fileName, juce::MemoryBlock(picture.bytes, picture.size) });
    }

    vresetBetweenSaves();
    return drawn;
}

bool VDXFDocWriter::VwriteRenderedDXF(const VDXFRenderedFile& rendered, const VExportCancelFlag* cancelled)
{
    if (rendered.target == juce::File()
        || ! vwriteBytesToFile(rendered.text.getData(), rendered.text.getSize(),
                               rendered.target.getParentDirectory().getFullPathName(), rendered.target.getFileName(),
                               cancelled))
        return false;

    // The pictures go into their folder only once the drawing is in place, so a failed or cancelled save changes
    // nothing; after that they all follow (the drawing refers to them), every one tried.
    bool allWritten = true;
    for (const auto& picture : rendered.pictures)
    {
        if (! vwriteBytesToFile(picture.bytes.getData(), picture.bytes.getSize(), rendered.imageFolder,
                                picture.fileName))
        {
            VDEBUG_LOG(error, "VDXFDocWriter::VsaveDXF: Cannot write image file: " + rendered.imageFolder + "/"
                                  + picture.fileName);
            allWritten = false;
        }
    }
    return allWritten;
}

bool VDXFDocWriter::VsaveDXFPerDocument(const juce::Array<VBaseObject*>& documents, const juce::StringArray& folders,
                                        const juce::StringArray& fileNames)
{
    if (documents.size() != folders.size() || documents.size() != fileNames.size())
        return false;

    bool allSaved = true;
    for (int index = 0; index < documents.size(); ++index)
    {
        auto* document = documents.getUnchecked(index);
        if (dynamic_cast<const VDXFDocument*>(document) == nullptr)
            continue;
        const auto& folder = folders[index];
        const auto target = juce::File::isAbsolutePath(folder) ? juce::File(folder).getChildFile(fileNames[index])
                                                               : juce::File();
        if (! VsaveDXF(juce::Array<VBaseObject*> { document }, target))
            allSaved = false;
    }
    return allSaved;
}

// --- lines ------------------------------------------------------------------------------------------------------

bool VDXFDocWriter::VwriteStringLine(juce::OutputStream& stream, const juce::String& text)
{
    return vwriteLine(stream, vplainLineText(text));
}

bool VDXFDocWriter::VwriteIntLine(juce::OutputStream& stream, int64_t value)
{
    return vwriteLine(stream, std::to_string(value));
}

bool VDXFDocWriter::VwriteFloatLine(juce::OutputStream& stream, float value)
{
    return vwriteLine(stream, vformatGeneral(static_cast<double>(value)));
}

bool VDXFDocWriter::VwriteEscapedText(juce::OutputStream& stream, const juce::String& text)
{
    if (! stream.write("\r\n", 2))
        return false;
    // One write per character, as the text is long only when the user made it so.
    std::string escape;
    for (auto pointer = text.getCharPointer(); ! pointer.isEmpty();)
    {
        auto character = pointer.getAndAdvance();
        escape.clear();
        if (visControlCharacter(character))
            character = ' ';
        else if (character == '\\' || character == '{' || character == '}')
            vappendUnicodeEscape(escape, '\\'); // MTEXT's own escape: the character shows as typed
        vappendUnicodeEscape(escape, character);
        if (! stream.write(escape.data(), escape.size()))
            return false;
    }
    return true;
}

bool VDXFDocWriter::VwriteEntitiesSectionStart(juce::OutputStream& stream)
{
    return vgroup(stream, 0, "SECTION") && vgroup(stream, 2, "ENTITIES");
}

bool VDXFDocWriter::VwriteEndSection(juce::OutputStream& stream)
{
    return vgroup(stream, 0, "ENDSEC");
}

bool VDXFDocWriter::VwriteEOF(juce::OutputStream& stream)
{
    return vgroup(stream, 0, "EOF");
}

// --- pictures ---------------------------------------------------------------------------------------------------

VDXFImageEntry* VDXFDocWriter::VaddImageName(const juce::String& name, int32_t* handle)
{
    if (handle == nullptr)
        return nullptr;
    auto& images = vwriterState().images;
    for (auto* entry : images)
        if (entry->name.equalsIgnoreCase(name))
            return entry;
    auto* entry = images.add(new VDXFImageEntry());
    entry->name = name;
    entry->handle = (*handle)++;
    return entry;
}

bool VDXFDocWriter::VwriteImageDefinitions(juce::OutputStream& stream)
{
    auto& state = vwriterState();
    for (const auto* entry : state.images)
    {
        const auto picture = vpictureBytes(*entry);
        if (picture.bytes == nullptr)
            continue; // no bytes: no definition and no file; its IMAGE entities keep the handle
        const auto size = vpictureSize(picture);
        const auto fileName = vsafeFileNamePart(entry->name) + ".png";
        const auto relativePath = ".\\" + state.baseName + "_images\\" + fileName;
        if (! VwriteImageDef(stream, size.x, size.y, relativePath, *entry))
            return false;
        state.pendingPictures.push_back({ picture.bytes, picture.size, fileName });
    }
    return true;
}

bool VDXFDocWriter::VwriteImageDef(juce::OutputStream& stream, int32_t pixelWidth, int32_t pixelHeight,
                                   const juce::String& relativePath, const VDXFImageEntry& entry)
{
    return vgroup(stream, 0, "IMAGEDEF") && vgroupInt(stream, 5, entry.handle)
           && vgroup(stream, 100, "AcDbRasterImageDef") && VwriteIntLine(stream, 1)
           && VwriteStringLine(stream, relativePath) && vgroupInt(stream, 10, pixelWidth)
           && vgroupInt(stream, 20, pixelHeight) && vgroup(stream, 280, "1");
}

void VDXFDocWriter::VclearImageList()
{
    vwriterState().images.clear();
}

// --- the document being drawn -------------------------------------------------------------------------------------

void VDXFDocWriter::VsetDocumentOrigin(juce::Point<int> origin) noexcept
{
    vwriterState().documentOrigin = origin;
}

juce::Point<int> VDXFDocWriter::VgetDocumentOrigin() noexcept
{
    return vwriterState().documentOrigin;
}

// --- entities -------------------------------------------------------------------------------------------------------

bool VDXFDocWriter::VwriteLine(juce::OutputStream& stream, int32_t* handle, int32_t x1, int32_t y1, int32_t x2,
                               int32_t y2, uint32_t colour)
{
    return vwriteEntityHead(stream, handle, "LINE", "AcDbLine", colour) && vgroupInt(stream, 10, x1)
           && vgroupInt(stream, 20, y1) && vgroupInt(stream, 11, x2) && vgroupInt(stream, 21, y2);
}

bool VDXFDocWriter::VwritePolyline(juce::OutputStream& stream, int32_t* handle, juce::Array<juce::Point<int>> points,
                                   uint32_t colour)
{
    if (! (vwriteEntityHead(stream, handle, "LWPOLYLINE", "AcDbPolyline", colour)
           && vgroupInt(stream, 90, points.size())))
        return false;
    for (const auto& point : points)
        if (! (vgroupInt(stream, 10, point.x) && vgroupInt(stream, 20, point.y)))
            return false;
    return true;
}

bool VDXFDocWriter::VwriteRoundedRectangle(juce::OutputStream& stream, int32_t* handle, int32_t x, int32_t y,
                                           int32_t width, int32_t height, uint16_t cornerRadius, uint32_t colour)
{
    const int32_t r = cornerRadius;
    const int32_t right = x + width;
    const int32_t bottom = y - height;
    if (! (vwriteEntityHead(stream, handle, "LWPOLYLINE", "AcDbPolyline", colour)
           && vgroupInt(stream, 90, r > 0 ? 8 : 4) && vgroup(stream, 70, "1") && vgroup(stream, 43, "0.0")))
        return false;

    const auto vertex = [&stream](int32_t vx, int32_t vy)
    { return vgroupInt(stream, 10, vx) && vgroupInt(stream, 20, vy); };
    // A corner: the vertex where its arc starts, the bulge of the arc, the vertex where it ends.
    const auto corner = [&](int32_t startX, int32_t startY, int32_t endX, int32_t endY)
    { return vertex(startX, startY) && vgroup(stream, 42, vquarterArcBulge) && vertex(endX, endY); };

    if (r == 0)
        return vertex(x, y) && vertex(right, y) && vertex(right, bottom) && vertex(x, bottom);
    return corner(x, y - r, x + r, y) && corner(right - r, y, right, y - r)
           && corner(right, bottom + r, right - r, bottom) && corner(x + r, bottom, x, bottom + r);
}

bool VDXFDocWriter::VwriteEllipse(juce::OutputStream& stream, int32_t* handle, int32_t width, int32_t height,
                                  uint32_t colour, int32_t x, int32_t y)
{
    const auto geometry = vellipseGeometry(width, height, x, y);
    return vwriteEntityHead(stream, handle, "ELLIPSE", "AcDbEllipse", colour)
           && vgroupFloat(stream, 10, geometry.centreX) && vgroupFloat(stream, 20, geometry.centreY)
           && vwriteMajorAxisAndRatio(stream, geometry) && vgroup(stream, 41, "0") && vgroup(stream, 42, vfullTurn);
}

bool VDXFDocWriter::VwriteText(juce::OutputStream& stream, int32_t* handle, const juce::String& text,
                               int32_t boxWidth, int32_t boxHeight, float textHeight, int32_t attachment,
                               uint32_t colour, int32_t x, int32_t y)
{
    if (attachment != 5 && attachment != 6)
        attachment = 4;
    const int32_t insertionX = attachment == 4 ? x : attachment == 5 ? x + boxWidth / 2 : x + boxWidth;
    return vwriteEntityHead(stream, handle, "MTEXT", "AcDbMText", colour) && vgroupInt(stream, 10, insertionX)
           && vgroupInt(stream, 20, y - boxHeight / 2) && vgroupFloat(stream, 40, textHeight)
           && vgroupInt(stream, 41, boxWidth) && vgroupInt(stream, 71, attachment) && vgroup(stream, 72, "1")
           && VwriteIntLine(stream, 1) && VwriteEscapedText(stream, text) && vgroup(stream, 73, "1")
           && vgroup(stream, 44, "1.0");
}

bool VDXFDocWriter::VwritePolygonHatch(juce::OutputStream& stream, int32_t* handle, int32_t width, int32_t height,
                                       bool pointsLeft, uint32_t colour, int32_t x, int32_t y)
{
    const auto left = static_cast<float>(x);
    const auto right = static_cast<float>(x + width);
    const auto top = static_cast<float>(y);
    const auto bottom = static_cast<float>(y - height);
    const auto middle = static_cast<float>(y) - static_cast<float>(height) * 0.5f;

    const juce::Point<float> p0 = pointsLeft ? juce::Point<float> { left, middle } : juce::Point<float> { left, top };
    const juce::Point<float> p1 = pointsLeft ? juce::Point<float> { right, bottom } : juce::Point<float> { right, middle };
    const juce::Point<float> p2 = pointsLeft ? juce::Point<float> { right, top } : juce::Point<float> { left, bottom };

    return vwriteHatchHead(stream, handle, colour, 3) && vwriteLineEdge(stream, p0, p1)
           && vwriteLineEdge(stream, p1, p2) && vwriteLineEdge(stream, p2, p0) && vgroup(stream, 97, "0")
           && vwriteHatchTail(stream, "0", "1");
}

bool VDXFDocWriter::VwriteRoundedRectangleHatch(juce::OutputStream& stream, int32_t* handle, int32_t x, int32_t y,
                                                int32_t width, int32_t height, uint16_t cornerRadius,
                                                uint32_t colour)
{
    const int32_t r = cornerRadius;
    const int32_t right = x + width;
    const int32_t bottom = y - height;

    // The arcs run clockwise around the rectangle; each starts where the one before ended, 180 to 270, 270 to
    // 360, 360 to 450, and then, after 450, 90 to 180.
    int32_t startAngle = 180;
    const auto arc = [&](int32_t centreX, int32_t centreY)
    {
        const int32_t endAngle = startAngle + 90;
        const bool written = vgroup(stream, 72, "2") && vgroupInt(stream, 10, centreX)
                             && vgroupInt(stream, 20, centreY) && vgroupInt(stream, 40, r)
                             && vgroupInt(stream, 50, startAngle) && vgroupInt(stream, 51, endAngle)
                             && vgroup(stream, 73, "0");
        startAngle = endAngle == 450 ? 90 : endAngle;
        return written;
    };
    const auto side = [&stream](int32_t x1, int32_t y1, int32_t x2, int32_t y2)
    {
        return vgroup(stream, 72, "1") && vgroupInt(stream, 10, x1) && vgroupInt(stream, 20, y1)
               && vgroupInt(stream, 11, x2) && vgroupInt(stream, 21, y2);
    };

    return vwriteHatchHead(stream, handle, colour, 8) && arc(x + r, y - r) && side(x + r, y, right - r, y)
           && arc(right - r, y - r) && side(right, y - r, right, bottom + r) && arc(right - r, bottom + r)
           && side(right - r, bottom, x + r, bottom) && arc(x + r, bottom + r) && side(x, bottom + r, x, y - r)
           && vgroup(stream, 97, "0") && vwriteHatchTail(stream, "0", "1");
}

bool VDXFDocWriter::VwriteEllipseHatch(juce::OutputStream& stream, int32_t* handle, int32_t ellipseHandle,
                                       int32_t width, int32_t height, uint32_t colour, int32_t x, int32_t y)
{
    const auto geometry = vellipseGeometry(width, height, x, y);
    return vwriteHatchHead(stream, handle, colour, 1) && vgroup(stream, 72, "3")
           && vgroupFloat(stream, 10, geometry.centreX) && vgroupFloat(stream, 20, geometry.centreY)
           && vwriteMajorAxisAndRatio(stream, geometry) && vgroup(stream, 50, "0.0") && vgroup(stream, 51, "360")
           && vgroup(stream, 73, "1") && vgroup(stream, 97, "1") && vgroupInt(stream, 330, ellipseHandle)
           && vwriteHatchTail(stream, "1", "0");
}

bool VDXFDocWriter::VwriteImage(juce::OutputStream& stream, int32_t* handle, int32_t boxWidth,
                                const VDXFImageEntry& entry, int32_t x, int32_t y)
{
    if (handle == nullptr)
        return false;
    const auto size = vpictureSize(vpictureBytes(entry));
    const auto pixelWidth = static_cast<float>(size.x);
    const auto pixelHeight = static_cast<float>(size.y);
    const float scale = size.x > 0 ? std::min(1.0f, static_cast<float>(boxWidth) / pixelWidth) : 1.0f;
    const float insertionX = static_cast<float>(x) + (static_cast<float>(boxWidth) - pixelWidth * scale) * 0.5f;
    const float insertionY = static_cast<float>(y) - pixelHeight * scale;

    const auto imageHandle = (*handle)++;
    return vgroup(stream, 0, "IMAGE") && vgroupInt(stream, 5, imageHandle) && vgroup(stream, 100, "AcDbEntity")
           && vgroup(stream, 100, "AcDbRasterImage") && vgroupFloat(stream, 10, insertionX)
           && vgroupFloat(stream, 20, insertionY) && vgroupFloat(stream, 11, scale) && vgroup(stream, 21, "0.0")
           && vgroup(stream, 31, "0.0") && vgroup(stream, 12, "0.0") && vgroupFloat(stream, 22, scale)
           && vgroup(stream, 32, "0.0") && vgroupInt(stream, 13, size.x) && vgroupInt(stream, 23, size.y)
           && vgroupInt(stream, 340, entry.handle) && vgroup(stream, 71, "1") && vgroup(stream, 14, "0")
           && vgroup(stream, 24, "0") && vgroupInt(stream, 14, size.x) && vgroupInt(stream, 24, size.y);
}

// --- resources ---------------------------------------------------------------------------------------------------------

VDXFDocWriter::ResourceLookup VDXFDocWriter::VsetResourceLookup(ResourceLookup lookup) noexcept
{
    auto& state = vwriterState();
    const auto previous = state.lookup;
    state.lookup = lookup != nullptr ? lookup : &vgetNamedResource;
    return previous;
}
