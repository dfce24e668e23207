#pragma once

/** Runs the program's tests with JUCE's assertions made failures: in a Debug build (where a failed jassert goes
    to the current logger) each one fails the running test with its file and line, and one after the tests (a
    leak found at exit) ends the program with a failure. In other builds the assertions are compiled out and
    this is RUN_ALL_TESTS. Call it from the program's entry after InitGoogleTest, on the message thread. */
int vrunAllTestsFailingOnAssertions();
