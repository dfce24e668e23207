#pragma once

#include "core/drawing/VDXFDrawing.h"
#include "core/object/VBaseObject.h"
#include "core/resources/VNamedResource.h"
#include "export/dxf/VDXFDocWriter.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>
#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

// Fakes and helpers shared by the DXF writer tests.

/** One group of a DXF text: its code and its value line. */
struct VDXFGroup
{
    int code = 0;
    juce::String value;

    bool operator==(const VDXFGroup& other) const { return code == other.code && value == other.value; }
};

inline std::ostream& operator<<(std::ostream& stream, const VDXFGroup& group)
{
    return stream << group.code << " '" << group.value.toStdString() << "'";
}

namespace juce
{
// Readable failure messages for lists of values.
inline void PrintTo(const StringArray& values, std::ostream* stream)
{
    *stream << "[" << values.joinIntoString("|").toStdString() << "]";
}
} // namespace juce

/** The groups of a DXF text whose lines end in LF or CR LF. A text that starts with a line break (what an
    entity operation writes, and every template but the first) loses that first empty line. */
inline std::vector<VDXFGroup> vparseGroups(juce::String text)
{
    if (text.startsWith("\r\n"))
        text = text.substring(2);
    else if (text.startsWith("\n"))
        text = text.substring(1);
    juce::StringArray lines;
    lines.addTokens(text, "\n", "");
    std::vector<VDXFGroup> groups;
    for (int index = 0; index + 1 < lines.size(); index += 2)
        groups.push_back({ lines[index].trimCharactersAtEnd("\r").getIntValue(), lines[index + 1].trimCharactersAtEnd("\r") });
    return groups;
}

/** The values of every group with this code, in order. */
inline juce::StringArray vvaluesOf(const std::vector<VDXFGroup>& groups, int code)
{
    juce::StringArray values;
    for (const auto& group : groups)
        if (group.code == code)
            values.add(group.value);
    return values;
}

/** The groups of each entity (from its 0 group up to the next one) of a given type. */
inline std::vector<std::vector<VDXFGroup>> ventitiesOf(const std::vector<VDXFGroup>& groups, const juce::String& type)
{
    std::vector<std::vector<VDXFGroup>> entities;
    bool inside = false;
    for (const auto& group : groups)
    {
        if (group.code == 0)
        {
            inside = group.value == type;
            if (inside)
                entities.emplace_back();
        }
        if (inside)
            entities.back().push_back(group);
    }
    return entities;
}

/** A PNG file of the given size in memory. */
inline juce::MemoryBlock vmakePng(int width, int height)
{
    juce::Image image(juce::Image::ARGB, width, height, true);
    image.clear(image.getBounds(), juce::Colours::orange);
    juce::MemoryBlock block;
    juce::MemoryOutputStream stream(block, false);
    juce::PNGImageFormat().writeImageToStream(image, stream);
    stream.flush();
    return block;
}

/** A document for the writer: an object of the object base that also tells its size. Its own entities are
    whatever the test's drawing function writes into the writer's drawing; it records the origins and extents it
    was drawn with. */
class VFakeDocument : public VBaseObject, public VDXFDocument
{
public:
    using Drawing = std::function<bool(VDXFDrawing&, juce::Point<int> origin, int32_t* handle)>;

    VFakeDocument(int width, int height, Drawing drawingToWrite = {})
        : size(width, height), drawing(std::move(drawingToWrite))
    {
    }

    juce::Point<int> VgetDXFDocumentSize() const override { return size; }

    bool VwriteDXFEntities(VDXFDrawing& target, juce::Point<int> origin, juce::Point<int> extent,
                           int32_t* handle) const override
    {
        origins.push_back(origin);
        extents.push_back(extent);
        return drawing == nullptr || drawing(target, origin, handle);
    }

    juce::Point<int> size;
    Drawing drawing;
    mutable std::vector<juce::Point<int>> origins;
    mutable std::vector<juce::Point<int>> extents;
};

/** Serves the writer's resources for a test: the embedded ones, except the names the test hides, and the
    pictures the test adds. Installed for the life of the object. */
class VScopedDXFResources
{
public:
    VScopedDXFResources() { previous = VDXFDocWriter::VsetResourceLookup(&lookup); }
    ~VScopedDXFResources()
    {
        VDXFDocWriter::VsetResourceLookup(previous);
        added().clear();
        hidden().clear();
    }

    void add(const std::string& name, const juce::MemoryBlock& bytes) { added()[name] = bytes; }
    void hide(const std::string& name) { hidden().insert(name); }
    void show(const std::string& name) { hidden().erase(name); }

    /** The embedded bytes of a resource as text (empty when it does not exist). */
    static juce::String embeddedText(const char* name)
    {
        int32_t size = 0;
        const char* bytes = vgetNamedResource(name, size);
        return bytes == nullptr ? juce::String() : juce::String::fromUTF8(bytes, size);
    }

private:
    static std::map<std::string, juce::MemoryBlock>& added()
    {
        static std::map<std::string, juce::MemoryBlock> pictures;
        return pictures;
    }

    static std::set<std::string>& hidden()
    {
        static std::set<std::string> names;
        return names;
    }

    static const char* lookup(const char* name, int32_t& size)
    {
        size = 0;
        if (name == nullptr || hidden().count(name) != 0)
            return nullptr;
        if (const auto found = added().find(name); found != added().end())
        {
            size = static_cast<int32_t>(found->second.getSize());
            return static_cast<const char*>(found->second.getData());
        }
        return vgetNamedResource(name, size);
    }

    VDXFDocWriter::ResourceLookup previous = nullptr;

    JUCE_DECLARE_NON_COPYABLE(VScopedDXFResources)
};
