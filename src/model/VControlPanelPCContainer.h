#pragma once

#include "model/VControlPanelContainer.h"

/** A PC panel page of the processor family (PC_PANEL). */
class VControlPanelPCContainer : public VControlPanelContainer
{
public:
    VControlPanelPCContainer();
    bool VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const override;
    bool VisContainerKind(int32_t mask) const override { return (mask & 0x10) != 0; }
};
