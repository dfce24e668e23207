// The property sheet under the real keyboard and mouse (xdotool on the test display): a name typed into the
// sheet reaches the selected module, and the edit is one undo step.

#include "ui/editors/VObjectPropertyDisplay.h"

#include "ui/kit/VBaseInputTextBox.h"
#include "ui/kit/VLookAndFeel.h"
#include "ui/schematic/VTestSchematicViews.h"

#include <gtest/gtest.h>

namespace
{
using VObjectPropertyDisplayGestureTest = VSchematicViewTest;
} // namespace

TEST_F(VObjectPropertyDisplayGestureTest, ANameTypedIntoTheSheetRenamesTheModuleAsOneUndoStep)
{
    if (! vhasXdotool())
        GTEST_SKIP() << "xdotool is not installed";
    auto* module = vaddGain(2, 20, 20, "Gain");
    ASSERT_NE(module, nullptr);
    auto* block = vshowBlock(*module);
    ASSERT_NE(block, nullptr);
    schematic->VclearUndoBuffer();

    juce::LookAndFeel_V3 lookAndFeel;
    juce::Component window;
    window.setLookAndFeel(&lookAndFeel);
    VObjectPropertyDisplay sheet;
    window.addAndMakeVisible(sheet);
    sheet.VsetViewSize(260, 400);
    sheet.VsetSelectedComponents(schematic.get(), { block }, true, true);
    ASSERT_TRUE(vshowAsWindow(window, { 200, 200, 260, 400 }));
    ASSERT_TRUE(vmovePointerInto(window));

    auto* box = dynamic_cast<VBaseInputTextBox*>(sheet.VgetBox(vpropertyName));
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(vclickThenKeys(box->VgetEditor(), { "ctrl+a", "M", "a", "i", "n", "Return" }));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return module->VgetName() == "Main"; })) << module->VgetName();

    EXPECT_EQ(box->VgetEditor().getText(), "Main");
    EXPECT_EQ(schematic->VgetUndoEntryCount(), 2) << "one marker and the module";
    schematic->VperformUndoAction();
    EXPECT_EQ(module->VgetName(), "Gain");
    EXPECT_TRUE(schematic->VisUndoBufferEmpty());

    window.removeFromDesktop();
    window.setLookAndFeel(nullptr);
}
