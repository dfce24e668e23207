#pragma once

#include <juce_core/juce_core.h>

/** Told when a page button is released in run mode, with the name of the page it asks for: the panel display
    that shows the page switches to that page. Listeners are not owned by the buttons. Message thread only. */
class VGUIDrawingPageButtonListener
{
public:
    virtual ~VGUIDrawingPageButtonListener() = default;

    virtual void VpageButtonPressed(const juce::String& pageName) = 0;
};
