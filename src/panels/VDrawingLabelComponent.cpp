#include "panels/VDrawingLabelComponent.h"

#include "core/drawing/VDXFDrawing.h"
#include "core/text/VLocalisedText.h"
#include "core/util/VXmlAttributes.h"
#include "model/VPropertySet.h"

#include <array>

namespace
{
constexpr int32_t vlabelCaptionTextID = 112; // "Label"

// The 31 third-octave centre frequencies of a graphic equaliser's bands.
constexpr std::array<const char*, 31> vbandCentres {
    "20Hz",  "25Hz",  "31.5Hz", "40Hz",  "50Hz",  "63Hz",  "80Hz", "100Hz", "125Hz", "160Hz", "200Hz",
    "250Hz", "315Hz", "400Hz",  "500Hz", "630Hz", "800Hz", "1K",   "1.25K", "1.6K",  "2K",    "2.5K",
    "3.15K", "4K",    "5K",     "6.3K",  "8K",    "10K",   "12.5K", "16K",  "20K"
};

bool visWordCharacter(juce::juce_wchar character)
{
    return juce::CharacterFunctions::isLetterOrDigit(character);
}

/** Where the placeholder stands as a whole word (nothing alphanumeric on either side), else its first
    occurrence; -1 when the text does not hold it. */
int vfindPlaceholder(const juce::String& text, const juce::String& placeholder)
{
    const int first = text.indexOf(placeholder);
    for (int position = first; position >= 0; position = text.indexOf(position + 1, placeholder))
    {
        const int after = position + placeholder.length();
        const bool freeBefore = position == 0 || ! visWordCharacter(text[position - 1]);
        const bool freeAfter = after >= text.length() || ! visWordCharacter(text[after]);
        if (freeBefore && freeAfter)
            return position;
    }
    return first;
}

juce::String vreplacePlaceholder(const juce::String& text, const juce::String& placeholder, int32_t number)
{
    const int position = vfindPlaceholder(text, placeholder);
    return text.substring(0, position) + juce::String(number) + text.substring(position + placeholder.length());
}

/** The channel's own name when the list holds a non-empty one at the index, else the template with the
    placeholder replaced by the channel's number. */
juce::String vchannelText(const juce::String& text, const juce::String& placeholder, int32_t index,
                          const juce::StringArray* names)
{
    if (names != nullptr && index >= 0 && index < names->size() && (*names)[index].isNotEmpty())
        return (*names)[index];
    return vreplacePlaceholder(text, placeholder, index + 1);
}

int32_t vbandCentreIndex(int32_t bandCount, int32_t band)
{
    int32_t index = 0;
    if (bandCount == 10)
        index = 3 * band + 2;
    else if (bandCount == 15)
        index = 2 * band + 1;
    else if (bandCount == 31)
        index = band;
    // A band beyond the equaliser's count still names a frequency of the table.
    return juce::jlimit(0, static_cast<int32_t>(vbandCentres.size()) - 1, index);
}
} // namespace

VDrawingLabelComponent::VDrawingLabelComponent() = default;

VDrawingLabelComponent::~VDrawingLabelComponent() = default;

void VDrawingLabelComponent::VobjectInitialize()
{
    labelText.clear();
    VinitializeWithSize(60, 20);
}

void VDrawingLabelComponent::VgiveNewLabelItsCaption()
{
    if (labelText.isEmpty())
        labelText = vgetText(vlabelCaptionTextID);
}

void VDrawingLabelComponent::VobjectClone(VBaseObject* target, bool deep) const
{
    VDrawingComponent::VobjectClone(target, deep);
    if (auto* label = dynamic_cast<VDrawingLabelComponent*>(target))
    {
        label->labelText = labelText;
        label->dynamicLabelText = dynamicLabelText;
    }
}

