#include "ui/panels/VGUIControlGraphComponent.h"

#include "compiler/VDSPModuleComponent.h"
#include "panels/VControlGraphTestSupport.h"
#include "panels/VPanelControlLibraryTest.h"
#include "support/VTestConfigHome.h"
#include "support/VTestWindowSystem.h"
#include "ui/VUIRegistration.h"
#include "ui/kit/VScreenshotSupport.h"
#include "ui/kit/VSharedGUIResources.h"
#include "ui/kit/VViewTestSupport.h"
#include "ui/panels/VControlSelectThumb.h"
#include "ui/panels/VResponseGraphGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace VResponseGraphGeometry;

// A response graph of the fixture module: a parametric EQ of two bands and a low-pass, the view 450 x 250 (a
// plot of 300 x 200). The band values are set straight into the model's tables, as its proxies would.

namespace
{
constexpr int32_t viewWidth = 450;
constexpr int32_t viewHeight = 250;
constexpr int32_t plotW = viewWidth - 150;
constexpr int32_t plotH = viewHeight - 50;

juce::String vlowPassParameters()
{
    return "GRAPH_FREQ_PARAM_ID=\"2\" GRAPH_SLOPE_PARAM_ID=\"4\" GRAPH_BYPASS_PARAM_ID=\"3\" GRAPH_TYPE_PARAM_ID=\"4\"";
}

class VGUIControlGraphComponentTest : public VPanelControlLibraryTest
{
protected:
    void SetUp() override
    {
        VPanelControlLibraryTest::SetUp();
        vregisterUIClasses(VObjectFactory::VgetInstance());
        vloadSharedGUIResources();
        graph = vreadGraph(vgraphControl(0, 2, veqParameters()) + vgraphControl(6, 1, vlowPassParameters()), 0x0A000001,
                           " X=\"0\" Y=\"0\" WIDTH=\"" + juce::String(viewWidth) + "\" HEIGHT=\""
                               + juce::String(viewHeight) + "\" COMP_COLOR=\"0xFF202830\"");
        ASSERT_NE(graph, nullptr);
        graph->VsetSize(viewWidth, viewHeight);
        vsetBand(0, 0, 0.0, 1000.0, 1.0);
        vsetBand(0, 1, 0.0, 100.0, 1.0);
        graph->VsetBandDisplayValue(6, VFilterBandValues::frequencyKind, 0, 5000.0);
    }

    void vsetBand(int32_t type, int32_t band, double gain, double frequency, double bandwidth)
    {
        graph->VsetBandDisplayValue(type, VFilterBandValues::gainKind, band, gain);
        graph->VsetBandDisplayValue(type, VFilterBandValues::frequencyKind, band, frequency);
        graph->VsetBandDisplayValue(type, VFilterBandValues::bandwidthKind, band, bandwidth);
    }

    /** The view made by the factory, initialised, sized (as a display does) and then shown. */
    std::unique_ptr<VGUIControlGraphComponent> vmakeView()
    {
        auto view = vcreateObjectAs<VGUIControlGraphComponent>(501309, nullptr, static_cast<VBaseObject*>(graph.get()));
        EXPECT_NE(view, nullptr);
        if (view == nullptr)
            return nullptr;
        view->VobjectInitialize();
        view->setSize(viewWidth, viewHeight);
        view->VshowInDisplay();
        return view;
    }

    static juce::Colour vpixel(VGUIControlGraphComponent& view, int32_t x, int32_t y)
    {
        return view.createComponentSnapshot(view.getLocalBounds(), true, 1.0f).getPixelAt(x, y);
    }

    std::unique_ptr<VTestGraph> graph;
};
} // namespace

