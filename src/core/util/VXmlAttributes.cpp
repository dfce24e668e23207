#include "core/util/VXmlAttributes.h"

#include "core/util/VNumberText.h"

juce::String vformatAttribute(juce::StringRef name, const juce::String& value)
{
    return juce::String(" ") + name + "=\"" + vescapeXml(value) + "\"";
}

juce::String vformatFlagAttribute(juce::StringRef name, bool value)
{
    return juce::String(" ") + name + (value ? "=\"TRUE\"" : "=\"FALSE\"");
}

bool vwriteAttribute(juce::OutputStream& stream, juce::StringRef name, const juce::String& value)
{
    return vwriteToStream(stream, vformatAttribute(name, value));
}

bool vwriteFlagAttribute(juce::OutputStream& stream, juce::StringRef name, bool value)
{
    return vwriteToStream(stream, vformatFlagAttribute(name, value));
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