bool VDrawingLabelComponent::VloadXMLAttribute(const juce::XmlElement* element)
{
    if (! VDrawingComponent::VloadXMLAttribute(element))
        return false;
    labelText = vreadTextAttribute(*element, "LABEL_TEXT");
    dynamicLabelText = vreadTextAttribute(*element, "DYNAMIC_LABEL_TEXT");
    if (labelText.isEmpty())
        labelText = vreadTextAttribute(*element, "NAME");
    return true;
}

bool VDrawingLabelComponent::VwriteXMLAttribute(juce::OutputStream& stream, int32_t a, int32_t b) const
{
    return VDrawingComponent::VwriteXMLAttribute(stream, a, b)
           && (labelText.isEmpty() || vwriteAttribute(stream, "LABEL_TEXT", labelText))
           && (dynamicLabelText.isEmpty() || vwriteAttribute(stream, "DYNAMIC_LABEL_TEXT", dynamicLabelText));
}

bool VDrawingLabelComponent::VfillPropertySet(VPropertySet* set, bool editingAllowed, bool displayEditable) const
{
    if (! VDrawingComponent::VfillPropertySet(set, editingAllowed, displayEditable))
        return false;
    if (set != nullptr)
        set->VaddValue(vpropertyLabelText, VisRowReadOnly(editingAllowed, displayEditable), labelText);
    return true;
}

bool VDrawingLabelComponent::VsetPropertyValue(int32_t propertyID, const juce::var& value)
{
    if (VDrawingComponent::VsetPropertyValue(propertyID, value))
        return true;
    if (propertyID != vpropertyLabelText)
        return false;
    labelText = value.toString();
    return VapplyRow();
}

bool VDrawingLabelComponent::VwriteDXFEntities(VDXFDrawing& drawing, juce::Point<int> origin, juce::Point<int> extent,
                                               int32_t* handle) const
{
    if (! VDrawingComponent::VwriteDXFEntities(drawing, origin, extent, handle))
        return false;
    juce::String fill, border, text;
    VgetColours(fill, border, text);
    const auto corner = VgetDXFCorner(origin);
    const auto textHeight = static_cast<float>(VgetFontSize() / 2);
    return drawing.VwriteRoundedRectangleHatch(handle, corner.x, corner.y, VgetWidth(), VgetHeight(), 4,
                                               VgetDXFColour(fill))
           && drawing.VwriteRoundedRectangle(handle, corner.x, corner.y, VgetWidth(), VgetHeight(), 4,
                                             VgetDXFColour(border))
           && drawing.VwriteText(handle, labelText, VgetWidth(), VgetHeight(), textHeight, 5, VgetDXFColour(text),
                                 corner.x, corner.y);
}

void VDrawingLabelComponent::VexpandDynamicLabelText(int32_t bandCount, int32_t inputIndex, int32_t outputIndex,
                                                     const juce::StringArray* inputNames,
                                                     const juce::StringArray* outputNames)
{
    const auto& pattern = dynamicLabelText;
    if (pattern.isEmpty())
        return;
    bool applied = false;
    if (pattern.contains("#i"))
    {
        labelText = vchannelText(pattern, "#i", inputIndex, inputNames);
        applied = true;
    }
    if (pattern.contains("#o"))
    {
        labelText = vchannelText(pattern, "#o", outputIndex, outputNames);
        applied = true;
    }
    if (pattern.contains("#f"))
    {
        labelText = vreplacePlaceholder(pattern, "#f", outputIndex + 1);
        applied = true;
    }
    if (pattern == "#GEQFrequency")
    {
        labelText = vbandCentres[static_cast<size_t>(vbandCentreIndex(bandCount, outputIndex))];
        applied = true;
    }
    if (applied)
        sendChangeMessage();
}

void VDrawingLabelComponent::VexpandForCell(const VExpansionCell& cell)
{
    VexpandDynamicLabelText(cell.columns, cell.row, cell.column, cell.inputNames, cell.outputNames);
}