TEST_F(VGUIControlGraphComponentTest, FactoryMakesTheViewWithAPlotBesideItsColumn)
{
    auto view = vmakeView();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->VisTypeEnabled(0));
    EXPECT_FALSE(view->VisTypeEnabled(1));
    EXPECT_EQ(view->VgetPlotWidth(), plotW);
    EXPECT_EQ(view->VgetPlotHeight(), plotH);
    EXPECT_EQ(view->VgetMagnitudeToggle().getBounds(), juce::Rectangle<int>(plotW + 70, 30, 70, 20));
    EXPECT_EQ(view->VgetPhaseToggle().getBounds(), juce::Rectangle<int>(plotW + 70, 145, 70, 20));
    EXPECT_EQ(view->VgetMaximumBox().getNumItems(), 9);
    EXPECT_EQ(view->VgetMinimumBox().getItemText(7), "-80dB");
    EXPECT_EQ(view->VgetMaximumBox().getItemText(8), "  0dB");
    ASSERT_NE(view->VgetBandThumb(0, 1), nullptr);
    EXPECT_EQ(view->VgetBandThumb(0, 2), nullptr);
    EXPECT_EQ(view->VgetBandThumb(6, 0)->VgetLabel(), "LP");
}

TEST_F(VGUIControlGraphComponentTest, TypesEnabledAfterThePlotWasSizedGetTheirArrays)
{
    // The display sizes the view before its model is read: the types become enabled at an unchanged width.
    vsetBand(0, 0, 12.0, 1000.0, 1.0);
    auto view = vcreateObjectAs<VGUIControlGraphComponent>(501309, nullptr, static_cast<VBaseObject*>(graph.get()));
    ASSERT_NE(view, nullptr);
    view->VobjectInitialize();
    view->setSize(viewWidth, viewHeight);
    ASSERT_EQ(view->VgetMagnitude(0), nullptr);
    view->VobtainDataFromModel();
    ASSERT_NE(view->VgetMagnitude(0), nullptr);
    ASSERT_NE(view->VgetMagnitude(6), nullptr);
    ASSERT_NE(view->VgetTotalMagnitude(), nullptr);
    // 1 kHz lies at column 3 × 100 = 300 × log10(50) / 3; the peak of 12 dB shows in the total there.
    const auto column = static_cast<size_t>(std::lround(100.0 * std::log10(1000.0 / 20.0)));
    EXPECT_NEAR(view->VgetMagnitude(0)[column], 12.0, 0.1);
    EXPECT_NEAR(view->VgetTotalMagnitude()[column], view->VgetMagnitude(0)[column] + view->VgetMagnitude(6)[column],
                1e-9);
}

TEST_F(VGUIControlGraphComponentTest, MagnitudeFillClosesOnTheZeroDecibelLine)
{
    vsetBand(0, 0, 12.0, 1000.0, 1.0);
    auto view = vmakeView();
    ASSERT_NE(view, nullptr);
    view->VgetPhaseToggle().triggerClick();
    ASSERT_TRUE(vdeliverPostedMessages());
    ASSERT_FALSE(view->VisPhaseShown());

    const int32_t zero = plotTop + plotH / 2; // ±40 dB: the middle
    const int32_t atPeak = vfrequencyToX(1000.0, plotW) + 3; // beside the 1 kHz grid line
    const auto background = vpixel(*view, 200, plotTop + plotH - 3);
    const auto filled = vpixel(*view, atPeak, zero - 8);
    EXPECT_GT(filled.getRed(), background.getRed() + 60) << "pink fill above the zero line under the peak";
    const auto belowZero = vpixel(*view, atPeak, zero + 8);
    EXPECT_NEAR(belowZero.getRed(), background.getRed(), 8) << "no fill below the zero line";
    // The red outline runs along the zero line far from the band.
    EXPECT_EQ(vpixel(*view, vfrequencyToX(15000.0, plotW), zero).getRed(), 0xFF);
}

