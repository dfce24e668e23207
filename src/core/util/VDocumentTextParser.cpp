#include "core/util/VDocumentTextParser.h"

#include <array>
#include <cstring>
#include <string_view>
#include <vector>

namespace
{
/** What each byte can be in the markup; every character with a meaning in it is ASCII, and no byte of a
    multi-byte UTF-8 sequence is, so the other bytes are plain text. */
enum VCharacterClass : uint8_t
{
    vplain = 0,
    vnameCharacter = 1, // letters, digits, "_", "-", ":", "."
    vwhitespace = 2,    // blank, tab, line feed, carriage return
    vmarkup = 4         // "<" and "&", which end a run of text
};

constexpr std::array<uint8_t, 256> vmakeCharacterClasses()
{
    std::array<uint8_t, 256> classes {};
    for (int character = 'a'; character <= 'z'; ++character)
        classes[static_cast<size_t>(character)] = vnameCharacter;
    for (int character = 'A'; character <= 'Z'; ++character)
        classes[static_cast<size_t>(character)] = vnameCharacter;
    for (int character = '0'; character <= '9'; ++character)
        classes[static_cast<size_t>(character)] = vnameCharacter;
    for (const char character : { '_', '-', ':', '.' })
        classes[static_cast<size_t>(character)] = vnameCharacter;
    for (const char character : { ' ', '\t', '\n', '\r' })
        classes[static_cast<size_t>(character)] = vwhitespace;
    classes[static_cast<size_t>('<')] = vmarkup;
    classes[static_cast<size_t>('&')] = vmarkup;
    return classes;
}

constexpr auto vcharacterClasses = vmakeCharacterClasses();

bool visClass(char character, VCharacterClass characterClass) noexcept
{
    return (vcharacterClasses[static_cast<uint8_t>(character)] & characterClass) != 0;
}

/** One pass over the UTF-8 bytes of a document that decides whether it is of the plain form that
    vparseDocumentText accepts. The open elements are kept on an explicit stack, so the check itself never
    recurses. */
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
        failure = juce::String(why) + " at byte " + juce::String(static_cast<juce::int64>(position - start));
        return false;
    }

    bool atEnd() const noexcept { return position >= end; }
    bool startsWith(std::string_view text) const noexcept
    {
        return static_cast<size_t>(end - position) >= text.size()
               && std::memcmp(position, text.data(), text.size()) == 0;
    }

    void vskipWhitespace() noexcept
    {
        while (position < end && visClass(*position, vwhitespace))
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

    /** A comment or a processing instruction at the position, skipped; false when it does not end. */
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
        while (position < end && visClass(*position, vnameCharacter))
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

    /** An attribute value from its opening quote on. */
    bool vreadAttributeValue()
    {
        if (atEnd() || (*position != '"' && *position != '\''))
            return vfail("quoted attribute value expected");
        const char quote = *position++;
        for (;;)
        {
            while (position < end && *position != quote && ! visClass(*position, vmarkup))
                ++position;
            if (atEnd())
                return vfail("unterminated attribute value");
            if (*position == quote)
            {
                ++position;
                return true;
            }
            if (*position == '<')
                return vfail("\"<\" inside an attribute value");
            if (! vreadReference())
                return false;
        }
    }

    /** The attributes and the end of a start tag; selfClosing tells "/>" from ">". */
    bool vreadStartTagRest(bool& selfClosing)
    {
        for (;;)
        {
            vskipWhitespace();
            if (atEnd())
                return vfail("unterminated start tag");
            if (*position == '>')
            {
                ++position;
                selfClosing = false;
                return true;
            }
            if (startsWith("/>"))
            {
                position += 2;
                selfClosing = true;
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
            if (! vreadAttributeValue())
                return false;
        }
    }

    bool vreadEndTag(std::vector<std::string_view>& openElements)
    {
        position += 2; // "</"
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
        return true;
    }

    /** The root element and everything inside it, up to the root's end tag. */
    bool vreadElementContent()
    {
        std::vector<std::string_view> openElements;
        openElements.reserve(32);
        for (;;)
        {
            if (! openElements.empty())
                while (position < end && ! visClass(*position, vmarkup))
                    ++position; // text
            if (atEnd())
                return vfail(openElements.empty() ? "no root element" : "unterminated element");

            if (*position == '&')
            {
                if (openElements.empty())
                    return vfail("text outside the root element");
                if (! vreadReference())
                    return false;
                continue;
            }
            if (*position != '<')
                return vfail("text outside the root element");

            const char next = position + 1 < end ? position[1] : '\0';
            if (next == '/')
            {
                if (! vreadEndTag(openElements))
                    return false;
                if (openElements.empty())
                    return true; // the root is complete; what follows is not parsed
                continue;
            }
            if (next == '!' || next == '?')
            {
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
                return vfail("declaration inside an element");
            }

            ++position; // the "<" of a start tag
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
