#include "VDrawingViewTestSupport.h"

#include "panels/VControlButtonComponent.h"
#include "panels/VControlGraphTestSupport.h"
#include "panels/VControlLedComponent.h"
#include "panels/VControlMeterComponent.h"
#include "panels/VControlMiniButtonComponent.h"
#include "panels/VControlMiniDialComponent.h"
#include "panels/VControlPresetButtonComponent.h"
#include "panels/VControlPresetUpdateComponent.h"
#include "panels/VControlTextBoxComponent.h"
#include "panels/VDrawingEllipseComponent.h"
#include "panels/VDrawingImageComponent.h"
#include "panels/VDrawingLabelComponent.h"
#include "panels/VDrawingLineComponent.h"
#include "panels/VDrawingPageButtonComponent.h"
#include "panels/VDrawingRectangleComponent.h"
#include "panels/VDrawingWebBrowserComponent.h"
#include "panels/VPanelControlLibraryTest.h"
#include "support/VTestConfigHome.h"
#include "ui/kit/VScreenshotSupport.h"
#include "ui/panels/VGUIControlButtonComponent.h"
#include "ui/panels/VGUIControlDialComponent.h"
#include "ui/panels/VGUIControlGraphComponent.h"
#include "ui/panels/VGUIControlLedComponent.h"
#include "ui/panels/VGUIControlMeterComponent.h"
#include "ui/panels/VGUIControlMiniButtonComponent.h"
#include "ui/panels/VGUIControlMiniDialComponent.h"
#include "ui/panels/VGUIControlPresetButtonComponent.h"
#include "ui/panels/VGUIControlPresetUpdateComponent.h"
#include "ui/panels/VGUIControlTextBoxComponent.h"
#include "ui/panels/VGUIDrawingEllipseComponent.h"
#include "ui/panels/VGUIDrawingImageComponent.h"
#include "ui/panels/VGUIDrawingLabelComponent.h"
#include "ui/panels/VGUIDrawingLineComponent.h"
#include "ui/panels/VGUIDrawingPageButtonComponent.h"
#include "ui/panels/VGUIDrawingRectangleComponent.h"
#include "ui/panels/VGUIDrawingWebBrowserComponent.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// A panel page with an item of every kind, controls and drawings, in design mode and in run mode (one control
// covered as offline, one control and one drawing selected), written to build/screenshots for inspection in each
// language at the smallest and a large size.

