#include "core/util/VXmlAttributes.h"

#include "core/util/VNumberText.h"

#include <algorithm>
#include <cstring>

juce::String vformatAttribute(juce::StringRef name, const juce::String& value)
{
    return juce::String(" ") + name + "=\"" + vescapeXml(value) + "\"";
}

juce::String vformatFlagAttribute(juce::StringRef name, bool value)
{
    return juce::String(" ") + name + (value ? "=\"TRUE\"" : "=\"FALSE\"");
}

bool vwriteUnescapedAttribute(juce::OutputStream& stream, juce::StringRef name, const char* value, size_t valueSize)
{
    const char* nameText = name.text.getAddress();
    const size_t nameSize = std::strlen(nameText);
    char gathered[256];
    const size_t totalSize = nameSize + valueSize + 4; // the blank, "=", and the two quotes
    if (totalSize > sizeof(gathered))
        return stream.write(" ", 1) && stream.write(nameText, nameSize) && stream.write("=\"", 2)
               && stream.write(value, valueSize) && stream.write("\"", 1);

    char* end = gathered;
    *end++ = ' ';
    end = std::copy_n(nameText, nameSize, end);
    *end++ = '=';
    *end++ = '"';
    end = std::copy_n(value, valueSize, end);
    *end++ = '"';
    return stream.write(gathered, totalSize);
}

bool vwriteAttribute(juce::OutputStream& stream, juce::StringRef name, const juce::String& value)
{
    // Most values need no escaping, and then the escaped text is the value itself, shared, not a copy.
    const auto escaped = vescapeXml(value);
    return vwriteUnescapedAttribute(stream, name, escaped.toRawUTF8(), escaped.getNumBytesAsUTF8());
}

bool vwriteFlagAttribute(juce::OutputStream& stream, juce::StringRef name, bool value)
{
    return value ? vwriteUnescapedAttribute(stream, name, "TRUE", 4) : vwriteUnescapedAttribute(stream, name, "FALSE", 5);
}

juce::String vreadTextAttribute(const juce::XmlElement& element, juce::StringRef name)
{
    return element.getStringAttribute(name);
}

int32_t vreadIntAttribute(const juce::XmlElement& element, juce::StringRef name, int32_t absentValue)
{
    if (! element.hasAttribute(name))
        return absentValue;
    return vparseDecimal(element.getStringAttribute(name));
}

int64_t vreadInt64Attribute(const juce::XmlElement& element, juce::StringRef name, int64_t absentValue)
{
    if (! element.hasAttribute(name))
        return absentValue;
    return vparseDecimal64(element.getStringAttribute(name));
}

bool vreadFlagAttribute(const juce::XmlElement& element, juce::StringRef name)
{
    return element.getStringAttribute(name) == "TRUE";
}
