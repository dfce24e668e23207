// The property sheet drawn into build/screenshots for a person to look at: a DSP module selected, and two
// modules whose names and colours differ ("<-->"), in English, German and Chinese, narrow at the smallest font
// size and wide at the largest. The sheet's labels are built once per process in the language of that moment, so
// each picture is drawn in a fresh process of its own.

#include "ui/editors/VObjectPropertyDisplay.h"

#include "VPropertySheetPictures.h"
#include "ui/kit/VFontHeights.h"
#include "ui/kit/VScreenshotSupport.h"
#include "ui/schematic/VTestSchematicViews.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace
{
class VObjectPropertyDisplayScreenshotTest : public VSchematicViewTest
{
protected:
    /** Draws the sheet for the selection into the named PNG; true when it was written and the labels are those of
        the picture's language. */
    bool vdrawSheet(const VSheetPicture& picture, bool twoModules, const juce::String& fileName)
    {
        const VScopedScreenLanguage language(picture.language, picture.fontSizeIndex);

        auto* first = vaddGain(2, 20, 20, "Gain 1");
        first->VsetPropertyValue(vpropertyCompColour, "Red");
        vshowBlock(*first);
        if (twoModules)
        {
            auto* second = vaddGain(4, 200, 20, "Gain 2");
            second->VsetPropertyValue(vpropertyCompColour, "Blue");
            vshowBlock(*second);
        }
        juce::Array<VGUISizableComponent*> selection;
        for (auto* block : blocks)
            selection.add(block);

        VObjectPropertyDisplay sheet;
        sheet.VsetViewSize(picture.viewWidth, 2000);
        sheet.VsetSelectedComponents(schematic.get(), selection, true, true);
        if (VPropertyRowTable::VgetRowLabel(vpropertyName) != vgetText(114))
            return false;

        return vsaveScreenshot(sheet.createComponentSnapshot(sheet.getLocalBounds()), fileName);
    }

    /** Shows one module in the picture's language and size; true when every label the column cuts short carries
        its whole text as the tooltip, some label is cut, the column keeps its width and a label that fits has no
        tooltip. The picture shows the sheet with the first cut label's tooltip drawn beside the label. */
    bool vcheckCutLabels(const VSheetPicture& picture, int32_t labelColumn, const juce::String& fileName)
    {
        const VScopedScreenLanguage language(picture.language, picture.fontSizeIndex);
        auto* module = vaddGain(2, 20, 20, "Gain 1");
        vshowBlock(*module);
        VObjectPropertyDisplay sheet;
        sheet.VsetViewSize(picture.viewWidth, 2000);
        juce::Array<VGUISizableComponent*> selection;
        selection.add(blocks.front());
        sheet.VsetSelectedComponents(schematic.get(), selection, true, true);
        if (VPropertyRowTable::VgetRowLabel(vpropertyName) != vgetText(114)
            || sheet.VgetLayout().paintLabelWidth != labelColumn)
            return false;

        const juce::Font font(VFontHeight12());
        int32_t cut = 0;
        int32_t fitting = 0;
        juce::String shownTip;
        juce::Rectangle<int32_t> shownLabel;
        for (int32_t row = 0; row < vpropertyRowCount; ++row)
        {
            if (! sheet.VisRowVisible(row))
                continue;
            const auto label = VPropertyRowTable::VgetRowLabel(row);
            const auto bounds = sheet.VgetLayout().VgetLabelBounds(row);
            const auto tip = sheet.VgetLabelTooltipAt(bounds.getCentre());
            const bool isCut = font.getStringWidthFloat(label) > static_cast<float>(labelColumn);
            if (tip != (isCut ? label : juce::String()))
                return false;
            (isCut ? cut : fitting) += 1;
            if (isCut && shownTip.isEmpty())
            {
                shownTip = tip;
                shownLabel = bounds;
            }
        }
        if (cut == 0 || fitting == 0 || sheet.VgetLabelTooltipAt({ 1, 1 }).isNotEmpty())
            return false;

        // The sheet, and the tooltip as the look-and-feel draws it below the cut label.
        auto image = sheet.createComponentSnapshot(sheet.getLocalBounds());
        auto& lookAndFeel = language.VgetLookAndFeel();
        const auto tipBounds = lookAndFeel.getTooltipBounds(shownTip, shownLabel.getBottomLeft() + juce::Point<int>(8, 4),
                                                            sheet.getLocalBounds().withWidth(1000));
        juce::Image picturedSheet(juce::Image::ARGB, std::max(image.getWidth(), tipBounds.getRight() + 4),
                                  image.getHeight(), true);
        juce::Graphics g(picturedSheet);
        g.drawImageAt(image, 0, 0);
        g.reduceClipRegion(tipBounds);
        g.setOrigin(tipBounds.getPosition());
        lookAndFeel.drawTooltip(g, shownTip, tipBounds.getWidth(), tipBounds.getHeight());
        return vsaveScreenshot(picturedSheet, fileName);
    }
};
} // namespace

TEST_F(VObjectPropertyDisplayScreenshotTest, TheSheetIsDrawnForOneModuleAndForTwoDifferingOnes)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const auto& picture : vsheetPictures)
        for (const bool twoModules : { false, true })
        {
            const auto name = juce::String("property-sheet-") + (twoModules ? "mixed-" : "module-") + picture.code
                              + "-" + picture.size + ".png";
            SCOPED_TRACE(name);
            EXPECT_EXIT(
                {
                    const bool written = vdrawSheet(picture, twoModules, name);
                    std::_Exit(written ? 0 : 1);
                },
                ::testing::ExitedWithCode(0), "");
        }
}

TEST_F(VObjectPropertyDisplayScreenshotTest, GermanLabelsTheColumnCutsShortCarryTheirWholeTextAsTooltip)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const auto& picture : vsheetPictures)
    {
        if (juce::String(picture.code) != "de")
            continue;
        const int32_t labelColumn = picture.viewWidth <= 200 ? 66 : 100; // a third of the sheet, at most 100
        const auto name = juce::String("property-sheet-tooltip-") + picture.code + "-" + picture.size + ".png";
        SCOPED_TRACE(name);
        EXPECT_EXIT(std::_Exit(vcheckCutLabels(picture, labelColumn, name) ? 0 : 1), ::testing::ExitedWithCode(0), "");
    }
}
