#include "ui/schematic/VSchematicChildren.h"

#include "VTestSchematicViews.h"

#include <set>

namespace
{
/** Pairs of blocks side by side along the display, each pair wired on one row. */
class VSchematicChildrenTest : public VSchematicViewTest
{
protected:
    VGUILink* vaddWiredPair(int32_t x)
    {
        auto* source = vaddGain(2, x, 100, "A" + juce::String(x));
        auto* destination = vaddGain(2, x + 300, 100, "B" + juce::String(x));
        if (source == nullptr || destination == nullptr || ! vwire(*source, 0, *destination, 0))
            return nullptr;
        auto* sourceBlock = vshowBlock(*source);
        vshowBlock(*destination);
        auto* link = source->VgetOutputPoint(0)->VgetOutputLinks().getFirst();
        return sourceBlock != nullptr ? vshowWire(*sourceBlock->VgetOutputPoint(0), *link) : nullptr;
    }

    /** The wires among the editor's children whose routes meet the area, and the wires there are at all. */
    std::set<const VGUILink*> vwiresOn(juce::Rectangle<int32_t> area, bool all = false) const
    {
        std::set<const VGUILink*> found;
        for (const auto* child : editor->getChildren())
            if (const auto* wire = dynamic_cast<const VGUILink*>(child))
            {
                std::vector<juce::Line<int32_t>> runs;
                wire->VgetRoute().VappendRunsMeeting(area, runs);
                if (all || ! runs.empty())
                    found.insert(wire);
            }
        return found;
    }

    /** What the index answers for each of a row of areas across the display and below it holds every wire on
        the area and no wire that is gone. */
    void vexpectEveryWireOnEachArea(const char* when) const
    {
        const auto present = vwiresOn({}, true);
        for (int32_t x = 0; x < 5000; x += 250)
            for (const int32_t y : { 100, 700 })
            {
                const juce::Rectangle<int32_t> area { x, y, 300, 100 };
                const auto near = VSchematicChildren::VwiresNear(*editor, area);
                const std::set<const VGUILink*> answered(near.begin(), near.end());
                for (const auto* wire : vwiresOn(area))
                    EXPECT_EQ(answered.count(wire), 1u) << when << ": a wire on " << area.toString() << " is missing";
                for (const auto* wire : answered)
                    EXPECT_EQ(present.count(wire), 1u) << when << ": a wire gone is answered for " << area.toString();
            }
    }
};
} // namespace

TEST_F(VSchematicChildrenTest, WhileTheWiresAreIndexedAnAreaFindsEveryWireOnItAsWiresComeGoAndChangeTheirRoutes)
{
    editor->setSize(5000, 1000);
    std::vector<VGUILink*> wires;
    for (const int32_t x : { 100, 1100, 2100 })
        wires.push_back(vaddWiredPair(x));
    for (const auto* wire : wires)
        ASSERT_NE(wire, nullptr);
    {
        const VSchematicChildren::ScopedWireIndex indexed(*editor);
        vexpectEveryWireOnEachArea("as indexed");
        EXPECT_TRUE(VSchematicChildren::VwiresNear(*editor, { 4500, 500, 100, 100 }).empty()) << "nothing there";

        // A wire shown meanwhile joins the index once routed.
        ASSERT_NE(vaddWiredPair(3100), nullptr);
        vexpectEveryWireOnEachArea("after a wire came");

        // A bend dragged down: the wire is found where its route runs now.
        const auto row = wires[1]->VgetRoute().VgetSourceEnd().y;
        ASSERT_TRUE(wires[1]->VinsertBend(1300, row, 1300, 700));
        wires[1]->VrebuildPath();
        EXPECT_EQ(vwiresOn({ 1250, 690, 100, 20 }).count(wires[1]), 1u) << "the bend runs there";
        vexpectEveryWireOnEachArea("after a route changed");

        // A wire taken off the display alone (its pin keeps it) is answered no more.
        ASSERT_TRUE(editor->VremoveChild(wires[2]));
        vexpectEveryWireOnEachArea("after a wire left");

        // The first pair's source block goes, and its pin deletes the wire.
        vremoveBlock(0);
        vexpectEveryWireOnEachArea("after a wire went");
    }
    // Without the index every wire is answered, wherever the area lies.
    EXPECT_EQ(VSchematicChildren::VwiresNear(*editor, { 4500, 500, 100, 100 }).size(), vwiresOn({}, true).size());
}
