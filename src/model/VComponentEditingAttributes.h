#pragma once

#include "core/object/VBaseObject.h"

#include <cstdint>

/** Where and how large the editor window of a document was opened, and at which zoom: the editor panels set
    the record when they open a component's document in a sub-window, and the container writes it as an
    EDIT_ATTR element after its children, so a reopened project places the window again. Values that hold
    their default (0, and a zoom of 1.0 or more) are not written.

    Owned by its container; message thread only. */
class VComponentEditingAttributes : public VBaseObject
{
public:
    VComponentEditingAttributes();
    ~VComponentEditingAttributes() override;

    /** X, Y, WIDTH, HEIGHT (absent: 0) and SCALE (absent: 1.0); true. */
    bool VloadXMLAttribute(const juce::XmlElement* element) override;

    /** The EDIT_ATTR element: a line break, "<EDIT_ATTR", the attributes, ">", a line break and the end tag. */
    bool VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const override;

    /** DEF_ID, then X, Y, WIDTH, HEIGHT each only when above 0, then SCALE only when below 1.0, with at most six
        significant digits. */
    bool VwriteXMLAttribute(juce::OutputStream& stream, int32_t a, int32_t b) const override;

    /** False, with nothing changed, when both values equal the stored ones; else stores them. */
    bool VsetEditPosition(int32_t newX, int32_t newY);
    bool VsetEditSize(int32_t newWidth, int32_t newHeight);

    /** False, with nothing changed, for a change of less than 0.01; else stores the zoom. */
    bool VsetEditScale(double newScale);

    int32_t VgetEditX() const noexcept { return x; }
    int32_t VgetEditY() const noexcept { return y; }
    int32_t VgetEditWidth() const noexcept { return width; }
    int32_t VgetEditHeight() const noexcept { return height; }
    double VgetEditScale() const noexcept { return scale; }

private:
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    double scale = 1.0;

    // The panels that show the container hold the record weakly: the container may drop it while they are open.
    JUCE_DECLARE_WEAK_REFERENCEABLE(VComponentEditingAttributes)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VComponentEditingAttributes)
};
