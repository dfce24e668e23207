// The progress window of work done in steps on the message thread: modal while it is up, the message loop
// turned now and then between steps and while a worker runs, nothing left behind. Needs a display.

#include "support/VTestWait.h"
#include "support/VTestWindowSystem.h"
#include "ui/kit/VStepProgressWindow.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

TEST(VStepProgressWindowTest, WhileUpItIsModalAndTheLoopTurnsOnlyBetweenStepsAndWhileAWorkerRuns)
{
    vstartTestWindowSystem();
    juce::Component behind;
    behind.setBounds(0, 0, 400, 300);
    behind.addToDesktop(0);
    behind.setVisible(true);
    {
        VStepProgressWindow progress("Open Project", "Site.pjxml");
        EXPECT_EQ(juce::Component::getCurrentlyModalComponent(), &progress.VgetWindow());
        EXPECT_TRUE(progress.VgetWindow().isShowing());
        EXPECT_TRUE(behind.isCurrentlyBlockedByAnotherModalComponent()) << "no click or key reaches what is behind";

        // A step right after a turn lets nothing run; one a slice later does.
        std::atomic<int32_t> delivered { 0 };
        progress.VletScreenRepaintNow();
        const auto sinceTheLastTurn = juce::Time::getMillisecondCounterHiRes();
        juce::MessageManager::callAsync([&delivered] { ++delivered; });
        progress.VletScreenRepaint();
        // (A machine that stopped this thread for a whole slice meanwhile has let the turn come.)
        if (juce::Time::getMillisecondCounterHiRes() - sinceTheLastTurn < VStepProgressWindow::workSliceMs)
        {
            EXPECT_EQ(delivered.load(), 0);
        }
        ASSERT_TRUE(vwaitUntil([&] {
            return juce::Time::getMillisecondCounterHiRes() - sinceTheLastTurn > VStepProgressWindow::workSliceMs;
        }));
        progress.VletScreenRepaint();
        EXPECT_EQ(delivered.load(), 1);

        // A worker's job runs on its own thread while the loop delivers what comes meanwhile.
        const auto messageThread = std::this_thread::get_id();
        std::thread::id jobThread;
        progress.VwaitFor([&] {
            jobThread = std::this_thread::get_id();
            juce::MessageManager::callAsync([&delivered] { ++delivered; });
            vwaitUntil([&delivered] { return delivered.load() >= 2; });
        });
        EXPECT_NE(jobThread, messageThread);
        EXPECT_EQ(delivered.load(), 2);

        for (const auto& [given, shown] : { std::pair { -0.5, 0.0 }, std::pair { 0.25, 0.25 }, std::pair { 1.5, 1.0 } })
        {
            progress.VsetProgress(given);
            EXPECT_EQ(progress.VgetProgress(), shown) << given;
        }
    }
    EXPECT_EQ(juce::Component::getCurrentlyModalComponent(), nullptr);
    EXPECT_FALSE(behind.isCurrentlyBlockedByAnotherModalComponent());
}
