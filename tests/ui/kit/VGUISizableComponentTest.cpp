#include "ui/kit/VGUISizableComponent.h"

#include "model/VNamedComponent.h"
#include "support/VTestLogCapture.h"
#include "support/VTestWindowSystem.h"
#include "ui/kit/VGUIRectangle.h"
#include "ui/kit/VSharedGUIResources.h"
#include "ui/kit/VViewGeometry.h"
#include "ui/kit/VViewTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace
{
class MovableView : public ::testing::Test
{
protected:
    void SetUp() override
    {
        vstartTestWindowSystem();
        vloadSharedGUIResources();
        model.VobjectInitialize();
        model.VsetCompID(3);
        model.VsetBounds(100, 50, 80, 40);
    }

    template <typename Display>
    static std::unique_ptr<VGUISizableComponent> vshowIn(Display& display, VComponent* shown)
    {
        return vshowViewIn<VGUISizableComponent>(display, shown);
    }

    VNamedComponent model;
    VRecordingEditor editor;
};

juce::Colour vpixel(juce::Component& view, int x, int y)
{
    return view.createComponentSnapshot(view.getLocalBounds()).getPixelAt(x, y);
}
} // namespace

TEST_F(MovableView, InitialisationRaisesTheModelsSizeToTheMinimumAndWritesItBack)
{
    struct Case
    {
        int32_t width, height;
        int32_t expectedWidth, expectedHeight;
    };
    const Case cases[] = { { 4, 4, 10, 10 }, { 4, 30, 10, 30 }, { 50, 0, 50, 10 }, { 10, 10, 10, 10 }, { 80, 40, 80, 40 } };
    for (const auto& c : cases)
    {
        model.VsetBounds(7, 8, c.width, c.height);
        VGUISizableComponent view(&model);
        view.VobjectInitialize();
        EXPECT_EQ(view.VgetHeldBounds(), juce::Rectangle<int32_t>(7, 8, c.expectedWidth, c.expectedHeight)) << c.width;
        EXPECT_EQ(model.VgetBounds(), juce::Rectangle<int32_t>(7, 8, c.expectedWidth, c.expectedHeight)) << c.width;
    }
}

TEST_F(MovableView, BoundsLiveInTheModelWhenThereIsOneAndInTheViewOtherwise)
{
    VGUISizableComponent shown(&model);
    shown.VobjectInitialize();
    shown.VsetComponentSizeAndPosition(10, 20, 5, 60);
    EXPECT_EQ(model.VgetBounds(), juce::Rectangle<int32_t>(10, 20, 10, 60)) << "raised to the minimum";
    EXPECT_EQ(shown.getBounds(), juce::Rectangle<int>(10, 20, 10, 60));

    shown.VsetComponentPosition(30, 40);
    EXPECT_EQ(model.VgetBounds(), juce::Rectangle<int32_t>(30, 40, 10, 60));
    shown.VsetComponentWidth(70);
    EXPECT_EQ(model.VgetBounds(), juce::Rectangle<int32_t>(30, 40, 70, 60));
    EXPECT_EQ(shown.getBounds(), juce::Rectangle<int>(30, 40, 70, 60));

    // A change of the model itself shows through the getters at once.
    model.VsetBounds(1, 2, 3, 400);
    EXPECT_EQ(shown.VgetComponentX(), 1);
    EXPECT_EQ(shown.VgetComponentWidth(), 10);
    EXPECT_EQ(shown.VgetComponentHeight(), 400);

    VGUISizableComponent free(nullptr);
    free.VobjectInitialize();
    EXPECT_EQ(free.VgetHeldBounds(), juce::Rectangle<int32_t>(0, 0, 10, 10));
    free.VsetComponentSizeAndPosition(5, 6, 70, 80);
    EXPECT_EQ(free.getBounds(), juce::Rectangle<int>(5, 6, 70, 80));
    EXPECT_EQ(free.VgetComponentX(), 5);
    // A move applies the size raised to a new minimum without changing the held size.
    free.VsetMinimumSize(100, 20);
    free.VsetComponentPosition(1, 2);
    EXPECT_EQ(free.getBounds(), juce::Rectangle<int>(1, 2, 100, 80));
    EXPECT_EQ(free.VgetHeldBounds(), juce::Rectangle<int32_t>(1, 2, 70, 80));

    // A model that is not sizable holds the bounds without applying them.
    VComponent plain;
    VGUISizableComponent ofPlain(&plain);
    ofPlain.VobjectInitialize();
    ofPlain.setBounds(1, 1, 20, 20);
    ofPlain.VsetComponentSizeAndPosition(5, 6, 70, 80);
    EXPECT_EQ(ofPlain.VgetHeldBounds(), juce::Rectangle<int32_t>(5, 6, 70, 80));
    EXPECT_EQ(ofPlain.getBounds(), juce::Rectangle<int>(1, 1, 20, 20));
    EXPECT_EQ(ofPlain.VgetComponentX(), 0);
}

