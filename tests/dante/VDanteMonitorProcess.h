#pragma once

#include <juce_core/juce_core.h>

/** One tools/dantemonitor process for a test, on a port of its own: started with the given arguments, ready
    once it has bound its socket, ended by the destructor. */
class VDanteMonitorProcess
{
public:
    VDanteMonitorProcess (int port, const juce::StringArray& arguments)
    {
        juce::StringArray command { juce::String (TENORO_BINARY_DIR) + "/bin/dantemonitor", "--port",
                                    juce::String (port), "--lifetime", "120" };
        command.addArray (arguments);
        if (! process.start (command, juce::ChildProcess::wantStdOut))
            return;
        const auto deadline = juce::Time::getMillisecondCounter() + 5000;
        juce::String output;
        while (juce::Time::getMillisecondCounter() < deadline && ! output.contains ("READY"))
        {
            char buffer[1];
            const int read = process.readProcessOutput (buffer, sizeof (buffer));
            if (read > 0)
                output += juce::String (buffer, static_cast<size_t> (read));
            else if (! process.isRunning())
                break;
        }
        ready = output.contains ("READY");
    }

    ~VDanteMonitorProcess() { process.kill(); }

    bool isReady() const noexcept { return ready; }

private:
    juce::ChildProcess process;
    bool ready = false;
};
