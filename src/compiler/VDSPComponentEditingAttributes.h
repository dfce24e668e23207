#pragma once

#include "model/VComponentEditingAttributes.h"

/** The editing attributes of a DSP module (type 231002): the window record of every component, and the settings
    of the module's response graph: GRAPH_MAX (default 40.0), GARPH_MIN (the stored name; default -40.0),
    GRAPH_SHOW_MAG and GRAPH_SHOW_PHASE (default 0). Written as EDIT_ATTR inside the module's element.

    Owned by its module; message thread only. */
class VDSPComponentEditingAttributes : public VComponentEditingAttributes
{
public:
    VDSPComponentEditingAttributes();
    ~VDSPComponentEditingAttributes() override;

    void VobjectClone(VBaseObject* target, bool deep) const override;

    /** The window record, then the four graph settings (absent: default). */
    bool VloadXMLAttribute(const juce::XmlElement* element) override;

    /** The window record, then the four graph settings, each unless at its default. */
    bool VwriteXMLAttribute(juce::OutputStream& stream, int32_t a, int32_t b) const override;

    double graphMax = 40.0;
    double graphMin = -40.0;
    int32_t graphShowMagnitude = 0;
    int32_t graphShowPhase = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDSPComponentEditingAttributes)
};