TEST_F(MovableView, ColoursComeFromTheModelsNamesWithThePalettesDefaults)
{
    const auto& palette = VSharedGUIResources::VgetInstance().VgetPalette();
    ASSERT_EQ(palette.defaultComponentColour, juce::Colour(0xFF000000));
    ASSERT_EQ(palette.defaultBorderColour, juce::Colour(0xFF2F4F4F));
    ASSERT_EQ(palette.defaultTextColour, juce::Colour(0xFFFFFFFF));
    struct Case
    {
        const char* name;
        juce::Colour component, border, text;
    };
    const auto none = juce::Colours::transparentBlack;
    const auto red = juce::Colours::red;
    const Case cases[] = {
        { "", none, none, none },
        { "transparentWhite", none, none, none },
        { "Transparent", none, none, none },
        { "red", red, red, red },
        { "no such colour", palette.defaultComponentColour, palette.defaultBorderColour, palette.defaultTextColour },
    };
    for (const auto& c : cases)
    {
        VNamedComponent coloured;
        const auto element = juce::parseXML(juce::String("<C COMP_COLOR=\"") + c.name + "\" BORDER_COLOR=\"" + c.name
                                            + "\" TEXT_COLOR=\"" + c.name + "\"/>");
        ASSERT_TRUE(coloured.VloadXMLAttribute(element.get()));
        VGUISizableComponent view(&coloured);
        view.VobjectInitialize();
        EXPECT_EQ(view.VgetComponentColour(), c.component) << c.name;
        EXPECT_EQ(view.VgetBorderColour(), c.border) << c.name;
        EXPECT_EQ(view.VgetTextColour(), c.text) << c.name;
    }

    // The model's defaults.
    VGUISizableComponent view(&model);
    view.VobjectInitialize();
    EXPECT_EQ(view.VgetComponentColour(), juce::Colours::black);
    EXPECT_EQ(view.VgetBorderColour(), juce::Colour(0xFF2F4F4F));
    EXPECT_EQ(view.VgetTextColour(), juce::Colours::white);
}

TEST_F(MovableView, HandleActionsBecomeMoveStepsThroughTheThumbTable)
{
    auto view = vshowIn(editor, &model);
    VLogCapture log(VDebugLogLevel::debug);
    view->VperformThumbAction(0, 0, 0.0, 0.0, -1);
    view->VperformThumbAction(0, 2, 13.7, -4.2, 5);
    view->VperformThumbAction(3, 2, 10.0, 20.0, -1);
    view->VperformThumbAction(0, 1, 0.0, 0.0, -1);
    view->VperformThumbAction(5, 2, 10.0, 20.0, -1);
    view->VperformThumbAction(0, 7, 10.0, 20.0, -1);
    EXPECT_EQ(editor.calls, (std::vector<juce::String> { "VbeginMoveSelection", "VmoveSelectionBy(13,-4,-13,4)",
                                                         "VmoveSelectionBy(0,0,10,20)", "VendMoveSelection" }));
    EXPECT_TRUE(log.Vcontains("VGUISizableComponent->VperformThumbAction : Invalid Thumb type:5")) << log.Vtext();
    EXPECT_TRUE(log.Vcontains("VGUISizableComponent->VperformThumbAction : Invalid Thumb action:7")) << log.Vtext();
}

