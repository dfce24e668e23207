#include "VTestAssertions.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

// Every test program starts JUCE's message manager on the main thread, so that tests of timers, broadcasts
// and components can run the message loop (MessageManager::runDispatchLoopUntil). A failed jassert of a Debug
// build fails the test that ran into it.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    juce::ScopedJuceInitialiser_GUI juce;
    return vrunAllTestsFailingOnAssertions();
}
