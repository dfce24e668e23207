#pragma once

#include "model/VControlPanelContainer.h"

/** A page of the current line's control device (TENORO_PANEL, 130020): ten screen sizes of phones, tablets and
    panels, 480 x 290 at first; its background colour and image are edited in the property sheet. */
class VTenoroControlPanelContainer : public VControlPanelContainer
{
public:
    VTenoroControlPanelContainer();
    bool VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const override;
    bool VisContainerKind(int32_t mask) const override { return (mask & 0x80) != 0; }

    /** The page's rows, then 118 (background colour) and 119 (background image). */
    bool VfillPropertySet(VPropertySet* set, bool editingAllowed, bool displayEditable) const override;

    /** Rows 118 and 119 tell the container listeners of the new background and mark the page modified; an empty
        image name frees the bytes, a new one marks them stale. */
    bool VsetPropertyValue(int32_t propertyID, const juce::var& value) override;
};