TEST_F(MovableView, ADraggedHandleSendsItsRoundedOffsetsThroughTheTable)
{
    auto view = vshowIn(editor, &model);
    view->VsetSelected(true);
    auto* topLeft = view->VgetThumb(0);
    ASSERT_NE(topLeft, nullptr);

    const juce::Point<float> press(3.0f, 3.0f);
    topLeft->mouseDown(vmouseAt(*topLeft, press, vleft));
    topLeft->mouseDrag(vmouseEvent(*topLeft, press, press + juce::Point<float>(13.7f, -4.2f), vleft));
    topLeft->mouseDrag(vmouseEvent(*topLeft, press, press + juce::Point<float>(2.5f, 3.5f), vleft));
    topLeft->mouseUp(vmouseEvent(*topLeft, press, press, vleft));
    topLeft->mouseDrag(vmouseEvent(*topLeft, press, press + juce::Point<float>(9.0f, 9.0f), vright));
    EXPECT_EQ(editor.calls, (std::vector<juce::String> { "VbeginMoveSelection", "VmoveSelectionBy(14,-4,-14,4)",
                                                         "VmoveSelectionBy(2,4,-2,-4)", "VendMoveSelection" }))
        << "offsets rounded half to even; the right-button drag is ignored";
}

TEST_F(MovableView, PressesDragsAndDoubleClicksReachTheListeners)
{
    auto view = vshowIn(editor, &model);
    const juce::Point<float> press(20.0f, 10.0f);
    view->mouseDown(vmouseAt(*view, press, vleftWithCtrl));
    view->mouseDrag(vmouseEvent(*view, press, press + juce::Point<float>(2.5f, 3.5f), vleft));
    view->mouseDrag(vmouseEvent(*view, press, press + juce::Point<float>(-19.0f, 0.4f), vleft));
    view->mouseUp(vmouseEvent(*view, press, press, vleft));
    view->mouseDown(vmouseAt(*view, press, vleft));
    view->mouseUp(vmouseAt(*view, press, vleft));
    view->mouseDoubleClick(vmouseAt(*view, press, vleft, 2));
    view->mouseDown(vmouseAt(*view, press, vright));
    EXPECT_EQ(editor.calls,
              (std::vector<juce::String> { "VtoggleComponentSelection", "VbeginMoveSelection", "VmoveSelectionBy(2,4,0,0)",
                                           "VmoveSelectionBy(-19,0,0,0)", "VendMoveSelection", "VselectOnlyComponent",
                                           "VbeginMoveSelection", "VendMoveSelection", "VopenComponentEditor",
                                           "VselectOnlyComponent" }))
        << "a ctrl press toggles and still starts a move; the display snaps the offsets, not the view";
    for (auto* named : editor.views)
        EXPECT_EQ(named, view.get());
}

TEST_F(MovableView, AMoveAppliesOffsetsFromThePressAndMarksTheModelOnlyWhenItChanged)
{
    auto view = vshowIn(editor, &model);
    model.VsetModifiedFlag(false);

    view->VbeginMove();
    EXPECT_TRUE(view->VisMoving());
    view->VapplyMove(10, 0, 0, 0, true);
    view->VapplyMove(0, 0, 0, 0, true); // back where it started
    view->VapplyMove(50, 50, 50, 50, false);
    view->VendMove();
    EXPECT_FALSE(view->VisMoving());
    EXPECT_FALSE(model.VisModified()) << "a move that ends where it started changes nothing";
    EXPECT_EQ(model.VgetBounds(), juce::Rectangle<int32_t>(100, 50, 80, 40));

    view->VbeginMove();
    view->VapplyMove(10, -20, -75, 30, true);
    view->VapplyMove(20, -30, -75, 30, true);
    view->VendMove();
    EXPECT_TRUE(model.VisModified());
    EXPECT_EQ(model.VgetBounds(), juce::Rectangle<int32_t>(120, 20, 10, 70)) << "offsets since the press, size raised";
    EXPECT_EQ(view->getBounds(), juce::Rectangle<int>(120, 20, 10, 70));
}

TEST_F(MovableView, SelectionLimitsAndTheRubberBandUseTheHeldBounds)
{
    auto view = vshowIn(editor, &model);
    view->VsetMaximumSize(200, 100);
    int32_t minX = 1000, minY = 1000, maxRight = 0, maxBottom = 0, maxGrowW = -1000, maxGrowH = -1000, minGrowW = -1000,
            minGrowH = -1000;
    view->VgetSelectionBounds(minX, minY, maxRight, maxBottom, maxGrowW, maxGrowH, minGrowW, minGrowH);
    EXPECT_EQ((VSelectionBounds { minX, minY, maxRight, maxBottom, maxGrowW, maxGrowH, minGrowW, minGrowH }),
              (VSelectionBounds { 100, 50, 180, 90, 120, 60, -70, -30 }));

    EXPECT_FALSE(view->VselectIfInRectangle(0, 0, 150, 200, true));
    EXPECT_TRUE(editor.calls.empty());
    EXPECT_TRUE(view->VselectIfInRectangle(0, 0, 150, 200, false));
    EXPECT_EQ(editor.calls, (std::vector<juce::String> { "VaddComponentToSelection" }));
}

