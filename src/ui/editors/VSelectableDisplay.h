#pragma once

#include "model/VComponent.h"
#include "ui/kit/VGUIComponentListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The on-screen view of one model container (a schematic, the project's system view, a control-panel page):
    it holds one view for every child of the container as a child component, listens to every view it holds
    (VGUIComponentListener) and owns the selection. It is the owner object of its views, so a view reaches it
    through VGUIComponent::VgetOwnerComponent.

    So far only the bases: the view management, the selection and the background come with the editors.
    Hosted by a panel; message thread only. */
class VSelectableDisplay : public VComponent,
                           public VGUIComponentListener,
                           public juce::Component
{
public:
    VSelectableDisplay();
    ~VSelectableDisplay() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VSelectableDisplay)
};
