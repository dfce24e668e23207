#include "core/util/VDocumentTextParser.h"

#include "core/log/VDebugLog.h"

#include <expat.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace
{
/** The bytes handed to expat at a time. */
constexpr size_t vparsedPieceBytes = 1024 * 1024;

/** The longest tag: a start tag holding values up to their limit, and the rest of its attributes. */
constexpr int64_t vmaximumTagBytes = 2 * vmaximumValueBytes;

/** The most attributes an element is given one by one; see vmakeElementWithManyAttributes. */
constexpr size_t vattributesAddedOneByOne = 64;

/** Whether a well-formed UTF-8 sequence (Unicode's table of well-formed byte sequences) starts at the bytes.
    Expat decides what it accepts; this only names the reason of a token it refused. */
bool vstartsWellFormedUtf8(const uint8_t* bytes, size_t available)
{
    if (available == 0)
        return false;
    const uint8_t lead = bytes[0];
    if (lead < 0x80)
        return true;

    size_t length = 0;
    uint8_t low = 0x80;
    uint8_t high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
    {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : low;   // no overlong form
        high = lead == 0xED ? 0x9F : high; // no surrogate
    }
    else if (lead >= 0xF0 && lead <= 0xF4)
    {
        length = 4;
        low = lead == 0xF0 ? 0x90 : low;   // no overlong form
        high = lead == 0xF4 ? 0x8F : high; // nothing beyond U+10FFFF
    }
    else
        return false; // a continuation byte, C0, C1 or F5 to FF

    if (available < length || bytes[1] < low || bytes[1] > high)
        return false;
    return std::all_of(bytes + 2, bytes + length, [](uint8_t byte) { return (byte & 0xC0) == 0x80; });
}

/** Whether the text holds more than white space as JUCE's parser judges it (it keeps only such text). */
bool vholdsMoreThanWhitespace(const std::string& text)
{
    const bool onlyAsciiWhitespace = std::all_of(text.begin(), text.end(), [](char character) {
        return character == ' ' || (character >= 9 && character <= 13);
    });
    return ! onlyAsciiWhitespace
           && juce::String::fromUTF8(text.data(), static_cast<int>(text.size())).containsNonWhitespaceChars();
}

/** JUCE's tree adds an attribute by walking every attribute before it, so thousands on one element (a
    panel's value texts, or a hostile file) would take quadratic time, where JUCE's own parser appends them.
    An element with many attributes is therefore built by that parser from a start tag written here out of
    what expat read and checked (values escaped), never from the document's text. Null when the tree cannot
    hold the names as expat read them. */
std::unique_ptr<juce::XmlElement> vmakeElementWithManyAttributes(const XML_Char* name, const XML_Char** attributes,
                                                                 size_t attributeCount)
{
    std::string tag = "<";
    tag += name;
    for (const XML_Char** attribute = attributes; *attribute != nullptr; attribute += 2)
    {
        tag += ' ';
        tag += attribute[0];
        tag += "=\"";
        for (const char* character = attribute[1]; *character != 0; ++character)
        {
            switch (*character)
            {
                case '&': tag += "&amp;"; break;
                case '"': tag += "&quot;"; break;
                case '<': tag += "&lt;"; break;
                default: tag += *character; break;
            }
        }
        tag += '"';
    }
    tag += "/>";

    juce::XmlDocument document(juce::String::fromUTF8(tag.data(), static_cast<int>(tag.size())));
    auto element = document.getDocumentElement();
    if (element == nullptr || element->getNumAttributes() != static_cast<int>(attributeCount)
        || element->getTagName() != juce::String::fromUTF8(name))
        return nullptr;
    return element;
}

/** One parse: an expat parser whose handlers build the element tree, stopped at the first fault. Elements are
    kept on explicit stacks while they are open, so neither the parse nor the building recurses. */
class VDocumentReader
{
public:
    explicit VDocumentReader(VDocumentTypeDeclarations declarations)
        : parser(XML_ParserCreate("UTF-8")), acceptedDeclarations(declarations)
    {
        if (parser == nullptr)
            return;
        XML_SetUserData(parser, this);
        XML_SetElementHandler(parser, vstartElement, vendElement);
        XML_SetCharacterDataHandler(parser, vcharacters);
        XML_SetCdataSectionHandler(parser, vstartCdata, vendCdata);
        XML_SetStartDoctypeDeclHandler(parser, vstartDocumentType);
        XML_SetEntityDeclHandler(parser, ventityDeclaration);
        XML_SetSkippedEntityHandler(parser, vskippedEntity);
        // No external entity handler and no parameter entity parsing: nothing the document names is loaded.
    }

    ~VDocumentReader()
    {
        if (parser != nullptr)
            XML_ParserFree(parser);
    }

    /** Parses the next bytes; false once the parse has ended, by a fault or by the root's end tag. */
    bool vparse(const char* bytes, size_t size, bool last)
    {
        while (! ended)
        {
            const size_t piece = std::min<size_t>(size, vparsedPieceBytes);
            const bool lastPiece = last && piece == size;
            if (parser == nullptr || XML_Parse(parser, bytes, static_cast<int>(piece), lastPiece) != XML_STATUS_OK)
                ended = true;
            bytes += piece;
            size -= piece;
            parsedBytes += static_cast<int64_t>(piece);
            // Expat holds a tag until its end has come: one that is still open this far on is refused here,
            // long before a hostile value of hundreds of megabytes has been scanned to its end.
            if (! ended && parsedBytes - static_cast<int64_t>(XML_GetCurrentByteIndex(parser)) > vmaximumTagBytes)
            {
                vfailOverLimit("a tag of more than " + juce::String(vmaximumTagBytes) + " bytes");
                ended = true;
            }
            if (size == 0)
                break;
        }
        return ! ended;
    }

    /** The root once every byte was parsed; otherwise null and the reason. The function gives up to four bytes
        of the input from a byte index, to tell invalid UTF-8 from other faults. */
    std::unique_ptr<juce::XmlElement> vfinish(juce::String* reason,
                                              const std::function<std::string(int64_t)>& bytesAt)
    {
        if (rootComplete)
            return std::move(root);
        if (reason != nullptr)
            *reason = vdescribeFault(bytesAt);
        return nullptr;
    }

private:
    struct OpenElement
    {
        std::unique_ptr<juce::XmlElement> element;
        size_t firstChild = 0; // its children's first index in finishedChildren
    };

    static VDocumentReader& vreaderOf(void* userData) { return *static_cast<VDocumentReader*>(userData); }

    bool vstopped() const noexcept { return ! failure.isEmpty() || rootComplete; }

    void vfail(const juce::String& why)
    {
        if (vstopped())
            return;
        failure = why;
        failureLine = static_cast<int64_t>(XML_GetCurrentLineNumber(parser));
        failureColumn = static_cast<int64_t>(XML_GetCurrentColumnNumber(parser));
        XML_StopParser(parser, XML_FALSE);
    }

    juce::String vdescribeFault(const std::function<std::string(int64_t)>& bytesAt) const
    {
        if (parser == nullptr)
            return "out of memory";
        auto why = failure;
        auto line = failureLine;
        auto column = failureColumn;
        if (why.isEmpty())
        {
            const auto code = XML_GetErrorCode(parser);
            line = static_cast<int64_t>(XML_GetCurrentLineNumber(parser));
            column = static_cast<int64_t>(XML_GetCurrentColumnNumber(parser));
            why = XML_ErrorString(code);
            if (code == XML_ERROR_INVALID_TOKEN || code == XML_ERROR_PARTIAL_CHAR)
            {
                const auto bytes = bytesAt(static_cast<int64_t>(XML_GetCurrentByteIndex(parser)));
                if (! bytes.empty() && ! vstartsWellFormedUtf8(reinterpret_cast<const uint8_t*>(bytes.data()),
                                                               bytes.size()))
                    why = "invalid UTF-8";
            }
        }
        return why + " at line " + juce::String(line) + ", column " + juce::String(column + 1);
    }

    /** The identifier of an element or attribute name; null, with the parse stopped, when the name would be
        one distinct name more than a document may have. A document repeats few names many times; each is
        looked up in JUCE's pool of names once per parse. */
    const juce::Identifier* vnamed(const XML_Char* name)
    {
        const std::string_view text(name);
        const auto known = names.find(text);
        if (known != names.end())
            return &known->second;
        if (names.size() >= static_cast<size_t>(vmaximumDistinctNames))
        {
            vfailOverLimit("more than " + juce::String(vmaximumDistinctNames) + " distinct element and attribute names");
            return nullptr;
        }
        return &names.emplace(std::string(text), juce::Identifier(juce::String::fromUTF8(name, static_cast<int>(text.size()))))
                    .first->second;
    }

    /** Stops the parse for a document beyond one of the limits, and names it in the log: such a document is
        hostile or broken, never one the console wrote. */
    void vfailOverLimit(const juce::String& why)
    {
        vfail(why);
        VDEBUG_LOG(warning, "VDocumentReader::vparse: document refused, " + why + " (line "
                                + juce::String(failureLine) + ")");
    }

    /** The text gathered since the last tag becomes a text element of the open element, as JUCE keeps it. */
    void vflushText()
    {
        if (! pendingText.empty() && ! openElements.empty() && vholdsMoreThanWhitespace(pendingText))
            finishedChildren.push_back(vmakeTextElement(pendingText));
        pendingText.clear();
    }

    static std::unique_ptr<juce::XmlElement> vmakeTextElement(const std::string& text)
    {
        return std::unique_ptr<juce::XmlElement>(
            juce::XmlElement::createTextElement(juce::String::fromUTF8(text.data(), static_cast<int>(text.size()))));
    }

    static void XMLCALL vstartElement(void* userData, const XML_Char* name, const XML_Char** attributes)
    {
        auto& reader = vreaderOf(userData);
        if (reader.vstopped())
            return;
        if (static_cast<int32_t>(reader.openElements.size()) >= vmaximumDocumentDepth)
        {
            reader.vfail("elements nested deeper than " + juce::String(vmaximumDocumentDepth) + " levels");
            return;
        }
        reader.vflushText();

        size_t attributeCount = 0;
        while (attributes[2 * attributeCount] != nullptr)
            ++attributeCount;
        if (attributeCount > static_cast<size_t>(vmaximumAttributesPerElement))
        {
            reader.vfailOverLimit("an element with " + juce::String(static_cast<juce::int64>(attributeCount))
                                  + " attributes, more than " + juce::String(vmaximumAttributesPerElement));
            return;
        }
        for (const XML_Char** attribute = attributes; *attribute != nullptr; attribute += 2)
        {
            const auto valueBytes = static_cast<int64_t>(std::strlen(attribute[1]));
            if (valueBytes > vmaximumValueBytes)
            {
                reader.vfailOverLimit("an attribute value of " + juce::String(valueBytes) + " bytes, more than "
                                      + juce::String(vmaximumValueBytes));
                return;
            }
        }
        // Every name is counted before it is used, so that no name beyond the limit reaches the pool.
        const auto* elementName = reader.vnamed(name);
        if (elementName == nullptr)
            return;
        std::unique_ptr<juce::XmlElement> element;
        if (attributeCount <= vattributesAddedOneByOne)
        {
            element = std::make_unique<juce::XmlElement>(*elementName);
            for (const XML_Char** attribute = attributes; *attribute != nullptr; attribute += 2)
            {
                const auto* attributeName = reader.vnamed(attribute[0]);
                if (attributeName == nullptr)
                    return;
                element->setAttribute(*attributeName, juce::String::fromUTF8(attribute[1]));
            }
        }
        else
        {
            for (const XML_Char** attribute = attributes; *attribute != nullptr; attribute += 2)
                if (reader.vnamed(attribute[0]) == nullptr)
                    return;
            element = vmakeElementWithManyAttributes(name, attributes, attributeCount);
            if (element == nullptr)
            {
                reader.vfail("attribute names that the element tree cannot hold");
                return;
            }
        }
        reader.openElements.push_back({ std::move(element), reader.finishedChildren.size() });
    }

    static void XMLCALL vendElement(void* userData, const XML_Char*)
    {
        auto& reader = vreaderOf(userData);
        if (reader.vstopped())
            return;
        reader.vflushText();

        // Children are prepended from the last one on: each prepend is one step, where an append would walk
        // the whole list of children before it.
        auto closed = std::move(reader.openElements.back());
        reader.openElements.pop_back();
        auto& children = reader.finishedChildren;
        for (size_t index = children.size(); index > closed.firstChild; --index)
            closed.element->prependChildElement(children[index - 1].release());
        children.resize(closed.firstChild);

        if (reader.openElements.empty())
        {
            // The root is complete; what follows it is not read.
            reader.root = std::move(closed.element);
            reader.rootComplete = true;
            XML_StopParser(reader.parser, XML_FALSE);
            return;
        }
        children.push_back(std::move(closed.element));
    }

    static void XMLCALL vcharacters(void* userData, const XML_Char* text, int length)
    {
        auto& reader = vreaderOf(userData);
        if (reader.vstopped())
            return;
        auto& gathered = reader.inCdata ? reader.cdataText : reader.pendingText;
        if (static_cast<int64_t>(gathered.size()) + length > vmaximumValueBytes)
        {
            reader.vfailOverLimit("a text of more than " + juce::String(vmaximumValueBytes) + " bytes");
            return;
        }
        gathered.append(text, static_cast<size_t>(length));
    }

    static void XMLCALL vstartCdata(void* userData)
    {
        auto& reader = vreaderOf(userData);
        if (reader.vstopped())
            return;
        reader.vflushText();
        reader.inCdata = true;
        reader.cdataText.clear();
    }

    static void XMLCALL vendCdata(void* userData)
    {
        auto& reader = vreaderOf(userData);
        if (reader.vstopped())
            return;
        reader.inCdata = false;
        // Each CDATA section is a text element of its own, even an empty one, as JUCE makes it.
        reader.finishedChildren.push_back(vmakeTextElement(reader.cdataText));
        reader.cdataText.clear();
    }

    static void XMLCALL vstartDocumentType(void* userData, const XML_Char*, const XML_Char*, const XML_Char*,
                                           int hasInternalSubset)
    {
        auto& reader = vreaderOf(userData);
        if (reader.acceptedDeclarations == VDocumentTypeDeclarations::refused)
            reader.vfail("document type declarations are not accepted");
        else if (hasInternalSubset != 0)
            reader.vfail("document type declarations with declarations of their own are not accepted");
    }

    static void XMLCALL ventityDeclaration(void* userData, const XML_Char*, int, const XML_Char*, int,
                                           const XML_Char*, const XML_Char*, const XML_Char*, const XML_Char*)
    {
        vreaderOf(userData).vfail("entity declarations are not accepted");
    }

    static void XMLCALL vskippedEntity(void* userData, const XML_Char* name, int)
    {
        vreaderOf(userData).vfail("reference to the undeclared entity \"" + juce::String::fromUTF8(name) + "\"");
    }

    struct VNameHash
    {
        using is_transparent = void;
        size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>()(text); }
    };

    XML_Parser parser = nullptr;
    const VDocumentTypeDeclarations acceptedDeclarations;
    std::unordered_map<std::string, juce::Identifier, VNameHash, std::equal_to<>> names;
    std::vector<OpenElement> openElements;
    std::vector<std::unique_ptr<juce::XmlElement>> finishedChildren; // closed, not yet given to their parent
    std::unique_ptr<juce::XmlElement> root;
    std::string pendingText;
    std::string cdataText;
    bool inCdata = false;
    bool rootComplete = false;
    bool ended = false;
    int64_t parsedBytes = 0;
    juce::String failure;
    int64_t failureLine = 0;
    int64_t failureColumn = 0;
};

