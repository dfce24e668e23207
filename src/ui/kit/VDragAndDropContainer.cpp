#include "ui/kit/VDragAndDropContainer.h"

#include "ui/kit/VWindowsRepaint.h"

void VDragAndDropContainer::dragOperationEnded(const juce::DragAndDropTarget::SourceDetails&)
{
    vrepaintWindowsOnceAnimationsEnd();
}
