#pragma once

#include "core/definitions/VManufacturerDefinition.h"

#include <cstdint>

/** The definition layer of every kind the component library offers for dragging: its icon, drag cursor and
    drag type, its place in the library lists and whether the number of objects of the kind is limited.
    Read-only after loading. */
class VDragableDefinition : public VManufacturerDefinition
{
public:
    VDragableDefinition() = default;

    const juce::String& VgetImage() const noexcept { return image; }
    const juce::String& VgetDragCursor() const noexcept { return dragCursor; }
    const juce::String& VgetDragType() const noexcept { return dragType; }
    int32_t VgetDisplayOrder() const noexcept { return displayOrder; }
    bool VisLimitedObject() const noexcept { return limitedObject; }
    int32_t VgetLimitedObjectCount() const noexcept { return limitedObjectCount; }

protected:
    int32_t vloadDefinition(const juce::XmlElement& element, const VAttributeIndex& attributes) override;

private:
    juce::String image;
    juce::String dragCursor;
    juce::String dragType;
    int32_t displayOrder = 0;
    bool limitedObject = false;
    int32_t limitedObjectCount = 0;

    JUCE_DECLARE_NON_COPYABLE(VDragableDefinition)
};
