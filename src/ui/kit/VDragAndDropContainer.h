#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The drag-and-drop container of the console's views: JUCE's, which shows the dragged image in a window of its
    own that fades out after the drop, and once it has gone the windows are painted again where it was
    (vrepaintWindowsOnceAnimationsEnd). Message thread only. */
class VDragAndDropContainer : public juce::DragAndDropContainer
{
public:
    /** The drag has ended: the windows are painted again once the image's fade is over. */
    void dragOperationEnded(const juce::DragAndDropTarget::SourceDetails& details) override;
};
