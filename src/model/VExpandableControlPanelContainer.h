#pragma once

#include "model/VControlPanelContainer.h"

/** The template page of a DSP module's generic controls (EXPANABLE_PANEL), repeated per channel by the panels
    that show it; of no container kind. */
class VExpandableControlPanelContainer : public VControlPanelContainer
{
public:
    VExpandableControlPanelContainer();
    bool VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const override;

    /** The EXPANABLE_PANEL element of the embedded document of that name. */
    bool VloadContainerXMLFromResource(const juce::String& resourceName) override;
};
