// A small schematic drawn at 1x into build/screenshots, for a person to look at: blocks with labelled pins, a
// straight wire, wires with two and four corners, and a selected wire with its bend handles.

#include "VTestRoutes.h"
#include "VTestSchematicViews.h"

TEST_F(VSchematicViewTest, ASmallSchematicIsDrawnForInspection)
{
    auto* input = vaddGain(2, 20, 20, "Input");
    auto* gain = vaddGain(2, 220, 20, "Gain");
    auto* mixer = vaddGain(4, 420, 120, "Mixer");
    auto* output = vaddGain(2, 140, 220, "Output");
    ASSERT_TRUE(input != nullptr && gain != nullptr && mixer != nullptr && output != nullptr);
    // The module kinds bring their own colours; the plain block shows what the model gives, which here is none.
    for (auto* module : { input, gain, mixer, output })
        vshowBlock(*module)->VsetFillColour(juce::Colour(0xFF2F4F4F));
    ASSERT_TRUE(vwire(*input, 0, *gain, 0));  // straight
    ASSERT_TRUE(vwire(*gain, 1, *mixer, 2));  // two corners
    ASSERT_TRUE(vwire(*mixer, 0, *output, 1)); // back to the left: four corners
    ASSERT_TRUE(vwire(*input, 1, *mixer, 3));
    vshowWires();
    auto* selected = vwireOf(*gain->VgetOutputPoint(1)->VgetOutputLinks().getFirst());
    ASSERT_NE(selected, nullptr);
    selected->VsetCornerFlags(true);
    selected->VsetSelected(true);
    EXPECT_EQ(vwireOf(*mixer->VgetOutputPoint(0)->VgetOutputLinks().getFirst())->VgetRoute().VgetKind(),
              VLinkRoute::fourCorners);
    // No wire runs through a block, nor along its own blocks between its pins (the wire back from the mixer
    // ran along the output block's top edge).
    for (const auto* module : { input, gain, mixer })
        for (int32_t point = 0; point < module->VgetNumOutIO(); ++point)
            for (const auto* link : module->VgetOutputPoint(point)->VgetOutputLinks())
            {
                const auto* wire = vwireOf(*link);
                ASSERT_NE(wire, nullptr);
                std::vector<juce::Rectangle<int32_t>> others;
                for (const auto* block : blocks)
                    if (block != wire->VgetSourceBlock() && block != wire->VgetDestinationBlock())
                        others.push_back(block->VgetRoutingBounds());
                const juce::Rectangle<int32_t> own[] = { wire->VgetSourceBlock()->VgetRoutingBounds(),
                                                         wire->VgetDestinationBlock()->VgetRoutingBounds() };
                EXPECT_EQ(vrouteFaults(wire->VgetRoute(), others, own), "") << vdescribeRoute(wire->VgetRoute());
            }

    editor->setSize(600, 360);
    juce::Image image(juce::Image::ARGB, editor->getWidth(), editor->getHeight(), true);
    {
        juce::Graphics g(image);
        g.fillAll(juce::Colour(0xFFEDEDED));
        editor->paintEntireComponent(g, false);
    }
    const auto folder = juce::File(TENORO_BINARY_DIR).getChildFile("screenshots");
    ASSERT_TRUE(folder.createDirectory());
    const auto file = folder.getChildFile("schematic-views.png");
    file.deleteFile();
    juce::FileOutputStream stream(file);
    ASSERT_TRUE(stream.openedOk());
    juce::PNGImageFormat png;
    EXPECT_TRUE(png.writeImageToStream(image, stream));
}
