#pragma once

#include "ui/panels/model/VControlMiniControlComponent.h"

/** A key of a mini (wall) panel (definition 113000, MiniButton): a mini control that may be inverted
    (REVERSE).

    Created by the factory, owned by its mini panel page; message thread only. */
class VControlMiniButtonComponent : public VControlMiniControlComponent
{
public:
    VControlMiniButtonComponent();
    ~VControlMiniButtonComponent() override;

    /** The mini attributes, then REVERSE as a number kept to its low 8 bits (0 when absent; "TRUE" reads 0). */
    bool VloadXMLAttribute(const juce::XmlElement* element) override;

    /** The mini attributes, then REVERSE when not 0. */
    bool VwriteXMLAttribute(juce::OutputStream& stream, int32_t a, int32_t b) const override;

    /** Whether the key is inverted: reverse exactly 1. */
    bool VisInverted() const noexcept { return VgetReverse() == 1; }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VControlMiniButtonComponent)
};
