#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

class VBaseContainer;

/** What the views inside an editor ask of it, without knowing the editor's class: the component their handles
    and cable labels are added to, the container whose children (wires among them) they add, remove and look up
    by component id, and how many wires are selected. A view finds it by casting the display that owns it; only
    editors implement it (VBaseEditor), so a view shown read-only, outside an editor, finds none. Message thread
    only. */
class VEditingDisplay
{
public:
    virtual ~VEditingDisplay() = default;

    virtual juce::Component& VgetEditingComponent() = 0;
    virtual VBaseContainer& VgetEditingContainer() = 0;
    virtual const VBaseContainer& VgetEditingContainer() const = 0;
    virtual int32_t VgetSelectedLinkCount() const = 0;
};
