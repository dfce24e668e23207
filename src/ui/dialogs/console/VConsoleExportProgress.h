#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

/** One step of an export: an optional part that must run on the message thread (rendering a view into an image)
    and the part that writes (encoding, files), which runs on a worker thread. The write part answers whether its
    file is in place. */
struct VExportStep
{
    juce::String name;                      // what the step writes, for the progress line and the failure list
    std::function<bool()> prepare;          // message thread, may be empty; false skips the write and fails the step
    std::function<bool()> write;            // worker thread; reads only what prepare made and the step's own data
};

/** The outcome of an export run. */
struct VExportOutcome
{
    bool cancelled = false;
    juce::StringArray failed; // names of the steps that did not leave their file in place, in step order
    int32_t completed = 0;    // steps run to their end (succeeded or failed) before the run stopped
};

/** Runs the steps in order under a modal progress window with a Cancel button. The message thread keeps
    dispatching while a worker writes, and never waits for it: it only polls the step's completion between
    dispatch turns. Cancel takes effect between steps (a file being written is finished and put in place; later
    steps are not started). One run at a time; message thread only. */
class VConsoleExportProgress
{
public:
    static VExportOutcome VrunSteps(const juce::String& title, std::vector<VExportStep> steps);

    /** A workbook export of one step: nothing but the failure text for an empty path; else the writer runs under
        the progress window and the saved text (followed by the path) or the failure text is shown, nothing when
        cancelled. */
    static VExportOutcome VexportWorkbook(const juce::String& path, const juce::String& title,
                                          std::function<bool(const juce::String& path)> write,
                                          const juce::String& savedText, const juce::String& failedText);

    /** Whether a run is under way, and a way to press its Cancel button from elsewhere (tests, shutdown). */
    static bool VisRunning() noexcept;
    static void VrequestCancel() noexcept;

    /** The progress window of the running run; null when none is up. */
    static juce::Component* VgetWindow() noexcept;

private:
    VConsoleExportProgress() = delete;
};