namespace
{
constexpr int pageWidth = 880;
constexpr int pageHeight = 450;

struct VPageTexts
{
    int32_t index;
    const char* code;
    const char* title;
    const char* button;
    const char* page;
    const char* off;
};

const VPageTexts languages[] {
    { 0, "en", "Main hall", "Mute", "Lobby", "OFF" },
    { 3, "de", "Hauptsaal", "Stumm", "Eingangshalle", "AUS" },
    { 1, "zh", "\xe4\xb8\xbb\xe5\x8e\x85", "\xe9\x9d\x99\xe9\x9f\xb3", "\xe5\xa4\xa7\xe5\xa0\x82", "\xe5\x85\xb3" },
};

juce::String vat(int x, int y, int w, int h)
{
    return vboundsAttributes(x, y, w, h) + " F_SIZE=\"12\"";
}

class VEveryKindPage
{
public:
    VEveryKindPage(VRecordingEditor& editor, const VPageTexts& texts, int32_t mode)
    {
        const auto title = juce::String::fromUTF8(texts.title);
        const auto off = juce::String::fromUTF8(texts.off);
        const auto range = juce::String(" MAX=\"100\" MIN=\"0\" STEP=\"1\"");

        // Controls; the dials, meters and the value box follow a trim module's gain, as on a processor's page
        const auto gain = juce::String(" MAX=\"15000\" MIN=\"-100000\" STEP=\"1\"");
        vcontrol<VControlDialComponent, VGUIControlDialComponent>(editor, vat(10, 10, 70, 90) + gain + " DIAL_TYPE=\"1\"", 40, true);
        vcontrol<VControlDialComponent, VGUIControlDialComponent>(editor, vat(90, 10, 55, 130) + gain + " DIAL_TYPE=\"2\" MIN_LABEL=\"" + off + "\"", 60, true);
        vcontrol<VControlMeterComponent, VGUIControlMeterComponent>(editor, vat(155, 10, 50, 130) + gain + " METER_TYPE=\"1\"", 70, true);
        vcontrol<VControlMeterComponent, VGUIControlMeterComponent>(editor, vat(215, 10, 160, 40) + gain + " METER_TYPE=\"4\"", 55, true);
        vcontrol<VControlLedComponent, VGUIControlLedComponent>(editor, vat(215, 60, 70, 30) + gain + " THRESHOLD=\"-20000\"", 80, true);
        vcontrol<VControlButtonComponent, VGUIControlButtonComponent>(editor, vat(295, 60, 80, 40) + range + " BUTTON_TYPE=\"4\" BUTTON_TEXT=\"" + juce::String::fromUTF8(texts.button) + "\"", 100);
        vcontrol<VControlButtonComponent, VGUIControlButtonComponent>(editor, vat(215, 100, 70, 40) + range + " BUTTON_TYPE=\"3\" BUTTON_TEXT=\"" + juce::String::fromUTF8(texts.button) + "\"", 0);
        vcontrol<VControlPresetButtonComponent, VGUIControlPresetButtonComponent>(editor, vat(295, 110, 80, 30) + " PRESET_ID=\"1\" PRESET_NAME=\"" + title + "\" MAX=\"69\" MIN=\"0\" STEP=\"1\"", 1);
        vcontrol<VControlPresetUpdateComponent, VGUIControlPresetUpdateComponent>(editor, vat(10, 150, 80, 30) + " MAX=\"9\" MIN=\"0\" STEP=\"1\" COMP_COLOR=\"steelblue\"", 0);
        vcontrol<VControlTextBoxComponent, VGUIControlTextBoxComponent>(editor, vat(100, 150, 120, 30) + gain, 25, true);
        vcontrol<VControlMiniDialComponent, VGUIControlMiniDialComponent>(editor, vat(230, 150, 70, 40) + " MINI_LABEL=\"" + title + "\"", -1);
        vcontrol<VControlMiniButtonComponent, VGUIControlMiniButtonComponent>(editor, vat(305, 150, 70, 40) + " MINI_LABEL=\"" + juce::String::fromUTF8(texts.button) + "\"", -1);

        // Drawings
        vdrawing<VDrawingLabelComponent, VGUIDrawingLabelComponent>(editor, vat(10, 200, 160, 40) + " COMP_COLOR=\"lightyellow\" BORDER_COLOR=\"darkgrey\" TEXT_COLOR=\"black\" LABEL_TEXT=\"" + title + "\"");
        vdrawing<VDrawingImageComponent, VGUIDrawingImageComponent>(editor, vat(180, 200, 60, 60) + " IMAGE=\"Missing.png\"");
        vdrawing<VDrawingRectangleComponent, VGUIDrawingRectangleComponent>(editor, vat(250, 200, 60, 60) + " LINE_THICKNESS=\"3\" BORDER_COLOR=\"navy\"");
        vdrawing<VDrawingEllipseComponent, VGUIDrawingEllipseComponent>(editor, vat(315, 200, 60, 60) + " LINE_THICKNESS=\"2\" BORDER_COLOR=\"maroon\" COMP_COLOR=\"pink\" FILL_AREA=\"TRUE\"");
        vdrawing<VDrawingLineComponent, VGUIDrawingLineComponent>(editor, vat(10, 250, 160, 30) + " LINE_TYPE=\"4\" LINE_THICKNESS=\"2\" BORDER_COLOR=\"black\"");
        vdrawing<VDrawingPageButtonComponent, VGUIDrawingPageButtonComponent>(editor, vat(10, 290, 110, 40) + " COMP_COLOR=\"steelblue\" TEXT_COLOR=\"white\" PAGE_NAME=\"" + juce::String::fromUTF8(texts.page) + "\"");
        vdrawing<VDrawingWebBrowserComponent, VGUIDrawingWebBrowserComponent>(editor, vat(130, 270, 245, 170) + " COMP_COLOR=\"white\" BORDER_COLOR=\"grey\" WEB_MENU=\"TRUE\" WEB_BACK=\"TRUE\" WEB_FORWARD=\"TRUE\" WEB_RELOAD=\"TRUE\"");

        for (auto& view : views)
            view->VsetDisplayMode(mode, true);
        views[1]->VsetSelected(true);  // the fader
        views[12]->VsetSelected(true); // the label
        if (mode == 1)
            if (auto* covered = dynamic_cast<VGUIControlComponent*>(views[3].get()))
                covered->VcontrolEnabledChanged(covered->VgetControlModel(), false);
    }

