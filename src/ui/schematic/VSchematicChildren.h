#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <vector>

class VGUIConnectivityComponent;
class VGUILink;

/** The blocks and the wires among a display's children, as the wires' route checks walk them: a display holds
    thousands of wires beside its few hundred blocks, and every wire that is shown or routed asks for both.

    The blocks are found in the display's order once and kept until a block anywhere joins or leaves a parent,
    is deleted, or is brought to the front or sent to the back (each calls VnoteBlockChange): JUCE tells a
    parent of no child taken from it while it is not on the screen, so the blocks tell. The wires, whose order
    counts for nothing, follow each wire that comes or goes (VnoteWireChange), so that making a wire costs no walk
    over the others. Only the views are kept, never their bounds or routes: those are read anew by each check.
    Message thread only, like the views. */
class VSchematicChildren
{
public:
    struct Lists
    {
        std::vector<const VGUIConnectivityComponent*> blocks; // the children that are not always on top
        std::vector<const VGUILink*> wires;                   // the always-on-top children
    };

    /** The lists of the display's children as they are now. */
    static const Lists& VofDisplay(const juce::Component& display);

    /** A block joined or left a parent, changed its place among its siblings, or is being deleted. */
    static void VnoteBlockChange() noexcept;

    /** A wire joined or left a parent, or (gone) is being deleted. */
    static void VnoteWireChange(const VGUILink& wire, bool gone);

    /** While one lives, the wires of the display are also kept by the areas of their routes, so that a way round
        blocks asks for the few near it (VwiresNear) instead of walking them all: made where many wires are shown
        while no other wire's route changes but by being shown again (a rebuild, a paste's links), as each wire
        shown notes its new route (VnoteWireRouted). One made while another lives changes nothing. */
    class ScopedWireIndex
    {
    public:
        explicit ScopedWireIndex(const juce::Component& display);
        ~ScopedWireIndex();

    private:
        bool made = false;

        JUCE_DECLARE_NON_COPYABLE(ScopedWireIndex)
    };

    /** The display's wires whose routes may meet the area (at least every one that does), from the index while
        a ScopedWireIndex lives for the display, else all of them. */
    static std::vector<const VGUILink*> VwiresNear(const juce::Component& display, juce::Rectangle<int32_t> area);

    /** The wire's route changed and is shown. */
    static void VnoteWireRouted(const VGUILink& wire);
};
