#pragma once

// Waits for a dialog's export to end, the message loop running as it does for the user.

#include "support/VTestWindowSystem.h"
#include "ui/dialogs/console/VConsoleExportProgress.h"

#include <gtest/gtest.h>

/** The outcome of the screen's export once it is over (the run gone); fails the test when it takes longer. */
template <typename Screen>
VExportOutcome vawaitExport(const Screen& screen, int timeoutMs = 60000)
{
    EXPECT_TRUE(vrunMessageLoopUntil([&screen] { return ! screen.VisExporting(); }, timeoutMs)) << "the export did not end";
    return screen.VgetLastExportOutcome();
}