/** Older consoles wrote the 3rd-party control element as "3RD_PARTY_CONTROL" and the control's flag as the
    attribute "3RD_PARTY", names XML does not allow (a name cannot begin with a digit), and their project and panel
    files hold them. They are read under the names the console writes today, "THIRD_PARTY_CONTROL" and
    "THIRD_PARTY", which the readers take as the same element and flag. Only names are renamed: the scan walks
    the tags, steps over quoted attribute values, comments, CDATA sections and declarations, and leaves every
    text and value as written. A tag holding both the older and today's attribute is left for the reader to refuse
    as a duplicate: no console wrote both. Null when the bytes hold no older name, so that a current file is
    parsed as it stands. */
std::unique_ptr<std::string> vrenameLegacyElementNames(const char* bytes, size_t size)
{
    struct Rename
    {
        std::string_view legacy;
        std::string_view current;
    };
    static constexpr Rename elementRename { "3RD_PARTY_CONTROL", "THIRD_PARTY_CONTROL" };
    static constexpr Rename attributeRename { "3RD_PARTY", "THIRD_PARTY" };
    static constexpr std::string_view separators = " \t\r\n";
    const std::string_view input(bytes, size);
    // Both older names hold this one: a current file costs one fast search and nothing else.
    if (input.find(attributeRename.legacy) == std::string_view::npos)
        return nullptr;

    const auto endsName = [&input](size_t after, std::string_view enders) {
        return after >= input.size() || enders.find(input[after]) != std::string_view::npos;
    };

    std::vector<std::pair<size_t, const Rename*>> renames;
    for (size_t position = input.find('<'); position != std::string_view::npos; position = input.find('<', position))
    {
        const std::string_view rest = input.substr(position);
        const auto skipPast = [&](std::string_view terminator) {
            const size_t found = input.find(terminator, position);
            return found == std::string_view::npos ? input.size() : found + terminator.size();
        };
        if (rest.starts_with("<!--"))
        {
            position = skipPast("-->");
            continue;
        }
        if (rest.starts_with("<![CDATA["))
        {
            position = skipPast("]]>");
            continue;
        }
        if (rest.starts_with("<?") || rest.starts_with("<!"))
        {
            position = skipPast(">");
            continue;
        }

        const bool closing = rest.starts_with("</");
        const size_t nameStart = position + (closing ? 2 : 1);
        if (input.compare(nameStart, elementRename.legacy.size(), elementRename.legacy) == 0
            && endsName(nameStart + elementRename.legacy.size(), " \t\r\n/>"))
            renames.emplace_back(nameStart, &elementRename);

        // The attributes: a name stands after a separator and outside a quoted value.
        char quote = 0;
        size_t index = nameStart;
        for (; index < input.size(); ++index)
        {
            const char c = input[index];
            if (quote != 0)
            {
                if (c == quote)
                    quote = 0;
                continue;
            }
            if (c == '>')
                break;
            if (c == '"' || c == '\'')
                quote = c;
            else if (separators.find(c) != std::string_view::npos
                     && input.compare(index + 1, attributeRename.legacy.size(), attributeRename.legacy) == 0
                     && endsName(index + 1 + attributeRename.legacy.size(), " \t\r\n="))
                renames.emplace_back(index + 1, &attributeRename);
        }
        position = index;
    }

    if (renames.empty())
        return nullptr;

    auto renamed = std::make_unique<std::string>();
    renamed->reserve(size + 2 * renames.size());
    size_t copied = 0;
    for (const auto& [at, rename] : renames)
    {
        renamed->append(input.substr(copied, at - copied));
        renamed->append(rename->current);
        copied = at + rename->legacy.size();
    }
    renamed->append(input.substr(copied));
    return renamed;
}

