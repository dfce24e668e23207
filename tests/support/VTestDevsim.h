#pragma once

#include <juce_core/juce_core.h>

/** Starts tools/devsim with the command line and waits for its READY line (a Debug build of the simulator prints
    JUCE's version first: the lines before READY are passed over; a simulator that ends before READY is not waited
    for). Empty when the simulator is ready, otherwise what went wrong and what it printed, for the caller to
    report as a test failure or a benchmark error.

    streams: the juce::ChildProcess streams read (stderr too by default, so that a refused command line shows). */
juce::String vstartDevsimProcess(juce::ChildProcess& simulator, const juce::StringArray& command,
                                 int streams = juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr);