TEST_F(VGUIControlGraphComponentTest, RangeChoicesMoveTheZeroLineAndTheFilterHandles)
{
    auto view = vmakeView();
    ASSERT_NE(view, nullptr);
    view->VgetMaximumBox().setSelectedId(7, juce::sendNotificationSync); // +20 dB
    view->VgetMinimumBox().setSelectedId(8, juce::sendNotificationSync); // -80 dB
    EXPECT_EQ(view->VgetMaximum(), 20.0);
    EXPECT_EQ(view->VgetMinimum(), -80.0);
    const int32_t zero = plotH * 20 / 100;
    EXPECT_EQ(view->VgetBandThumb(6, 0)->VgetCentreY(), plotTop + zero) << "the low-pass handle sits on 0 dB";
    EXPECT_EQ(view->VgetBandThumb(0, 0)->VgetCentreY(), plotTop + zero) << "a 0 dB band too";
    EXPECT_EQ(view->VgetBandThumb(0, 0)->VgetCentreX(), vfrequencyToX(1000.0, plotW));

    // Both curves hidden: the filter handles sit in the middle.
    view->VgetPhaseToggle().triggerClick();
    view->VgetMagnitudeToggle().triggerClick();
    ASSERT_TRUE(vdeliverPostedMessages());
    EXPECT_EQ(view->VgetBandThumb(6, 0)->VgetCentreY(), plotTop + plotH / 2);
}

TEST_F(VGUIControlGraphComponentTest, SettingsAreTakenFromTheModuleAndWrittenBack)
{
    auto module = vcreateObjectAs<VDSPModuleComponent>(vfixtureModuleID, nullptr);
    ASSERT_NE(module, nullptr);
    graph->VresetControlBinding(module.get());
    graph->VsetGraphDisplaySettings(true, false, -30.0, 45.0);
    auto view = vmakeView();
    ASSERT_NE(view, nullptr);
    view->VobtainDataFromModel();
    EXPECT_EQ(view->VgetMaximum(), 45.0);
    EXPECT_FALSE(view->VisPhaseShown());
    view->VshowInDisplay();
    EXPECT_EQ(view->VgetMaximumBox().getSelectedId(), 4); // "+50dB", the smallest not below 45
    ASSERT_TRUE(vdeliverPostedMessages()); // the box's posted selection
    EXPECT_EQ(view->VgetMaximum(), 50.0);
    bool magnitude = false, phase = true;
    double minimum = 0.0, maximum = 0.0;
    graph->VgetGraphDisplaySettings(magnitude, phase, minimum, maximum);
    EXPECT_EQ(maximum, 50.0);
    EXPECT_EQ(minimum, -30.0);
    EXPECT_TRUE(magnitude);
    EXPECT_FALSE(phase);
}

TEST_F(VGUIControlGraphComponentTest, HandleDragsWriteGainAndFrequencyThroughTheModel)
{
    auto view = vmakeView();
    ASSERT_NE(view, nullptr);
    auto* handle = view->VgetBandThumb(0, 0);
    ASSERT_NE(handle, nullptr);
    const double startX = handle->VgetCentreX();
    const double startY = handle->VgetCentreY();
    view->VbandThumbAction(0, handle->VgetKind(), 0, 0, startX, startY);
    EXPECT_TRUE(handle->VisBandSelected());
    EXPECT_EQ(handle->getWidth(), 200);
    // 25 pixels up at 80 dB over 200 pixels: +10 dB, the fixture level's top.
    view->VbandThumbAction(2, handle->VgetKind(), 0, 0, 0.0, -25.0);
    EXPECT_NEAR(graph->VgetBandValue(0, VFilterBandValues::gainKind, 0), 10.0, 1e-9);
    EXPECT_EQ(handle->VgetCentreY(), vgainToHandleY(10.0, 40.0, -40.0, plotH));
    view->VbandThumbAction(1, handle->VgetKind(), 0, 0, 0.0, 0.0);
    EXPECT_EQ(view->VgetPressPosition(), juce::Point<double>());

    // A plain left press on the graph deselects every band.
    view->mouseDown(vmouseAt(*view, { 5.0f, 5.0f }, vleft));
    EXPECT_FALSE(handle->VisBandSelected());
    EXPECT_EQ(handle->getWidth(), 40);
}

