#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <vector>

class VBaseContainer;
class VGUIConnectivityComponent;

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
    /** While the editor shows many wires with its blocks standing still (a rebuild, a paste), the blocks among
        its children that may meet the area (at least every one whose component, grown by a pixel, or routing
        bounds does), in the order of its children, found in an index made for it, and `every` set when they are
        all of them; false at any other time, when a wire walks the children itself. */
    virtual bool VfindBlocksMeeting(juce::Rectangle<int32_t> area, std::vector<const VGUIConnectivityComponent*>& blocks,
                                    bool& every) const = 0;
    /** Shows a component of a view's (a resize handle) above the blocks and below the wires and whatever else is
        always on top, without walking them. */
    virtual void VaddAndMakeVisibleBelowAlwaysOnTop(juce::Component& component) = 0;
};
