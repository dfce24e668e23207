// Dante system errors reach the message thread without holding their caller, wait for the main initialisation,
// and the answer to the fatal error's question is honoured.

#include "app/VDanteSystemErrorReporter.h"
#include "core/text/VLocalisedText.h"
#include "support/VScriptedMessageBoxes.h"
#include "support/VTestWait.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <thread>

namespace
{
    /** Reports from a thread of its own, as the monitoring thread does; how long the call took. */
    double reportFromAnotherThread(VDanteSystemErrorReporter& reporter, int kind, const juce::String& text)
    {
        double took = 0;
        std::thread caller([&] {
            const auto started = juce::Time::getMillisecondCounterHiRes();
            reporter.danteSystemError(kind, text);
            took = juce::Time::getMillisecondCounterHiRes() - started;
        });
        caller.join();
        return took;
    }
}

TEST(VDanteSystemErrorReporter, AFatalErrorAsksOnTheMessageThreadAndCancelEndsTheConsole)
{
    for (const auto& [answer, quits] : { std::pair<const char*, bool> { "Ok", false }, { "Cancel", true } })
    {
        VScriptedMessageBoxes boxes;
        boxes.pressButton(answer);
        int quitCalls = 0;
        VDanteSystemErrorReporter reporter([&quitCalls] { ++quitCalls; });
        // The caller goes on at once: the box is not even shown yet.
        EXPECT_LT(reportFromAnotherThread(reporter, 1, "Connection refused"), 50.0);
        EXPECT_EQ(boxes.getNumAsked(), 0);
        ASSERT_TRUE(vrunMessageLoopUntil([&] { return boxes.getNumAsked() > 0; })) << answer;
        ASSERT_TRUE(vdeliverPostedMessages());
        ASSERT_EQ(boxes.getNumAsked(), 1) << answer;
        EXPECT_EQ(boxes.getAsked()[0].message, vgetMessage(112) + "Connection refused" + vgetMessage(113));
        EXPECT_EQ(quitCalls, quits ? 1 : 0) << answer;
    }
}

TEST(VDanteSystemErrorReporter, AWarningWaitsForTheMainInitialisationAndADeadReceiverShowsNothing)
{
    VScriptedMessageBoxes boxes;
    {
        VDanteSystemErrorReporter reporter([] {});
        reporter.VsetMainInitialisationRunning(true);
        reporter.danteSystemError(2, "no monitoring service"); // from the message thread itself
        // it looks again every second: once a timer of a little more than that has fired, it has looked
        ASSERT_TRUE(vrunMessageLoopUntilTimerFired(1100));
        EXPECT_EQ(boxes.getNumAsked(), 0);
        reporter.VsetMainInitialisationRunning(false);
        ASSERT_TRUE(vrunMessageLoopUntil([&] { return boxes.getNumAsked() > 0; }));
        ASSERT_TRUE(vdeliverPostedMessages());
        ASSERT_EQ(boxes.getNumAsked(), 1);
        EXPECT_EQ(boxes.getAsked()[0].message, vgetMessage(114) + "no monitoring service");
        EXPECT_EQ(reporter.getShownCount(), 1);

        reporter.danteSystemError(2, "late");
    }
    ASSERT_TRUE(vdeliverPostedMessages()); // the receiver went before its report arrived
    EXPECT_EQ(boxes.getNumAsked(), 1);
}
