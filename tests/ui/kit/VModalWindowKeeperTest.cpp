#include "ui/kit/VModalWindowKeeper.h"

#include "boxes/VMessageBoxPresenter.h"
#include "support/VTestWindowManager.h"
#include "support/VTestWindowStacking.h"
#include "support/VTestWindowSystem.h"
#include "ui/dialogs/setup/VDialogTestSupport.h"
#include "ui/kit/VAlertWindowBoxPresenter.h"
#include "ui/kit/VModalDialog.h"
#include "ui/kit/VOwnedFileChooser.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// The console's modal windows on the test display under the test window manager: a dialog and a box stay above
// the maximised window they were opened over when that window is raised, and one destroyed by another client
// leaves the console usable again.

namespace
{
class VModalWindowKeeperTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! vhasXdotool() || ! juce::File("/usr/bin/openbox").existsAsFile() || ! juce::File("/usr/bin/xprop").existsAsFile())
            GTEST_SKIP() << "needs xdotool, xprop and openbox";
        vstartTestWindowSystem();
        manager = std::make_unique<VScopedTestWindowManager>();
        main = std::make_unique<juce::DocumentWindow>("Main", juce::Colours::grey, 0, true);
        main->setUsingNativeTitleBar(true);
        main->setResizable(true, false);
        main->setBounds(100, 100, 800, 600);
        main->setVisible(true);
        main->setFullScreen(true);
        ASSERT_TRUE(vrunMessageLoopUntil([&] { return main->isShowing() && main->getPeer() != nullptr; }));
        main->toFront(true);
        ASSERT_TRUE(vrunMessageLoopUntil([&] { return vwindowStackingOrder().contains(vnativeWindowID(*main)); }));
        content.setSize(300, 160);
    }

    void TearDown() override
    {
        for (int index = juce::Component::getNumCurrentlyModalComponents(); --index >= 0;)
            if (auto* modal = juce::Component::getCurrentlyModalComponent(index))
                modal->exitModalState(0);
        vrunMessageLoopUntil(vnoModalWindowLeft, 3000);
        main.reset();
        manager.reset();
    }

    /** The main window raised to the top, as a click into it or Alt+Tab raises it. */
    void vraiseMain() { ASSERT_TRUE(vrunXdotool({ "windowraise", vnativeWindowID(*main) })); }

    /** Whether the window stands above the main window in the window manager's order. */
    bool vabove(juce::Component& window) { return vstackedAbove(window, *main); }

    std::unique_ptr<VScopedTestWindowManager> manager;
    std::unique_ptr<juce::DocumentWindow> main;
    juce::Component content;
    VRecordedResults results { true };
    VScopedPointer pointer;
};

VMessageBoxRequest vnoticeRequest()
{
    VMessageBoxRequest request;
    request.title = "Tenoro Console";
    request.message = "Successfully saved";
    request.icon = VMessageBoxIcon::information;
    request.buttons.push_back({ "Ok", 1, true, true });
    return request;
}
} // namespace

TEST_F(VModalWindowKeeperTest, ADialogAndTheBoxOverItStayAboveTheMaximisedWindowWhenItIsRaised)
{
    vshowModalDialog(&content, "Export Drawings", true, true, 7);
    auto* dialog = vplacedModalDialogWindow();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(vrunXprop({ "-id", vnativeWindowID(*dialog), "WM_TRANSIENT_FOR" }).contains(vnativeWindowID(*main)));
    vraiseMain();
    EXPECT_TRUE(vrunMessageLoopUntil([&] { return vabove(*dialog); })) << vwindowStackingOrder().joinIntoString(" ");

    // The "Successfully saved" box over the dialog belongs to the dialog; both stay above the main window.
    VAlertWindowBoxPresenter presenter;
    ASSERT_TRUE(presenter.VpresentNotice(vnoticeRequest()));
    auto* box = dynamic_cast<juce::AlertWindow*>(juce::ModalComponentManager::getInstance()->getModalComponent(0));
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return vwindowStackingOrder().contains(vnativeWindowID(*box)); }));
    EXPECT_TRUE(vrunXprop({ "-id", vnativeWindowID(*box), "WM_TRANSIENT_FOR" }).contains(vnativeWindowID(*dialog)));
    vraiseMain();
    EXPECT_TRUE(vrunMessageLoopUntil([&] { return vabove(*box) && vabove(*dialog); }))
        << vwindowStackingOrder().joinIntoString(" ");
}

