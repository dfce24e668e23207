#pragma once

#include <juce_core/juce_core.h>

/** Told by a run-time page display (VControlDisplay) that a page button on its page was pressed: the listener
    (a run-time panel or an editor panel) shows the named page. The name is passed on as the button holds it; a
    name that no page has is the listener's to handle. Message thread only. */
class VControlPanelPageChangeListener
{
public:
    virtual ~VControlPanelPageChangeListener() = default;

    virtual void VcontrolPanelPageChanged(const juce::String& pageName) = 0;
};
