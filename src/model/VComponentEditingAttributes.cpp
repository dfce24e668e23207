#include "model/VComponentEditingAttributes.h"

#include "core/log/VDebugLog.h"
#include "core/util/VNumberText.h"
#include "core/util/VXmlAttributes.h"
#include "model/VAttributeReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace
{
// The smallest zoom the editors offer.
constexpr double vminimumEditScale = 0.3;

// The zoom as printf's "%g" prints it in the "C" locale: at most six significant digits ("0.8", "0.75").
juce::String vformatScale(double value)
{
    char digits[32];
    const auto result = std::to_chars(digits, digits + sizeof(digits), value, std::chars_format::general, 6);
    return juce::String(digits, static_cast<size_t>(result.ptr - digits));
}
} // namespace

VComponentEditingAttributes::VComponentEditingAttributes() = default;
VComponentEditingAttributes::~VComponentEditingAttributes() = default;

bool VComponentEditingAttributes::VloadXMLAttribute(const juce::XmlElement* element)
{
    if (element == nullptr)
        return false;
    // Values beyond any editor (a damaged or hostile file) are bounded, each named in the log.
    constexpr const char* reader = "VComponentEditingAttributes::VloadXMLAttribute";
    const VAttributeReader attributes(*element);
    x = attributes.VreadCoordinate("X", reader);
    y = attributes.VreadCoordinate("Y", reader);
    width = attributes.VreadCoordinate("WIDTH", reader);
    height = attributes.VreadCoordinate("HEIGHT", reader);
    scale = element->hasAttribute("SCALE") ? vparseDouble(vreadTextAttribute(*element, "SCALE")) : 1.0;
    // The editors zoom between 0.3 and 1; a scale that is no number reads as 1.
    const auto limitedScale = std::isfinite(scale) ? std::clamp(scale, vminimumEditScale, 1.0) : 1.0;
    if (limitedScale != scale)
        VDEBUG_LOG(warning, juce::String(reader) + ": SCALE " + vreadTextAttribute(*element, "SCALE") + " read as "
                                + vformatScale(limitedScale));
    scale = limitedScale;
    return true;
}

bool VComponentEditingAttributes::VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const
{
    juce::ignoreUnused(full);
    return vwriteToStream(stream, "\n<EDIT_ATTR") && VwriteXMLAttribute(stream, a, b) && vwriteToStream(stream, ">")
           && vwriteToStream(stream, "\n</EDIT_ATTR>");
}

bool VComponentEditingAttributes::VwriteXMLAttribute(juce::OutputStream& stream, int32_t a, int32_t b) const
{
    if (! VBaseObject::VwriteXMLAttribute(stream, a, b))
        return false;
    if (x > 0 && ! vwriteAttribute(stream, "X", x))
        return false;
    if (y > 0 && ! vwriteAttribute(stream, "Y", y))
        return false;
    if (width > 0 && ! vwriteAttribute(stream, "WIDTH", width))
        return false;
    if (height > 0 && ! vwriteAttribute(stream, "HEIGHT", height))
        return false;
    return ! (scale < 1.0) || vwriteAttribute(stream, "SCALE", vformatScale(scale));
}

bool VComponentEditingAttributes::VsetEditPosition(int32_t newX, int32_t newY)
{
    if (newX == x && newY == y)
        return false;
    x = newX;
    y = newY;
    return true;
}

bool VComponentEditingAttributes::VsetEditSize(int32_t newWidth, int32_t newHeight)
{
    if (newWidth == width && newHeight == height)
        return false;
    width = newWidth;
    height = newHeight;
    return true;
}

bool VComponentEditingAttributes::VsetEditScale(double newScale)
{
    const auto difference = static_cast<float>((scale - newScale) * 100.0);
    if (difference > -1.0f && difference < 1.0f)
        return false;
    scale = newScale;
    return true;
}
