#include "support/VTestAssertions.h"
#include "support/VTestWindowSystem.h"

#include <gtest/gtest.h>

#include <iostream>

// The entry of the test programs that put components on a display (labelled "gui"). Without a display JUCE
// has no screen to place a window on and the first one would crash the program, so it ends at once with a
// message that says what is missing. Listing the tests needs no display.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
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
    return vrunAllTestsFailingOnAssertions();
}
