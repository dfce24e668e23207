#pragma once

#include "core/definitions/VObjectDefinition.h"

/** The definition layer of every kind that has a maker: the maker's name, the edition (OEM) the kind belongs
    to and the regions it is offered in ("All" or blank-separated region names). Read-only after loading. */
class VManufacturerDefinition : public VObjectDefinition
{
public:
    VManufacturerDefinition() = default;

    const juce::String& VgetManufacturer() const noexcept { return manufacturer; }
    const juce::String& VgetOEM() const noexcept { return oem; }
    const juce::String& VgetRegion() const noexcept { return region; }

protected:
    int32_t vloadDefinition(const juce::XmlElement& element, const VAttributeIndex& attributes) override;

private:
    juce::String manufacturer;
    juce::String oem;
    juce::String region;

    JUCE_DECLARE_NON_COPYABLE(VManufacturerDefinition)
};
