#pragma once

#include "core/definitions/VConnectivityObjectDefinition.h"

#include <cstdint>

/** The definition of a wall-panel layout, with the panel's size in pixels. Read-only after loading. */
class VMiniPanelDefinition : public VConnectivityObjectDefinition
{
public:
    VMiniPanelDefinition() = default;

    int32_t VgetWidth() const noexcept { return width; }
    int32_t VgetHeight() const noexcept { return height; }

protected:
    int32_t vloadDefinition(const juce::XmlElement& element, const VAttributeIndex& attributes) override;

private:
    int32_t width = 0;
    int32_t height = 0;

    JUCE_DECLARE_NON_COPYABLE(VMiniPanelDefinition)
};
