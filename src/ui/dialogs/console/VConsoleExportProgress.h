#pragma once

#include "core/util/VCancellableOutputStream.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

/** One step of an export: an optional part that must run on the message thread (rendering a view into an image)
    and the part that writes (encoding, files), which runs on a worker thread. The write part answers whether its
    file is in place; one that stops because the run was cancelled answers false and leaves the target as it was. */
struct VExportStep
{
    juce::String name;                                   // what the step writes, for the progress line and failures
    std::function<bool()> prepare;                       // message thread, may be empty; false fails the step
    std::function<bool(const VExportCancelFlag&)> write; // worker thread; reads only what prepare made and its own data
};

/** The outcome of an export run. */
struct VExportOutcome
{
    bool cancelled = false;
    juce::StringArray failed; // names of the steps that did not leave their file in place, in step order
    int32_t completed = 0;    // steps run to their end (succeeded or failed) before the run stopped
};

/** Runs the steps of one export in order under a modal progress window (the title, the step's name, a bar and
    Cancel), without ever holding up the message thread: each step's write runs on a worker, and the run moves
    on from a timer once it has ended. Cancel (its button, Escape, or the window closed) stops before the next
    step, and within a write whose writer reads the cancel flag. When the run is over the window goes and the
    caller's callback gets the outcome on the message thread; it may delete the run.

    Deleting a run that is still going cancels it and waits for the write under way to stop (at its next write
    where the writer allows); its callback is not called then. Whoever must let go of what the run's steps were
    made from (a project that closes) cancels the run instead and lets it end on its own (VExportRunHolder).
    Made, owned and deleted on the message thread. */
class VConsoleExportProgress : private juce::Timer
{
public:
    using Finished = std::function<void(const VExportOutcome&)>;

    /** Shows the window and starts the first step from the next timer turn. */
    VConsoleExportProgress(const juce::String& title, std::vector<VExportStep> steps, Finished onFinished);
    ~VConsoleExportProgress() override;

    /** Presses Cancel. */
    void VrequestCancel() noexcept;
    bool VisRunning() const noexcept { return running; }
    bool VisCancelRequested() const noexcept { return cancelFlag.load(); }

    /** The progress window and its Cancel button while the run goes on; null afterwards. */
    juce::AlertWindow* VgetWindow() const noexcept;
    juce::Button* VgetCancelButton() const noexcept;
    /** The share of the steps begun so far, 0 to 1, as the bar shows it. */
    double VgetProgress() const noexcept { return progress; }

    /** Writes the workbook to a path through the one safe save, stopping at the cancel. */
    using WorkbookWriter = std::function<bool(const juce::String& path, const VExportCancelFlag* cancelled)>;

    /** A workbook export of one step. A path that is empty or not a full path is refused before anything runs:
        the failure text is shown and no run is made (null). A path without the extension ".xlsx" gets it. Else the
        writer runs under the progress window; when
        it is over the saved text (followed by the path) or the failure text is shown (nothing when cancelled),
        then the callback gets the outcome. */
    static std::unique_ptr<VConsoleExportProgress> VexportWorkbook(const juce::String& path, const juce::String& title,
                                                                   WorkbookWriter write, const juce::String& savedText,
                                                                   const juce::String& failedText, Finished onFinished);

private:
    class Window;

    void timerCallback() override;
    void vstartStep();
    void vfinish();

    std::vector<VExportStep> steps;
    Finished finished;
    VExportOutcome outcome;
    std::unique_ptr<Window> window;
    VExportCancelFlag cancelFlag { false };
    std::thread worker;
    std::atomic<bool> writeDone { false };
    std::atomic<bool> written { false };
    size_t nextStep = 0;
    bool writing = false;
    bool running = true;
    double progress = 0.0;

    JUCE_DECLARE_NON_COPYABLE(VConsoleExportProgress)
};

/** The export run of a screen and the outcome of its last one, as the bill-of-materials, design drawing and
    control element screens hold them: one run at a time, gone when it is over. The screens derive from it.

    VcancelExport stops a run without waiting for it: the run ends on its own (its write stops at its next
    write where the writer allows, and a cancelled safe save leaves no partial file) and reports a cancelled
    outcome as Cancel does. Deleting the holder while a run goes deletes the run, which waits for its write to
    stop. Message thread only. */
class VExportRunHolder
{
public:
    bool VisExporting() const noexcept { return exportRun != nullptr; }
    VConsoleExportProgress* VgetExportRun() const noexcept { return exportRun.get(); }
    /** The outcome of the last export that ran to its end or was not started. */
    const VExportOutcome& VgetLastExportOutcome() const noexcept { return lastOutcome; }

    /** Presses Cancel of a run under way, if any; returns at once. */
    void VcancelExport() noexcept;

    /** Starts a run of the steps under the progress window. When it is over the outcome is kept, the run goes,
        and then onFinished (may be empty) gets the outcome. False, with nothing started, while a run is under
        way. */
    bool VstartExport(const juce::String& title, std::vector<VExportStep> steps,
                      VConsoleExportProgress::Finished onFinished = nullptr);

protected:
    VExportRunHolder() = default;
    ~VExportRunHolder() = default;

    /** Starts a workbook export (VConsoleExportProgress::VexportWorkbook); false when nothing was started: a run
        is under way or the path was refused. */
    bool VstartWorkbookExport(const juce::String& path, const juce::String& title,
                              VConsoleExportProgress::WorkbookWriter write, const juce::String& savedText,
                              const juce::String& failedText);
    /** Keeps a cancelled outcome for an export that was not started (nothing chosen, the user said No). */
    void VnoteExportNotStarted() noexcept { lastOutcome = { true, {}, 0 }; }

private:
    VConsoleExportProgress::Finished vkeepOutcome(VConsoleExportProgress::Finished onFinished);

    VExportOutcome lastOutcome;
    std::unique_ptr<VConsoleExportProgress> exportRun;

    JUCE_DECLARE_NON_COPYABLE(VExportRunHolder)
};
