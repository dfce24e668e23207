#pragma once

#include <juce_core/juce_core.h>

/** Told by a page-button view that it was pressed in run mode, with the name of the page it leads to. The display
    that shows the page listens and passes the name on; the view neither checks nor knows the page. Message
    thread only. */
class VGUIDrawingPageButtonListener
{
public:
    virtual ~VGUIDrawingPageButtonListener() = default;

    virtual void VpageButtonPressed(const juce::String& pageName) = 0;
};
