// The turned label and its list: the transforms of the three orientations, where a turned text lands on the
// parent, and the rows of a list of names with their alternatives.

#include "ui/kit/VRotatableLabelList.h"

#include <gtest/gtest.h>

namespace
{
const juce::Colour paper { 0xFFFFFFFF };
const juce::Colour labelBackground { 0xFFFF0000 };
const juce::Colour ink { 0xFF000000 };

/** A white parent of the size with the label at (0, 0, 100, 20). */
struct VLabelOnPaper : juce::Component
{
    explicit VLabelOnPaper(VRotatableLabel& shown)
    {
        setSize(100, 100);
        addAndMakeVisible(shown);
        shown.setBounds(0, 0, 100, 20);
    }
    void paint(juce::Graphics& g) override { g.fillAll(paper); }
};

bool vinked(juce::Colour colour)
{
    return colour.getBrightness() < 0.6f && colour.getRed() < 0x80;
}

int vcountInk(const juce::Image& image, juce::Rectangle<int> area)
{
    int count = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            count += vinked(image.getPixelAt(x, y)) ? 1 : 0;
    return count;
}
} // namespace

TEST(VRotatableLabelTest, EachOrientationTurnsTheLabelAboutItsOwnBox)
{
    struct Case
    {
        int32_t orientation;
        juce::Point<float> from;
        juce::Point<float> to;
    };
    const Case cases[] {
        { 3, { 0, 0 }, { 100, 0 } },
        { 3, { 10, 5 }, { 95, 10 } },
        { 1, { 0, 0 }, { 0, 100 } },
        { 1, { 10, 5 }, { 5, 90 } },
        { 2, { 0, 0 }, { 100, 20 } },
        { 2, { 10, 5 }, { 90, 15 } },
    };
    for (const auto& c : cases)
    {
        VRotatableLabel label;
        label.setBounds(0, 0, 100, 20);
        label.VsetOrientation(c.orientation, 0);
        auto point = c.from;
        label.getTransform().transformPoint(point.x, point.y);
        EXPECT_EQ(point, c.to) << c.orientation;
    }

    // Orientation 0, and any other value, keeps the transform it finds.
    VRotatableLabel label;
    label.setBounds(0, 0, 100, 20);
    label.VsetOrientation(3, 0);
    const auto turned = label.getTransform();
    for (const int32_t other : { 0, 4, -1 })
    {
        label.VsetOrientation(other, 0);
        label.setBounds(0, 0, 80, 30);
        EXPECT_EQ(label.getTransform(), turned) << other;
    }
}

TEST(VRotatableLabelTest, ATextTurnedUpwardsLandsInTheLeftColumnFromTheBottom)
{
    VRotatableLabel label(labelBackground, ink);
    label.VsetText("Ab");
    label.VsetFontHeight(16.0f);
    VLabelOnPaper parent(label);
    label.VsetOrientation(1, 1); // reads upwards, from its start at the bottom
    const auto image = parent.createComponentSnapshot(parent.getLocalBounds());

    EXPECT_EQ(image.getPixelAt(15, 10), labelBackground) << "the label's box now stands at the left";
    EXPECT_EQ(image.getPixelAt(50, 10), paper) << "and no longer across the top";
    EXPECT_GT(vcountInk(image, { 0, 60, 20, 40 }), 10) << "a left-justified text starts at the bottom";
    EXPECT_EQ(vcountInk(image, { 0, 0, 20, 50 }), 0);
    EXPECT_EQ(vcountInk(image, { 20, 0, 80, 100 }), 0);

    label.VsetOrientation(1, 2); // justified right: the text moves to the top
    const auto moved = parent.createComponentSnapshot(parent.getLocalBounds());
    EXPECT_GT(vcountInk(moved, { 0, 0, 20, 40 }), 10);
    EXPECT_EQ(vcountInk(moved, { 0, 50, 20, 50 }), 0);
}

TEST(VRotatableLabelTest, AListPaintsOneRowPerNameWithAGapBelowEach)
{
    const juce::String names[] { "In 1", "In 2", "In 3" };
    VRotatableLabelList list(labelBackground, ink);
    list.setBounds(0, 0, 100, 70);
    list.VsetNames(names, 3);
    const auto image = list.createComponentSnapshot(list.getLocalBounds());
    for (const int row : { 0, 1, 2 })
    {
        SCOPED_TRACE(row);
        EXPECT_EQ(image.getPixelAt(98, row * 20), labelBackground);
        EXPECT_EQ(image.getPixelAt(98, row * 20 + 18), labelBackground);
        EXPECT_EQ(image.getPixelAt(98, row * 20 + 19).getAlpha(), 0) << "each row is 19 high";
        EXPECT_EQ(image.getPixelAt(0, row * 20 + 5).getAlpha(), 0) << "one pixel free at the left";
        EXPECT_GT(vcountInk(image, { 5, row * 20, 60, 19 }), 5);
    }
    EXPECT_EQ(image.getPixelAt(50, 65).getAlpha(), 0) << "nothing below the last row";

    VRotatableLabelList empty(labelBackground, ink);
    empty.setBounds(0, 0, 100, 70);
    empty.VsetNames(names, 0);
    const auto blank = empty.createComponentSnapshot(empty.getLocalBounds());
    EXPECT_EQ(blank.getPixelAt(50, 5).getAlpha(), 0);
}

TEST(VRotatableLabelTest, AlternativeNamesStandInWhereTheyAreSetAndNotEmpty)
{
    const juce::String names[] { "In 1", "In 2", "In 3" };
    const juce::String alternatives[] { "Mic", "", "Piano" };
    const juce::String tooFew[] { "A", "B" };
    VRotatableLabelList list(labelBackground, ink);
    list.VsetNames(names, 3);
    list.VsetAlternativeNames(tooFew, 2);
    EXPECT_EQ(list.VgetShownName(0), "In 1") << "a count other than the names' is ignored";
    list.VsetAlternativeNames(alternatives, 3);
    EXPECT_EQ(list.VgetShownName(0), "Mic");
    EXPECT_EQ(list.VgetShownName(1), "In 2");
    EXPECT_EQ(list.VgetShownName(2), "Piano");
    EXPECT_EQ(list.VgetShownName(3), "");
}