TEST_F(VGUIControlGraphComponentTest, ScreenshotsInEveryLanguage)
{
    vstartTestWindowSystem();
    VTestConfigHome configHome;
    vsetBand(0, 0, 9.0, 400.0, 1.0);
    vsetBand(0, 1, -6.0, 3000.0, 0.5);
    graph->VsetBandValue(6, VFilterBandValues::filterTypeKind, 0, 1);
    const std::pair<int32_t, const char*> languages[] = { { 0, "en" }, { 3, "de" }, { 1, "zh" } };
    for (const auto& [language, code] : languages)
        for (const auto& [sizeName, fontSize, width, height] :
             { std::tuple { "small", 3, 360, 200 }, std::tuple { "large", 0, 1030, 600 } })
        {
            const VScopedScreenLanguage scoped(language, fontSize);
            graph->VsetSize(width, height);
            auto view = vmakeView();
            ASSERT_NE(view, nullptr);
            view->setSize(width, height);
            view->VselectBand(0, 0);
            ASSERT_TRUE(vdeliverPostedMessages());
            const auto image = view->createComponentSnapshot(view->getLocalBounds(), true, 1.0f);
            EXPECT_TRUE(vsaveScreenshot(image, "response-graph-" + juce::String(code) + "-" + sizeName + ".png"));
            // Each scale's numbers at one size: the level, angle and frequency scales' widest beside a narrow one
            // ("-40" was squeezed beside "40", "20000" beside "2000" at the largest size).
            const auto& probe = scoped.VgetCaptionProbe();
            for (const auto& [narrow, wide] : { std::pair { "10", "-40" }, { "90", "-180" }, { "200", "20000" } })
            {
                const auto* narrowNumber = probe.VfindRecord(narrow);
                const auto* wideNumber = probe.VfindRecord(wide);
                ASSERT_TRUE(narrowNumber != nullptr && wideNumber != nullptr) << narrow << " " << wide;
                EXPECT_FLOAT_EQ(wideNumber->fit.font.getHeight(), narrowNumber->fit.font.getHeight())
                    << code << " " << sizeName << ": " << wide;
                EXPECT_FLOAT_EQ(wideNumber->fit.font.getHorizontalScale(), narrowNumber->fit.font.getHorizontalScale())
                    << code << " " << sizeName << ": " << wide;
            }
            // The selected band's side labels lie on the curves' fills: each is drawn on a backing it stands out on.
            const auto* side = probe.VfindRecord(vgetText(754)); // "Bandwidth"
            ASSERT_NE(side, nullptr);
            EXPECT_FALSE(side->background.isTransparent());
            EXPECT_GE(VLookAndFeel::VgetContrastRatio(side->colour, side->background),
                      VLookAndFeel::minimumCaptionContrast);
            // Run mode: the same graph as the user operates it.
            view->VsetDisplayMode(1, true);
            ASSERT_TRUE(vdeliverPostedMessages());
            EXPECT_TRUE(vsaveScreenshot(view->createComponentSnapshot(view->getLocalBounds(), true, 1.0f),
                                        "response-graph-" + juce::String(code) + "-" + sizeName + "-run.png"));
        }
}

