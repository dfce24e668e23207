#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

/** Shows a file chooser for opening one file or for saving one (asking before an existing file is replaced)
    without waiting. The owner keeps the chooser in its slot, so one chooser at a time is open and an owner that
    goes takes its chooser along; a chosen file reaches the callback only while the owner exists, a cancelled
    chooser calls nothing. Message thread only. */
void vlaunchOwnedFileChooser(juce::Component& owner, std::unique_ptr<juce::FileChooser>& slot,
                             const juce::String& title, const juce::String& pattern, bool saving,
                             std::function<void(const juce::File&)> chosen, const juce::File& startFolder = {});