TEST_F(MovableView, HandlesGrowOnlyInsideAnEditorAndGoWithTheSelection)
{
    auto view = vshowIn(editor, &model);
    view->VsetSelected(true);
    for (int32_t corner = 0; corner < 4; ++corner)
    {
        auto* thumb = view->VgetThumb(corner);
        ASSERT_NE(thumb, nullptr);
        EXPECT_EQ(thumb->getParentComponent(), &editor);
        EXPECT_EQ(thumb->VgetThumbType(), corner);
        EXPECT_GT(editor.getIndexOfChildComponent(thumb), editor.getIndexOfChildComponent(view.get())) << "above the view";
    }
    EXPECT_EQ(view->VgetThumb(0)->getBounds(), juce::Rectangle<int>(100, 50, 8, 8));
    EXPECT_EQ(view->VgetThumb(3)->getBounds(), juce::Rectangle<int>(172, 82, 8, 8));
    EXPECT_EQ(view->getMouseCursor(), juce::MouseCursor(juce::MouseCursor::UpDownLeftRightResizeCursor));

    // They hide while the view moves and follow it.
    view->VbeginMove();
    EXPECT_FALSE(view->VgetThumb(0)->isVisible());
    view->VapplyMove(20, 10, 0, 0, true);
    view->VendMove();
    EXPECT_TRUE(view->VgetThumb(0)->isVisible());
    EXPECT_EQ(view->VgetThumb(0)->getBounds(), juce::Rectangle<int>(120, 60, 8, 8));

    view->VsetSelected(false);
    for (int32_t corner = 0; corner < 4; ++corner)
        EXPECT_EQ(view->VgetThumb(corner), nullptr);
    EXPECT_EQ(editor.getNumChildComponents(), 1) << "only the view is left";

    // A display that does not edit gets no handles, but the frame shows the selection.
    VRecordingDisplay display;
    display.setBounds(0, 0, 400, 300);
    auto shown = vshowIn(display, &model);
    shown->VsetSelected(true);
    EXPECT_EQ(shown->VgetThumb(0), nullptr);
    EXPECT_EQ(display.getNumChildComponents(), 1);
    EXPECT_EQ(vpixel(*shown, 1, 20), juce::Colours::red);
}

TEST_F(MovableView, RunModeShowsNeitherHandlesNorTheRedFrameOfASelectedView)
{
    auto view = vshowIn(editor, &model);
    view->VsetFillColour(juce::Colours::green);
    view->VsetBorderColour(juce::Colours::blue);
    view->VsetSelected(true);
    ASSERT_NE(view->VgetThumb(0), nullptr);

    // Going to run mode while selected drops the marks; the view keeps its selection and its own border.
    view->VsetDisplayMode(1, false);
    EXPECT_TRUE(view->VisSelected());
    for (int32_t corner = 0; corner < 4; ++corner)
        EXPECT_EQ(view->VgetThumb(corner), nullptr);
    EXPECT_EQ(editor.getNumChildComponents(), 1) << "only the view is left";
    EXPECT_EQ(vpixel(*view, 1, 20), juce::Colours::blue);
    EXPECT_EQ(view->getMouseCursor(), juce::MouseCursor(juce::MouseCursor::NormalCursor));

    // Selected again in run mode: still no marks; the preset frame, which belongs to run mode, still shows.
    view->VsetSelected(false);
    view->VsetSelected(true);
    EXPECT_EQ(view->VgetThumb(0), nullptr);
    view->VsetPresetHighlight(true);
    EXPECT_EQ(vpixel(*view, 1, 20), juce::Colour(0xFFFFA500));
    view->VsetPresetHighlight(false);

    // Back in design mode the selected view grows its handles and frame again.
    view->VsetDisplayMode(0, true);
    for (int32_t corner = 0; corner < 4; ++corner)
        EXPECT_NE(view->VgetThumb(corner), nullptr);
    EXPECT_EQ(vpixel(*view, 1, 20), juce::Colours::red);
    EXPECT_EQ(view->getMouseCursor(), juce::MouseCursor(juce::MouseCursor::UpDownLeftRightResizeCursor));
}

