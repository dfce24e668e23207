#include "VTestDevsim.h"

juce::String vstartDevsimProcess(juce::ChildProcess& simulator, const juce::StringArray& command, int streams)
{
    if (! simulator.start(command, streams))
        return "devsim could not be started";
    // One byte at a time: a larger read would wait for the buffer to fill, that is for the simulator to end.
    juce::String line;
    for (int lineCount = 0; lineCount < 8 && ! line.startsWith("READY"); ++lineCount)
    {
        line.clear();
        char character = 0;
        while (simulator.readProcessOutput(&character, 1) == 1 && character != '\n')
            line += character;
        if (line.isEmpty() && ! simulator.isRunning())
            break;
    }
    if (! line.startsWith("READY"))
        return "devsim did not start: " + line;
    return {};
}
