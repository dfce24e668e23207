#include "VDrawingViewTestSupport.h"

#include "panels/VDrawingEllipseComponent.h"
#include "panels/VDrawingImageComponent.h"
#include "panels/VDrawingLabelComponent.h"
#include "panels/VDrawingLineComponent.h"
#include "panels/VDrawingPageButtonComponent.h"
#include "panels/VDrawingRectangleComponent.h"
#include "panels/VDrawingWebBrowserComponent.h"
#include "support/VTestConfigHome.h"
#include "ui/kit/VScreenshotSupport.h"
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

// A page of every drawing kind, in design mode (one selected) and run mode, written to build/screenshots for
// inspection in each language at the smallest and a large size.

namespace
{
struct VDrawingLanguage
{
    int32_t index;
    const char* code;
    const char* title;
    const char* page;
};

const VDrawingLanguage languages[] {
    { 0, "en", "Main hall, stage left", "Lobby" },
    { 3, "de", "Hauptsaal, B\xc3\xbchne links", "Eingangshalle" },
    { 1, "zh", "\xe4\xb8\xbb\xe5\x8e\x85\xef\xbc\x8c\xe8\x88\x9e\xe5\x8f\xb0\xe5\xb7\xa6\xe4\xbe\xa7", "\xe5\xa4\xa7\xe5\xa0\x82" },
};

class VDrawingPage
{
public:
    VDrawingPage(VRecordingEditor& editor, const VDrawingLanguage& language, int32_t mode)
    {
        const auto title = juce::String::fromUTF8(language.title);
        const auto page = juce::String::fromUTF8(language.page);
        vadd<VDrawingLabelComponent, VGUIDrawingLabelComponent>(
            editor, vboundsAttributes(10, 10, 200, 40) + " F_SIZE=\"16\" COMP_COLOR=\"lightyellow\" BORDER_COLOR=\"darkgrey\" TEXT_COLOR=\"black\" LABEL_TEXT=\"" + title + "\"");
        vadd<VDrawingLabelComponent, VGUIDrawingLabelComponent>(
            editor, vboundsAttributes(220, 10, 120, 40) + " F_SIZE=\"12\" COMP_COLOR=\"transparent\" BORDER_COLOR=\"transparent\" TEXT_COLOR=\"black\" LABEL_TEXT=\"" + title + "\"");
        vadd<VDrawingImageComponent, VGUIDrawingImageComponent>(editor, vboundsAttributes(350, 10, 60, 60) + " IMAGE=\"Missing.png\"");
        vadd<VDrawingRectangleComponent, VGUIDrawingRectangleComponent>(
            editor, vboundsAttributes(10, 60, 90, 60) + " LINE_THICKNESS=\"3\" BORDER_COLOR=\"navy\"");
        vadd<VDrawingRectangleComponent, VGUIDrawingRectangleComponent>(
            editor, vboundsAttributes(110, 60, 90, 60) + " LINE_THICKNESS=\"1\" BORDER_COLOR=\"black\" COMP_COLOR=\"lightblue\" FILL_AREA=\"TRUE\"");
        vadd<VDrawingEllipseComponent, VGUIDrawingEllipseComponent>(
            editor, vboundsAttributes(210, 60, 100, 50) + " LINE_THICKNESS=\"2\" BORDER_COLOR=\"darkgreen\"");
        vadd<VDrawingEllipseComponent, VGUIDrawingEllipseComponent>(
            editor, vboundsAttributes(320, 80, 90, 40) + " LINE_THICKNESS=\"4\" BORDER_COLOR=\"maroon\" COMP_COLOR=\"pink\" FILL_AREA=\"TRUE\"");
        int x = 10;
        for (const int type : { 1, 2, 4, 7, 8, 10, 12, 16 })
        {
            vadd<VDrawingLineComponent, VGUIDrawingLineComponent>(
                editor, vboundsAttributes(x, 130, 45, 45) + " LINE_TYPE=\"" + juce::String(type) + "\" LINE_THICKNESS=\"" + juce::String(type % 3 + 1) + "\" BORDER_COLOR=\"black\"");
            x += 50;
        }
        vadd<VDrawingPageButtonComponent, VGUIDrawingPageButtonComponent>(
            editor, vboundsAttributes(10, 185, 100, 40) + " F_SIZE=\"14\" COMP_COLOR=\"steelblue\" TEXT_COLOR=\"white\" PAGE_NAME=\"" + page + "\"");
        vadd<VDrawingPageButtonComponent, VGUIDrawingPageButtonComponent>(
            editor, vboundsAttributes(120, 185, 40, 40) + " BUTTON_TYPE=\"2\" PAGE_NAME=\"Home\" IMAGE=\"WebHome.png\"");
        vadd<VDrawingWebBrowserComponent, VGUIDrawingWebBrowserComponent>(
            editor, vboundsAttributes(170, 185, 240, 150) + " COMP_COLOR=\"white\" BORDER_COLOR=\"grey\" WEB_URL=\"https://example.org/\" WEB_MENU=\"TRUE\" WEB_BACK=\"TRUE\" WEB_FORWARD=\"TRUE\" WEB_RELOAD=\"TRUE\"");
        vadd<VDrawingWebBrowserComponent, VGUIDrawingWebBrowserComponent>(
            editor, vboundsAttributes(10, 235, 150, 100) + " COMP_COLOR=\"white\" BORDER_COLOR=\"grey\"");
        for (auto& view : views)
            view->VsetDisplayMode(mode, true);
        views[4]->VsetSelected(true);
        views[0]->VsetSelected(true);
    }

    std::vector<std::unique_ptr<VComponent>> models;
    std::vector<std::unique_ptr<VGUIDrawingComponent>> views;

private:
    template <typename Model, typename View>
    void vadd(VRecordingEditor& editor, const juce::String& attributes)
    {
        auto model = vmakeDrawing<Model>(attributes);
        views.push_back(vshowViewIn<View>(editor, model.get()));
        models.push_back(std::move(model));
    }
};
} // namespace

TEST_F(VControlViewTest, EveryDrawingKindIsDrawnForInspection)
{
    VTestConfigHome configHome;
    editor.setSize(420, 345);
    for (const auto& language : languages)
        for (const auto& [sizeName, fontSize, scale] : { std::tuple { "small", 3, 1.0f }, { "large", 0, 2.0f } })
            for (const int32_t mode : { 0, 1 })
            {
                const VScopedScreenLanguage scoped(language.index, fontSize);
                // run mode is the page ONLINE, where the editor shows no grid
                editor.VsetEditingAllowed(mode == 0);
                VDrawingPage page(editor, language, mode);
                EXPECT_TRUE(vsavePageScreenshot(editor, scale, "panel-drawings-" + juce::String(language.code) + "-"
                                                                   + sizeName + (mode == 1 ? "-run" : "-design") + ".png"));
                // The web browsers' placeholder is drawn by the caption rule, clear of their frames.
                const auto* placeholder = scoped.VgetCaptionProbe().VfindRecord(vgetText(787)); // "Embedded Web Browser"
                ASSERT_NE(placeholder, nullptr) << language.code << " " << sizeName;
                EXPECT_GE(placeholder->box.getX(), 4) << language.code << " " << sizeName;
            }
}
