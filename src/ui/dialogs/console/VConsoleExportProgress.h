#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

/** Set once the user cancels an export; a writer that can stop part-way reads it between its writes. */
using VExportCancelFlag = std::atomic<bool>;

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

/** An output stream that passes every write on to another one until the export is cancelled, and fails every
    write from then on: a writer that stops at its first failed write stops part-way. (Not for JUCE's JPEG writer,
    which loops for ever on a refused write: encode into memory and write those bytes through it.) */
class VCancellableOutputStream : public juce::OutputStream
{
public:
    VCancellableOutputStream(juce::OutputStream& destination, const VExportCancelFlag& cancelled) noexcept
        : target(destination), cancel(cancelled)
    {
    }

    /** A write was refused because of the cancel, or failed in the destination. */
    bool VhasFailed() const noexcept { return failed; }

    void flush() override { target.flush(); }
    bool setPosition(juce::int64 position) override { return ! vstopped() && target.setPosition(position); }
    juce::int64 getPosition() override { return target.getPosition(); }
    bool write(const void* data, size_t numBytes) override
    {
        if (vstopped() || ! target.write(data, numBytes))
            failed = true;
        return ! failed;
    }

private:
    bool vstopped() noexcept
    {
        if (cancel.load())
            failed = true;
        return failed;
    }

    juce::OutputStream& target;
    const VExportCancelFlag& cancel;
    bool failed = false;
};

/** Runs the steps of one export in order under a modal progress window (the title, the step's name, a bar and
    Cancel), without ever holding up the message thread: each step's write runs on a worker, and the run moves
    on from a timer once it has ended. Cancel (its button, Escape, or the window closed) stops before the next
    step, and within a write whose writer reads the cancel flag. When the run is over the window goes and the
    caller's callback gets the outcome on the message thread; it may delete the run.

    Deleting a run that is still going cancels it and waits for the write under way to stop (at its next write
    where the writer allows); its callback is not called then. Made, owned and deleted on the message thread. */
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

    /** A workbook export of one step. A path that is empty or not a full path is refused before anything runs:
        the failure text is shown and no run is made (null). Else the writer runs under the progress window; when
        it is over the saved text (followed by the path) or the failure text is shown (nothing when cancelled),
        then the callback gets the outcome. */
    static std::unique_ptr<VConsoleExportProgress> VexportWorkbook(const juce::String& path, const juce::String& title,
                                                                   std::function<bool(const juce::String& path)> write,
                                                                   const juce::String& savedText,
                                                                   const juce::String& failedText, Finished onFinished);

    /** Writes the target through a file of its own in the target's folder, which replaces the target in one step
        only when the writer succeeded and the export was not cancelled meanwhile; else it is removed and the
        target stays as it was. For writers that take a path and cannot stop part-way. */
    static bool VwriteReplacing(const juce::File& target, const VExportCancelFlag& cancelled,
                                const std::function<bool(const juce::File& file)>& write);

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