TEST_F(VGUIControlGraphComponentTest, ACoveredGraphKeepsItsWidgetsUnderTheCoverAndItsTextsLegibleOnTheWash)
{
    // The column's switches and range boxes and the band handles came above the offline cover, where they could be
    // operated; the scale numbers and the column's captions were lost on the cover's light wash (white and pink on
    // it).
    auto view = vmakeView();
    ASSERT_NE(view, nullptr);
    view->VsetDisplayMode(1, true);
    view->VcontrolEnabledChanged(graph.get(), false);
    auto* cover = view->VgetOfflineCover();
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(view->getChildren().getLast(), cover);
    view->VobtainDataFromModel(); // the handles are made again
    EXPECT_EQ(view->getChildren().getLast(), cover);
    for (juce::Component* widget : { static_cast<juce::Component*>(&view->VgetMagnitudeToggle()),
                                     static_cast<juce::Component*>(&view->VgetMaximumBox()),
                                     static_cast<juce::Component*>(view->VgetBandThumb(0, 0)) })
    {
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(view->getComponentAt(widget->getBounds().getCentre()), cover) << "a press goes to the cover";
    }

    const auto image = view->createComponentSnapshot(view->getLocalBounds(), false);
    const auto& maximumBox = view->VgetMaximumBox();
    const std::pair<const char*, juce::Rectangle<int>> texts[] = {
        { "the frequency scale", { plotLeft, plotTop + plotH + 1, plotW, 19 } },
        { "the level scale", { 5, plotTop + 5, 23, plotH - 10 } },
        { "the magnitude switch", view->VgetMagnitudeToggle().getBounds().withTrimmedLeft(22) },
        { "the phase switch", view->VgetPhaseToggle().getBounds().withTrimmedLeft(22) },
        { "the upper end's caption", { plotW + 70, 50, 70, 20 } },
        { "the upper end's box", maximumBox.getBounds().withTrimmedRight(maximumBox.getHeight()).reduced(2) },
    };
    for (const auto& [text, area] : texts)
    {
        juce::Colour face;
        EXPECT_GE(vinkContrast(image, area, face), VLookAndFeel::minimumCaptionContrast) << text;
        EXPECT_GT(face.getBrightness(), 0.6f) << text << ": still under the wash, " << face.toString();
    }
    view->VcontrolEnabledChanged(graph.get(), true);
    EXPECT_EQ(cover->getParentComponent(), nullptr);
}

TEST_F(VGUIControlGraphComponentTest, RealDragsMoveGainFrequencyAndBandwidthOnScreen)
{
    if (! vhasXdotool())
        GTEST_SKIP() << "xdotool is not installed";
    vstartTestWindowSystem();
    vsetBand(0, 0, 0.0, 200.0, 1.0);
    juce::Component window;
    auto view = vmakeView();
    ASSERT_NE(view, nullptr);
    window.addAndMakeVisible(*view);
    view->setTopLeftPosition(0, 0);
    ASSERT_TRUE(vshowAsWindow(window, { 100, 100, viewWidth, viewHeight }));
    ASSERT_TRUE(vmovePointerInto(*view));
    auto* handle = view->VgetBandThumb(0, 0);
    ASSERT_NE(handle, nullptr);
    const auto rawOf = [this](int32_t kind) { return graph->VgetRawValues(0, kind)[0]; };

    // Straight up: the gain only, to the top of the fixture level's range (+10 dB is 25 pixels up).
    const auto centre = handle->getScreenBounds().getCentre();
    {
        VScopedMouseUpWatch release(window);
        ASSERT_TRUE(vdragOnScreen(centre, centre + juce::Point<int>(0, -40)));
        ASSERT_TRUE(release.waitForRelease());
    }
    EXPECT_NEAR(graph->VgetBandValue(0, VFilterBandValues::gainKind, 0), 10.0, 1e-9);
    EXPECT_FALSE(handle->VisPressed());
    EXPECT_TRUE(handle->VisBandSelected());

    // Sideways: the frequency.
    const int32_t frequencyBefore = rawOf(VFilterBandValues::frequencyKind);
    const auto moved = handle->getScreenBounds().getCentre();
    {
        VScopedMouseUpWatch release(window);
        ASSERT_TRUE(vdragOnScreen(moved, moved + juce::Point<int>(-30, 0)));
        ASSERT_TRUE(release.waitForRelease());
    }
    EXPECT_NE(rawOf(VFilterBandValues::frequencyKind), frequencyBefore);

    // The right bandwidth marker of the selected band: the bandwidth.
    const int32_t bandwidthBefore = rawOf(VFilterBandValues::bandwidthKind);
    const auto marker = handle->getScreenBounds().getCentre() + juce::Point<int>(handle->VgetSpreadOffset(), 0);
    {
        VScopedMouseUpWatch release(window);
        ASSERT_TRUE(vdragOnScreen(marker, marker + juce::Point<int>(60, 0)));
        ASSERT_TRUE(release.waitForRelease());
    }
    EXPECT_NE(rawOf(VFilterBandValues::bandwidthKind), bandwidthBefore);
    EXPECT_FALSE(handle->VisSpreadDrag());
    window.removeFromDesktop();
}
