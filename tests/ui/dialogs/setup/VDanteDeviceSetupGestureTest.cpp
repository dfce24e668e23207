// The Dante device setup dialog in a real modal window under the real keyboard and mouse (xdotool on the test
// display): Modify pressed, a new Dante name typed, Apply pressed and the route warning answered, then Escape
// closes the window and the dialog lets go of the device and the object it made for it.

#include "VDanteSetupTestSupport.h"

#include "ui/dialogs/setup/VDanteDeviceSetupDialog.h"
#include "ui/dialogs/setup/VDanteDeviceSetupGeneralScreen.h"
#include "ui/dialogs/setup/VDialogTestSupport.h"

namespace
{
class VDanteDeviceSetupGestureTest : public VDanteSetupTest
{
protected:
    void SetUp() override
    {
        if (! vhasXdotool())
            GTEST_SKIP() << "xdotool is not installed";
        vstartTestWindowSystem();
    }
    void TearDown() override
    {
        if (auto* window = vtopModalDialogWindow())
            window->exitModalState(0);
        EXPECT_TRUE(vrunMessageLoopUntil(vnoModalWindowLeft)) << "a dialog was left open";
        VDanteDeviceSetupDialog::deleteInstance();
        VDanteSetupTest::TearDown();
    }
};
} // namespace

TEST_F(VDanteDeviceSetupGestureTest, ANameTypedAndAppliedIsSentAndEscapeClosesAndReleases)
{
    const VScopedPointer pointer;
    VSetupFakeDanteSide side("Stagebox", 2, 2);
    auto* dialog = VDanteDeviceSetupDialog::getInstance();
    dialog->setCurrentTabIndex(0);
    dialog->VsetPhysicalDevice(&side);
    dialog->VshowModal(vgetText(185), true, true, 0);
    auto* window = vtopModalDialogWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(vwaitForWindowOnScreen(*window));

    auto* screen = dialog->VfindScreen<VDanteDeviceSetupGeneralScreen>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(vclickOnScreenUntil(screen->VgetModifyButton(), [&] { return screen->VisRenaming(); }));
    auto& name = screen->VgetNameEditor();
    ASSERT_TRUE(vclickOnScreenUntil(name, [&] { return name.hasKeyboardFocus(true); }));
    ASSERT_TRUE(vrunXdotool({ "key", "--delay", "40", "ctrl+a", "S", "t", "a", "g", "e", "minus", "2" }));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return screen->VgetNameEditor().getText() == "Stage-2"; }))
        << screen->VgetNameEditor().getText();
    boxes.pressButton("Yes");
    ASSERT_TRUE(vclickOnScreenUntil(screen->VgetModifyButton(), [&] { return ! side.requests.isEmpty(); }));
    EXPECT_EQ(side.requests, juce::StringArray({ "name Stage-2" }));
    EXPECT_FALSE(screen->VisRenaming());
    EXPECT_EQ(screen->VgetModifyButton().getButtonText(), vgetText(220));

    // Escape closes the window (no Done): the device is released all the same
    ASSERT_TRUE(vrunXdotool({ "key", "Escape" }));
    ASSERT_TRUE(vrunMessageLoopUntil(vnoModalWindowLeft));
    EXPECT_EQ(dialog->VgetOwnDanteDevice(), nullptr);
    EXPECT_EQ(dialog->VgetPhysicalDevice(), nullptr);
    EXPECT_EQ(screen->VgetDanteDevice(), nullptr);
}