    /** The response graph, made from the suite's library, at the right of the page. */
    void VaddGraph(VRecordingEditor& editor, VTestGraph& graph, int32_t mode)
    {
        views.push_back(vshowViewIn<VGUIControlGraphComponent>(editor, &graph));
        views.back()->VsetDisplayMode(mode, true);
    }

    std::vector<std::unique_ptr<VComponent>> models;
    std::vector<std::unique_ptr<VGUISizableComponent>> views;

private:
    /** A control of the attributes at the value; on the trim module's gain, the value in percent of its range. */
    template <typename Model, typename View>
    void vcontrol(VRecordingEditor& editor, const juce::String& attributes, int32_t value, bool onGain = false)
    {
        auto control = vmakeControl<Model>(attributes);
        if (onGain)
        {
            // -100 dB to +15 dB, in thousandths
            auto* identity = control->VgetFirstParameterID();
            identity->VsetModuleName("Trim___0");
            identity->VsetParam(0);
            control->vobtainDSPParameterCache(identity);
            value = -100000 + value * 1150;
        }
        if (value >= 0 || onGain)
            control->VupdateNetworkDSPValue(value);
        views.push_back(vshowViewIn<View>(editor, control.get()));
        models.push_back(std::move(control));
    }

    template <typename Model, typename View>
    void vdrawing(VRecordingEditor& editor, const juce::String& attributes)
    {
        auto drawing = vmakeDrawing<Model>(attributes);
        views.push_back(vshowViewIn<View>(editor, drawing.get()));
        models.push_back(std::move(drawing));
    }
};

class VPanelPageScreenshotTest : public VPanelControlLibraryTest
{
protected:
    void SetUp() override
    {
        VPanelControlLibraryTest::SetUp();
        vstartTestWindowSystem();
        vloadSharedGUIResources();
        editor.setSize(pageWidth, pageHeight);
        graph = vreadGraph(vgraphControl(0, 2, veqParameters()), 0x0A000001,
                           " X=\"390\" Y=\"10\" WIDTH=\"480\" HEIGHT=\"300\" COMP_COLOR=\"0xFF202830\"");
        ASSERT_NE(graph, nullptr);
        graph->VsetBandDisplayValue(0, VFilterBandValues::gainKind, 0, 6.0);
        graph->VsetBandDisplayValue(0, VFilterBandValues::frequencyKind, 0, 1000.0);
        graph->VsetBandDisplayValue(0, VFilterBandValues::bandwidthKind, 0, 1.0);
        graph->VsetBandDisplayValue(0, VFilterBandValues::gainKind, 1, -4.0);
        graph->VsetBandDisplayValue(0, VFilterBandValues::frequencyKind, 1, 120.0);
        graph->VsetBandDisplayValue(0, VFilterBandValues::bandwidthKind, 1, 2.0);
    }

    VRecordingEditor editor;
    std::unique_ptr<VTestGraph> graph;
};
} // namespace

TEST_F(VPanelPageScreenshotTest, APageOfEveryKindIsDrawnForInspection)
{
    VTestConfigHome configHome;
    for (const auto& texts : languages)
        for (const auto& [sizeName, fontSize, scale] : { std::tuple { "small", 3, 1.0f }, { "large", 0, 2.0f } })
            for (const int32_t mode : { 0, 1 })
            {
                const VScopedScreenLanguage scoped(texts.index, fontSize);
                // run mode is the page ONLINE, where the editor shows no grid
                editor.VsetEditingAllowed(mode == 0);
                VEveryKindPage page(editor, texts, mode);
                page.VaddGraph(editor, *graph, mode);
                ASSERT_TRUE(vdeliverPostedMessages());
                EXPECT_TRUE(vsavePageScreenshot(editor, scale, "panel-page-every-kind-" + juce::String(texts.code) + "-"
                                                                   + sizeName + (mode == 1 ? "-run" : "-design") + ".png"));
            }
}
