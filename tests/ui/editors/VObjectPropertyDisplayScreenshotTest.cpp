// The property sheet drawn into build/screenshots for a person to look at: a DSP module selected, and two
// modules whose names and colours differ ("<-->"), in English, German and Chinese, narrow at the smallest font
// size and wide at the largest. The sheet's labels are built once per process in the language of that moment, so
// each picture is drawn in a fresh process of its own.

#include "ui/editors/VObjectPropertyDisplay.h"

#include "VPropertySheetPictures.h"
#include "ui/kit/VScreenshotSupport.h"
#include "ui/schematic/VTestSchematicViews.h"

#include <gtest/gtest.h>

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