std::unique_ptr<juce::XmlElement> vparseMemory(const char* bytes, size_t size, juce::String* reason,
                                               VDocumentTypeDeclarations declarations = VDocumentTypeDeclarations::refused)
{
    const auto renamed = vrenameLegacyElementNames(bytes, size);
    if (renamed != nullptr)
    {
        bytes = renamed->data();
        size = renamed->size();
    }

    VDocumentReader reader(declarations);
    reader.vparse(bytes, size, true);
    return reader.vfinish(reason, [bytes, size](int64_t index) {
        if (index < 0 || static_cast<size_t>(index) >= size)
            return std::string();
        return std::string(bytes + index, std::min<size_t>(4, size - static_cast<size_t>(index)));
    });
}
} // namespace

std::unique_ptr<juce::XmlElement> vparseDocumentText(const juce::String& text, juce::String* reason)
{
    // The bytes the text holds, counted as they are: getNumBytesAsUTF8 counts what they decode to, fewer for
    // an overlong form.
    const char* bytes = text.toRawUTF8();
    return vparseMemory(bytes, std::strlen(bytes), reason);
}

std::unique_ptr<juce::XmlElement> vparseDocumentBytes(const void* bytes, size_t size, juce::String* reason)
{
    return vparseMemory(static_cast<const char*>(bytes), bytes != nullptr ? size : 0, reason);
}

std::unique_ptr<juce::XmlElement> vreadDocumentFile(const juce::File& file, juce::String* reason,
                                                    VDocumentTypeDeclarations declarations)
{
    juce::MemoryBlock bytes;
    juce::FileInputStream stream(file);
    if (! stream.openedOk() || file.isDirectory()
        || stream.readIntoMemoryBlock(bytes) != static_cast<size_t>(std::max<juce::int64>(0, stream.getTotalLength()))
        || stream.getStatus().failed())
    {
        if (reason != nullptr)
            *reason = "the file cannot be read";
        return nullptr;
    }
    return vparseMemory(static_cast<const char*>(bytes.getData()), bytes.getSize(), reason, declarations);
}
