#include "model/VDocumentTextParser.h"

#include <cstring>
#include <string_view>
#include <vector>

namespace
{
/** One pass over the UTF-8 bytes of a document that decides whether it is of the plain form that
    vparseDocumentText accepts. Every character with a meaning in the markup is ASCII, and no byte of a
    multi-byte UTF-8 sequence is, so the other bytes pass through unlooked at. The open elements are kept on
    an explicit stack, so the check itself never recurses. */
class VDocumentTextCheck
{
public:
    VDocumentTextCheck(const char* text, size_t size) : start(text), position(text), end(text + size) {}

    bool Vcheck(juce::String& reason)
    {
        if (! vskipProlog() || ! vreadElementContent())
        {
            reason = failure;
            return false;
        }
        return true;
    }

private:
    bool vfail(const char* why)
    {
        failure = juce::String(why) + " at byte " + juce::String(static_cast<juce::int64>(offset()));
        return false;
    }

    size_t offset() const noexcept { return static_cast<size_t>(position - start); }
    bool atEnd() const noexcept { return position >= end; }
    bool startsWith(std::string_view text) const noexcept
    {
        return static_cast<size_t>(end - position) >= text.size()
               && std::memcmp(position, text.data(), text.size()) == 0;
    }

    static bool visWhitespace(char character) noexcept
    {
        return character == ' ' || character == '\t' || character == '\n' || character == '\r';
    }

    static bool visNameCharacter(char character) noexcept
    {
        return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z')
               || (character >= '0' && character <= '9') || character == '_' || character == '-' || character == ':'
               || character == '.';
    }

    void vskipWhitespace() noexcept
    {
        while (! atEnd() && visWhitespace(*position))
            ++position;
    }

    /** Moves past the next occurrence of the terminator; false when there is none. */
    bool vskipPast(std::string_view terminator)
    {
        const std::string_view rest(position, static_cast<size_t>(end - position));
        const auto found = rest.find(terminator);
        if (found == std::string_view::npos)
            return false;
        position += found + terminator.size();
        return true;
    }

    /** A comment or a processing instruction at the position, skipped; false when there is none there or it
        does not end. */
    bool vskipMisc(bool& skipped)
    {
        skipped = false;
        if (startsWith("<!--"))
        {
            position += 4;
            if (! vskipPast("-->"))
                return vfail("unterminated comment");
            skipped = true;
        }
        else if (startsWith("<?"))
        {
            position += 2;
            if (! vskipPast("?>"))
                return vfail("unterminated processing instruction");
            skipped = true;
        }
        return true;
    }

    bool vskipProlog()
    {
        for (;;)
        {
            vskipWhitespace();
            bool skipped = false;
            if (! vskipMisc(skipped))
                return false;
            if (skipped)
                continue;
            if (atEnd())
                return vfail("no root element");
            if (startsWith("<!"))
                return vfail("document type declarations are not accepted");
            if (*position != '<')
                return vfail("text before the root element");
            return true;
        }
    }

    bool vreadName(std::string_view& name)
    {
        const char* nameStart = position;
        while (! atEnd() && visNameCharacter(*position))
            ++position;
        if (position == nameStart)
            return vfail("name expected");
        name = std::string_view(nameStart, static_cast<size_t>(position - nameStart));
        return true;
    }

    /** A reference after its "&": one of the five predefined ones or a character reference, ended by ";". */
    bool vreadReference()
    {
        ++position; // the "&"
        for (const std::string_view predefined : { "amp;", "quot;", "apos;", "lt;", "gt;" })
        {
            if (startsWith(predefined))
            {
                position += predefined.size();
                return true;
            }
        }
        if (atEnd() || *position != '#')
            return vfail("unknown entity reference");
        ++position;

        const bool hexadecimal = ! atEnd() && (*position == 'x' || *position == 'X');
        if (hexadecimal)
            ++position;
        const int maximumDigits = hexadecimal ? 6 : 7;
        uint32_t value = 0;
        int digits = 0;
        while (! atEnd() && *position != ';')
        {
            const char character = *position;
            int digit = -1;
            if (character >= '0' && character <= '9')
                digit = character - '0';
            else if (hexadecimal && character >= 'a' && character <= 'f')
                digit = character - 'a' + 10;
            else if (hexadecimal && character >= 'A' && character <= 'F')
                digit = character - 'A' + 10;
            if (digit < 0 || ++digits > maximumDigits)
                return vfail("malformed character reference");
            value = value * (hexadecimal ? 16u : 10u) + static_cast<uint32_t>(digit);
            ++position;
        }
        if (atEnd() || digits == 0)
            return vfail("malformed character reference");
        ++position; // the ";"
        if (value == 0 || value > 0x10FFFFu || (value >= 0xD800u && value <= 0xDFFFu))
            return vfail("character reference outside the Unicode range");
        return true;
    }

