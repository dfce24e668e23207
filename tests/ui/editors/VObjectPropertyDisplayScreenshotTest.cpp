// The property sheet drawn into build/screenshots for a person to look at: a DSP module selected, and two
// modules whose names and colours differ ("<-->"), in English, German and Chinese, narrow at the smallest font
// size and wide at the largest. The sheet's labels are built once per process in the language of that moment, so
// each picture is drawn in a fresh process of its own.

#include "ui/editors/VObjectPropertyDisplay.h"

#include "VPropertySheetPictures.h"
#include "ui/kit/VCaptionProbe.h"
#include "ui/kit/VFontHeights.h"
#include "ui/kit/VScreenshotSupport.h"
#include "ui/schematic/VTestSchematicViews.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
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

        // Every section's title by the caption rule, whole at its font, never below the rule's minimum (drawn
        // outside the rule at 10 px of the scale they were 8 px at the smallest size).
        const VCaptionProbe probe;
        auto image = sheet.createComponentSnapshot(sheet.getLocalBounds());
        const float titleHeight = std::max(VLookAndFeel::minimumCaptionHeight, VFontHeight10());
        int32_t titles = 0;
        for (int32_t section = 0; section < vpropertySectionCount; ++section)
        {
            if (sheet.VgetLayout().sectionFrame[static_cast<size_t>(section)].isEmpty())
                continue;
            ++titles;
            const auto title = VPropertyRowTable::VgetSectionTitle(section);
            const auto drawn = std::find_if(probe.VgetRecords().begin(), probe.VgetRecords().end(),
                                            [&](const auto& record) { return record.text == title; });
            if (drawn == probe.VgetRecords().end() || std::abs(drawn->fit.font.getHeight() - titleHeight) > 0.01f
                || drawn->fit.lines.joinIntoString("|") != title)
            {
                std::fprintf(stderr, "%s: the title \"%s\" is not drawn whole at %.1f px\n", fileName.toRawUTF8(),
                             title.toRawUTF8(), static_cast<double>(titleHeight));
                return false;
            }
        }
        return titles > 0 && vsaveScreenshot(image, fileName);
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

    /** Shows one module in German at the largest size in the 360 px view (a 100 px label column); true when
        "Anzahl Eingänge", too long for one row there, takes two rows and its row grows by the second, when every
        label is drawn whole and at the label font, and when the label keeps its tooltip. Says what failed on the
        standard error. */
    bool vcheckTwoRowLabels(const juce::String& fileName)
    {
        const VScopedScreenLanguage language(3, 0);
        auto* module = vaddGain(2, 20, 20, "Gain 1");
        vshowBlock(*module);
        VObjectPropertyDisplay sheet;
        sheet.VsetViewSize(360, 2000);
        juce::Array<VGUISizableComponent*> selection;
        selection.add(blocks.front());
        sheet.VsetSelectedComponents(schematic.get(), selection, true, true);
        const auto fail = [](const juce::String& what) {
            std::fprintf(stderr, "%s\n", what.toRawUTF8());
            return false;
        };
        const auto inputs = vgetText(122); // "Anzahl Eingänge"
        int32_t inputsRow = -1;
        for (int32_t row = 0; row < vpropertyRowCount; ++row)
            if (sheet.VisRowVisible(row) && VPropertyRowTable::VgetRowLabel(row) == inputs)
                inputsRow = row;
        if (inputsRow < 0)
            return fail("no row is labelled " + inputs);
        const auto& layout = sheet.VgetLayout();
        const auto labelBounds = layout.VgetLabelBounds(inputsRow);
        if (labelBounds.getHeight() != 36)
            return fail("the label has " + juce::String(labelBounds.getHeight()) + " px");
        // The row below starts after both label rows.
        int32_t nextY = -1;
        for (int32_t row = 0; row < vpropertyRowCount; ++row)
            if (layout.rowY[static_cast<size_t>(row)] > layout.rowY[static_cast<size_t>(inputsRow)]
                && (nextY < 0 || layout.rowY[static_cast<size_t>(row)] < nextY))
                nextY = layout.rowY[static_cast<size_t>(row)];
        if (nextY >= 0 && nextY < labelBounds.getBottom() + 2)
            return fail("the next row starts at " + juce::String(nextY));
        if (sheet.VgetLabelTooltipAt(labelBounds.getCentre()) != inputs)
            return fail("the tooltip is gone");

        const VCaptionProbe probe;
        const auto image = sheet.createComponentSnapshot(sheet.getLocalBounds());
        const float labelHeight = VFontHeight12();
        bool inputsDrawn = false;
        for (const auto& record : probe.VgetRecords())
        {
            bool isLabel = false;
            for (int32_t row = 0; row < vpropertyRowCount; ++row)
                isLabel = isLabel || (sheet.VisRowVisible(row) && VPropertyRowTable::VgetRowLabel(row) == record.text);
            if (! isLabel)
                continue;
            if (record.fit.cut || std::abs(record.fit.font.getHeight() - labelHeight) > 0.01f
                || record.fit.font.getHorizontalScale() < 1.0f)
                return fail("\"" + record.text + "\" drawn as \"" + record.fit.lines.joinIntoString("|") + "\" at "
                            + juce::String(record.fit.font.getHeight()));
            if (record.text == inputs)
                inputsDrawn = record.fit.lines.size() == 2;
        }
        if (! inputsDrawn)
            return fail("\"" + inputs + "\" is not drawn on two rows");
        return vsaveScreenshot(image, fileName);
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

TEST_F(VObjectPropertyDisplayScreenshotTest, AGermanLabelTooLongForOneRowTakesTwoRowsAtItsFontAtTheLargestSize)
{
    // "Anzahl Eingä..." was cut in the 100 px label column while a second row could hold it whole.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::_Exit(vcheckTwoRowLabels("property-sheet-two-row-labels-de-large.png") ? 0 : 1),
                ::testing::ExitedWithCode(0), "");
}