TEST_F(VModalWindowKeeperTest, AModalWindowDestroyedFromOutsideLeavesTheConsoleUsable)
{
    // A dialog: dismissed with its dismissed result, as its close button would.
    vshowModalDialog(&content, "Document Data", true, true, 7, -1);
    auto* dialog = vplacedModalDialogWindow();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(vrunXdotool({ "windowclose", vnativeWindowID(*dialog) }));
    ASSERT_TRUE(vrunMessageLoopUntil(vnoModalWindowLeft)) << "the console stays modal";
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return ! results.results.empty(); }));
    EXPECT_EQ(results.results.back(), std::make_pair(7, -1));
    EXPECT_FALSE(main->isCurrentlyBlockedByAnotherModalComponent());

    // A box: closed without a button.
    VAlertWindowBoxPresenter presenter;
    ASSERT_TRUE(presenter.VpresentNotice(vnoticeRequest()));
    auto* box = juce::ModalComponentManager::getInstance()->getModalComponent(0);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return vwindowStackingOrder().contains(vnativeWindowID(*box)); }));
    ASSERT_TRUE(vrunXdotool({ "windowclose", vnativeWindowID(*box) }));
    EXPECT_TRUE(vrunMessageLoopUntil(vnoModalWindowLeft)) << "the console stays modal";
    EXPECT_FALSE(main->isCurrentlyBlockedByAnotherModalComponent());
}

TEST_F(VModalWindowKeeperTest, JUCEsOwnFileChooserStaysAboveTheDialogWhenTheDialogIsRaisedAndMayBeClosedFromOutside)
{
    // The chooser of a dialog's export, as JUCE draws it where the platform has no file dialog. The window manager
    // may raise the dialog after the chooser has come up over it (the click into the dialog that opened it, handled
    // late on a loaded machine): the chooser must not then wait hidden behind it, blocking every window.
    vshowModalDialog(&content, "Project Bill Of Material", true, true, 7);
    auto* dialog = vplacedModalDialogWindow();
    ASSERT_NE(dialog, nullptr);
    std::unique_ptr<juce::FileChooser> slot;
    int chosen = 0;
    vlaunchOwnedFileChooser(content, slot, "Please select the file to save the BOM", "*.xlsx", true,
                            [&chosen](const juce::File&) { ++chosen; });
    juce::Component::SafePointer<juce::Component> chooser(
        dynamic_cast<juce::FileChooserDialogBox*>(juce::ModalComponentManager::getInstance()->getModalComponent(0)));
    ASSERT_NE(chooser, nullptr);
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return vwindowStackingOrder().contains(vnativeWindowID(*chooser)); }));
    EXPECT_TRUE(vrunXprop({ "-id", vnativeWindowID(*chooser), "WM_TRANSIENT_FOR" }).contains(vnativeWindowID(*dialog)));

    ASSERT_TRUE(vraiseAsTheWindowManagerDoes(*dialog)) << vwindowStackingOrder().joinIntoString(" ");
    EXPECT_TRUE(vstackedAbove(*chooser, *dialog)) << vwindowStackingOrder().joinIntoString(" ");

    // Closed by another client: cancelled, as its Cancel would; the dialog takes input again.
    ASSERT_TRUE(vrunXdotool({ "windowclose", vnativeWindowID(*chooser) }));
    EXPECT_TRUE(vrunMessageLoopUntil([&] { return slot == nullptr; })) << "the chooser stays modal";
    EXPECT_EQ(chosen, 0);
    EXPECT_EQ(juce::ModalComponentManager::getInstance()->getModalComponent(0), dialog);
}
