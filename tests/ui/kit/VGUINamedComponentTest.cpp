#include "ui/kit/VGUINamedComponent.h"

#include "model/VNamedComponent.h"
#include "support/VTestWindowSystem.h"
#include "ui/kit/VLookAndFeel.h"
#include "ui/kit/VSharedGUIResources.h"
#include "ui/kit/VViewTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
class CaptionedView : public ::testing::Test
{
protected:
    void SetUp() override
    {
        vstartTestWindowSystem();
        vloadSharedGUIResources();
        model.VobjectInitialize();
        model.VsetName({}); // a name would put text where the probes look
    }

    /** A view of the model at width x 60, with a blank icon of one colour, painted on a white box. */
    std::unique_ptr<VGUINamedComponent> vview(int32_t width, int32_t iconWidth, int32_t iconHeight)
    {
        model.VsetBounds(0, 0, width, 60);
        auto view = std::make_unique<VGUINamedComponent>(&model);
        view->VobjectInitialize();
        view->VshowInDisplay();
        view->VsetFillColour(juce::Colours::white);
        view->VsetBorderColour(juce::Colours::white);
        juce::Image icon(juce::Image::ARGB, iconWidth, iconHeight, true);
        icon.clear(icon.getBounds(), iconColour);
        view->VsetIcon(icon);
        return view;
    }

    static juce::Image vpaint(juce::Component& view) { return view.createComponentSnapshot(view.getLocalBounds()); }

    VNamedComponent model;
    const juce::Colour iconColour = juce::Colours::green;
};
} // namespace

TEST_F(CaptionedView, AWideIconIsScaledIntoTheWidthAboveTheCaption)
{
    // 40 wide, a 48 x 12 icon: drawn at (2, 3), 36 x 9; the caption band starts at 3 + 12 = 15.
    auto view = vview(40, 48, 12);
    const auto image = vpaint(*view);
    EXPECT_EQ(image.getPixelAt(2, 3), iconColour);
    EXPECT_EQ(image.getPixelAt(37, 11), iconColour);
    EXPECT_NE(image.getPixelAt(38, 6), iconColour);
    EXPECT_NE(image.getPixelAt(20, 12), iconColour);
    EXPECT_EQ(image.getPixelAt(20, 14), juce::Colours::white);
    EXPECT_EQ(image.getPixelAt(20, 16), view->VgetComponentColour()) << "the caption band";
    EXPECT_EQ(image.getPixelAt(20, 29), view->VgetComponentColour());
    EXPECT_EQ(image.getPixelAt(20, 31), juce::Colours::white);
}

TEST_F(CaptionedView, ALargeIconGoesCentredBelowTheCaption)
{
    // 100 wide, a 20 x 20 icon, caption across the top: the band at y = 2, the icon at (40, 18).
    auto view = vview(100, 20, 20);
    const auto image = vpaint(*view);
    EXPECT_EQ(image.getPixelAt(50, 3), view->VgetComponentColour());
    EXPECT_EQ(image.getPixelAt(50, 16), view->VgetComponentColour());
    EXPECT_EQ(image.getPixelAt(40, 18), iconColour);
    EXPECT_EQ(image.getPixelAt(59, 37), iconColour);
    EXPECT_EQ(image.getPixelAt(39, 25), juce::Colours::white);
    EXPECT_EQ(image.getPixelAt(60, 25), juce::Colours::white);
}

TEST_F(CaptionedView, NoIconIsDrawnWhileTheViewMoves)
{
    auto view = vview(100, 20, 20);
    view->VbeginMove();
    EXPECT_EQ(vpaint(*view).getPixelAt(45, 25), juce::Colours::white);
}

TEST_F(CaptionedView, TheCaptionModesPlaceTheBand)
{
    struct Case
    {
        int32_t mode;
        int x, y;
        bool band;
    };
    const Case cases[] = {
        { 0, 50, 8, false }, { 1, 50, 8, true }, { 1, 10, 40, false },
        { 2, 10, 40, true }, { 2, 50, 8, false }, { 3, 90, 40, true }, { 3, 10, 40, false },
    };
    for (const auto& c : cases)
    {
        auto view = vview(100, 1, 1);
        view->VsetIcon({});
        view->VsetCaptionMode(c.mode);
        EXPECT_EQ(vpaint(*view).getPixelAt(c.x, c.y) == view->VgetComponentColour(), c.band)
            << "mode " << c.mode << " at " << c.x << ", " << c.y;
    }
}

TEST_F(CaptionedView, OnlyANamedModelGivesANameOrACaption)
{
    model.VsetName("Mixer 1");
    VGUINamedComponent named(&model);
    EXPECT_EQ(named.VgetComponentName(), "Mixer 1");

    VSizableComponent unnamed;
    unnamed.VobjectInitialize();
    unnamed.VsetBounds(0, 0, 100, 60);
    VGUINamedComponent ofUnnamed(&unnamed);
    ofUnnamed.VobjectInitialize();
    ofUnnamed.VshowInDisplay();
    ofUnnamed.VsetFillColour(juce::Colours::white);
    EXPECT_EQ(ofUnnamed.VgetComponentName(), "");
    EXPECT_EQ(vpaint(ofUnnamed).getPixelAt(50, 8), juce::Colours::white) << "no caption band";

    auto orphan = std::make_unique<VNamedComponent>();
    VGUINamedComponent ofOrphan(orphan.get());
    orphan.reset();
    EXPECT_EQ(ofOrphan.VgetComponentName(), "");
}

TEST_F(CaptionedView, TheCaptionIsTheNameAsOneLineOfTextAndFollowsARename)
{
    // A 10 px icon above: the band runs from y 3 + 10, 15 high, 3 px in from each side.
    auto view = vview(120, 10, 10);
    const juce::Rectangle<int> band { 3, 13, 114, 15 };
    const auto blank = vpaint(*view);
    for (const juce::String name : { "Gain 1", "A name far too long for the caption band", "Gain 1" })
    {
        model.VsetName(name);
        auto expected = blank.createCopy();
        {
            juce::Graphics g(expected);
            // What the caption rule draws in the band at the block's font size.
            VLookAndFeel::VdrawCaption(g, name, band, juce::Justification::centred,
                                       juce::Font(static_cast<float>(model.VgetFontSize())), view->VgetTextColour(),
                                       juce::Colours::transparentBlack);
        }
        EXPECT_EQ(vcountDifferingPixels(vpaint(*view), expected), 0) << name;
    }
}
