#include "ui/dialogs/setup/VBaseDialog.h"

#include "ui/dialogs/console/VConsoleDocumentDataDialog.h"
#include "ui/dialogs/console/VConsoleNewPresetDialog.h"
#include "ui/dialogs/setup/VAsyncControlPageSizeDialog.h"
#include "ui/dialogs/setup/VAsyncUserInputDialog.h"
#include "ui/dialogs/setup/VDialogTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using VResults = std::vector<std::pair<int32_t, int32_t>>;

class VClosingDialog : public VBaseDialog, public juce::Component
{
public:
    VClosingDialog() { setSize(200, 100); }
    void VclosingButtonPressed(int32_t result) { VdeliverResult(result); }
};

class VBaseDialogTest : public ::testing::Test
{
protected:
    void SetUp() override { vstartTestWindowSystem(); }
    void TearDown() override { EXPECT_TRUE(vrunMessageLoopUntil(vnoModalWindowLeft)) << "a dialog was left open"; }
};
} // namespace

TEST_F(VBaseDialogTest, AResultReachesTheOwnListenersLastAddedFirstWithTheDialogId)
{
    VClosingDialog dialog;
    dialog.VnotifyDialogResult(4); // nobody to tell

    VRecordedResults first;
    VRecordedResults second;
    dialog.VaddResultListener(&first);
    dialog.VaddResultListener(&second);
    dialog.VaddResultListener(&second);
    std::vector<VRecordedResults*> order;
    first.step = [&] { order.push_back(&first); };
    second.step = [&] { order.push_back(&second); };

    dialog.VnotifyDialogResult(3);
    EXPECT_EQ(first.results, (VResults { { -1, 3 } })) << "a dialog id never set is -1";
    EXPECT_EQ(second.results, (VResults { { -1, 3 } })) << "a listener is in the list once";
    EXPECT_EQ(order, (std::vector<VRecordedResults*> { &second, &first }));

    dialog.VsetDialogId(12);
    dialog.VremoveResultListener(&second);
    dialog.VnotifyDialogResult(0);
    EXPECT_EQ(first.results.back(), std::make_pair(12, 0));
    EXPECT_EQ(second.results.size(), 1u);
}

TEST_F(VBaseDialogTest, ListenersLeavingDuringTheResultNeverMakeItReadPastTheEnd)
{
    // Each row: which listeners (by index) leave while listener `caller` is told, and who must have been told.
    struct Case
    {
        const char* name;
        int caller;
        std::vector<int> leaving;
        std::vector<int> told;
    };
    const Case cases[] = {
        { "the last leaves itself", 3, { 3 }, { 3, 2, 1, 0 } },
        { "the last takes two others with it", 3, { 3, 2, 1 }, { 3, 0 } },
        { "the last removes all", 3, { 0, 1, 2, 3 }, { 3 } },
        { "one in the middle leaves", 1, { 1 }, { 3, 2, 1, 0 } },
        { "one in the middle removes those told", 1, { 3, 2 }, { 3, 2, 1, 0 } },
        { "the last removes the first before its turn", 3, { 0 }, { 3, 2, 1 } },
        { "one in the middle removes one told and one not", 2, { 3, 0 }, { 3, 2, 1 } },
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.name);
        VClosingDialog dialog;
        std::vector<std::unique_ptr<VRecordedResults>> listeners;
        std::vector<int> told;
        for (int index = 0; index < 4; ++index)
        {
            listeners.push_back(std::make_unique<VRecordedResults>());
            dialog.VaddResultListener(listeners.back().get());
        }
        for (int index = 0; index < 4; ++index)
            listeners[static_cast<size_t>(index)]->step = [&, index] {
                told.push_back(index);
                if (index == row.caller)
                    for (const int leaving : row.leaving)
                        dialog.VremoveResultListener(listeners[static_cast<size_t>(leaving)].get());
            };
        dialog.VnotifyDialogResult(1);
        EXPECT_EQ(told, row.told);
    }
}

