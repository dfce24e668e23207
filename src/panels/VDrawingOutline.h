#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

class VPropertySet;

/** The line thicknesses the property row offers; a stored one outside them is taken to the nearer end. */
constexpr int32_t vminimumLineThickness = 1;
constexpr int32_t vmaximumLineThickness = 10;

/** LINE_THICKNESS of the element (absent: 1) within the offered range. */
int32_t vreadLineThickness(const juce::XmlElement& element);

/** The outline of a closed shape (rectangle, ellipse): LINE_THICKNESS (1 by default, offered as 1 to 10) and
    FILL_AREA (filled with the object colour). Both shapes hold one and write it after the drawing attributes. */
struct VDrawingOutline
{
    int32_t lineThickness = 1; // LINE_THICKNESS
    bool fillArea = false;     // FILL_AREA

    /** LINE_THICKNESS (absent: 1; kept within 1 to 10) and FILL_AREA (true only for "TRUE"). */
    void VloadXMLAttribute(const juce::XmlElement& element);

    /** LINE_THICKNESS always, then FILL_AREA="TRUE" when filling. */
    bool VwriteXMLAttribute(juce::OutputStream& stream) const;

    /** Rows 59 (thickness) and 60 (fill). */
    void VfillPropertySet(VPropertySet& set, bool readOnly) const;

    /** Rows 59 and 60 stored (also an unchanged value); false for any other row. */
    bool VsetPropertyValue(int32_t propertyID, const juce::var& value);
};
