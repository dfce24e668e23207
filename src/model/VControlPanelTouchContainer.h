#pragma once

#include "model/VControlPanelContainer.h"

/** A touch panel page of the processor family (TOUCH_PANEL): one screen size, 800 x 430, and no other. */
class VControlPanelTouchContainer : public VControlPanelContainer
{
public:
    VControlPanelTouchContainer();
    bool VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const override;
    bool VisContainerKind(int32_t mask) const override { return (mask & 0x08) != 0; }
};