TEST_F(VBaseDialogTest, AClosingButtonEndsTheSurroundingWindowElseTellsTheOwnListeners)
{
    VClosingDialog dialog;
    VRecordedResults own;
    dialog.VaddResultListener(&own);
    dialog.VsetDialogId(9);

    dialog.VclosingButtonPressed(2);
    EXPECT_EQ(own.results, (VResults { { 9, 2 } })) << "in no window";

    VRecordedResults registry(true);
    dialog.VshowModal("Dialog", false, true, 5);
    ASSERT_NE(vtopModalDialogWindow(), nullptr);
    dialog.VclosingButtonPressed(3);
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return ! registry.results.empty(); }));
    EXPECT_EQ(registry.results, (VResults { { 5, 3 } }));
    EXPECT_EQ(own.results.size(), 1u) << "the window's result goes through the registry only";
    ASSERT_TRUE(vrunMessageLoopUntil(vnoModalWindowLeft));

    // Shown with id 0, as a caller that wants no answer: nobody hears of the end.
    dialog.VshowModal("Dialog", false, true, 0);
    ASSERT_NE(vtopModalDialogWindow(), nullptr);
    dialog.VclosingButtonPressed(3);
    ASSERT_TRUE(vrunMessageLoopUntil(vnoModalWindowLeft));
    ASSERT_TRUE(vdeliverPostedMessages());
    EXPECT_EQ(registry.results.size(), 1u);
    EXPECT_EQ(own.results.size(), 1u);
}

TEST_F(VBaseDialogTest, TheWindowsCloseButtonGivesEachDialogsDismissedResult)
{
    struct Case
    {
        const char* name;
        VBaseDialog* dialog;
        int32_t expected;
    };
    const Case cases[] = {
        { "a dialog naming none", nullptr, 0 },
        { "panel size: Cancel", &VAsyncControlPageSizeDialog::getInstance(), 1 },
        { "text input: Cancel", &VAsyncUserInputDialog::getInstance(), 1 },
        { "new preset", &VConsoleNewPresetDialog::getInstance(), VConsoleNewPresetDialog::dismissedResult },
        { "document data", &VConsoleDocumentDataDialog::getInstance(), VConsoleDocumentDataDialog::cancelResult },
    };
    VClosingDialog plain;
    VRecordedResults registry(true);
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.name);
        auto* dialog = row.dialog != nullptr ? row.dialog : &plain;
        registry.results.clear();
        dialog->VshowModal("Dialog", false, true, 21);
        auto* window = vtopModalDialogWindow();
        ASSERT_NE(window, nullptr);
        window->closeButtonPressed();
        ASSERT_TRUE(vrunMessageLoopUntil([&] { return ! registry.results.empty(); }));
        EXPECT_EQ(registry.results, (VResults { { 21, row.expected } }));
        ASSERT_TRUE(vrunMessageLoopUntil(vnoModalWindowLeft));
    }
    VAsyncControlPageSizeDialog::deleteInstance();
    VAsyncUserInputDialog::deleteInstance();
    VConsoleNewPresetDialog::VdeleteInstance();
    VConsoleDocumentDataDialog::VdeleteInstance();
}

TEST_F(VBaseDialogTest, ThePanelSizeDialogsCloseButtonAnswersCancelWithNoSize)
{
    static const int widths[] = { 1024 };
    static const int heights[] = { 768 };
    auto& dialog = VAsyncControlPageSizeDialog::getInstance();
    dialog.VsetPanelSize(1024, 768, 1, { "1024 x 768" }, widths, heights, true);
    VRecordedResults registry(true);
    std::pair<int, int> sizeWhenTold { -1, -1 };
    registry.step = [&] { dialog.VgetPanelSize(sizeWhenTold.first, sizeWhenTold.second); };
    dialog.VshowModal("Panel size", false, true, 21);
    auto* window = vtopModalDialogWindow();
    ASSERT_NE(window, nullptr);
    window->closeButtonPressed();
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return ! registry.results.empty(); }));
    EXPECT_EQ(registry.results.back().second, VAsyncControlPageSizeDialog::cancelResult);
    EXPECT_EQ(sizeWhenTold, std::make_pair(0, 0));
    ASSERT_TRUE(vrunMessageLoopUntil(vnoModalWindowLeft));
    VAsyncControlPageSizeDialog::deleteInstance();
}
