#include "VTestAssertions.h"

#include "core/lifetime/VSingletonRegistry.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdlib>
#include <iostream>

namespace
{
class VAssertionFailingLogger : public juce::Logger
{
public:
    std::atomic<bool> testsRunning { false };

private:
    void logMessage(const juce::String& message) override
    {
        std::cerr << message << std::endl;
        if (! message.startsWith("JUCE Assertion failure"))
            return;
        if (testsRunning)
        {
            ADD_FAILURE() << message;
            return;
        }
        std::cerr << "A JUCE assertion failed outside the tests; the program fails." << std::endl;
        std::_Exit(EXIT_FAILURE);
    }
};
} // namespace

int vrunAllTestsFailingOnAssertions()
{
    // Never destroyed: assertions at exit (the leak detectors') still reach it.
    static auto* logger = new VAssertionFailingLogger();
    juce::Logger::setCurrentLogger(logger);
    logger->testsRunning = true;
    const int result = RUN_ALL_TESTS();
    logger->testsRunning = false;
    // What the tests left running goes as the console's shutdown takes it down; an assertion on the way fails
    // the program.
    VSingletonRegistry::VdeleteAllInstances();
    return result;
}