TEST_F(MovableView, TheBoxIsFilledBorderedAndFramedByItsState)
{
    auto view = vshowIn(editor, &model);
    view->VsetFillColour(juce::Colours::green);
    view->VsetBorderColour(juce::Colours::blue);
    // Away from the rounded corners: the border's 2 px at the left edge, the fill inside.
    EXPECT_EQ(vpixel(*view, 1, 20), juce::Colours::blue);
    EXPECT_EQ(vpixel(*view, 40, 20), juce::Colours::green);

    view->VsetPresetHighlight(true);
    EXPECT_EQ(vpixel(*view, 1, 20), juce::Colour(0xFFFFA500));
    view->VsetSelected(true);
    EXPECT_EQ(vpixel(*view, 1, 20), juce::Colours::red) << "selection outranks the preset mark";
    EXPECT_EQ(vpixel(*view, 40, 20), juce::Colours::green);

    // Without a fill only the frame is painted.
    view->VsetFillColour(juce::Colours::transparentWhite);
    EXPECT_EQ(vpixel(*view, 1, 20), juce::Colours::red);
    EXPECT_EQ(vpixel(*view, 40, 20), juce::Colour());
}

TEST_F(MovableView, ARepaintOfAnEdgeAwayFromTheCornersStillDrawsTheBorder)
{
    auto view = vshowIn(editor, &model);
    view->VsetFillColour(juce::Colours::green);
    view->VsetBorderColour(juce::Colours::blue);
    view->VsetSelected(true);

    // The middle of the top edge alone, as a wire crossing it repaints: border and frame are drawn there.
    const auto topEdge = view->createComponentSnapshot({ 30, 0, 20, 10 });
    EXPECT_EQ(topEdge.getPixelAt(10, 1), juce::Colours::red);
    EXPECT_EQ(topEdge.getPixelAt(10, 8), juce::Colours::green);

    // A repaint inside the band fills its clip and draws nothing else.
    view->VsetSelected(false);
    const auto inside = view->createComponentSnapshot({ 10, 10, 20, 20 });
    EXPECT_EQ(inside.getPixelAt(0, 0), juce::Colours::green);
    EXPECT_EQ(inside.getPixelAt(19, 19), juce::Colours::green);
}

TEST_F(MovableView, ABoxKeptAsAPictureFollowsItsColoursSizeAndScale)
{
    /** A view that keeps its box as a picture, as the dials do. */
    class VCachedBoxView : public VGUISizableComponent
    {
    public:
        explicit VCachedBoxView(VComponent* shown) : VGUISizableComponent(shown) { VsetBoxCachedAsPicture(true); }
    };
    auto drawn = vshowIn(editor, &model);
    auto cached = vshowViewIn<VCachedBoxView>(editor, &model);
    // The largest difference of a channel between the two views' pictures at that scale; the picture is
    // composited once more than the drawing, which moves an anti-aliased corner pixel by a few steps at most.
    const auto difference = [&](float scale) {
        const auto expected = drawn->createComponentSnapshot(drawn->getLocalBounds(), true, scale);
        const auto shown = cached->createComponentSnapshot(cached->getLocalBounds(), true, scale);
        int largest = expected.getBounds() == shown.getBounds() ? 0 : 255;
        for (int y = 0; y < expected.getHeight() && largest < 255; ++y)
            for (int x = 0; x < expected.getWidth(); ++x)
            {
                const auto a = expected.getPixelAt(x, y);
                const auto b = shown.getPixelAt(x, y);
                largest = std::max({ largest, std::abs(a.getRed() - b.getRed()), std::abs(a.getGreen() - b.getGreen()),
                                     std::abs(a.getBlue() - b.getBlue()), std::abs(a.getAlpha() - b.getAlpha()) });
            }
        return largest;
    };
    const struct
    {
        const char* what;
        juce::Colour fill, border;
        bool gradient;
        int32_t width;
        float scale;
    } steps[] = {
        { "first paint", juce::Colours::green, juce::Colours::blue, false, 80, 1.0f },
        { "new fill", juce::Colours::orange, juce::Colours::blue, false, 80, 1.0f },
        { "new border", juce::Colours::orange, juce::Colours::white, false, 80, 1.0f },
        { "gradient", juce::Colours::orange, juce::Colours::white, true, 80, 1.0f },
        { "wider", juce::Colours::orange, juce::Colours::white, true, 120, 1.0f },
        { "zoomed in", juce::Colours::orange, juce::Colours::white, true, 120, 2.0f },
        { "translucent fill, zoomed out", juce::Colour(0x80FF0000), juce::Colours::white, false, 120, 0.5f },
    };
    for (const auto& step : steps)
    {
        for (VGUISizableComponent* view : { drawn.get(), static_cast<VGUISizableComponent*>(cached.get()) })
        {
            view->VsetFillColour(step.fill);
            view->VsetBorderColour(step.border);
            view->VsetGradientFill(step.gradient);
            view->VsetGradientColour(juce::Colours::black);
        }
        model.VsetBounds(100, 50, step.width, 40);
        drawn->VrefreshBounds();
        cached->VrefreshBounds();
        EXPECT_LE(difference(step.scale), 10) << step.what;
    }
}

