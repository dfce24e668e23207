#pragma once

#include "core/definitions/VDragableDefinition.h"

/** The definition of a panel control or drawing element: the name of its template and whether it may only be
    placed on panels of Tenoro-family devices. Read-only after loading. */
class VControlDefinition : public VDragableDefinition
{
public:
    VControlDefinition() = default;

    const juce::String& VgetTemplate() const noexcept { return templateName; }
    bool VisTenoroOnly() const noexcept { return tenoroOnly; }

protected:
    int32_t vloadDefinition(const juce::XmlElement& element, const VAttributeIndex& attributes) override;

private:
    juce::String templateName;
    bool tenoroOnly = false;

    JUCE_DECLARE_NON_COPYABLE(VControlDefinition)
};
