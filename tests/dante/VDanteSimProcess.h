#pragma once

#include "support/VTestNetworkNamespace.h"

#include <juce_core/juce_core.h>

/** One tools/dantesim process for a test (or another program of the build's bin folder that prints READY once
    bound, such as dantemonitor): started with the given arguments (inside a test's network namespace when one is
    given), ready once it has bound its sockets, ended by the destructor. */
class VDanteSimProcess
{
public:
    explicit VDanteSimProcess (const juce::StringArray& arguments, const VTestNetworkNamespace* inside = nullptr)
        : VDanteSimProcess ("dantesim", arguments, inside)
    {
    }

    VDanteSimProcess (const char* program, const juce::StringArray& arguments,
                      const VTestNetworkNamespace* inside = nullptr)
    {
        juce::StringArray command { juce::String (TENORO_BINARY_DIR) + "/bin/" + program };
        command.addArray (arguments);
        command.addArray ({ "--lifetime", "120" });
        if (inside != nullptr)
            command = inside->wrap (command);
        if (! process.start (command, juce::ChildProcess::wantStdOut))
            return;
        const auto deadline = juce::Time::getMillisecondCounter() + 5000;
        juce::String output;
        while (juce::Time::getMillisecondCounter() < deadline && ! output.contains ("READY"))
        {
            // One byte at a time: the pipe is read through a buffered stream that would wait for a full buffer.
            char buffer[1];
            const int read = process.readProcessOutput (buffer, sizeof (buffer));
            if (read > 0)
                output += juce::String (buffer, static_cast<size_t> (read));
            else if (! process.isRunning())
                break;
        }
        ready = output.contains ("READY");
    }

    ~VDanteSimProcess() { process.kill(); }

    bool isReady() const noexcept { return ready; }

private:
    juce::ChildProcess process;
    bool ready = false;
};
