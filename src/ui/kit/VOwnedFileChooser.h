#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

/** Launches the chooser without waiting, as juce::FileChooser::launchAsync does, and keeps the chooser window
    above the window it was opened over (vkeepChooserWindowAboveOwner). Every chooser of the console is launched
    through it. */
void vlaunchFileChooserAboveOwner(juce::FileChooser& chooser, int modes,
                                  std::function<void(const juce::FileChooser&)> finished);

/** Where the platform has no file dialog of its own, JUCE shows its chooser as a top-level window that nothing
    ties to the window it was opened over: a window manager that raises that window later (a click into it
    handled late on a loaded machine) puts it over the chooser, which then waits hidden behind it while it blocks
    every other window. The chooser window that is now the top modal component is tied to its owner as the
    console's dialogs are (VModalWindowKeeper); one destroyed from outside is cancelled. Nothing happens while no
    such window is up. Message thread only. */
void vkeepChooserWindowAboveOwner();

/** Shows a file chooser for opening one file or for saving one (asking before an existing file is replaced)
    without waiting. The owner keeps the chooser in its slot, so one chooser at a time is open and an owner that
    goes takes its chooser along; a chosen file reaches the callback only while the owner exists, a cancelled
    chooser calls nothing. A file to save reaches it as vcompleteSavedFile gives it. Message thread only. */
void vlaunchOwnedFileChooser(juce::Component& owner, std::unique_ptr<juce::FileChooser>& slot,
                             const juce::String& title, const juce::String& pattern, bool saving,
                             std::function<void(const juce::File&)> chosen, const juce::File& startFolder = {});

/** The file a save chooser's answer stands for. A name typed without the extension of the chooser's one pattern
    ("*.xlsx") gets it, as the pattern promises; the chooser asked about replacing the name as typed, so when the
    completed name is an existing file the replace question is asked for it here. An empty file when the user
    answers No; the typed file itself for a pattern of several kinds or none. Message thread only. */
juce::File vcompleteSavedFile(const juce::File& typed, const juce::String& pattern);

/** Asks, through the message boxes, before existing files of the folder are replaced: the replace question
    lists the existing ones. True when none of them exists or the user answered Yes. */
bool vconfirmReplacingFiles(const juce::File& folder, const juce::StringArray& fileNames);

/** The names in double quotes, one to a line, as the replace question and the failure notices list files. */
juce::String vquotedFileList(const juce::StringArray& names);
