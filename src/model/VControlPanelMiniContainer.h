#pragma once

#include "model/VControlPanelContainer.h"

/** The single page of a mini (wall) panel (MINI_PANEL), read from an embedded template. */
class VControlPanelMiniContainer : public VControlPanelContainer
{
public:
    VControlPanelMiniContainer();
    bool VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const override;
    bool VisContainerKind(int32_t mask) const override { return (mask & 0x20) != 0; }

    /** The page's rows without the password row. */
    bool VfillPropertySet(VPropertySet* set, bool editingAllowed, bool displayEditable) const override;

    /** The MINI_PANEL element of the embedded document of that name; false when there is none or it does not
        parse. */
    bool VloadContainerXMLFromResource(const juce::String& resourceName) override;
};