TEST(VGUIRectangle, OutlinesMoveFromTheirRememberedStart)
{
    VGUIRectangle outline;
    EXPECT_EQ(outline.getStrokeType().getStrokeThickness(), 2.0f);
    EXPECT_EQ(outline.getStrokeFill().colour, juce::Colours::red);
    EXPECT_EQ(outline.getFill().colour, juce::Colours::transparentBlack);

    outline.VsetRectangle(100, 50, 80, 40);
    outline.VrememberStartRectangle();
    outline.VmoveBy(10, -10, 20, 0);
    EXPECT_EQ(outline.VgetRectangle(), juce::Rectangle<int32_t>(110, 40, 100, 40));
    outline.VmoveBy(-10, 0, 0, -20);
    EXPECT_EQ(outline.VgetRectangle(), juce::Rectangle<int32_t>(90, 50, 80, 20)) << "from the start, not the last step";
    // The 2 px outline reaches one pixel beyond the rectangle on each side.
    EXPECT_EQ(outline.getBounds(), juce::Rectangle<int>(89, 49, 82, 22));

    outline.VclearStartRectangle();
    EXPECT_EQ(outline.VgetStartRectangle(), juce::Rectangle<int32_t>());
    outline.VsetStroke(juce::Colours::blue, 1.0f);
    EXPECT_EQ(outline.getStrokeFill().colour, juce::Colours::blue);
    EXPECT_EQ(outline.getStrokeType().getStrokeThickness(), 1.0f);
}

TEST_F(MovableView, ViewsAndTheirHandlesAreHitUnderThePanelsZoom)
{
    editor.setBounds(0, 0, 400, 300);
    auto view = vshowIn(editor, &model);
    view->VsetSelected(true);
    juce::Component window;
    window.setBounds(50, 50, 400, 300);
    window.addAndMakeVisible(editor);
    window.addToDesktop(0);
    window.setVisible(true);

    for (float zoom : { 0.3f, 0.5f, 0.75f, 1.0f })
    {
        editor.setTransform(juce::AffineTransform::scale(zoom));
        const auto atViewCentre = view->localPointToGlobal(juce::Point<int>(40, 20));
        EXPECT_EQ(window.getComponentAt(window.getLocalPoint(nullptr, atViewCentre)), view.get()) << zoom;

        auto* bottomRight = view->VgetThumb(3);
        const auto atHandle = bottomRight->localPointToGlobal(bottomRight->getLocalBounds().getCentre());
        EXPECT_EQ(window.getComponentAt(window.getLocalPoint(nullptr, atHandle)), bottomRight) << zoom;

        // Drag offsets reach the listeners in the display's own units: 10 screen pixels are 10 / zoom.
        const auto pressOnScreen = atViewCentre.toFloat();
        const auto press = view->getLocalPoint(nullptr, pressOnScreen);
        const auto now = view->getLocalPoint(nullptr, pressOnScreen + juce::Point<float>(10.0f, 0.0f));
        editor.Vclear();
        view->mouseDrag(vmouseEvent(*view, press, now, vleft));
        EXPECT_EQ(editor.calls, (std::vector<juce::String> { "VmoveSelectionBy(" + juce::String(juce::roundToInt(10.0f / zoom))
                                                             + ",0,0,0)" }))
            << zoom;
    }
}
