#pragma once

#include "model/VControlPanelContainer.h"

/** A web panel page of the processor family (WEB_PANEL, 130014 and 130015). */
class VControlPanelWebContainer : public VControlPanelContainer
{
public:
    VControlPanelWebContainer();
    bool VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const override;
    bool VisContainerKind(int32_t mask) const override { return (mask & 0x40) != 0; }
};
