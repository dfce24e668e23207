#pragma once

// The application of the tests that put the console's main window or main component on the screen: JUCE looks
// for an application while windows are made and the console asks it to quit; this one records the requests and
// does nothing else. Tests set juce::JUCEApplicationBase::createInstance to vcreateRecordingApplication while an
// instance is made and take it away afterwards.

#include <juce_gui_basics/juce_gui_basics.h>

class VRecordingApplication : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override { return "Recorder"; }
    const juce::String getApplicationVersion() override { return "0"; }
    void initialise(const juce::String&) override {}
    void shutdown() override {}
    void systemRequestedQuit() override { ++quitRequests; }

    int quitRequests = 0;
};

inline juce::JUCEApplicationBase* vcreateRecordingApplication() { return new VRecordingApplication(); }
