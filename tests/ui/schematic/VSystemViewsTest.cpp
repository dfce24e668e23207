// The blocks, pins and cables of the system view, headless: what the factory makes of each model, how each
// kind paints, the block's picture, sizes and menu, and the cable labels in the editor.

#include "VTestSystemViews.h"

#include "core/text/VLocalisedText.h"
#include "ui/kit/VViewTestSupport.h"
#include "ui/schematic/VGUISystemAudioIO.h"
#include "ui/schematic/VGUISystemIO.h"

namespace
{
/** Whether any pixel of the image has this colour (alpha included), within a step of rounding. */
bool vhasPixel(const juce::Image& image, juce::Colour colour)
{
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto p = image.getPixelAt(x, y);
            if (std::abs(p.getRed() - colour.getRed()) <= 1 && std::abs(p.getGreen() - colour.getGreen()) <= 1
                && std::abs(p.getBlue() - colour.getBlue()) <= 1 && std::abs(p.getAlpha() - colour.getAlpha()) <= 1)
                return true;
        }
    return false;
}
} // namespace

TEST_F(VSystemViewTest, EveryCableKindGetsItsPinAndWireViewsFromTheFactory)
{
    // Per kind, an output of "From" cabled to an input of "To"; the editor makes every view through the factory.
    juce::String fromPoints, toPoints;
    int32_t number = 0;
    for (const auto& kind : vtestCableKinds)
    {
        fromPoints << vpoint(kind, 1, number, kind.tag);
        toPoints << vpoint(kind, 0, number, kind.tag);
        ++number;
    }
    auto* from = vaddEquipment(genericComponentID, "From", 20, 20, 120, 260, fromPoints);
    auto* to = vaddEquipment(genericComponentID, "To", 400, 20, 120, 260, toPoints);
    ASSERT_TRUE(from != nullptr && to != nullptr);
    for (int32_t index = 0; index < number; ++index)
        ASSERT_NE(vcable(*from, index, *to, index), nullptr);
    vshowProject();

    struct Expected
    {
        juce::String pinClass;
        juce::String wireClass;
        juce::uint32 wireColour;
    };
    const Expected expected[] = {
        { "VGUISystemAudioIO", "VGUISystemAudioLink", 0xFF2020A0 },
        { "VGUISystemLogicIO", "VGUISystemLogicLink", 0xFF2020A0 },
        { "VGUISystemControlIO", "VGUISystemControlLink", 0xFF2020A0 },
        { "VGUISystemNetworkAudioIO", "VGUISystemNetworkAudioLink", 0xFF202020 },
        { "VGUISystemNetworkLogicIO", "VGUISystemNetworkLogicLink", 0xFF202020 },
        { "VGUISystemNetworkControlIO", "VGUISystemNetworkControlLink", 0xFF202020 },
        { "VGUISystemRS232IO", "VGUISystemRS232Link", 0xFF202020 },
        { "VGUISystemRS485IO", "VGUISystemRS485Link", 0xFF202020 },
        { "VGUISystemPotIO", "VGUISystemPotLink", 0xFF202020 },
        { "VGUISystemEthernetIO", "VGUISystemEthernetLink", 0xFF202020 },
    };
    auto* fromBlock = dynamic_cast<VGUISystemComponent*>(vblockOf(*from));
    auto* toBlock = dynamic_cast<VGUISystemComponent*>(vblockOf(*to));
    ASSERT_TRUE(fromBlock != nullptr && toBlock != nullptr) << "the system block view";
    const auto className = [](const auto* object) {
        return object == nullptr ? juce::String("none")
                                 : juce::String(typeid(*object).name()).trimCharactersAtStart("0123456789");
    };
    for (int32_t index = 0; index < number; ++index)
    {
        const auto& e = expected[index];
        const auto* output = fromBlock->VgetOutputPoint(index);
        const auto* input = toBlock->VgetInputPoint(index);
        EXPECT_EQ(className(output), e.pinClass);
        EXPECT_EQ(className(input), e.pinClass);
        const auto* wire = vwireOf(*from->VgetOutputPoint(index)->VgetOutputLinks().getFirst());
        ASSERT_NE(wire, nullptr) << e.wireClass;
        EXPECT_EQ(className(wire), e.wireClass);
        EXPECT_EQ(wire->VgetStrokeColour(), juce::Colour(e.wireColour)) << e.wireClass;
        EXPECT_FLOAT_EQ(wire->VgetStrokeThickness(), 1.0f);
        EXPECT_EQ(wire->VgetDestinationBlock(), toBlock) << "attached to its destination pin";
    }
}