    /** The attributes and the end of a start tag; selfClosing tells "/>" from ">". */
    bool vreadStartTagRest(bool& selfClosing)
    {
        for (;;)
        {
            vskipWhitespace();
            if (atEnd())
                return vfail("unterminated start tag");
            if (startsWith("/>"))
            {
                position += 2;
                selfClosing = true;
                return true;
            }
            if (*position == '>')
            {
                ++position;
                selfClosing = false;
                return true;
            }

            std::string_view attributeName;
            if (! vreadName(attributeName))
                return false;
            vskipWhitespace();
            if (atEnd() || *position != '=')
                return vfail("\"=\" expected after an attribute name");
            ++position;
            vskipWhitespace();
            if (atEnd() || (*position != '"' && *position != '\''))
                return vfail("quoted attribute value expected");
            const char quote = *position++;
            for (;;)
            {
                if (atEnd())
                    return vfail("unterminated attribute value");
                const char character = *position;
                if (character == quote)
                {
                    ++position;
                    break;
                }
                if (character == '<')
                    return vfail("\"<\" inside an attribute value");
                if (character == '&')
                {
                    if (! vreadReference())
                        return false;
                    continue;
                }
                ++position;
            }
        }
    }

    /** The root element and everything inside it, up to the root's end tag. */
    bool vreadElementContent()
    {
        std::vector<std::string_view> openElements;
        for (;;)
        {
            if (atEnd())
                return vfail(openElements.empty() ? "no root element" : "unterminated element");

            const char character = *position;
            if (character == '&')
            {
                if (openElements.empty())
                    return vfail("text outside the root element");
                if (! vreadReference())
                    return false;
                continue;
            }
            if (character != '<')
            {
                if (openElements.empty())
                    return vfail("text outside the root element");
                ++position;
                continue;
            }

            bool skipped = false;
            if (! vskipMisc(skipped))
                return false;
            if (skipped)
                continue;
            if (startsWith("<![CDATA["))
            {
                position += 9;
                if (! vskipPast("]]>"))
                    return vfail("unterminated CDATA section");
                continue;
            }
            if (startsWith("<!"))
                return vfail("declaration inside an element");

            if (startsWith("</"))
            {
                position += 2;
                std::string_view name;
                if (! vreadName(name))
                    return false;
                vskipWhitespace();
                if (atEnd() || *position != '>')
                    return vfail("\">\" expected after an end tag's name");
                ++position;
                if (openElements.empty() || openElements.back() != name)
                    return vfail("end tag that does not match its element");
                openElements.pop_back();
                if (openElements.empty())
                    return true; // the root is complete; what follows is not parsed
                continue;
            }

            ++position; // the "<"
            std::string_view name;
            if (! vreadName(name))
                return false;
            bool selfClosing = false;
            if (! vreadStartTagRest(selfClosing))
                return false;
            if (selfClosing)
            {
                if (openElements.empty())
                    return true;
                continue;
            }
            if (static_cast<int32_t>(openElements.size()) >= vmaximumDocumentDepth)
                return vfail("elements nested too deeply");
            openElements.push_back(name);
        }
    }

    const char* start = nullptr;
    const char* position = nullptr;
    const char* end = nullptr;
    juce::String failure;
};
} // namespace

std::unique_ptr<juce::XmlElement> vparseDocumentText(const juce::String& text, juce::String* reason)
{
    juce::String failure;
    VDocumentTextCheck check(text.toRawUTF8(), text.getNumBytesAsUTF8());
    if (! check.Vcheck(failure))
    {
        if (reason != nullptr)
            *reason = failure;
        return nullptr;
    }

    // The text alone, never the file: without an input source the parser cannot open anything else.
    juce::XmlDocument document(text);
    auto root = document.getDocumentElement();
    if (root == nullptr && reason != nullptr)
        *reason = document.getLastParseError();
    return root;
}
