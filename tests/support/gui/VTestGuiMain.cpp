#include "support/VTestAssertions.h"
#include "support/VTestDisplay.h"
#include "support/VTestWindowSystem.h"
#include "ui/kit/VQueuedEventReader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <memory>

// The entry of the test programs that put components on a display (labelled "gui"). Without a display JUCE
// has no screen to place a window on and the first one would crash the program, so it ends at once with a
// message that says what is missing. Listing the tests needs no display.
//
// Each program runs on a screen of its own (an Xvfb of 1920 x 1080, as the test command's, started here and
// ended after JUCE), so that programs run side by side without taking the keyboard focus from one another.
// With TENORO_SHARED_DISPLAY set, or without Xvfb, the program uses the display it was given. The program holds
// the console's reader of queued window events, as the console does.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    std::unique_ptr<VTestDisplay> ownScreen;
    if (! ::testing::GTEST_FLAG(list_tests) && std::getenv("TENORO_SHARED_DISPLAY") == nullptr
        && VTestDisplay::isAvailable())
    {
        ownScreen = std::make_unique<VTestDisplay>(false, 1920, 1080);
        if (ownScreen->isValid())
        {
            setenv("DISPLAY", ownScreen->getName().toRawUTF8(), 1);
            // A death test runs the program again: that run, like every program started from here, draws on
            // this screen (a screen started there would hold the death test's pipe open and never end).
            setenv("TENORO_SHARED_DISPLAY", "1", 1);
        }
    }
    juce::ScopedJuceInitialiser_GUI juce;

    if (! ::testing::GTEST_FLAG(list_tests))
    {
        vstartTestWindowSystem();
        if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
        {
            std::cerr << (argc > 0 ? argv[0] : "test program")
                      << ": no display: DISPLAY is not set or names no X server that answers. These tests put "
                         "windows on a screen: run them under xvfb-run -a (scripts/test does).\n";
            return 1;
        }
    }
    // As in the console: an event that a wait for the server's answer took off the connection (a test asking a
    // window's focus as it waits) is handled when it comes, not at the next event.
    const VQueuedEventReader queuedEventReader;
    return vrunAllTestsFailingOnAssertions();
}
